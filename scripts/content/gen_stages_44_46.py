"""Writes stages 44 to 46 (content/stages/stageNN.json and their scripts): a tap that floods the rock pit
before the boat may drop into it, the set piece of fire, ice, a water wheel and a deep shaft, and a gentler
stage after it."""
import math

from stage_kit import LOOSE, landing
from stage_kit import (dump, script, tap, wall, slope, water, pin, piece, boat, volume, rocks, person, stage)


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


def lintel(name, x0, y0, x1, y1):
    # A wall a little in front of a water wheel gate, so its rising door and pin slide out of sight behind it.
    w = wall(name, x0, y0, x1, y1)
    w["position"][2] = -0.1
    return w


# Stage index 44: the boat hangs on a pin high over a pit of rocks, and home is the pit itself, once it
# holds water. The tap on the far side pours down a long ramp into the pit; only when the rocks lie under
# water may the boat drop. Dropped first, or as soon as the water starts to run, it breaks on the rocks.
PIT44 = (1.6, 6.6, -9.6)           # the pit's walls and its floor
s44 = [
    wall("Bank", -7.5, -10, PIT44[0], -5.0),
    wall("Pit Floor", PIT44[0], -10, PIT44[1], PIT44[2]),
    wall("Pit Wall", PIT44[1], -10, 7.5, -2.0),
    rocks("Rocks", PIT44[0], PIT44[1], PIT44[2] + 0.4),
    volume("fail_line.json", "Pit Rock Line", (PIT44[0] + PIT44[1]) / 2, PIT44[2] + 0.7, PIT44[1] - PIT44[0], 0.6),
    switch("Switch", -3.2, 5.4, 3.0, 6.0),
    # The ramp catches the tap's water and runs it across the bank into the pit.
    slope("Ramp", -7.0, -0.6, 1.0, -3.6, thick=0.4),
    wall("Ramp Back", -7.5, -0.8, -7.0, 1.5),
    pin("Boat Pin", 5.6, -1.2, angle=180, length=3.8),
    *boat(4.1, -0.75, is_left=False),
    landing(4.1, -6.17, left=True, w=4.4, h=3.0, cy=-7.0),
]
dump(44, stage(44, s44))
script(44, [tap(1.0, 44, "Switch"), tap(6.0, 44, "Boat Pin/Pin")])
script(44, [tap(1.0, 44, "Boat Pin/Pin")], kind='wrong')
script(44, [tap(1.0, 44, "Switch"), tap(2.0, 44, "Boat Pin/Pin")], kind='wrong2')


# Stage index 45, the set piece: a deep shaft from the boat's perch down to the harbour, where a fire ball
# burns at the shaft's foot. Beside the perch a water wheel gate holds back a reservoir; over the gate a
# small tank leans on a block of ice, the plug of its funnel, and beside the ice a fire ball waits on a pin.
# Pulled, the fire ball drops onto the ice and melts it, the tank pours through the funnel into the wheel,
# the gate opens and the reservoir runs out down a chute into the shaft. It falls the whole way, puts out
# the fire ball below and fills the harbour; only then may the boat's own pin go, and the boat falls the
# length of the shaft onto the water by home. The pan up from the harbour shows the fire ball at the foot
# before the player can touch anything.
B45 = 20.5                         # the boat's pin across the shaft
H45 = -5.0                         # the harbour's floor
SHAFT = (-5.0, -2.0)               # the shaft's inner walls
GATE45 = (1.6, 11.2)
TILT45 = 8                         # the gate leans to the left, so its basin drains fast once it opens
RES45_RIGHT = 6.6
RES45_FALL = 1.4
ICE45 = (1.6, 16.0)                # the ice in the small tank's funnel
FUNNEL45 = ICE45[1] - 0.2          # the top of the funnel and of the tank's floor
CEIL45 = FUNNEL45 - 0.4            # the reservoir's ceiling, under the tank's floor
TOP45 = B45 + 1.5                  # the tops of the shaft and the small tank


def gate45(lx, ly):
    # A point given in the gate's own frame, in stage coordinates.
    a = math.radians(TILT45)
    return (GATE45[0] + lx * math.cos(a) - ly * math.sin(a), GATE45[1] + lx * math.sin(a) + ly * math.cos(a))


