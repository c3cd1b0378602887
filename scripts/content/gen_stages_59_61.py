"""Writes stages 59 to 61 (content/stages/stageNN.json and their scripts)."""
from stage_kit import roped_gate
from stage_kit import landing, marked_carrier, loose_bar, ice_block, calm_pool, boat_afloat, lintel, rocks
from stage_kit import hinge_plank, lift, slide, rock_pit
from stage_kit import switch, pulley, rotor
from stage_kit import dump, script, tap, sized, wall, slope, water, pin, piece, boat, volume, person, stage


# Stage index 59: between the boat and home lies a wide pit of rocks, bridged by three leaves end to end.
# The middle one is a paddle that turns a quarter every five seconds by itself; the outer two are bars
# standing upright in carriers that turn on the same beat. A carrier touched while the paddle stands lays
# its leaf flat on the next turn, together with the paddle, and from then on the two keep step; touched
# while the paddle lies flat, it lays its leaf as the paddle stands, and the two never lie flat together.
# Set both outer leaves in step, then open the tap behind the boat so that its flood reaches the pit as
# all three lie flat. A leaf out of step, or the flood too soon, drops the boat into the pit.
# Standing, the leaves leave gaps wider than the boat between them, so it falls rather than rests on them.
F59 = -6.0                         # the floor of the boat's basin and of the far bank
PIT59 = (-3.8, 3.7, -9.8)          # the pit's sides and its floor
LEAF59 = 2.45                      # each leaf's length: three end to end span the pit
HUBS59 = [round(PIT59[0] + (k + 0.5) * (PIT59[1] - PIT59[0]) / 3, 3) for k in range(3)]
BEAT59 = {"tweenDuration": 0.6, "delayValue": 5.0, "startDelayValue": 1.0}
s59 = [
    wall("Ground", -7.5, -11, PIT59[0], F59),
    # A little lower than the leaves, so the boat coming off them never catches on the bank's edge.
    wall("Far Bank", PIT59[1], -11, 7.5, F59 - 0.1),
    wall("Back Wall", -7.5, F59, -7.0, 0.0),
    wall("Quay", 6.0, F59, 7.5, F59 + 1.7),
    *rock_pit("Pit", PIT59[0], PIT59[1], PIT59[2]),
    marked_carrier("Near Carrier", HUBS59[0], F59 - 0.15, "Near Leaf", reach=LEAF59 / 2, pass_through=True,
                   turn=BEAT59),
    loose_bar("Near Leaf", HUBS59[0], F59 - 0.15, length=LEAF59, degrees=90),
    # Flat, it lies flush with the banks; it stands from 1.6 s to 6 s, from 11.6 s to 16 s, ...
    rotor("Paddle", HUBS59[1], F59 - 0.15, LEAF59, turn=BEAT59["tweenDuration"],
          rest=BEAT59["delayValue"], start=BEAT59["startDelayValue"]),
    marked_carrier("Far Carrier", HUBS59[2], F59 - 0.15, "Far Leaf", reach=LEAF59 / 2, pass_through=True,
                   turn=BEAT59),
    loose_bar("Far Leaf", HUBS59[2], F59 - 0.15, length=LEAF59, degrees=90),
    *boat(-5.2, F59 + 0.45),
    switch("Switch", -6.2, 3.0, 1.4, 8.4, block=True),
    landing(4.9, F59 + 0.3, w=1.8, h=1.6, cy=F59 + 0.8),
]
dump(59, stage(59, s59))
# Touched while the paddle stands (1.6 s to 6 s), both outer leaves lie flat with it from 6.6 s to 11 s; the
# tap opened from about 5.4 s to 7 s brings the boat over them in time.
script(59, [tap(2.5, 59, "Near Carrier"), tap(3.5, 59, "Far Carrier"), tap(6.2, 59, "Switch")])
# The far leaf touched while the paddle lies flat: it stands whenever the paddle lies.
script(59, [tap(2.5, 59, "Near Carrier"), tap(7.0, 59, "Far Carrier"), tap(11.2, 59, "Switch")], kind='wrong')
# Both leaves in step, but the flood let go while they stand.
script(59, [tap(2.5, 59, "Near Carrier"), tap(3.5, 59, "Far Carrier"), tap(4.0, 59, "Switch")], kind='wrong2')
# Only the near leaf set: the far one stands in the boat's way, which is left over the pit on the leaves.
script(59, [tap(2.5, 59, "Near Carrier"), tap(6.2, 59, "Switch")], kind='wrong3')
# Both touched at once, before the paddle's first turn: both lie flat just as it stands, and stand as it lies.
script(59, [tap(0.4, 59, "Near Carrier"), tap(0.7, 59, "Far Carrier"), tap(6.2, 59, "Switch")], kind='wrong4')


