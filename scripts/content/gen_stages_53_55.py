"""Writes stages 53 to 55 (content/stages/stageNN.json and their scripts): an ice dam to melt before a flood
timed to a sliding bridge, a riding tap that must put out the fire under the boat before a carrier lets it
down to the harbour, and the set piece of the range, a tower of five moves read from its foot up."""
from stage_kit import LOOSE, landing, calm_pool, boat_afloat, slide, ice_block, hinge_plank
from stage_kit import marked_carrier, loose_bar, travelling_switch
from stage_kit import (dump, script, tap, wall, slope, water, pin, piece, person, volume, boat, rocks, stage)


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 53: a pool on a bank lies behind a dam of ice, and the boat hangs on a pin over it; beyond
# the ice a pit of rocks, over which a bridge slides out into the slot of the far bank and back by itself,
# and home on the far bank. A fire ball waits on a pin over the dam: dropped, it melts the ice, and the
# melt water puts it out. The boat let down into the pool, the tap behind it floods it over the bank, and
# it must reach the pit while the bridge lies across. The tap before the melt only presses the boat
# against the ice; before the boat is down, the flood runs out under it and leaves it hanging.
BANK53 = -5.0
PIT53 = (-2.6, 0.4)                # the pit's sides
BRIDGE53 = 3.4
IN53 = PIT53[1] + 0.2 - BRIDGE53 / 2          # the bridge's middle while it lies across the pit
OUT53 = PIT53[0] - 0.2 - BRIDGE53 / 2         # and while it lies in the far bank's slot
SLOT53 = 0.3                       # the depth of the slots it slides into
ICE53 = (1.2, BANK53 + 0.9)
pool53, surface53 = calm_pool("Pool", 2.0, 5.0, BANK53, rows=2)
HANG53 = -1.6                      # the boat's middle while it hangs on its pin
s53 = [
    wall("Near Bank", PIT53[1] + 0.2, -10, 7.5, BANK53),
    wall("Near Slot", PIT53[1], -10, PIT53[1] + 0.2, BANK53 - SLOT53),
    wall("Pit Floor", PIT53[0], -10, PIT53[1], -9.6),
    rocks("Rocks", PIT53[0], PIT53[1], -9.5),
    volume("fail_line.json", "Rock Line", (PIT53[0] + PIT53[1]) / 2, -8.9, PIT53[1] - PIT53[0], 0.8),
    wall("Far Bank", -7.5, -10, PIT53[0], BANK53 - SLOT53),
    wall("Far Bank Top", -7.5, BANK53 - SLOT53, OUT53 - BRIDGE53 / 2, BANK53),
    slide("Bridge", IN53, BANK53 - 0.15, OUT53, BRIDGE53, move=1.0, rest=5.0, start=0.5),
    wall("Quay", -7.5, BANK53, -6.4, BANK53 + 1.7),
    wall("Back Wall", 7.0, BANK53, 7.5, BANK53 + 1.5),
    switch("Switch", 6.1, 1.9, 2.6, 5.2),
    *pool53,
    pin("Boat Pin", 3.7, HANG53 - 0.45, angle=180, length=2.6),
    *boat(3.5, HANG53, is_left=True),
    ice_block("Ice Dam", *ICE53, size=(1.6, 1.8), upright=True),
    pin("Fire Pin", ICE53[0] - 0.9, ICE53[1] + 2.6, angle=180, length=2.2),
    piece("fire_ball.json", "Fire Ball", ICE53[0], ICE53[1] + 3.2),
    landing(-5.0, BANK53 + 0.4, left=True, w=1.6, h=1.6, cy=BANK53 + 0.9),
]
dump(53, stage(53, s53))
# The bridge slides out at 0.5 s and back at 5.5 s, out at 10.5 s, back at 15.5 s: it lies across from 6.5
# s to 10.5 s and from 16.5 s; the flood takes the boat to the pit about 3 s after the tap.
script(53, [tap(0.6, 53, "Boat Pin/Pin"), tap(1.2, 53, "Fire Pin/Pin"), tap(5.0, 53, "Switch")], seconds=25)
# The tap before the melt: the flood only presses the boat against the ice.
script(53, [tap(0.8, 53, "Boat Pin/Pin"), tap(1.6, 53, "Switch")], kind='wrong', seconds=25)
# The melt, then the tap at once: the boat reaches the pit while the bridge lies in its slot.
script(53, [tap(0.8, 53, "Boat Pin/Pin"), tap(1.6, 53, "Fire Pin/Pin"), tap(2.2, 53, "Switch")], kind='wrong2',
       seconds=25)