def ramp_y(x, xa, ya, xb, yb):
    return ya + (yb - ya) * (x - xa) / (xb - xa)


FOOT45 = gate45(1.45 + 0.175, -1.1)
DOOR45 = gate45(1.45, 1.1)
PINH45 = gate45(-1.45, 1.1)
RES45_FLOOR = (FOOT45[0] - 0.1, FOOT45[1], RES45_RIGHT, FOOT45[1] + RES45_FALL)
RES45_LEFT = DOOR45[0] + 0.4
INLET45 = (GATE45[1] - 3.8, GATE45[1] - 1.6)  # the opening in the shaft's wall where the chute's water comes in
s45 = [
    piece("touch_guard.json", "Touch Guard", 0, 8.0),
    # The harbour stands high, so the boat's fall is no longer than it can take with both passengers.
    wall("Ground", -7.5, -22, 7.5, H45),
    wall("Harbour Wall", -7.5, H45, -7.0, H45 + 2.5),
    wall("Quay", 3.6, H45, 7.5, H45 + 1.7),
    piece("fire_ball.json", "Harbour Fire Ball", (SHAFT[0] + SHAFT[1]) / 2, H45 + 0.45),
    wall("Shaft Left", SHAFT[0] - 0.5, H45 + 4.5, SHAFT[0], TOP45),
    wall("Shaft Right", SHAFT[1], H45 + 4.5, SHAFT[1] + 0.5, INLET45[0]),
    wall("Shaft Right Top", SHAFT[1], INLET45[1], SHAFT[1] + 0.5, TOP45),
    pin("Boat Pin", SHAFT[1] + 0.3, B45, length=4.6),
    *boat((SHAFT[0] + SHAFT[1]) / 2, B45 + 0.45, is_left=False,
          extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": B45 + 0.45}),
    # The gate's water falls off its floor onto the chute, which runs it into the shaft.
    slope("Chute", PINH45[0] + 0.7, INLET45[1] - 0.3, SHAFT[1] + 0.25, INLET45[0] + 0.1, thick=0.4),
    lintel("Tank Left", PINH45[0] - 0.4, PINH45[1] - 0.1, PINH45[0] + 0.4, FUNNEL45),
    lintel("Door Lintel", DOOR45[0] - 0.4, DOOR45[1] - 0.1, DOOR45[0] + 0.4, CEIL45 + 0.2),
    piece("water_wheel_gate.json", "Water Wheel Gate", *GATE45, degrees=TILT45, overrides=[
        {"path": "Wheel", "component": "Waterwheel", "fields": {"downValue": 2.4}},
        {"path": "Gate Pin/Knob", "active": False},
        {"path": "Gate Door/#0", "active": False},
        {"path": "Gate Door/#1", "active": False}]),
    slope("Reservoir Floor", *RES45_FLOOR),
    wall("Reservoir Wall", RES45_RIGHT, FOOT45[1] - 0.4, RES45_RIGHT + 0.4, TOP45),
    wall("Reservoir Ceiling", DOOR45[0] + 0.3, CEIL45, RES45_RIGHT, FUNNEL45),
    water("Reservoir", (RES45_LEFT + RES45_RIGHT) / 2, FOOT45[1] + RES45_FALL + 0.05,
          RES45_RIGHT - RES45_LEFT - 0.1, CEIL45 - FOOT45[1] - RES45_FALL - 0.15),
    *[water(f"Reservoir Step {n + 1}", (xa + xb) / 2, ramp_y(xb, *RES45_FLOOR) + 0.05, xb - xa,
            RES45_FLOOR[3] - ramp_y(xb, *RES45_FLOOR))
      for n, (xa, xb) in enumerate([(RES45_LEFT + 0.05, RES45_LEFT + 1.5), (RES45_LEFT + 1.5, RES45_RIGHT - 0.05)])],
    # The small tank over the gate: its water leans on the ice from the right, under the divider, and the
    # funnel holds the ice by its lower corners.
    slope("Left Funnel", ICE45[0] - 1.8, FUNNEL45, ICE45[0] - 0.6, FUNNEL45 - 1.2),
    slope("Right Funnel", ICE45[0] + 0.6, FUNNEL45 - 1.2, ICE45[0] + 1.8, FUNNEL45),
    piece("ice_block.json", "Ice Block", *ICE45, [{"path": "", "component": "ICEWater", "fields": {"meltHits": 1}}]),
    water("Tank Water", (ICE45[0] + 1.9 + RES45_RIGHT) / 2, FUNNEL45, RES45_RIGHT - ICE45[0] - 1.9, 3.6),
    wall("Divider", ICE45[0] + 0.4, ICE45[1] + 1.1, ICE45[0] + 0.9, TOP45),
    wall("Chimney Left", ICE45[0] - 1.5, ICE45[1] + 1.1, ICE45[0] - 1.0, ICE45[1] + 3.2),
    pin("Fire Pin", ICE45[0] - 1.3, ICE45[1] + 2.7, angle=180, length=3.0),
    piece("fire_ball.json", "Fire Ball", ICE45[0] - 0.3, ICE45[1] + 3.3),
    landing(-3.3, H45 + 1.78, w=3.6, h=3.0, cy=H45 + 1.8),
]
dump(45, stage(45, s45))
# The pan ends 5 s in; the melt opens the gate at once, and the reservoir has run down the shaft by 14 s.
script(45, [tap(5.5, 45, "Fire Pin/Pin"), tap(15.0, 45, "Boat Pin/Pin")], seconds=28)
script(45, [tap(5.5, 45, "Boat Pin/Pin")], kind='wrong', seconds=28)
script(45, [tap(5.5, 45, "Fire Pin/Pin"), tap(7.0, 45, "Boat Pin/Pin")], kind='wrong2', seconds=28)


# Stage index 46, a breather after the set piece: home lies across a moat of rocks. The tap over the moat
# fills it; the tap behind the boat then floods the boat across to the far bank. The tap behind first
# drives the boat into the empty moat.
BANK46 = -6.0
MOAT46 = (-3.4, 0.6, -10.0)        # the moat's walls and its floor
HOME46 = BANK46 - 1.2
stern46 = switch("Stern Switch", 5.2, 2.6, 2.2, 4.6)
stern46["overrides"].append({"path": "Water", "component": "SpoutPour", "fields": {"speed": 0}})
s46 = [
    # Lower than the boat's bank: the water that brims over the moat runs down onto it and carries the
    # boat over the edge, instead of leaving it aground on the brink.
    wall("Home Bank", -7.5, -10, MOAT46[0], HOME46),
    wall("Edge", -7.5, HOME46, -7.0, BANK46 + 1.5),
    wall("Moat Floor", MOAT46[0], -10.5, MOAT46[1], MOAT46[2]),
    rocks("Rocks", MOAT46[0], MOAT46[1], MOAT46[2] + 0.4),
    volume("fail_line.json", "Moat Rock Line", (MOAT46[0] + MOAT46[1]) / 2, MOAT46[2] + 0.7,
           MOAT46[1] - MOAT46[0], 0.6),
    wall("Boat Bank", MOAT46[1], -10.5, 7.5, BANK46),
    wall("Back Wall", 6.8, BANK46, 7.5, 0.0),
    switch("Moat Switch", (MOAT46[0] + MOAT46[1]) / 2, 2.6, 2.8, 7.0),
    # Its water drops as one block, not in a stream (SpoutPour off): the block's rush is what drives the
    # boat off its bank into the empty moat, where a stream only nudged it across.
    stern46,
    *boat(2.6, BANK46 + 0.45, is_left=True),
    landing(-5.0, -5.9, left=True, w=3.0, h=2.0, cy=HOME46 + 0.8),
]
dump(46, stage(46, s46))
script(46, [tap(1.0, 46, "Moat Switch"), tap(5.0, 46, "Stern Switch")])
script(46, [tap(1.0, 46, "Stern Switch")], kind='wrong')
script(46, [tap(1.0, 46, "Stern Switch"), tap(1.5, 46, "Moat Switch")], kind='wrong2')
