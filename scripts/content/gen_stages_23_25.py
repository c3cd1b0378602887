"""Writes stages 23 to 25 (content/stages/stageNN.json and their scripts): a gate that comes down by itself,
a fire ball that rides a lift up to the ice, and the set piece, where a seesaw and a rising bridge each set
the moment of a pin."""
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


# Stage index 24: the tank's water runs along a channel to a door shut by ice. A fire ball rides a lift up a
# shaft in the channel's floor, from 1 s to 4 s; at the top the lift shuts the shaft and the ball rolls
# against the ice beside it and melts it. Then the tank may go: its water runs through the door and falls behind the
# boat, which it floods home. Let go before the lift is up, the water pours down the shaft onto the fire
# ball and puts it out, and the ice stays.
HOLE = (-1.4, -0.2)                    # the shaft's mouth in the channel's floor
CH_A = (-6.6, 3.2, HOLE[0], 1.0)       # the channel's top face, the tank's stretch
ICE24 = (HOLE[1] + 1.05, 0.9)          # the ice's middle and foot, just past the shaft
s24 = [
    wall("Floor", -7.5, -10.5, 7.5, -9.0),
    wall("Quay", -7.5, -9.0, -4.6, -7.3),
    wall("Right Wall", 6.6, -9.0, 7.5, 3.0),
    slope("Channel", *CH_A),
    wall("Ice Floor", HOLE[1], ICE24[1] - 0.4, 4.4, ICE24[1]),
    # A step that keeps the water from pushing the ice out of the door; the flood runs over it.
    wall("Ice Step", ICE24[0] + 1.0, ICE24[1], ICE24[0] + 1.3, ICE24[1] + 0.2),
    # The door's wall hangs over the ice; the melt opens the way under it.
    wall("Door Wall", ICE24[0] - 0.3, ICE24[1] + 2.05, ICE24[0] + 0.3, 6.0),
    piece("ice_block.json", "Ice Block", ICE24[0], ICE24[1] + 1.0,
          [{"path": "", "component": "ICEWater", "fields": {"meltHits": 1}}]),
    # The shaft under the channel; the lift rises in it and at the top lies flush with the channel's floor.
    wall("Shaft Left", HOLE[0] - 0.3, -3.6, HOLE[0], ramp_y(HOLE[0], *CH_A) - 0.2),
    wall("Shaft Right", HOLE[1], -3.6, HOLE[1] + 0.3, ICE24[1] - 0.4),
    wall("Shaft Foot", HOLE[0] - 0.3, -3.9, HOLE[1] + 0.3, -3.6),
    lift("Lift", sum(HOLE) / 2, -3.4, 0.95 - 0.15 + 3.4, length=HOLE[1] - HOLE[0] - 0.1, start=1.0, seconds=3.0),
    piece("fire_ball.json", "Fire Ball", sum(HOLE) / 2 + 0.1, -2.8),
    wall("Tank Left", -7.0, ramp_y(-7.0, *CH_A) - 0.3, -6.6, 8.4),
    pin("Tank Pin", -3.6, ramp_y(-3.6, *CH_A) + 6.2 - 1.3 - 0.2, angle=90, length=6.2),
    # Its rows start over the channel's high end, so no drop starts inside the sloping floor.
    water("Water", -5.1, ramp_y(-6.5, *CH_A) + 0.1, 2.8, 4.7),
    *boat(2.6, -8.55, is_left=True),
    landing(-3.4, -8.58, left=True, w=2.0, h=1.6, cy=-8.1),
]
s24[11]["overrides"].append({"path": "Bar", "rotation": [0, 0, -10]})
dump(24, stage(24, s24))
script(24, [tap(5.5, 24, "Tank Pin/Pin")])
# At once: the water comes down the shaft onto the rising fire ball.
script(24, [tap(1.0, 24, "Tank Pin/Pin")], kind='wrong')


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
