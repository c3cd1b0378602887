"""Writes stages 26 to 28 (content/stages/stageNN.json and their scripts): a carrier that must shut a
trapdoor before the switch pours, a switch that rides a rail and must be opened where it rests, and two
switches in an order, the first filling a water wheel that lifts the boat out of its dock."""
from stage_kit import roped_gate
from stage_kit import LOOSE, landing, loose_bar, marked_carrier, travelling_switch
from stage_kit import dump, script, tap, wall, slope, water, piece, boat, person, volume, stage


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


switch26 = switch("Water Switch", -5.2, 4.3, 1.8, 7.2)
switch26["overrides"].append({"path": "Water", "component": "SpoutPour", "fields": {"speed": 0}})

# Stage index 26: a trapdoor in the shelf between the switch and the boat. Its bar stands upright through
# the carrier's hub, so the hole is open either side of it; below, a man stands on the sloping floor of the
# cellar, above its drain. Handed the bar, the carrier lays it flat on its next turn and the hole is shut:
# the switch's water then runs over it to the boat and carries it home. Poured first, the water falls
# through the hole, washes the man down into the drain, and never reaches the boat.
SHELF = -4.0                    # the shelf's top
HOLE = (-6.6, -3.2)             # the trapdoor under the spout, as wide as the bar is long
HINGE = (sum(HOLE) / 2, SHELF - 0.15)
s26 = [
    wall("Ground", -7.5, -13.0, 7.5, -9.5),
    slope("Cellar Floor", 3.0, -8.2, -5.6, -9.5),
    wall("Drain Floor", -7.5, -13.0, -5.6, -12.4),
    volume("loss_zone.json", "Drain", -6.55, -11.3, 1.9, 1.6),
    wall("Back Wall", -7.5, SHELF - 0.8, HOLE[0], 2.5),
    wall("Shelf", HOLE[1], SHELF - 0.8, 7.5, SHELF),
    # A low kerb by the hole: only water held over the shut trapdoor spills on to the boat.
    wall("Kerb", HOLE[1], SHELF, HOLE[1] + 0.3, SHELF + 1.0),
    wall("Cellar Wall", 3.0, -9.5, 7.5, SHELF - 0.8),
    wall("Quay", 5.2, SHELF, 7.5, SHELF + 1.7),
    # It turns at 2.5 s and then every 7 s: handed the bar before 2.5 s, it keeps the hole shut till 9.5 s.
    marked_carrier("Bar Carrier", *HINGE, "Trapdoor", 1.5,
                   turn={"tweenDuration": 0.5, "delayValue": 7.0, "startDelayValue": 2.5}),
    loose_bar("Trapdoor", *HINGE, length=HOLE[1] - HOLE[0], degrees=90),
    person("Man", -5.0, -8.75),
    wall("Pipe", -7.5, 4.9, -4.0, 5.3),
    # Its water drops as one block (SpoutPour off): the rush over the shut trapdoor is what carries the boat
    # to the jetty; a stream arrives too late and too weak, and a passenger is left behind.
    switch26,
    *boat(-0.6, SHELF + 0.45),
    landing(4.3, SHELF + 0.4, w=1.8, h=1.6, cy=SHELF + 0.9),
]
dump(26, stage(26, s26))
script(26, [tap(1.0, 26, "Bar Carrier"), tap(3.1, 26, "Water Switch")])
script(26, [tap(1.0, 26, "Water Switch")], kind='wrong')


