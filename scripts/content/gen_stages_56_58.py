"""Writes stages 56 to 58 (content/stages/stageNN.json and their scripts)."""
import math

from stage_kit import roped_gate
from stage_kit import landing, marked_carrier, loose_bar, ice_block, calm_pool, boat_afloat, travelling_switch, lintel, rocks
from stage_kit import switch, pulley, ramp_y
from stage_kit import dump, script, tap, wall, slope, water, pin, piece, boat, volume, person, stage


# Stage index 56: a fire ball burns in the channel between the boat and home, and over it, in the shelf
# above, is a trapdoor that a carrier holds; up the slope beside it a block of ice waits behind a pin. The
# pin first: the ice slides down across the trapdoor to the kerb, onto the half that swings down. Handed the
# trapdoor, the carrier stands it on end at its next turn, the ice drops onto the fire ball and its melt
# water puts it out; then the tap behind the boat floods it home. Pulled while the trapdoor stands, the
# ice runs straight into the open half nearer the slope and falls on the boat; poured first, the flood
# drives the boat into the fire.
SHELF56 = -1.0                     # the shelf's top
HOLE56 = (-3.0, 0.8)               # the trapdoor, as wide as its bar is long
HUB56 = (sum(HOLE56) / 2, SHELF56 - 0.15)
ICE56 = HOLE56[1] - 0.5            # where the ice comes to rest, against the kerb
SLOPE56 = (-4.6, SHELF56 + 1.6, HOLE56[0], SHELF56)
ICE_X56 = SLOPE56[0] + 0.7         # the ice on the slope, its low corner on it
PIN56 = ICE_X56 + 0.65             # the pin that holds it there


def smooth(o):
    # The ice's way from its pin to the kerb is smooth, so it runs all the way across the trapdoor.
    o["overrides"][0]["fields"]["friction"] = 0.0
    return o


