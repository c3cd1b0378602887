"""Writes stages 8 to 10 (content/stages/stageNN.json and their scripts): the first moving container, the
bars that move by themselves, and the review stage's chain reaction."""
import math

from stage_kit import landing, moving_bar_size, calm_pool, boat_afloat
from stage_kit import (dump, script, tap, close_tutorial, REVIEW_CLOSED_AT, wall, slope, water, pin, piece, sized,
                       rocks, boat, home, stage)


def packed_water(name, x, y, w, h):
    # Settled water in the container, touching wall to wall, so it lies still while the container rides.
    o = water(name, x, y, w, h, jitter=0)
    o["overrides"][0]["fields"]["packed"] = True
    return o


def ramp_y(x, xa, ya, xb, yb):
    # The height of a slope's top face at x, so pieces can be set down on it.
    return ya + (yb - ya) * (x - xa) / (xb - xa)


# Stage index 8: the boat hangs on a pin over a container that waits on a ramp behind a second pin. At
# the ramp's foot a fire ball lies in a pit wider than the boat but narrower than the container: ridden
# in the container, the boat crosses it to the quay; let down after the container has gone, the boat
# slides down alone and drops onto the fire ball.
RAMP = (-7.5, 0.5, -1.6, -2.0)
LAND = RAMP[3]
PIT = (RAMP[2] + 0.4, RAMP[2] + 2.7, LAND - 1.2)
QUAY_X = PIT[1] + 3.05  # the quay's face: the container stops against it just past the pit
CART_X = -5.0
cart_y = ramp_y(CART_X - 1.5, *RAMP) + 0.08  # its uphill corner just above the ramp
s8 = [
    wall("Ground", -7.5, -10, RAMP[2], -9),
    slope("Ramp", *RAMP),
    # The ramp stands on two trestles.
    *[wall(f"Trestle {n}", x - 0.2, -9, x + 0.2, ramp_y(x, *RAMP) - 0.3) for n, x in ((1, -6.0), (2, -2.6))],
    wall("Landing", RAMP[2], -10, PIT[0], LAND),
    wall("Pit Floor", PIT[0], -10, PIT[1], PIT[2]),
    wall("Wharf", PIT[1], -10, QUAY_X, LAND),
    # Its top is level with the container's rim, so the passengers step straight across.
    wall("Quay", QUAY_X, -10, 7.5, LAND + 1.5),
    piece("fire_ball.json", "Fire Ball", (PIT[0] + PIT[1]) / 2, PIT[2] + 0.45),
    pin("Cart Pin", CART_X + 1.8, ramp_y(CART_X + 1.8, *RAMP) + 1.85, angle=90),
    piece("container.json", "Moving Container", CART_X, cart_y,
          [{"path": "Container", "component": "SemiStageWater", "fields": {"waterTr": {"ref": "Water"}}}]),
    packed_water("Water", CART_X, cart_y + 0.2, 2.6, 0.6),
    # Pulled to the left, away from home, so the pin does not drag the boat towards the ramp.
    pin("Boat Pin", CART_X - 0.2, cart_y + 1.75, angle=180),
    *boat(CART_X, cart_y + 2.3),
    landing(QUAY_X - 1.5, -0.48, w=2.2, h=1.6, cy=LAND + 0.8),
]
dump(8, stage(8, s8))
script(8, [tap(1.0, 8, "Boat Pin/Pin"), tap(3.0, 8, "Cart Pin/Pin")])
# The container first: it reaches the quay empty, and the boat let down after it meets the fire ball.
script(8, [tap(1.0, 8, "Cart Pin/Pin"), tap(4.0, 8, "Boat Pin/Pin")], kind='wrong')

