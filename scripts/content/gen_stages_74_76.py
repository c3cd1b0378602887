"""Writes stages 74 to 76 (content/stages/stageNN.json and their scripts): a lock opened by a water wheel onto
a canal whose hatch must be shut over a man's cellar before the water comes, the set piece of the ferry that rides the boat down the ramp and over a bridge that a carrier lays,
and a fire ball on a shuttle put out as it passes under a tap."""
from stage_kit import landing, marked_carrier, loose_bar, rock_pit, ramp_y, calm_pool, boat_afloat
from stage_kit import person, volume
from stage_kit import switch, hinge_plank, wheel_gate, lintel
from stage_kit import dump, script, tap, wall, slope, water, pin, piece, boat, sized, stage


def packed_water(name, x, y, w, h):
    # Settled water in a container, touching wall to wall, so it lies still while the container rides.
    o = water(name, x, y, w, h, jitter=0)
    o["overrides"][0]["fields"]["packed"] = True
    return o


# Stage index 74, the lock and the hatch: the boat floats in a lock on the right, shut by the door of a water
# wheel gate, with a small tank over the wheel and a tap behind the boat. Beyond the gate the canal home
# runs, a step lower, over a wide hatch into the cellar where a man stands beside a well; the hatch's lid
# stands open on its bolt at the far edge, leaning on a pin. The lid's pin first, so the lid falls shut
# across the hatch; then the tank's pin, whose water turns the wheel and lifts the door (and runs on over
# the shut hatch); then the tap, whose flood carries the boat out through the gate and home. Without the
# lid the water falls through onto the man and the boat follows it down into the cellar; the tank before
# the lid costs the man; the tap before the gate is open spills the flood over the lock's low end.
L74 = -5.1                         # the canal's floor beyond the gate, a step lower, so the flood runs on
C74 = -4.5                         # the lock's floor, level with the wheel's
GATE74 = (1.8, C74 + 1.1)          # the wheel gate: its door is the lock's left wall
HATCH74 = (-3.0, -0.4)             # the hatch in the canal's floor, wider than the boat is long
CELLAR74 = C74 - 3.6               # the cellar's floor
WELL74 = (-5.4, -3.8)              # the well in the cellar's floor beyond the man
SILL74 = -5.6                      # the low sill at the canal's end
pool74, surface74 = calm_pool("Lock", GATE74[0] + 1.63, 7.2, C74, rows=3)
# No rim on the door's side: the door holds the water, and once it rises nothing holds it back.
pool74 = [o for o in pool74 if o["name"] != "Lock Rim L"]
# Its door rises higher than a wheel's door does, so the boat's sail passes under it.
gate74 = wheel_gate("Gate", *GATE74)
gate74["overrides"][0]["fields"]["upValue"] = 3.3
# A long stream, slower than a tap's, behind the boat's stern: enough water to carry the boat all the way
# home, not so hard that it is thrown from under its passengers.
flood74 = switch("Switch", 6.3, C74 + 10.4, 1.6, 10.0)
flood74["overrides"].append({"path": "Water", "component": "SpoutPour", "fields": {"speed": 5.0}})
s74 = [
    wall("Canal", SILL74 - 0.2, L74 - 0.5, HATCH74[0], L74),
    # The lid shuts into a rebate, flush with the canal's floor, so the boat does not run aground on it.
    wall("Hatch Lip", HATCH74[1], L74 - 0.5, GATE74[0] - 1.8, L74 - 0.3),
    # The low sill at the canal's end: the flood runs on over it, and the boat rides the current to it.
    wall("Sill", SILL74 - 0.2, L74, SILL74 + 0.2, L74 + 0.35),
    # The cellar under the canal, the man beside the well.
    wall("Cellar Left", WELL74[0] - 0.5, CELLAR74 - 2.0, WELL74[0], L74 - 0.5),
    wall("Well Floor", WELL74[0], CELLAR74 - 2.0, WELL74[1], CELLAR74 - 1.5),
    wall("Well Right", WELL74[1], CELLAR74 - 2.0, WELL74[1] + 0.3, CELLAR74 - 0.5),
    wall("Cellar Floor", WELL74[1], CELLAR74 - 0.5, 0.0, CELLAR74),
    wall("Cellar Right", 0.0, CELLAR74 - 0.5, 0.5, L74 - 0.5),
    # The step down from the wheel's floor.
    wall("Step", 0.0, L74 - 0.5, 0.5, C74 - 0.2),
    person("Man", -3.3, CELLAR74 + 0.6),
    volume("loss_zone.json", "Well", (WELL74[0] + WELL74[1]) / 2, CELLAR74 - 0.8, WELL74[1] - WELL74[0], 1.2),
    # The lid stands on its bolt at the hatch's far edge, leaning toward the gate on its pin; bolted at its
    # end, so it swings clear of the canal's edge as it falls.
    hinge_plank("Lid", HATCH74[0] + 0.18, L74 - 0.15, up=2.8, down=0.0, degrees=-12, thick=0.3, mass=1.2),
    # Pulled up, clear of the wheel's pin beside it.
    pin("Lid Pin", HATCH74[0] + 1.05, L74 + 2.2, angle=90, length=1.4),
    # The small tank high over the wheel between its lintels, above the boat's sail.
    lintel("Pin Lintel", GATE74[0] - 1.85, GATE74[1] + 2.4, GATE74[0] - 1.05, GATE74[1] + 5.7),
    lintel("Door Lintel", GATE74[0] + 1.2, GATE74[1] + 2.4, GATE74[0] + 2.0, GATE74[1] + 5.7),
    pin("Tank Pin", GATE74[0] + 0.05, GATE74[1] + 2.3, length=3.4),
    water("Tank", GATE74[0] + 0.07, GATE74[1] + 2.5, 2.1, 3.0),
    gate74,
    wall("Lock End", 7.2, C74 - 0.5, 7.5, C74 + 1.0),
    wall("Lock Floor", GATE74[0] + 1.8, C74 - 0.5, 7.2, C74),
    *pool74,
    *boat_afloat(4.6, surface74, is_left=True),
    flood74,
    landing(-3.8, L74 + 1.75, left=True, w=2.8, h=2.0, cy=L74 + 1.5),
]
dump(74, stage(74, s74))
script(74, [tap(1.0, 74, "Lid Pin/Pin"), tap(2.5, 74, "Tank Pin/Pin"), tap(5.5, 74, "Switch")])
# The lid left standing: the tank's water falls through the hatch onto the man and washes him into the
# well, and the flood takes the boat down into the cellar after him.
script(74, [tap(1.0, 74, "Tank Pin/Pin"), tap(4.5, 74, "Switch")], kind='wrong')
# The tap before the gate is open: the flood spills over the lock's low end, and the door lifts too late.
script(74, [tap(1.0, 74, "Lid Pin/Pin"), tap(2.0, 74, "Switch"), tap(7.0, 74, "Tank Pin/Pin")], kind='wrong2')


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
