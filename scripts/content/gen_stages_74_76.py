"""Writes stages 74 to 76 (content/stages/stageNN.json and their scripts): a paddle that tips a tank's water
into a water wheel or down a gutter, the set piece of the ferry that rides the boat down the ramp and over a bridge that a carrier lays,
and a fire ball on a shuttle put out as it passes under a tap."""
from stage_kit import landing, marked_carrier, loose_bar, rock_pit, ramp_y, calm_pool, boat_afloat
from stage_kit import lintel, person, volume
from stage_kit import switch, rotor
from stage_kit import dump, script, tap, wall, slope, water, pin, piece, boat, sized, stage


def packed_water(name, x, y, w, h):
    # Settled water in a container, touching wall to wall, so it lies still while the container rides.
    o = water(name, x, y, w, h, jitter=0)
    o["overrides"][0]["fields"]["packed"] = True
    return o


# Stage index 74: a paddle under the tank tips down toward a water wheel and down toward a gutter by
# turns. Pulled while it leans to the wheel, the tank fills it, and the gate lets the reservoir through;
# its fall behind the boat floods it home along the channel, where a fire ball waits on a pin over its
# drain: pulled first, the ball drops into the drain. Pulled while the paddle leans the other way, the
# water runs down the gutter over the reservoir, washes the man at its end into the well, and the wheel
# stays dry.
F74 = -9.0
W74 = (-3.5, 0.5)                  # the wheel
DRAIN74 = (1.6, 2.6)
SHELF74 = (2.8, 4.7, 2.0)          # the man's shelf and its top
RES74 = (W74[0] + 1.8, 2.2)        # the reservoir's inner walls
TILT74 = 8
HUB74 = (-2.2, 4.4)                # the paddle's hub
TANK74 = (-3.3, -1.1, 5.9)         # the tank's inner walls and its pin
pool74, surface74 = calm_pool("Pool", -6.9, -0.2, F74, rows=2)
s74 = [
    wall("Floor", -7.5, -10, DRAIN74[0], F74),
    wall("Floor Beyond", DRAIN74[1], -10, 7.5, F74),
    wall("Drain Floor", DRAIN74[0], -13.0, DRAIN74[1], -12.6),
    wall("Left Wall", -7.5, F74, -6.9, W74[1] + 1.0),
    wall("Quay", 6.0, F74, 7.5, F74 + 1.7),
    *pool74,
    *boat_afloat(-1.5, surface74),
    # Takes the fall behind the boat, so the flood reaches it along the pool instead of breaking on its stern.
    wall("Splash Board", -4.7, F74 + 0.4, -4.4, F74 + 2.2),
    pin("Fire Pin", DRAIN74[1] + 0.2, F74 + 0.15, length=2.8),
    piece("fire_ball.json", "Fire Ball", (DRAIN74[0] + DRAIN74[1]) / 2, F74 + 0.75),
    # The reservoir behind the wheel's door; the gate lets it through, out over the pin's side. Gate and
    # floor lean to the left, so both drain once the gate opens, where a level floor keeps a shallow pool.
    piece("water_wheel_gate.json", "Wheel", *W74, degrees=TILT74, overrides=[
        {"path": "Wheel", "component": "Waterwheel", "fields": {"durationValue": 1.0, "clearCnt": 5}}]),
    lintel("Door Lintel", W74[0] + 0.85, W74[1] + 1.3, W74[0] + 1.75, 3.9),
    slope("Reservoir Floor", W74[0] + 1.75, W74[1] - 0.86, RES74[1], W74[1] - 0.2),
    wall("Reservoir Wall", RES74[1], W74[1] - 0.6, RES74[1] + 0.4, 3.3),
    water("Reservoir", (RES74[0] + RES74[1]) / 2, W74[1] - 0.1, RES74[1] - RES74[0] - 0.2, 3.3),
    # The gutter over the reservoir runs the water the paddle sheds to the right onto the man's shelf.
    slope("Gutter", -1.6, 3.3, SHELF74[0] + 0.2, 2.7, thick=0.3),
    # The tank over the paddle, its floor the pin.
    wall("Tank Left", TANK74[0] - 0.4, TANK74[2] - 0.2, TANK74[0], 8.4),
    wall("Tank Right", TANK74[1], TANK74[2] - 0.2, TANK74[1] + 0.4, 8.4),
    pin("Tank Pin", (TANK74[0] + TANK74[1]) / 2 + 0.4, TANK74[2] - 0.35, length=3.0),
    water("Tank", (TANK74[0] + TANK74[1]) / 2, TANK74[2] - 0.15, TANK74[1] - TANK74[0] - 0.1, 2.2),
    # Stops the water shed off the paddle's low end from flying past the wheel.
    wall("Backboard", W74[0] - 1.55, W74[1] + 1.7, W74[0] - 1.25, W74[1] + 3.6),
    {"name": "Paddle Frame", "position": [*HUB74, 0], "rotation": [0, 0, -45],
     "children": [rotor("Paddle", 0, 0, 3.0)]},
    # The man's shelf, and the well beyond it.
    wall("Shelf", SHELF74[0], SHELF74[2] - 0.5, SHELF74[1], SHELF74[2]),
    person("Man", SHELF74[1] - 0.45, SHELF74[2] + 0.6),
    wall("Well Floor", SHELF74[1], -3.6, 7.5, -3.2),
    wall("Well Wall", 7.0, -3.2, 7.5, 1.0),
    volume("loss_zone.json", "Well", (SHELF74[1] + 7.0) / 2, -2.0, 7.0 - SHELF74[1], 2.2),
    landing(5.2, -8.6, w=3.0, h=1.6, cy=F74 + 0.9),
]
dump(74, stage(74, s74))
# The paddle leans toward the gutter until 1 s, from 4.5 s to 7 s, ..., and toward the wheel from 1.5 s
# to 4 s, from 7.5 s to 10 s, ...
script(74, [tap(1.0, 74, "Fire Pin/Pin"), tap(2.2, 74, "Tank Pin/Pin")], seconds=25)
# Pulled as the paddle leans to the gutter: the man is washed into the well, and the wheel stays dry.
script(74, [tap(1.0, 74, "Fire Pin/Pin"), tap(4.9, 74, "Tank Pin/Pin")], kind='wrong', seconds=25)
# The fire ball left on its pin: the flood drives the boat into it.
script(74, [tap(2.2, 74, "Tank Pin/Pin")], kind='wrong2', seconds=25)