# Stage index 27: the tap rides a rail over the harbour, resting over the fire ball behind the boat and
# over the water in front of it by turns. Opened over the fire ball, its water puts it out and carries the
# boat home; opened over the bow, the flood drives the boat back into the fire.
RAIL_Y = 2.8
s27 = [
    wall("Floor", -7.5, -10, 3.6, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Quay", 3.6, -10, 7.5, -7.3),
    piece("fire_ball.json", "Fire Ball", -5.0, -8.55),
    # It rests over the fire ball till 1 s, slides over the bow by 2.5 s, rests there till 4 s, is back
    # over the fire ball from 5.5 s to 7 s, and so on.
    travelling_switch("Travelling Switch", -5.0, RAIL_Y, 0.9, 2.4, 5.0),
    *boat(-2.2, -8.55),
    landing(2.5, -8.11, w=1.8, h=1.6, cy=-8.1),
]
dump(27, stage(27, s27))
script(27, [tap(5.9, 27, "Travelling Switch/Carriage/Water Switch")])
script(27, [tap(3.0, 27, "Travelling Switch/Carriage/Water Switch")], kind='wrong')


# Stage index 28: two switches, in an order. The boat waits in a dock below the channel, on a lift that is
# the door of a water wheel gate up on the right. The right switch fills the wheel, and the lift rises
# until it lies flush with the channel's floor; then the left switch's flood carries the boat home along
# the channel. Poured first, the left switch's water falls into the dock on top of the boat.
CHAN = -5.0                     # the channel's floor
DOCK = (-3.0, 0.1)              # the dock under it, as wide as the lift
LIFT_Y = -8.35                  # the lift's middle as it waits at the foot of the dock
GATE = (3.6, 1.2)               # the wheel gate; its own door is the lift far below
PULLEY_Y = 1.6
s28 = [
    wall("Ground", -7.5, -10, 7.5, -9),
    wall("Channel Left", -7.5, -9, DOCK[0], CHAN),
    wall("Channel Right", DOCK[1], -9, 7.5, CHAN),
    wall("Back Wall", -7.5, CHAN, -7.0, 0.5),
    wall("Quay", 5.6, CHAN, 7.5, CHAN + 1.7),
    # Its pin stays put, so the wheel's water stays in it; the door goes down to the dock as the lift. The
    # basin's right side is a wall of the stage's own, where the door stood.
    *roped_gate("Water Wheel Gate", GATE, (sum(DOCK) / 2, LIFT_Y), CHAN - 0.15 - LIFT_Y, 8, 2.5,
                door_width=DOCK[1] - DOCK[0] - 0.1),
    # The rope from the wheel over two pulleys down to the lift shows what the wheel will raise.
    piece("anchor_line.json", "Rope", 0, 0, [
        {"path": "", "component": "LineTest", "fields": {"targetPos": [
            {"ref": "Water Wheel Gate/Gate Door"}, {"ref": "Rope/Anchor 2"}, {"ref": "Rope/Anchor 3"},
            {"ref": "Water Wheel Gate/Wheel"}]}},
        {"path": "Anchor 2", "position": [sum(DOCK) / 2, PULLEY_Y, 0]},
        {"path": "Anchor 3", "position": [GATE[0] - 1.9, PULLEY_Y, 0]}]),
    *[piece("wall.json", f"Pulley {n}", x, PULLEY_Y, [
        {"path": "", "component": "BoxCollider", "enabled": False},
        {"path": "", "component": "MeshRenderer", "fields": {"shape": "Sphere", "radius": 0.22, "color": "#5E6873",
                                                             "outline": "#3F474F"}}])
      for n, x in ((1, sum(DOCK) / 2), (2, GATE[0] - 1.9))],
    switch("Wheel Switch", GATE[0], 5.3, 1.6, 3.0),
    switch("Flood Switch", -5.3, 2.6, 2.4, 7.0),
    *boat(sum(DOCK) / 2, LIFT_Y + 0.6),
    landing(4.4, CHAN + 0.45, w=1.8, h=1.6, cy=CHAN + 0.9),
]
dump(28, stage(28, s28))
script(28, [tap(1.0, 28, "Wheel Switch"), tap(5.5, 28, "Flood Switch")])
script(28, [tap(1.0, 28, "Flood Switch")], kind='wrong')
# The wrong order in full: the lift rises under a dock full of water, and the boat still lies below the flood.
script(28, [tap(1.0, 28, "Flood Switch"), tap(3.0, 28, "Wheel Switch")], kind='wrong2')