# Stage index 60, the set piece, tall: the boat waits on a pin at the head of a long shaft down to a
# harbour that is a pit of rocks. Beside the shaft, high up, a tap hangs over a trapdoor in a shelf, and
# under the trapdoor a man stands on a ledge over a drain; the shelf runs its water into a water wheel whose
# rope holds the door of a reservoir that opens into the shaft. Hand the carrier the trapdoor and it lays it
# flat; the tap's water then runs over it into the wheel, the door goes up, and the reservoir falls the
# length of the shaft and fills the harbour; only then may the boat drop. Poured first, the water falls
# through the trapdoor and washes the man into the drain; dropped early, the boat breaks on the rocks.
B60 = 20.0                         # the boat's pin across the shaft
SHAFT60 = (-5.0, -1.8)             # the shaft's inner walls
SHELF60 = 19.0                     # the shelf's top
HOLE60 = (3.4, 5.4)                # the trapdoor under the tap
GATE60 = (1.2, 16.3)               # the wheel; its door is the reservoir's, far below in the shaft's wall
DOOR60 = (SHAFT60[1] + 0.25, 8.1)  # the door's middle while it is shut
RES60 = (SHAFT60[1] + 0.5, 4.2, 7.0, 12.0)   # the reservoir's inside: left, right, floor, ceiling
LEDGE60 = (3.0, 5.8, 15.0)         # the man's ledge and its top
PIT60 = (-6.6, -0.3, -7.0)         # the harbour pit and its floor
QUAY60 = -3.0
s60 = [
    piece("touch_guard.json", "Touch Guard", 0, 8.0),
    wall("Ground", -7.5, -12, 7.5, PIT60[2]),
    wall("Harbour Wall", -7.5, PIT60[2], PIT60[0], -1.0),
    wall("Quay", PIT60[1], PIT60[2], 7.5, QUAY60),
    rocks("Rocks", PIT60[0], PIT60[1], PIT60[2] + 0.4),
    volume("fail_line.json", "Pit Rock Line", (PIT60[0] + PIT60[1]) / 2, PIT60[2] + 0.7, PIT60[1] - PIT60[0], 0.6),
    wall("Shaft Left", SHAFT60[0] - 0.5, -1.0, SHAFT60[0], B60 + 1.5),
    wall("Shaft Right", SHAFT60[1], -1.0, SHAFT60[1] + 0.5, DOOR60[1] - 1.1),
    # The rising door slides out of sight behind the lintel over it.
    lintel("Door Lintel", SHAFT60[1], DOOR60[1] + 1.1, SHAFT60[1] + 0.5, RES60[3] + 0.4),
    wall("Shaft Right Top", SHAFT60[1], RES60[3] + 0.4, SHAFT60[1] + 0.5, B60 + 1.5),
    pin("Boat Pin", SHAFT60[1] + 0.3, B60, length=4.6),
    *boat(sum(SHAFT60) / 2, B60 + 0.45, extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": B60 + 0.45}),
    # The reservoir, whose floor leans to its door.
    slope("Reservoir Floor", RES60[1], RES60[2] + 0.6, RES60[0] - 0.5, RES60[2]),
    wall("Reservoir Wall", RES60[1], RES60[2] - 0.4, RES60[1] + 0.4, RES60[3] + 0.4),
    wall("Reservoir Ceiling", RES60[0], RES60[3], RES60[1] + 0.4, RES60[3] + 0.4),
    water("Reservoir", (RES60[0] + RES60[1]) / 2 + 0.3, RES60[2] + 0.65, RES60[1] - RES60[0] - 0.7, 3.1),
    *roped_gate("Water Wheel Gate", GATE60, DOOR60, 2.4, 6, 1.0),
    piece("anchor_line.json", "Rope", 0, 0, [
        {"path": "", "component": "LineTest", "fields": {"targetPos": [
            {"ref": "Water Wheel Gate/Gate Door"}, {"ref": "Rope/Anchor 2"}, {"ref": "Rope/Anchor 3"},
            {"ref": "Water Wheel Gate/Wheel"}]}},
        {"path": "Anchor 2", "position": [DOOR60[0], RES60[3] + 1.2, 0]},
        {"path": "Anchor 3", "position": [GATE60[0] - 1.9, RES60[3] + 1.2, 0]}]),
    pulley("Pulley 1", DOOR60[0], RES60[3] + 1.2),
    pulley("Pulley 2", GATE60[0] - 1.9, RES60[3] + 1.2),
    # The shelf over the wheel and the man, and the trapdoor in it.
    # The shelf leans to the wheel, and the kerb past the trapdoor keeps the water from its far end.
    slope("Shelf Left", GATE60[0] - 0.2, SHELF60 - 0.4, HOLE60[0], SHELF60, thick=0.5),
    wall("Shelf Right", HOLE60[1], SHELF60 - 0.5, 7.5, SHELF60),
    wall("Kerb", HOLE60[1], SHELF60, HOLE60[1] + 0.3, SHELF60 + 1.0),
    # Between the shaft and the wheel, so what falls beside the wheel's pin still lands in its basin.
    wall("Basin Left", SHAFT60[1] + 0.5, GATE60[1] - 1.1, GATE60[0] - 1.6, GATE60[1] + 1.2),
    marked_carrier("Bar Carrier", sum(HOLE60) / 2, SHELF60 - 0.15, "Trapdoor", 1.2,
                   turn={"tweenDuration": 0.5, "delayValue": 12.0, "startDelayValue": 6.0}),
    loose_bar("Trapdoor", sum(HOLE60) / 2, SHELF60 - 0.15, length=HOLE60[1] - HOLE60[0] - 0.05, degrees=90),
    switch("Switch", sum(HOLE60) / 2, SHELF60 + 5.8, 1.8, 4.0, block=True),
    wall("Ledge", LEDGE60[0], RES60[3] + 0.4, LEDGE60[1], LEDGE60[2]),
    wall("Ledge Lip", LEDGE60[0], LEDGE60[2], LEDGE60[0] + 0.3, LEDGE60[2] + 0.8),
    person("Man", (LEDGE60[0] + LEDGE60[1]) / 2 + 0.3, LEDGE60[2] + 0.6),
    volume("loss_zone.json", "Drain", (LEDGE60[1] + 6.8) / 2, RES60[3] + 1.6, 6.8 - LEDGE60[1], 1.6),
    landing(sum(SHAFT60) / 2, -5.1, w=3.0, h=3.0, cy=-4.6),
]
dump(60, stage(60, s60))
# The pan ends 5 s in; the trapdoor lies flat from 6.5 s to 18 s; the reservoir has filled the harbour by 12 s.
script(60, [tap(5.5, 60, "Bar Carrier"), tap(7.0, 60, "Switch"), tap(14.0, 60, "Boat Pin/Pin")], seconds=28)
script(60, [tap(5.5, 60, "Switch")], kind='wrong', seconds=28)
script(60, [tap(5.5, 60, "Boat Pin/Pin")], kind='wrong2', seconds=28)
script(60, [tap(5.5, 60, "Bar Carrier"), tap(7.0, 60, "Switch"), tap(8.0, 60, "Boat Pin/Pin")], kind='wrong3', seconds=28)


# Stage index 61, a breather after the set piece: the boat rests on a drawbridge hinged on the far wall of
# a dry pit of rocks, its free end propped on a long pin standing in the pit; the tank over the open end of
# the pit pours into it. Pull the tank's pin, and once the rocks lie under water pull the prop: the bridge
# swings down and lets the boat slide off onto the harbour's water. The prop first drops the boat onto the
# rocks.
BANK61 = -2.6                      # the near bank's top, level with the bridge
PIT61 = (-1.5, 5.8, -9.6)          # the pit's walls and its floor
BRIDGE61 = 4.6                     # the bridge's length, from its hinge on the far wall
TIP61 = PIT61[1] - BRIDGE61
PROP_TOP61 = BANK61 - 0.3          # under the bridge's free end
PROP_HEAD61 = -8.2                 # the prop's head, over the rocks
s61 = [
    wall("Bank", -7.5, -11, PIT61[0], BANK61),
    wall("Far Wall", PIT61[1], -11, 7.5, 0.5),
    # Its fail line lies low over the rocks, so the boat afloat on a pit filled a little short still
    # clears.
    *rock_pit("Pit", PIT61[0], PIT61[1], PIT61[2], depth=PIT61[2] + 0.85),
    hinge_plank("Bridge", PIT61[1], BANK61 + 0.45 - 0.3, 0, BRIDGE61, degrees=-90),
    # Pulled down, out through the pit's floor.
    pin("Prop", TIP61 + 0.35, PROP_HEAD61 + 1.5, angle=-90, length=PROP_TOP61 - PROP_HEAD61 - 0.2),
    *boat(TIP61 + 2.4, BANK61 + 0.75),
    wall("Tank Left", PIT61[0] - 0.5, 1.2, PIT61[0], 7.6),
    wall("Tank Right", TIP61 - 0.4, 1.2, TIP61 + 0.1, 7.6),
    pin("Tank Pin", PIT61[0] + 0.5, 1.45, angle=180, length=TIP61 - PIT61[0] + 0.6),
    water("Tank Water", (PIT61[0] + TIP61 - 0.4) / 2, 1.65, TIP61 - 0.4 - PIT61[0] - 0.1, 6.4),
    landing(-0.3, -6.6, left=True, jetty_w=2.4, w=2.4, h=2.6, cy=-6.8),
]
dump(61, stage(61, s61))
script(61, [tap(1.0, 61, "Tank Pin/Pin"), tap(6.0, 61, "Prop/Pin")])
script(61, [tap(1.0, 61, "Prop/Pin")], kind='wrong')