# Stage index 75, the set piece: the ferry. A container of water waits at the top of a long ramp behind
# its pin, with the boat hanging on a pin over it; at the ramp's foot a chasm of rocks, and beyond it the
# quay. The bridge over the chasm is the bar the carrier holds upright: touched, it lays it flat on its
# next turn, and stands it again eight seconds later. The boat into the ferry, the carrier, and the
# ferry's pin while the bridge lies across: the ferry let go first rides away empty and the boat follows
# it alone; without the bridge, or let go too late, the ferry runs into the bar standing in the chasm.
RAMP75 = (-7.5, 1.0, -0.6, -2.0)
LAND75 = RAMP75[3]
CHASM75 = (0.0, 3.4)
QUAY75 = 6.0                       # the quay's face: the ferry docks against it
CART75 = -5.0
cart75_y = ramp_y(CART75 - 1.5, *RAMP75) + 0.08  # its uphill corner just above the ramp
BRIDGE75 = (CHASM75[0] + CHASM75[1]) / 2
s75 = [
    wall("Ground", -7.5, -10, CHASM75[0], -9),
    slope("Ramp", *RAMP75),
    *[wall(f"Trestle {n}", x - 0.2, -9, x + 0.2, ramp_y(x, *RAMP75) - 0.3) for n, x in ((1, -5.8), (2, -2.4))],
    wall("Landing", RAMP75[2], -9, CHASM75[0], LAND75),
    *rock_pit("Chasm", CHASM75[0], CHASM75[1], -8.0),
    wall("Chasm Floor", CHASM75[0], -10, CHASM75[1], -8.5),
    wall("Far Bank", CHASM75[1], -10, QUAY75, LAND75),
    # Its top is level with the ferry's rim, so the passengers step straight across.
    wall("Quay", QUAY75, -10, 7.5, LAND75 + 1.5),
    marked_carrier("Bridge Carrier", BRIDGE75, LAND75 - 0.15, "Bridge", reach=1.9, pass_through=True,
                   turn={"tweenDuration": 1.0, "delayValue": 8.0, "startDelayValue": 3.0}),
    loose_bar("Bridge", BRIDGE75, LAND75 - 0.15, length=3.8, degrees=90),
    pin("Ferry Pin", CART75 + 1.8, ramp_y(CART75 + 1.8, *RAMP75) + 1.85, angle=90),
    piece("container.json", "Ferry", CART75, cart75_y,
          [{"path": "Container", "component": "SemiStageWater", "fields": {"waterTr": {"ref": "Ferry Water"}}}]),
    packed_water("Ferry Water", CART75, cart75_y + 0.2, 2.6, 0.6),
    # Pulled to the left, away from home, so the pin does not drag the boat down the ramp.
    pin("Boat Pin", CART75 - 0.2, cart75_y + 1.75, angle=180),
    *boat(CART75, cart75_y + 2.3),
    landing(QUAY75 - 1.5, LAND75 + 1.08, w=1.6, h=1.6, cy=LAND75 + 1.0),
]
dump(75, stage(75, s75))
# The carrier turns at 3 s, 11 s, 19 s: touched before 3 s the bridge lies across from 4 s to 11 s.
script(75, [tap(1.0, 75, "Bridge Carrier"), tap(1.8, 75, "Boat Pin/Pin"), tap(4.5, 75, "Ferry Pin/Pin")])
# The ferry let go first: it rides away empty, and the boat let down after it slides into the chasm.
script(75, [tap(1.0, 75, "Ferry Pin/Pin"), tap(3.0, 75, "Boat Pin/Pin")], kind='wrong')
# No bridge: the ferry runs into the bar standing in the chasm, and the boat is thrown out or stays there.
script(75, [tap(1.8, 75, "Boat Pin/Pin"), tap(4.5, 75, "Ferry Pin/Pin")], kind='wrong2')
# The ferry let go late: it reaches the chasm as the bridge stands up again.
script(75, [tap(1.0, 75, "Bridge Carrier"), tap(1.8, 75, "Boat Pin/Pin"), tap(9.5, 75, "Ferry Pin/Pin")],
       kind='wrong3')


