"""Writes stages 23 to 25 (content/stages/stageNN.json and their scripts): a gate that comes down by itself,
a fire ball the shutter lets through to the ice, and the set piece, where a fire ball, the ice, a swinging
flap and a rising bridge must each come in their turn."""
from stage_kit import LOOSE, landing, moving_bar_size, calm_pool, boat_afloat, lift, slide, rock_pit, ramp_y
from stage_kit import (dump, script, tap, sized, wall, slope, water, pin, piece, boat, person, volume, stage)


# Stage index 23: the boat floats in the pool at the head of a canal; over the canal hangs a gate that comes
# down by itself from 4 s to 5 s and shuts it. The tank behind the boat must go at once: its flood carries
# the boat under the gate before it falls; let go late, the flood brings the boat up against the shut gate.
CANAL = -9.0
GATE_X = 1.5
pool23, surface23 = calm_pool("Pool", -7.0, -1.5, CANAL, rows=2)
s23 = [
    wall("Floor", -7.5, -10.5, 7.5, CANAL),
    wall("Left Wall", -7.5, CANAL, -7.0, 2.0),
    *pool23,
    wall("Quay", 4.9, CANAL, 7.5, CANAL + 1.7),
    wall("Tank Right", -4.6, -3.0, -4.3, 2.0),
    pin("Tank Pin", -4.45 - 1.3 + 0.1, -3.2, length=2.8),
    water("Water", -5.7, -3.05, 2.4, 5.0),
    # The gate hangs in its frame over the canal, high enough for the passengers to pass under it.
    wall("Gate Beam", GATE_X - 1.0, -3.4, GATE_X + 1.0, -3.1),
    lift("Gate", GATE_X, -4.7, CANAL + 1.2 - (-4.7), length=2.4, start=4.0, seconds=1.0, upright=True),
    *boat_afloat(-3.6, surface23),
    landing(3.5, CANAL + 0.42, w=2.0, h=1.6, cy=CANAL + 0.9),
]
dump(23, stage(23, s23))
script(23, [tap(1.0, 23, "Tank Pin/Pin")])
# Pulled once the gate has started down.
script(23, [tap(4.0, 23, "Tank Pin/Pin")], kind='wrong')


# Stage index 25 (the set piece): the reservoir at the top drops its water onto a seesaw that tips by
# itself: tipped to the left, it fills the hopper over the boat; tipped to the right,
# it pours onto a man on his shelf and knocks him down, and the hopper stays dry. Under the boat's way home
# a bridge rises by itself out of a pit of rocks, up by 10 s; the hopper must wait for it. The seesaw
# leans right until 4 s, left from 4.6 s to 8.4 s, right from 9 s to 12.8 s.
BANK25 = -6.0
PIT25 = (-0.5, 2.7)
RES = (-2.7, 1.1, 5.0)                 # the reservoir's walls and floor
PIVOT25 = (-1.0, 3.0)
FLAP25 = 3.4
HOPPER = (-5.6, -3.0, -2.0)            # its walls and the pin that is its floor
flap = piece("bar_swing.json", "Flap", *PIVOT25, degrees=-20, overrides=[
    {"path": "", "component": "BarTweens",
     "fields": {"startAngleValue": -20, "endAngleValue": 20, "tweenDuration": 0.6, "delayValue": 4.4,
                "startDelayValue": 4.0}},
    {"path": "Bar", "position": [0, 0, 0]},
    *moving_bar_size("Bar", FLAP25 * 2 - 0.4)])
s25 = [
    wall("Left Bank", -7.5, -10.5, PIT25[0], BANK25),
    wall("Right Bank", PIT25[1], -10.5, 7.5, BANK25),
    *rock_pit("Pit", PIT25[0], PIT25[1], -9.6, depth=BANK25 - 0.1),
    lift("Bridge", sum(PIT25) / 2, -9.0, BANK25 - 0.15 + 9.0, length=PIT25[1] - PIT25[0] - 0.1, start=2.5,
         seconds=7.5),
    *boat(-1.75, BANK25 + 0.45),
    # The reservoir hangs over the seesaw; its floor is the pin.
    wall("Reservoir Left", RES[0] - 0.3, RES[2] - 0.2, RES[0], 9.2),
    wall("Reservoir Right", RES[1], RES[2] - 0.2, RES[1] + 0.3, 9.2),
    pin("Reservoir Pin", RES[1] - 1.3 + 0.15, RES[2], length=RES[1] - RES[0] + 0.3),
    water("Reservoir", (RES[0] + RES[1]) / 2, RES[2] + 0.15, RES[1] - RES[0] - 0.1, 9.0 - RES[2]),
    flap,
    # The hopper over the boat's stern; the wall behind it catches what the flap throws to the left.
    wall("Back Wall", HOPPER[0] - 0.4, HOPPER[2] - 0.2, HOPPER[0], 3.5),
    wall("Hopper Right", HOPPER[1], HOPPER[2] - 0.2, HOPPER[1] + 0.3, 0.6),
    pin("Hopper Pin", HOPPER[1] - 1.3 + 0.15, HOPPER[2], length=HOPPER[1] - HOPPER[0] + 0.3),
    wall("Shelf", 1.8, -2.3, 3.4, -2.0),
    person("Man", 2.5, -1.4),
    volume("loss_zone.json", "Drop", 4.5, BANK25 + 0.8, 3.6, 1.4),
    landing(4.5, BANK25 + 0.42, w=2.0, h=1.6, cy=BANK25 + 0.8),
]
dump(25, stage(25, s25))
script(25, [tap(4.3, 25, "Reservoir Pin/Pin"), tap(10.3, 25, "Hopper Pin/Pin")])
# The reservoir at once: its water reaches the seesaw while it leans right.
script(25, [tap(1.0, 25, "Reservoir Pin/Pin"), tap(10.3, 25, "Hopper Pin/Pin")], kind='wrong')
# The hopper before the bridge is up.
script(25, [tap(4.3, 25, "Reservoir Pin/Pin"), tap(7.0, 25, "Hopper Pin/Pin")], kind='wrong2')
