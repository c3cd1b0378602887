"""Writes stages 74 to 76 (content/stages/stageNN.json and their scripts): a gate that plugs the drain of a
pit of rocks before a tank fills it and a flood carries the boat across, the set piece of the ferry that rides the boat down the ramp and over a bridge that a carrier lays,
and a fire ball on a shuttle put out as it passes under a tap."""
from stage_kit import landing, marked_carrier, loose_bar, rock_pit, ramp_y, calm_pool, boat_afloat
from stage_kit import person, volume
from stage_kit import switch, smooth_pin, falling_bar
from stage_kit import dump, script, tap, wall, slope, water, pin, piece, boat, sized, stage


def packed_water(name, x, y, w, h):
    # Settled water in a container, touching wall to wall, so it lies still while the container rides.
    o = water(name, x, y, w, h, jitter=0)
    o["overrides"][0]["fields"]["packed"] = True
    return o


# Stage index 74, the plug: home lies left across a dry pit of rocks, whose drain runs out at its foot
# through a tunnel into the cellar where a man stands. A steel gate hangs on a pin over the tunnel's mouth,
# a tank waits over the pit, and a tap over the boat's pool behind it. The gate's pin first, so the gate
# comes down and plugs the drain; then the tank's pin fills the pit; then the tap's flood carries the boat
# across the filled pit and down onto the home bank. The tank before the gate runs down the drain and
# washes the man into the well; the flood before the pit is full drops the boat onto the rocks.
BANK74 = -5.5                      # the top of the boat's bank
HOME74 = BANK74 - 0.4              # the top of the home bank, lower, so the flood runs on down onto it
PIT74 = (-1.5, 2.8, -8.5)          # the pit's sides and its floor
TUNNEL74 = PIT74[2] + 1.3          # the drain's roof, under the home bank
CELLAR74 = (-5.0, -3.0, -9.3)      # the cellar's floor where the man stands, under the home bank
WELL74 = (-7.0, -16.0)             # the well beyond him, deep: its far wall and its floor
GATE74 = PIT74[0] + 0.2            # the gate's middle, against the pit's left wall
GATE_LEN74 = 2.2
GATE_UP74 = HOME74 + 1.0           # the raised gate's lower end: its pin lies over the home bank
TANK74 = (-0.6, 2.4, -1.0)         # the tank over the pit: its inner walls and its pin's height
pool74, surface74 = calm_pool("Pool", PIT74[1] + 0.3, 7.0, BANK74, rows=2)
# It falls straight, standing, and stays where it lands: the pit's water holds it against the drain.
gate74 = falling_bar("Gate", GATE74, GATE_UP74 + GATE_LEN74 / 2, GATE_LEN74)
# Pulled to the left over the home bank; smooth, so pulled out from under the gate it does not drag it off
# the drain's mouth.
gate_pin74 = smooth_pin("Gate Pin", GATE74 - 0.5, GATE_UP74 - 0.15, angle=180, length=2.2)
# Poured gently from low down, two drops wide, behind the boat's stern, so the boat is carried off and
# not thrown from under its passengers.
flood74 = switch("Switch", 5.7, -1.0, 1.8, 6.0)
flood74["overrides"].append({"path": "Water", "component": "SpoutPour", "fields": {"speed": 4.0, "columns": 2}})
s74 = [
    # The home bank over the drain and the cellar.
    wall("Home Bank", -7.5, TUNNEL74, PIT74[0], HOME74),
    wall("Well Wall", -7.5, WELL74[1] - 0.5, WELL74[0], TUNNEL74),
    wall("Well Floor", WELL74[0], WELL74[1] - 0.5, CELLAR74[0], WELL74[1]),
    wall("Cellar Floor", CELLAR74[0], WELL74[1] - 0.5, CELLAR74[1], CELLAR74[2]),
    wall("Drain Floor", CELLAR74[1], WELL74[1] - 0.5, PIT74[0], PIT74[2]),
    person("Man", CELLAR74[0] + 0.9, CELLAR74[2] + 0.6),
    volume("loss_zone.json", "Well", (WELL74[0] + CELLAR74[0]) / 2, CELLAR74[2] - 0.9, CELLAR74[0] - WELL74[0], 0.8),
    *rock_pit("Pit", PIT74[0], PIT74[1], PIT74[2]),
    wall("Boat Bank", PIT74[1], PIT74[2] - 0.5, 7.5, BANK74),
    wall("Edge", 7.0, BANK74, 7.5, BANK74 + 4.0),
    *pool74,
    *boat_afloat(3.6, surface74, is_left=True),
    piece("guide_line.json", "Gate Track", GATE74, (PIT74[2] + GATE_UP74 + GATE_LEN74) / 2,
          [sized("", "SpriteRenderer", [GATE_UP74 + GATE_LEN74 - PIT74[2], 0.12])], degrees=90),
    gate74,
    gate_pin74,
    # The tank over the pit, its floor the pin.
    wall("Tank Left", TANK74[0] - 0.4, TANK74[2] - 0.2, TANK74[0], TANK74[2] + 5.6),
    wall("Tank Right", TANK74[1], TANK74[2] - 0.2, TANK74[1] + 0.4, TANK74[2] + 5.6),
    pin("Tank Pin", (TANK74[0] + TANK74[1]) / 2 + 0.4, TANK74[2] - 0.15, length=3.6),
    water("Tank", (TANK74[0] + TANK74[1]) / 2, TANK74[2], TANK74[1] - TANK74[0] - 0.1, 5.4),
    flood74,
    landing(-4.0, HOME74 + 0.9, left=True, w=2.4, h=1.6, cy=HOME74 + 0.9),
]
dump(74, stage(74, s74))
script(74, [tap(1.0, 74, "Gate Pin/Pin"), tap(2.5, 74, "Tank Pin/Pin"), tap(5.0, 74, "Switch")])
# The tank before the gate: its water runs down the drain into the cellar and washes the man away.
script(74, [tap(1.0, 74, "Tank Pin/Pin"), tap(6.0, 74, "Gate Pin/Pin"), tap(7.0, 74, "Switch")], kind='wrong')
# The flood before the pit is full: the boat drops onto the rocks.
script(74, [tap(1.0, 74, "Gate Pin/Pin"), tap(2.0, 74, "Switch")], kind='wrong2')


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