# Stage index 9 (the tutorial of the bars that move by themselves): between the boat and home lies a pit of
# rocks, and its bridge is a drawbridge that lowers and rises by itself. The tall pin lets the tank's flood
# in behind the boat; pulled just as the bridge comes down, the flood carries the boat across; pulled while
# the bridge stands, the boat meets the open pit.
BANK = -6.0
PIVOT = (2.2, BANK - 0.15)
PIT9 = (-0.3, PIVOT[0] + 0.15)
SEAT = PIT9[0] - 0.35  # a notch in the near bank that the lowered bridge lies in, flush with the bank
BRIDGE = 3.0
s9 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Near Bank", -7.5, -9, SEAT, BANK),
    wall("Seat", SEAT, -9, PIT9[0], BANK - 0.3),
    wall("Far Bank", PIT9[1], -9, 7.5, BANK),
    wall("Quay", 4.5, BANK, 7.5, BANK + 1.7),
    wall("Tank Wall", -7.4, BANK, -6.9, BANK + 8.0),
    pin("Pin", -3.55, BANK + 6.7, angle=90, length=8.0),
    water("Water", -5.35, BANK, 3.1, 6.7),
    rocks("Rocks", *PIT9, -8.9),
    piece("fail_line.json", "Rock Line", sum(PIT9) / 2, -8.4, [{"path": "", "component": "BoxCollider",
                                                                 "fields": {"size": [PIT9[1] - PIT9[0], 0.6, 2]}}]),
    # Standing up (90) it waits; at 1 s it comes down (180) for 4 s, then stands for 4 s, and so on.
    piece("bar_swing.json", "Drawbridge", *PIVOT, degrees=90, overrides=[
        {"path": "", "component": "BarTweens",
         "fields": {"startAngleValue": 90, "endAngleValue": 180, "tweenDuration": 1.0, "delayValue": 4.0,
                    "startDelayValue": 1.0}},
        {"path": "Bar", "position": [BRIDGE / 2 - 0.15, 0, 0]},
        *moving_bar_size("Bar", BRIDGE)]),
    *boat(-2.1, BANK + 0.45),
    landing(3.4, -5.58, w=2.0, h=1.6, cy=BANK + 0.7),
]
dump(9, stage(9, s9))
script(9, [close_tutorial(), tap(10.0, 9, "Pin/Pin")], seconds=30)
# Pulled as soon as the panel closes: the flood arrives as the bridge rises.
script(9, [close_tutorial(), tap(5.0, 9, "Pin/Pin")], kind='wrong', seconds=30)

# Stage index 10 (the review stage): a chain of three falls. A small tank fills a water wheel, whose door
# rises and lets a whole reservoir out; the flood runs down a long chute against a pin, where it puts out
# the fire ball waiting there. Pulled then, the pin lets the pooled water burst down behind the boat, which
# rides it all the way home. Pulled before the water came, it sends the fire ball rolling down into the boat.
GATE = (-2.3, 5.2)                 # clear of the buttons down the left edge of the view
TILT = 8                           # the gate leans to the left, so the basin drains fast once it opens
RES_RIGHT = 6.6                    # the reservoir's far wall
RES_FALL = 1.6                     # how much its floor falls towards the door, so it drains
TOP = 9.3                          # the tops of the tanks, just under the level label
CHUTE = (-5.3, 1.6, 5.3, -1.3)
STOP_X = 4.95


def gate_point(lx, ly):
    # A point given in the gate's own frame, in stage coordinates.
    a = math.radians(TILT)
    return (GATE[0] + lx * math.cos(a) - ly * math.sin(a), GATE[1] + lx * math.sin(a) + ly * math.cos(a))


DOOR_FOOT = gate_point(1.45 + 0.175, -1.1)   # the door's outer foot, where the reservoir's floor meets it
DOOR_HEAD = gate_point(1.45, 1.1)
PIN_HEAD = gate_point(-1.45, 1.1)
RES_FLOOR = (DOOR_FOOT[0] - 0.1, DOOR_FOOT[1], RES_RIGHT, DOOR_FOOT[1] + RES_FALL)
RES_LEFT = DOOR_HEAD[0] + 0.4
RES_STEPS = [(RES_LEFT + 0.05, RES_LEFT + 2.3), (RES_LEFT + 2.3, RES_LEFT + 4.6)]