trapdoor56 = loose_bar("Trapdoor", *HUB56, length=HOLE56[1] - HOLE56[0] - 0.05)
smooth(trapdoor56)
s56 = [
    wall("Floor", -7.5, -10, 4.6, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Quay", 4.6, -10, 7.5, -7.3),
    piece("fire_ball.json", "Fire Ball", ICE56, -8.55),
    smooth(slope("Shelf Left", *SLOPE56, thick=0.5)),
    wall("Shelf Right", HOLE56[1], SHELF56 - 0.6, 3.4, SHELF56),
    wall("Kerb", HOLE56[1], SHELF56, HOLE56[1] + 0.3, SHELF56 + 0.7),
    marked_carrier("Bar Carrier", *HUB56, "Trapdoor", 1.5, pass_through=True,
                   turn={"tweenDuration": 0.6, "delayValue": 6.0, "startDelayValue": 3.0}),
    trapdoor56,
    ice_block("Ice", ICE_X56, ramp_y(ICE_X56 - 0.5, *SLOPE56) + 0.52, size=(1.0, 1.0), upright=True),
    pin("Ice Pin", PIN56, ramp_y(PIN56, *SLOPE56) + 0.1 - 1.3 + 1.9, angle=90, length=1.9),
    switch("Switch", -5.8, 3.0, 1.8, 5.0, block=True),
    *boat(-2.3, -8.55),
    landing(3.5, -8.11, w=1.8, h=1.6, cy=-8.1),
]
dump(56, stage(56, s56))
# The carrier turns at 3 s, 9 s, ...: the trapdoor stands from 3.6 s to 9 s.
script(56, [tap(1.0, 56, "Ice Pin/Pin"), tap(2.0, 56, "Bar Carrier"), tap(6.0, 56, "Switch")])
# The ice let go while the trapdoor stands: it falls through the near half onto the boat.
script(56, [tap(1.0, 56, "Bar Carrier"), tap(4.5, 56, "Ice Pin/Pin"), tap(8.0, 56, "Switch")], kind='wrong')
# The flood first: the boat meets the fire.
script(56, [tap(1.0, 56, "Switch")], kind='wrong2')
# The trapdoor left shut: the ice lies over the fire and the flood drives the boat into it.
script(56, [tap(1.0, 56, "Ice Pin/Pin"), tap(4.0, 56, "Switch")], kind='wrong3')


# Stage index 57: a reservoir behind the boat is shut by a door on a rope from a water wheel high above,
# whose basin a long pin lies across as a lid, leaning to the pit; a tap rides a rail over the wheel and
# over the far bank by turns; between the boat and home lies a pit of rocks. Pull the lid; hand the carrier
# in the pit its bar and it lays it across as a bridge on its next turn (and stands it again twelve seconds
# later); open the tap as it rests over the wheel and the wheel hauls the door up, the reservoir floods the
# boat over the bridge home. Poured onto the lid, the water runs off into the pit; opened over the far bank
# it is lost; with the bridge still standing, the flood throws the boat against it.
BANK57 = -6.0                      # the top of both banks
PIT57 = (-1.0, 2.0)
HUB57 = (sum(PIT57) / 2, BANK57 - 0.15)
GATE57 = (-1.6, 2.4)               # the wheel; its door is the reservoir's, far below
DOOR57 = (-4.9, BANK57 + 1.1)      # the door's middle while it is shut
RAIL57 = 8.2                       # high enough that the tap's water hangs clear of the lid
ROPE57 = 3.1                       # the pulleys' height: the rope reaches the wheel under the lid
LID57 = (-3.1, 4.7, -10.0, 3.5)    # the lid: its far end's middle, its lean and its length
lid_at57 = [LID57[i] + (LID57[3] - 1.3) * f(math.radians(LID57[2])) for i, f in ((0, math.cos), (1, math.sin))]
s57 = [
    wall("Ground", -7.5, -11, PIT57[0], BANK57),
    wall("Far Bank", PIT57[1], -11, 7.5, BANK57),
    wall("Quay", 5.6, BANK57, 7.5, BANK57 + 1.7),
    wall("Pit Floor", PIT57[0], -11.5, PIT57[1], -10.0),
    rocks("Rocks", PIT57[0], PIT57[1], -9.6),
    volume("fail_line.json", "Pit Rock Line", sum(PIT57) / 2, -9.3, PIT57[1] - PIT57[0], 0.6),
    marked_carrier("Bar Carrier", *HUB57, "Bridge", 1.5, pass_through=True,
                   turn={"tweenDuration": 0.6, "delayValue": 12.0, "startDelayValue": 3.0}),
    loose_bar("Bridge", *HUB57, length=PIT57[1] - PIT57[0] - 0.05, degrees=90),
    # The reservoir behind the boat; the wall over its door stands in front, so the rising door slides
    # out of sight behind it.
    wall("Reservoir Back", -7.5, BANK57, -7.0, 0.5),
    lintel("Reservoir Front", DOOR57[0] - 0.25, DOOR57[1] + 1.1, DOOR57[0] + 0.25, 0.5),
    water("Reservoir", (-7.0 + DOOR57[0] - 0.2) / 2, BANK57, DOOR57[0] - 0.2 + 7.0 - 0.1, 5.6),
    # The wheel keeps its water: its pin stays put and its right side is a wall of the stage's own.
    *roped_gate("Water Wheel Gate", GATE57, DOOR57, 2.6, 8, 1.0),
    # Pulled along its lean, down to the right, over the pit.
    pin("Lid", round(lid_at57[0], 4), round(lid_at57[1], 4), angle=LID57[2], length=LID57[3]),
    piece("anchor_line.json", "Rope", 0, 0, [
        {"path": "", "component": "LineTest", "fields": {"targetPos": [
            {"ref": "Water Wheel Gate/Gate Door"}, {"ref": "Rope/Anchor 2"}, {"ref": "Rope/Anchor 3"},
            {"ref": "Water Wheel Gate/Wheel"}]}},
        {"path": "Anchor 2", "position": [DOOR57[0], ROPE57, 0]},
        {"path": "Anchor 3", "position": [GATE57[0] - 2.0, ROPE57, 0]}]),
    pulley("Pulley 1", DOOR57[0], ROPE57),
    pulley("Pulley 2", GATE57[0] - 2.0, ROPE57),
    # Over the wheel from 4.5 s to 6 s, from 10.5 s to 12 s, ...; over the far bank from 7.5 s to 9 s, ...
    travelling_switch("Riding Switch", 3.6, RAIL57, GATE57[0], 1.6, 2.6,
                      turn={"tweenDuration": 1.5, "delayValue": 3.0, "startDelayValue": 3.0}),
    *boat(-2.9, BANK57 + 0.45),
    landing(4.5, BANK57 + 0.4, w=1.8, h=1.6, cy=BANK57 + 0.9),
]
dump(57, stage(57, s57))
# The bridge lies across from 3.6 s to 15 s.
script(57, [tap(1.0, 57, "Lid/Pin"), tap(2.0, 57, "Bar Carrier"), tap(5.2, 57, "Riding Switch/Carriage/Water Switch")])
# The lid left on: the tap's water runs off it into the pit and the wheel stays dry.
script(57, [tap(2.0, 57, "Bar Carrier"), tap(5.2, 57, "Riding Switch/Carriage/Water Switch")], kind='wrong')
# Opened over the far bank: its water is lost there.
script(57, [tap(1.0, 57, "Lid/Pin"), tap(2.0, 57, "Bar Carrier"), tap(8.2, 57, "Riding Switch/Carriage/Water Switch")],
       kind='wrong2')
# No bridge: the flood throws the boat against the bar standing in the pit.
script(57, [tap(1.0, 57, "Lid/Pin"), tap(5.2, 57, "Riding Switch/Carriage/Water Switch")], kind='wrong3')


# Stage index 58: the boat waits at the foot of a dock under the canal, on a lift that is the door of a
# water wheel gate high on the right; in the wheel's basin stands a block of ice, and over it a fire ball
# waits on a pin. Home lies left along the canal, past a second fire ball under a tap. The fire ball melts
# the ice, its water turns the wheel and the lift brings the boat up flush with the canal; the tap puts out
# the canal's fire ball; then the switch behind the boat floods it home. Poured before the lift is up, the
# flood falls into the dock onto the boat; left burning, the canal's fire ball takes the boat.
CHAN58 = -5.0                      # the canal's floor
DOCK58 = (0.4, 3.5)                # the dock under it, as wide as the lift
LIFT58 = -8.35                     # the lift's middle as it waits at the foot of the dock
GATE58 = (4.4, 3.4)                # the wheel gate; its own door is the lift far below
BASIN58 = GATE58[1] - 1.1          # the top of the wheel's floor
PULLEY58 = GATE58[1]
FIRE58 = -2.0                      # the canal's fire ball
s58 = [
    wall("Ground", -7.5, -10, 7.5, -9),
    wall("Canal Left", -7.5, -9, DOCK58[0], CHAN58),
    wall("Canal Right", DOCK58[1], -9, 7.5, CHAN58),
    wall("Edge", -7.5, CHAN58, -7.0, CHAN58 + 1.5),
    wall("Back Wall", 7.0, CHAN58, 7.5, 1.0),
    *roped_gate("Water Wheel Gate", GATE58, (sum(DOCK58) / 2, LIFT58), CHAN58 - 0.15 - LIFT58, 5, 2.0,
                door_width=DOCK58[1] - DOCK58[0] - 0.1, basin_floor=BASIN58),
    # Melted, the ice is plain water, which the wheel counts.
    ice_block("Ice", GATE58[0] + 0.1, BASIN58 + 0.85, size=(2.2, 1.7), drop="prefabs/drop.json", upright=True),
    wall("Cup Left", GATE58[0] - 0.25, BASIN58 + 2.35, GATE58[0] - 0.1, BASIN58 + 3.3),
    wall("Cup Right", GATE58[0] + 0.9, BASIN58 + 2.35, GATE58[0] + 1.05, BASIN58 + 3.3),
    pin("Fire Pin", GATE58[0] + 0.0, BASIN58 + 2.15, length=2.2),
    piece("fire_ball.json", "Wheel Fire Ball", GATE58[0] + 0.4, BASIN58 + 2.75),
    piece("anchor_line.json", "Rope", 0, 0, [
        {"path": "", "component": "LineTest", "fields": {"targetPos": [
            {"ref": "Water Wheel Gate/Gate Door"}, {"ref": "Rope/Anchor 2"}, {"ref": "Rope/Anchor 3"},
            {"ref": "Water Wheel Gate/Wheel"}]}},
        {"path": "Anchor 2", "position": [sum(DOCK58) / 2, PULLEY58, 0]},
        {"path": "Anchor 3", "position": [GATE58[0] - 1.9, PULLEY58, 0]}]),
    pulley("Pulley 1", sum(DOCK58) / 2, PULLEY58),
    pulley("Pulley 2", GATE58[0] - 1.9, PULLEY58),
    piece("fire_ball.json", "Canal Fire Ball", FIRE58, CHAN58 + 0.45),
    switch("Canal Switch", FIRE58, 1.6, 1.2, 2.0),
    switch("Flood Switch", 4.9, 1.0, 2.4, 6.0),
    *boat(sum(DOCK58) / 2, LIFT58 + 0.6, is_left=True),
    landing(-4.8, CHAN58 + 0.45, left=True, w=1.8, h=1.6),
]
dump(58, stage(58, s58))
script(58, [tap(1.0, 58, "Fire Pin/Pin"), tap(2.0, 58, "Canal Switch"), tap(6.5, 58, "Flood Switch")])
script(58, [tap(1.0, 58, "Flood Switch")], kind='wrong')
script(58, [tap(1.0, 58, "Fire Pin/Pin"), tap(6.5, 58, "Flood Switch")], kind='wrong2')
script(58, [tap(1.0, 58, "Canal Switch"), tap(2.0, 58, "Flood Switch"), tap(2.5, 58, "Fire Pin/Pin")], kind='wrong3')