# Stage index 76, a breather after the set piece: a fire ball rides a shuttle up and down the channel
# home, and the tap over the channel's drain can put it out only while the shuttle holds it there; the
# tap opened while it is away pours down the drain. Then the tank behind the boat floods it home. The
# flood first drives the boat into the fire.
F76 = -9.0
DRAIN76 = (-4.4, -3.4)             # the drain under the shuttle's far end
SHUTTLE76 = (-1.5, -3.9, 1.4)      # its near end, its far end, its length
pool76, surface76 = calm_pool("Pool", -0.4, 3.4, F76, rows=2)
s76 = [
    wall("Floor", -7.5, -10, DRAIN76[0], F76),
    wall("Floor Beyond", DRAIN76[1], -10, 7.5, F76),
    wall("Sump", DRAIN76[0] - 0.5, -12.0, DRAIN76[1] + 0.5, -11.5),
    wall("Edge", 7.0, F76, 7.5, -4.0),
    wall("Quay", -7.5, F76, -5.4, F76 + 1.7),
    pin("Tank Pin", 3.6, F76 + 5.9 - 1.3, angle=90, length=5.9),
    water("Tank Water", 5.45, F76, 2.9, 5.6),
    *pool76,
    *boat_afloat(1.5, surface76, is_left=True),
    # The shuttle runs in the floor, its top just proud of it, so the fire ball rides on it.
    piece("bar_shuttle.json", "Shuttle", SHUTTLE76[0], F76 + 0.02, [
        # Rough, so the ball rides it instead of sliding off as it sets out.
        {"path": "Bar", "component": "BoxCollider", "fields": {"size": [SHUTTLE76[2], 0.3, 1], "friction": 1.5}},
        sized("Bar", "MeshRenderer", [SHUTTLE76[2], 0.3, 1]),
        {"path": "Bar", "component": "BarTweens",
         "fields": {"tweenDuration": 2.0, "delayValue": 4.5, "startDelayValue": 1.0}},
        {"path": "Goal", "position": [SHUTTLE76[1] - SHUTTLE76[0], 0, 0]},
        {"path": "Guide Line", "position": [(SHUTTLE76[1] - SHUTTLE76[0]) / 2, -0.35, 0.6]},
        sized("Guide Line", "SpriteRenderer", [abs(SHUTTLE76[1] - SHUTTLE76[0]) + SHUTTLE76[2], 0.12])]),
    piece("fire_ball.json", "Fire Ball", SHUTTLE76[0], F76 + 0.64),
    switch("Switch", SHUTTLE76[1], -2.6, 1.5, 2.5),
    landing(-4.6, -8.05, left=True, w=1.6, h=1.6, cy=F76 + 0.9),
]
dump(76, stage(76, s76))
# The shuttle holds the ball over the drain from 3 s to 5.5 s and from 12 s to 14.5 s.
script(76, [tap(3.2, 76, "Switch"), tap(6.0, 76, "Tank Pin/Pin")])
# The flood first: the boat meets the fire.
script(76, [tap(1.0, 76, "Tank Pin/Pin")], kind='wrong')
# The tap opened while the shuttle is away: its water goes down the drain, and the fire rides on.
script(76, [tap(7.5, 76, "Switch"), tap(10.0, 76, "Tank Pin/Pin")], kind='wrong2')
