"""Writes stages 0 to 4 (content/stages/stageNN.json and their scripts): the pin, its direction, the order of two
pins, the fire ball and the water wheel gate."""
from stage_kit import slope, calm_pool, boat_afloat, landing, dump, script, tap, drag, close_tutorial, wall, water, pin, piece, boat, home, rocks, hint_hand, hint_badge, stage

# Stage index 0: a tall pin is the wall between a tank of water and the channel where the boat waits on
# a puddle; pulled, it lets the water in behind the boat, which the flood carries to its quay.
pool0, surface0 = calm_pool("Pool", -3.1, 3.0, -9)
s0 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Tank Wall", -7.2, -9, -6.6, 1.2),
    wall("Quay", 3.0, -9, 7.5, -6.4),
    pin("Pin", -3.25, -2.3, angle=90, length=8.0),
    water("Water", -5.0, -9, 3.2, 7.8),
    *pool0,
    *boat_afloat(-1.2, surface0, is_left=False),
    landing(1.9, -7.31, w=1.8, h=1.6, cy=-7.8),
    # On the pin's head, showing the pull upwards.
    hint_hand("Hint Hand", (-3.2, -1.0), (-3.2, 1.4), piece="Pin/Pin"),
]
dump(0, stage(0, s0))
script(0, [tap(1.0, 0, "Pin/Pin")])

# Stage index 1: the pin under the tank points left, so only a drag to the left (or a tap) pulls it; a
# drag the other way leaves it in.
pool1, surface1 = calm_pool("Pool", -7.0, 3.0, -9)
s1 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Left Wall", -6.4, -3.3, -5.9, 4.0),
    wall("Tank Right", -2.1, -3.3, -1.6, 4.0),
    wall("Quay", 3.0, -9, 7.5, -6.4),
    pin("Pin", -4.7, -3.45, angle=180, length=4.8),
    # The tank's floor falls to a mouth over the middle of the pin, so the water pours out through it in
    # a stream when the pin goes, rather than dropping as one block.
    slope("Funnel Left", -5.9, -2.5, -4.6, -3.25, thick=0.2),
    slope("Funnel Right", -2.1, -2.5, -3.4, -3.25, thick=0.2),
    water("Water", -4.0, -2.45, 3.7, 5.9),
    *pool1,
    *boat_afloat(-0.9, surface1, is_left=False),
    landing(1.9, -7.56, w=1.8, h=1.6, cy=-7.9),
]
dump(1, stage(1, s1))
# The drag the tutorial teaches, and the drag the wrong way, which leaves the pin in.
script(1, [close_tutorial(), drag(5.0, 1, "Pin/Pin/Head", (-7.0, -3.45))])
script(1, [close_tutorial(), drag(5.0, 1, "Pin/Pin/Head", (-1.0, -3.45))], kind='wrong')

# Stage index 2: the boat waits on a pin over rocks, beside a tank. Water first fills the channel and the
# boat, let down after it, lands afloat at home; let down first, it meets the rocks.
s2 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Tank Wall", -7.2, -9, -6.6, 1.2),
    wall("Quay", 3.0, -9, 7.5, -6.3),
    pin("Water Pin", -3.25, -2.3, angle=90, length=8.0),
    water("Water", -5.0, -9, 3.2, 7.8),
    rocks("Rocks", -2.5, 3.0, -8.9),
    {"name": "Rock Line", "tag": "FailLine", "position": [0.25, -8.6, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [5.5, 0.5, 2], "isTrigger": True}}]},
    pin("Boat Pin", 0.0, -3.5, angle=180, length=3.6),
    *boat(0.5, -2.95, is_left=False),
    landing(1.0, -6.39, w=4.5, h=1.6, cy=-5.9),
    # The order matters here, and finding it is the puzzle: the hand only shows that pins are pulled, and
    # goes once one is.
    hint_hand("Hint Hand", (-3.2, -1.0), (-3.2, 1.4), piece="Water Pin/Pin"),
]
dump(2, stage(2, s2))
script(2, [tap(1.0, 2, "Water Pin/Pin"), tap(4.0, 2, "Boat Pin/Pin")])
script(2, [tap(1.0, 2, "Boat Pin/Pin"), tap(2.0, 2, "Water Pin/Pin")], kind='wrong')

# Stage index 3 (the fire-ball tutorial): the tank under its left-pointing pin pours onto a fire ball in the
# boat's way; the first drops put it out and the rest carry the boat home.
pool3, surface3 = calm_pool("Pool", -2.8, 3.0, -9)
s3 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Quay", 3.0, -9, 7.5, -6.4),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Left Wall", -6.4, -3.3, -5.9, 4.0),
    wall("Tank Right", -2.1, -3.3, -1.6, 4.0),
    pin("Pin", -4.7, -3.45, angle=180, length=4.8),
    # Stage 1's tank, pouring through its mouth onto the fire ball below.
    slope("Funnel Left", -5.9, -2.5, -4.6, -3.25, thick=0.2),
    slope("Funnel Right", -2.1, -2.5, -3.4, -3.25, thick=0.2),
    water("Water", -4.0, -2.45, 3.7, 5.9),
    piece("fire_ball.json", "Fire Ball", -4.2, -8.55),
    # Clear of the fire ball, which only the tank's water may put out.
    *pool3,
    *boat_afloat(-0.3, surface3, is_left=False),
    landing(1.9, -7.67, w=1.8, h=1.6, cy=-7.9),
]
dump(3, stage(3, s3))
script(3, [close_tutorial(), tap(5.0, 3, "Pin/Pin")])

# Stage index 4: the pin lets the tank into a water wheel gate; with enough drops in the wheel the door
# rises and the water runs out over the edge to the boat below, which it carries home.
pool4, surface4 = calm_pool("Pool", -7.0, 4.0, -9)
s4 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Quay", 4.0, -9, 7.5, -6.4),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Tank Left", -5.3, -2.5, -4.8, 4.0),
    wall("Tank Right", -2.2, -2.5, -1.7, 4.0),
    pin("Pin", -4.0, -2.75, angle=180, length=3.6),
    water("Water", -3.5, -2.55, 2.5, 4.8),
    wall("Basin Left", -5.8, -6.3, -5.3, -3.6),
    piece("water_wheel_gate.json", "Water Wheel Gate", -3.5, -5.0),
    # Clear of the boat afloat on the pool below.
    wall("Deflector", -0.6, -6.9, -0.3, -4.6),
    *pool4,
    *boat_afloat(1.0, surface4, is_left=False),
    landing(2.9, -7.63, w=1.4, h=1.6, cy=-7.9),
]
dump(4, stage(4, s4))
script(4, [tap(1.0, 4, "Pin/Pin")])