# The tap while the boat still hangs: the flood runs out under it.
script(53, [tap(1.0, 53, "Fire Pin/Pin"), tap(4.5, 53, "Switch"), tap(6.0, 53, "Boat Pin/Pin")], kind='wrong3',
       seconds=25)


# Stage index 54: the boat waits on a pin over a basin whose floor leans down to a gate, where a fire ball
# burns; beyond the gate a ramp runs down to the harbour. A tap rides its rail between the basin and a
# bystander's ledge, resting over each by turns. Opened over the basin, its water puts the fire ball out;
# then the boat may drop and slide down against the gate, a bar standing in a carrier; touched, the carrier
# lays it flat on its next turn and the boat slides on down the ramp into the harbour. Opened over the
# ledge, the tap washes the bystander into the well and the fire still burns; dropped first, the boat
# slides into the fire.
F54 = -3.0                         # the foot of the basin's floor, at the gate
GATE54 = -1.4                      # the carrier's hub, in the slot of the floor
HARBOUR54 = (3.6, 6.6, -6.4)       # the harbour's walls and its floor
pool54, surface54 = calm_pool("Harbour Water", HARBOUR54[0], HARBOUR54[1], HARBOUR54[2], rows=2)
# Over the basin till 3 s, over the ledge from 4.5 s to 6 s, back over the basin from 7.5 s to 9 s, ...
# Its water drops as one block (SpoutPour off): as a stream, the tap opened over the ledge still let the
# boat come home.
switch54 = travelling_switch("Riding Switch", -2.6, 6.0, 3.0, 1.4, 4.0,
                             turn={"tweenDuration": 1.5, "delayValue": 3.0, "startDelayValue": 3.0})
switch54["overrides"].append({"path": "Carriage/Water Switch/Water", "component": "SpoutPour", "fields": {"speed": 0}})
s54 = [
    wall("Ground", -7.5, -10, HARBOUR54[0], -8.0),
    wall("Harbour Floor", HARBOUR54[0], -10, 7.5, HARBOUR54[2]),
    wall("Quay", HARBOUR54[1], HARBOUR54[2], 7.5, -5.0),
    *pool54,
    # The basin's floor leans down to the gate; beyond the gate the ramp runs down to the harbour.
    wall("Basin Wall", -7.5, F54 - 0.5, -7.0, F54 + 3.0),
    slope("Basin Floor", -7.0, F54 + 1.6, GATE54 - 0.2, F54, thick=0.5),
    wall("Basin Foot", -7.5, -8.0, GATE54 - 0.2, F54 - 0.5),
    slope("Ramp", GATE54 + 0.2, F54, HARBOUR54[0] + 0.2, surface54 + 0.3, thick=0.5),
    piece("fire_ball.json", "Fire Ball", GATE54 - 0.9, F54 + 0.6),
    pin("Boat Pin", -4.9, 1.2, length=2.8),
    *boat(-5.0, 1.65, is_left=False),
    marked_carrier("Gate Carrier", GATE54, F54 - 0.15, "Gate Bar", reach=1.5, pass_through=True,
                   turn={"tweenDuration": 0.8, "delayValue": 4.0, "startDelayValue": 2.0}),
    loose_bar("Gate Bar", GATE54, F54 - 0.15, length=3.0, degrees=90),
    # The bystander's ledge and the well beyond it.
    wall("Ledge", 1.4, 1.2, 4.6, 1.6),
    person("Man", 3.0, 2.2),
    wall("Well Floor", 4.6, -2.4, 6.0, -2.0),
    wall("Well Side", 6.0, -2.4, 6.4, 1.4),
    volume("loss_zone.json", "Well", 5.3, -1.0, 1.2, 1.6),
    switch54,
    # The tap's water comes down into the harbour too, and the boat rests higher than on the pool alone.
    landing(5.1, -4.25, w=1.8, h=2.0, cy=surface54 + 0.8),
]
dump(54, stage(54, s54))
# The carrier turns at 2, 6, 10 s: touched at 4 s it lays the gate flat from 6.8 s to 10 s.
script(54, [tap(1.0, 54, "Riding Switch/Carriage/Water Switch"), tap(3.0, 54, "Boat Pin/Pin"),
            tap(4.0, 54, "Gate Carrier")], seconds=25)
