"""Writes stages 29 to 31 (content/stages/stageNN.json and their scripts): a trapdoor to shut before a
travelling switch floods the boat over it, the tall set piece, where the trapdoor, a travelling switch and
the flood must come in their order, and a breather: a water wheel that lets the boat down on its lift
before the flood."""
from stage_kit import roped_gate
from stage_kit import LOOSE, landing, loose_bar, marked_carrier, travelling_switch
from stage_kit import dump, script, tap, wall, slope, piece, boat, person, volume, rocks, stage  # noqa: F401


# Stage index 29: home lies left, past a trapdoor in the shelf whose bar stands open on its carrier, over
# a cellar of rocks. Right of the boat the shelf runs on to a wall, and past the wall a man waits on a ledge
# over the drain. The tap above rides between the man and the shelf behind the boat. The trapdoor must be
# shut first, and the tap opened as it rests behind the boat: the flood then carries the boat over the
# trapdoor and home. With the trapdoor open the boat drops onto the rocks; opened over the man, the tap
# washes him down the drain and the boat stays where it is.
SHELF29 = -3.6
HOLE29 = (-3.6, -0.6)
HINGE29 = (sum(HOLE29) / 2, SHELF29 - 0.15)
WALL29 = 5.0                             # the wall between the shelf and the man's ledge
LEDGE = (WALL29 + 0.6, 7.5, SHELF29 + 0.4)
s29 = [
    wall("Ground", -7.5, -13.0, 7.5, -9.5),
    wall("Cellar Left", -7.5, -9.5, HOLE29[0] - 1.0, SHELF29 - 0.8),
    wall("Cellar Right", HOLE29[1] + 1.0, -9.5, 5.9, SHELF29 - 0.8),
    rocks("Rocks", HOLE29[0] - 1.0, HOLE29[1] + 1.0, -9.1),
    volume("fail_line.json", "Cellar Rock Line", sum(HOLE29) / 2, -8.6, HOLE29[1] - HOLE29[0] + 2.0, 0.6),
    wall("Drain Floor", 5.9, -13.0, 7.5, -12.4),
    volume("loss_zone.json", "Drain", 6.7, -11.3, 1.6, 1.6),
    wall("Shelf", -7.5, SHELF29 - 0.8, HOLE29[0], SHELF29),
    wall("Shelf Right", HOLE29[1], SHELF29 - 0.8, WALL29, SHELF29),
    # Tall enough that no water on the shelf reaches the man.
    wall("Wall", WALL29, -9.5, WALL29 + 0.3, 0.4),
    wall("Ledge", LEDGE[0], LEDGE[2] - 0.5, LEDGE[1], LEDGE[2]),
    wall("Edge", -7.5, SHELF29, -7.0, SHELF29 + 1.7),
    # It turns at 2.5 s and then every 7 s: handed the bar before 2.5 s, it keeps the hole shut till 9.5 s.
    marked_carrier("Bar Carrier", *HINGE29, "Trapdoor", 1.5, pass_through=True,
                   turn={"tweenDuration": 0.5, "delayValue": 7.0, "startDelayValue": 2.5}),
    loose_bar("Trapdoor", *HINGE29, length=HOLE29[1] - HOLE29[0], degrees=90),
    person("Man", 6.5, LEDGE[2] + 0.6),
    # Over the man till 1 s, behind the boat from 2.5 s to 4 s, back over the man from 5.5 s to 7 s...
    # Its water ends above the man's cap wherever it is opened.
    travelling_switch("Travelling Switch", 6.5, 7.2, 3.7, 2.4, 6.4),
    *boat(1.0, SHELF29 + 0.45, is_left=True),
    landing(-5.0, SHELF29 + 0.4, left=True, w=1.8, h=1.6, cy=SHELF29 + 0.9),
]
dump(29, stage(29, s29))
script(29, [tap(1.0, 29, "Bar Carrier"), tap(3.2, 29, "Travelling Switch/Carriage/Water Switch")])
# Over the man.
script(29, [tap(1.0, 29, "Bar Carrier"), tap(6.0, 29, "Travelling Switch/Carriage/Water Switch")], kind='wrong')
# Behind the boat, but the trapdoor left open.
script(29, [tap(3.2, 29, "Travelling Switch/Carriage/Water Switch")], kind='wrong2')


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 30 (a set piece, tall): the pan up from the harbour shows a fire ball burning on its floor at
# the foot of a deep shaft, and a second shaft full of rocks beside it. At the top the boat waits on the
# clifftop; between it and the edge over the harbour's shaft lies a trapdoor, open on its carrier, over the
# rocks' shaft. Above the harbour's shaft a tap rides its rail out over the trapdoor and back. Three things,
# in their order: hand the carrier its bar (the trapdoor shuts), open the tap while it rests over the shaft
# (its water falls all the way down and puts the fire ball out), then the switch behind the boat: the flood
# carries it over the trapdoor and off the edge, down the shaft into the harbour.
TOP = 12.0
HOLE30 = (0.0, 3.0)               # the trapdoor, over the rocks' shaft
PILLAR = (HOLE30[1], 3.7)         # between the two shafts
SHAFT = (PILLAR[1], 7.2)          # the harbour's shaft
HINGE30 = (sum(HOLE30) / 2, TOP - 0.15)
s30 = [
    piece("touch_guard.json", "Touch Guard", 0, 4.0),
    # The earth goes deep: the camera that follows the boat down shows as much below the floor as above.
    wall("Ground", -7.5, -22, 7.5, -9),
    wall("Cliff", -7.5, -9, HOLE30[0], TOP),
    wall("Back Wall", -7.5, TOP, -4.7, TOP + 3.0),
    wall("Pillar", PILLAR[0], -9, PILLAR[1], TOP),
    wall("Right Wall", SHAFT[1], -9, 7.5, TOP + 4.0),
    rocks("Rocks", *HOLE30, -8.6),
    volume("fail_line.json", "Shaft Rock Line", sum(HOLE30) / 2, -8.2, HOLE30[1] - HOLE30[0], 0.8),
    piece("fire_ball.json", "Fire Ball", sum(SHAFT) / 2, -8.55),
    # It turns at 7 s and then every 8 s (the pan ends at 5 s): handed the bar first, it shuts the
    # trapdoor at 7 s and keeps it shut till 15 s.
    marked_carrier("Bar Carrier", *HINGE30, "Trapdoor", 1.5, pass_through=True,
                   turn={"tweenDuration": 0.5, "delayValue": 8.0, "startDelayValue": 7.0}),
    loose_bar("Trapdoor", *HINGE30, length=HOLE30[1] - HOLE30[0], degrees=90),
    # Over the shaft till 7 s, over the trapdoor from 8.5 s to 10 s, back over the shaft from 11.5 s to 13 s.
    travelling_switch("Travelling Switch", sum(SHAFT) / 2, TOP + 6.0, sum(HOLE30) / 2, 1.6, 4.5,
                      turn={"startDelayValue": 7.0}),
    switch("Flood Switch", -3.6, TOP + 6.6, 1.8, 5.4),
    *boat(-1.4, TOP + 0.45, extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": TOP + 0.45}),
    landing(sum(SHAFT) / 2 - 0.3, -7.24, w=2.6, h=2.8, cy=-7.6),
]
dump(30, stage(30, s30))
# The pan ends 5 s in.
script(30, [tap(5.5, 30, "Bar Carrier"), tap(5.8, 30, "Travelling Switch/Carriage/Water Switch"),
            tap(8.0, 30, "Flood Switch")], seconds=25)
# The flood at once: the fire ball still burns below, and the trapdoor is open.
script(30, [tap(5.5, 30, "Flood Switch")], kind='wrong', seconds=25)
# The trapdoor shut and the flood, but the fire ball left burning.
script(30, [tap(5.5, 30, "Bar Carrier"), tap(8.0, 30, "Flood Switch")], kind='wrong2', seconds=25)
# The fire ball put out, but the trapdoor left open.
script(30, [tap(5.8, 30, "Travelling Switch/Carriage/Water Switch"), tap(8.0, 30, "Flood Switch")],
       kind='wrong3', seconds=25)


# Stage index 31 (a breather after the set piece): the boat waits high in a shaft on a lift, which is the
# door of a water wheel gate up on the right, on a rope over two pulleys. The right switch fills the wheel
# and the lift lets the boat down to the floor; then the left switch pours down beside the lift, and the
# flood carries the boat out under the shaft's wall and home. Poured first, the flood runs out along the
# floor under the waiting boat, and the boat comes down after it onto a dry floor.
LIFT31 = (-3.2, 1.0, -8.85)       # the lift's middle x, its height at the top, and at the foot
GATE31 = (3.3, 3.2)
PULLEY31 = 6.0
s31 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Left Wall", -7.5, -9, -7.0, 4.0),
    wall("Shaft Wall", -1.8, -5.6, -1.4, 2.4),
    wall("Quay", 5.0, -9, 7.5, -7.3),
    *roped_gate("Water Wheel Gate", GATE31, (LIFT31[0], LIFT31[1]), LIFT31[2] - LIFT31[1], 8, 3.0, door_width=2.8),
    piece("anchor_line.json", "Rope", 0, 0, [
        {"path": "", "component": "LineTest", "fields": {"targetPos": [
            {"ref": "Water Wheel Gate/Gate Door"}, {"ref": "Rope/Anchor 2"}, {"ref": "Rope/Anchor 3"},
            {"ref": "Water Wheel Gate/Wheel"}]}},
        {"path": "Anchor 2", "position": [LIFT31[0], PULLEY31, 0]},
        {"path": "Anchor 3", "position": [GATE31[0] - 1.8, PULLEY31, 0]}]),
    *[piece("wall.json", f"Pulley {n}", x, PULLEY31, [
        {"path": "", "component": "BoxCollider", "enabled": False},
        {"path": "", "component": "MeshRenderer", "fields": {"shape": "Sphere", "radius": 0.22, "color": "#5E6873",
                                                             "outline": "#3F474F"}}])
      for n, x in ((1, LIFT31[0]), (2, GATE31[0] - 1.8))],
    switch("Wheel Switch", GATE31[0], 7.4, 1.6, 3.0),
    switch("Flood Switch", -5.9, 3.0, 1.8, 7.4),
    *boat(LIFT31[0], LIFT31[1] + 0.6),
    landing(3.9, -8.1, w=1.8, h=1.6, cy=-8.1),
]
dump(31, stage(31, s31))
script(31, [tap(1.0, 31, "Wheel Switch"), tap(6.0, 31, "Flood Switch")])
script(31, [tap(1.0, 31, "Flood Switch")], kind='wrong')
# The wrong order in full: the flood has run out by the time the boat is down.
script(31, [tap(1.0, 31, "Flood Switch"), tap(2.5, 31, "Wheel Switch")], kind='wrong2')