def lintel(name, x0, y0, x1, y1):
    # A wall a little in front of the gate, so the rising door and pin slide out of sight behind it.
    w = wall(name, x0, y0, x1, y1)
    w["position"][2] = -0.1
    return w


pool10, surface10 = calm_pool("Pool", -5.2, 4.0, -9)
s10 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Quay", -7.5, -9, -5.2, -6.4),
    wall("Right Wall", 6.8, -9, 7.5, 0.5),
    slope("Spill Ramp", 6.8, -6.5, 4.2, -9.0),
    slope("Chute", *CHUTE),
    # The gate's water falls between this wall and the end of the gate's floor.
    wall("Fall Wall", CHUTE[0], ramp_y(CHUTE[0] + 0.3, *CHUTE), CHUTE[0] + 0.3, GATE[1] + 0.6),
    # The small tank over the wheel. Its walls are lintels: the gate's pin and door both rise out of sight
    # behind them (the pin rises rather than sinks, so nothing hangs in the way of the falling water); the
    # door's also holds the reservoir's top.
    lintel("Tank Left", PIN_HEAD[0] - 0.4, PIN_HEAD[1] - 0.1, PIN_HEAD[0] + 0.4, TOP),
    lintel("Door Lintel", DOOR_HEAD[0] - 0.4, DOOR_HEAD[1] - 0.1, DOOR_HEAD[0] + 0.4, TOP),
    pin("Tank Pin", GATE[0] - 0.2, GATE[1] + 1.6, angle=180, length=2.6),
    water("Tank Water", GATE[0] - 0.15, GATE[1] + 1.75, 2.1, TOP - GATE[1] - 1.85),
    piece("water_wheel_gate.json", "Water Wheel Gate", *GATE, degrees=TILT, overrides=[
        {"path": "Wheel", "component": "Waterwheel", "fields": {"downValue": 2.4}},
        # Their knob and bands stand proud of the lintels they hide behind.
        {"path": "Gate Pin/Knob", "active": False},
        {"path": "Gate Door/#0", "active": False},
        {"path": "Gate Door/#1", "active": False}]),
    slope("Reservoir Floor", *RES_FLOOR),
    wall("Reservoir Wall", RES_RIGHT, DOOR_FOOT[1] - 0.4, RES_RIGHT + 0.4, TOP),
    water("Reservoir", (RES_LEFT + RES_RIGHT) / 2, DOOR_FOOT[1] + RES_FALL + 0.05,
          RES_RIGHT - RES_LEFT - 0.1, TOP - DOOR_FOOT[1] - RES_FALL - 0.1),
    # Under it, the wedge over the sloping floor, filled in steps.
    *[water(f"Reservoir Step {n + 1}", (xa + xb) / 2, ramp_y(xb, *RES_FLOOR) + 0.05, xb - xa,
            RES_FLOOR[3] - ramp_y(xb, *RES_FLOOR)) for n, (xa, xb) in enumerate(RES_STEPS)],
    piece("fire_ball.json", "Fire Ball", STOP_X - 0.55, ramp_y(STOP_X - 0.55, *CHUTE) + 0.5),
    pin("Stop Pin", STOP_X, ramp_y(STOP_X, *CHUTE) + 1.72, angle=90),
    *pool10,
    *boat_afloat(3.3, surface10, is_left=True),
    landing(-4.1, -7.64, left=True, w=2.0, h=1.6, cy=-7.9),
]
dump(10, stage(10, s10))
script(10, [tap(REVIEW_CLOSED_AT, 10, "Tank Pin/Pin"), tap(8.0, 10, "Stop Pin/Pin")], seconds=30)
# The stop pin first, the tempting pin beside the fire ball: the ball rolls down into the boat.
script(10, [tap(REVIEW_CLOSED_AT, 10, "Stop Pin/Pin")], kind="wrong", seconds=30)
# Both pins, but the stop pin before the flood has reached the fire ball.
script(10, [tap(REVIEW_CLOSED_AT, 10, "Tank Pin/Pin"), tap(4.0, 10, "Stop Pin/Pin")], kind="wrong2", seconds=30)