# Dropped first: the boat slides down into the fire.
script(54, [tap(1.0, 54, "Boat Pin/Pin"), tap(2.0, 54, "Gate Carrier")], kind='wrong', seconds=25)
# The tap opened over the ledge: the bystander goes into the well, and the fire still burns.
script(54, [tap(5.0, 54, "Riding Switch/Carriage/Water Switch"), tap(7.0, 54, "Boat Pin/Pin"),
            tap(8.0, 54, "Gate Carrier")], kind='wrong2', seconds=25)
# The gate left standing: the boat rests against it.
script(54, [tap(1.0, 54, "Riding Switch/Carriage/Water Switch"), tap(3.0, 54, "Boat Pin/Pin")], kind='wrong3',
       seconds=25)


# Stage index 55, the set piece, a tower: the camera pans up from the harbour at its foot, a pit of rocks
# until it holds water, past the shaft to the boat afloat in the lock at the top, whose way out is a gate
# bar standing in a carrier. Four moves, read from the foot up: the tank's pin lets its water down the
# chute into the shaft under the trapdoor and fills the harbour; the trapdoor's pin lets it swing down out
# of the shaft's way; the carrier lays the gate flat on its next turn (and stands it again five seconds
# later); then the tap behind the boat floods it through the gate, along the canal and down the shaft onto
# the harbour's water. Let down too soon the boat breaks on the rocks; with the trapdoor shut it lands on
# it and stays; with the gate up the flood only presses it against it.
T55 = 17.0                         # the lock's and the canal's floor
GATE55 = -1.6                      # the carrier's hub, in the slot of the floor
SHAFT55 = (0.4, 5.0)               # the shaft's inner walls
M55 = 10.5                         # the trapdoor's hinge on the shaft's right wall
RECESS55 = 0.6                     # how far the right wall stands back under it
H55 = -6.0                         # the harbour's floor
TANK55 = (-6.6, -2.4, 11.0)        # the tank's inner walls and its floor
INLET55 = (6.6, 8.6)               # the opening in the shaft's left wall where the chute comes in
pool55, surface55 = calm_pool("Lock Water", -6.6, GATE55 - 0.2, T55, rows=2)
BOAT55 = round(surface55 + 0.4, 4)
s55 = [
    piece("touch_guard.json", "Touch Guard", 0, 8.0),
    # The harbour: a pit of rocks until the tank has filled it.
    wall("Ground", -7.5, -20, 7.5, H55),
    wall("Harbour Wall", -1.0, H55, -0.5, H55 + 3.0),
    wall("Quay", 6.8, H55, 7.5, H55 + 3.5),
    rocks("Harbour Rocks", -0.5, 6.8, H55 + 0.4),
    volume("fail_line.json", "Harbour Rock Line", 3.15, H55 + 0.7, 7.3, 0.6),
    # The shaft, from the canal's end down to the harbour.
    wall("Shaft Left", SHAFT55[0] - 0.5, H55 + 3.5, SHAFT55[0], INLET55[0]),
    wall("Shaft Left Top", SHAFT55[0] - 0.5, INLET55[1], SHAFT55[0], T55 - 0.4),
    # Under the trapdoor's hinge the right wall stands back, so once down the trapdoor hangs in the recess,
    # out of the falling boat's way and clear of the chute's water.
    wall("Shaft Right", SHAFT55[1], M55 + 0.4, SHAFT55[1] + 0.5, T55 - 0.3),
    # The boat's stop over the shaft, and the pin it stops on, flush with the canal's floor.
    wall("Stop", SHAFT55[1], T55 + 0.2, SHAFT55[1] + 0.5, T55 + 3.0),
    pin("Drop Pin", SHAFT55[1] + 0.2, T55 - 0.15, length=SHAFT55[1] - SHAFT55[0] + 0.6),
    wall("Recess", SHAFT55[1] + RECESS55, H55 + 3.5, SHAFT55[1] + RECESS55 + 0.5, M55 + 0.4),
    hinge_plank("Trapdoor", SHAFT55[1] + RECESS55 - 0.3, M55, up=0.15,
                down=SHAFT55[1] + RECESS55 - 0.3 - SHAFT55[0] - 0.1, degrees=-90,
                thick=0.35),
    # The trapdoor rests on a long pin across the shaft, pulled out to the right.
    pin("Trapdoor Pin", SHAFT55[1] + RECESS55 - 0.5, M55 - 0.35, length=SHAFT55[1] + RECESS55 - SHAFT55[0] + 0.2),
    # The tank under the lock, floored by its pin; the chute under it takes its water into the shaft under
    # the trapdoor.
    wall("Tank Left", TANK55[0] - 0.4, TANK55[2] + 0.15, TANK55[0], T55 - 0.6),
    wall("Tank Right", TANK55[1], TANK55[2] + 0.15, TANK55[1] + 0.4, T55 - 0.6),
    pin("Tank Pin", TANK55[1] - 0.5, TANK55[2], length=TANK55[1] - TANK55[0] + 1.0),
    water("Tank Water", (TANK55[0] + TANK55[1]) / 2, TANK55[2] + 0.15, TANK55[1] - TANK55[0] - 0.1, 4.6),
    slope("Chute", TANK55[0] - 0.4, TANK55[2] - 0.6, SHAFT55[0] + 0.1, INLET55[0] + 0.1, thick=0.4),
    # The lock and the canal at the top.
    wall("Lock Floor", -7.5, T55 - 0.5, GATE55 - 0.2, T55),
    wall("Canal Floor", GATE55 + 0.2, T55 - 0.5, SHAFT55[0], T55),
    wall("Lock Wall", -7.5, T55, -6.6, T55 + 1.5),
    *pool55,
    *boat_afloat(-4.0, surface55, extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": BOAT55}),
    switch("Switch", -6.0, T55 + 4.6, 2.6, 4.6),
    marked_carrier("Gate Carrier", GATE55, T55 - 0.15, "Gate Bar", reach=2.2, pass_through=True,
                   turn={"tweenDuration": 0.8, "delayValue": 5.0, "startDelayValue": 2.0}),
    loose_bar("Gate Bar", GATE55, T55 - 0.15, length=4.4, degrees=90),
    landing(2.6, -3.2, w=3.4, h=3.0, cy=H55 + 2.6),
]
dump(55, stage(55, s55))
# The pan ends 5 s in. The carrier turns at 2, 7, 12, 17 s: touched after the pan, the gate lies flat
# from 7.8 s to 12 s.
script(55, [tap(5.5, 55, "Tank Pin/Pin"), tap(5.9, 55, "Trapdoor Pin/Pin"), tap(6.3, 55, "Gate Carrier"),
            tap(7.5, 55, "Switch"), tap(11.0, 55, "Drop Pin/Pin")], seconds=30)
# The tank left: the boat breaks on the harbour's rocks.
script(55, [tap(5.5, 55, "Trapdoor Pin/Pin"), tap(5.9, 55, "Gate Carrier"), tap(7.5, 55, "Switch"),
            tap(11.0, 55, "Drop Pin/Pin")], kind='wrong', seconds=30)
# The trapdoor left shut: the boat lands on it and stays there.
script(55, [tap(5.5, 55, "Tank Pin/Pin"), tap(5.9, 55, "Gate Carrier"), tap(7.5, 55, "Switch"),
            tap(11.0, 55, "Drop Pin/Pin")], kind='wrong2', seconds=30)
# The gate left standing: the flood presses the boat against it.
script(55, [tap(5.5, 55, "Tank Pin/Pin"), tap(5.9, 55, "Trapdoor Pin/Pin"), tap(7.5, 55, "Switch"),
            tap(11.0, 55, "Drop Pin/Pin")], kind='wrong3', seconds=30)
