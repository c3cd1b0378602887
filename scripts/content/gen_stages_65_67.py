"""Writes stages 65 to 67 (content/stages/stageNN.json and their scripts): the tall set piece of a fire ball,
the ice in a tank's funnel, a diverter and a water wheel in the wall of the boat's shaft; a breather of a
tap and a trapdoor; and a drain under a tank's fall that a hinged lid must shut before the flood, after the
tap has put out the fire in the boat's way."""
import math

from stage_kit import LOOSE, ramp_y, landing, loose_bar, marked_carrier, lintel, ice_block, calm_pool, boat_afloat
from stage_kit import hinge_plank, moving_bar_size, rock_pit, slanted_carrier
from stage_kit import (dump, script, tap, sized, wall, slope, water, pin, piece, boat, volume, person, stage)


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 65, the set piece, tall: the boat waits on a pin high in a shaft, and far below, at the
# shaft's foot, a fire ball burns in the dry harbour. Beside the shaft a fire ball on a pin waits over the
# ice that plugs a tank's funnel; under the funnel a diverter, a slanted bar a carrier holds, lies with its
# low end over the man's ledge; under its other end a water wheel gate stands in the shaft's wall, with a
# reservoir behind its pin. Touch the carrier, and once it has turned the diverter, drop the fire ball:
# the melt lets the tank down onto the diverter, which runs it into the wheel; the gate opens, the
# reservoir runs through the wheel into the shaft, falls the whole way, puts out the fire ball and fills
# the harbour. Then the boat drops the length of the shaft onto the water. Dropped before the diverter has
# turned, the tank washes the man into the drain and the wheel stays shut.
SHAFT65 = (3.4, 6.6)               # the shaft's inner walls
H65 = 0.0                          # the harbour's floor
B65 = 17.0                         # the boat's pin across the shaft
GATE65 = (1.0, 9.6)
TILT65 = -8                        # the gate leans to the right, so its basin drains into the shaft
HUB65 = (0.8, 14.4)
BAR65 = 3.0
ICE65 = (0.5, 19.2)
FUNNEL65 = ICE65[1] - 0.2
TOP65 = 24.0
RES65_LEFT = -4.0


def gate65(lx, ly):
    a = math.radians(TILT65)
    return (GATE65[0] + lx * math.cos(a) - ly * math.sin(a), GATE65[1] + lx * math.sin(a) + ly * math.cos(a))


PINFOOT65 = gate65(-1.45 - 0.15, -1.1)   # the pin's outer foot, where the reservoir's floor meets it
PINHEAD65 = gate65(-1.45, 1.1)
DOORHEAD65 = gate65(1.45, 1.1)
FLOOR_END65 = gate65(1.8, -1.3)
RES65_FLOOR = (RES65_LEFT, PINFOOT65[1] + 0.8, PINFOOT65[0] + 0.1, PINFOOT65[1])
RES65_ROOF = PINHEAD65[1] + 1.4
s65 = [
    piece("touch_guard.json", "Touch Guard", 0, 10.0),
    # The harbour at the shaft's foot, and its fire ball.
    wall("Ground", -7.5, H65 - 10, 7.5, H65),
    wall("Harbour Wall", 0.4, H65, 0.9, H65 + 2.5),
    piece("fire_ball.json", "Harbour Fire Ball", (SHAFT65[0] + SHAFT65[1]) / 2, H65 + 0.45),
    wall("Shaft Left", SHAFT65[0] - 0.5, H65 + 2.6, SHAFT65[0], GATE65[1] - 1.6),
    wall("Shaft Left Top", SHAFT65[0] - 0.5, GATE65[1] + 1.6, SHAFT65[0], TOP65),
    wall("Shaft Right", SHAFT65[1], H65, SHAFT65[1] + 0.5, TOP65),
    pin("Boat Pin", SHAFT65[0] - 0.3, B65, angle=180, length=4.4),
    *boat((SHAFT65[0] + SHAFT65[1]) / 2, B65 + 0.45, is_left=True,
          extra={"isMoveStage": True, "minMapHeight": 6.0, "maxMapHeight": B65 + 0.45}),
    # The water wheel gate in the shaft's wall: the reservoir behind its pin runs through it into the shaft.
    piece("water_wheel_gate.json", "Water Wheel Gate", *GATE65, degrees=TILT65, overrides=[
        {"path": "Wheel", "component": "Waterwheel", "fields": {"clearCnt": 10, "durationValue": 1.5}},
        {"path": "Gate Pin/Knob", "active": False}]),
    slope("Reservoir Floor", *RES65_FLOOR),
    wall("Reservoir Back", RES65_LEFT - 0.4, GATE65[1] - 3.0, RES65_LEFT, RES65_ROOF + 0.4),
    lintel("Pin Lintel", PINHEAD65[0] - 0.4, PINHEAD65[1] - 0.1, PINHEAD65[0] + 0.4, RES65_ROOF + 0.4),
    wall("Reservoir Roof", RES65_LEFT, RES65_ROOF, PINHEAD65[0] - 0.4, RES65_ROOF + 0.4),
    water("Reservoir", (RES65_LEFT + PINHEAD65[0] - 0.4) / 2, RES65_FLOOR[1] + 0.05,
          PINHEAD65[0] - 0.5 - RES65_LEFT, RES65_ROOF - RES65_FLOOR[1] - 0.15),
    # The man's ledge, over the reservoir's roof, and the drain beyond it.
    # Level, so the odd splash stays on it; only the full pour washes the man off its end.
    wall("Ledge", -4.4, RES65_ROOF + 0.6, 0.0, RES65_ROOF + 1.0),
    person("Man", -2.6, RES65_ROOF + 1.6),
    wall("Drain Floor", -7.0, GATE65[1] - 3.4, -4.0, GATE65[1] - 3.0),
    wall("Drain Wall", -7.5, GATE65[1] - 3.0, -7.0, TOP65),
    volume("loss_zone.json", "Drain", -5.7, GATE65[1] - 1.0, 2.4, 3.0),
    # The diverter under the funnel: as it lies it runs the water to the ledge; turned, into the wheel.
    slanted_carrier("Carrier", *HUB65, "Diverter", BAR65 / 2,
                    turn={"tweenDuration": 1.0, "delayValue": 16.0, "startDelayValue": 7.0}),
    loose_bar("Diverter", *HUB65, length=BAR65, degrees=45),
    slope("Wheel Chute", SHAFT65[0] - 0.5, HUB65[1] - 1.5, 1.2, HUB65[1] - 2.7),
    # The tank over the diverter, its funnel plugged by ice, and the fire ball on its pin over the ice.
    slope("Left Funnel", ICE65[0] - 1.8, FUNNEL65, ICE65[0] - 0.6, FUNNEL65 - 1.2),
    slope("Right Funnel", ICE65[0] + 0.6, FUNNEL65 - 1.2, ICE65[0] + 1.8, FUNNEL65),
    ice_block("Ice", *ICE65, upright=True),
    wall("Divider", ICE65[0] - 0.9, ICE65[1] + 1.1, ICE65[0] - 0.4, TOP65),
    wall("Tank Floor", -7.0, FUNNEL65 - 0.4, ICE65[0] - 1.8, FUNNEL65),
    water("Tank", (-7.0 + ICE65[0] - 1.9) / 2, FUNNEL65, ICE65[0] - 1.9 + 7.0, 4.4),
    wall("Chimney", ICE65[0] + 1.5, ICE65[1] + 1.1, ICE65[0] + 1.9, ICE65[1] + 3.0),
    pin("Fire Pin", ICE65[0] + 1.3, ICE65[1] + 2.6, angle=180, length=2.2),
    piece("fire_ball.json", "Fire Ball", ICE65[0] + 0.6, ICE65[1] + 3.2),
    landing((SHAFT65[0] + SHAFT65[1]) / 2, H65 + 2.6, left=True, w=2.4, h=3.6, cy=H65 + 2.0),
]
dump(65, stage(65, s65))
# The pan ends 5 s in; the carrier turns at 7 s, and the diverter lies to the wheel from 8 s to 23 s.
script(65, [tap(5.8, 65, "Carrier"), tap(8.6, 65, "Fire Pin/Pin"), tap(17.0, 65, "Boat Pin/Pin")], seconds=30)
script(65, [tap(5.5, 65, "Fire Pin/Pin"), tap(17.0, 65, "Boat Pin/Pin")], kind='wrong', seconds=30)
# Both at once: the tank reaches the diverter before the carrier has turned it.
script(65, [tap(5.5, 65, "Carrier"), tap(5.8, 65, "Fire Pin/Pin"), tap(17.0, 65, "Boat Pin/Pin")], kind='wrong3', seconds=30)
script(65, [tap(5.5, 65, "Boat Pin/Pin")], kind='wrong2', seconds=30)


# Stage index 66, a breather after the set piece: the boat sits on a trapdoor, a plank hinged at its left
# end and held level by a pin under its right end; below, at the foot of the drop, a fire ball burns in a
# dip of the floor. The tap puts it out; then the trapdoor's pin lets the plank swing down and the boat
# slides off it onto the water by the jetty. The trapdoor first drops the boat onto the fire.
F66 = -9.0
HINGE66 = (-3.6, -3.6)
DOOR66 = 4.4                       # the trapdoor's length
FIRE66 = 2.6
s66 = [
    wall("Floor", -7.5, -10.5, FIRE66 - 0.8, F66),
    wall("Dip", FIRE66 - 0.8, -10.5, FIRE66 + 0.8, F66 - 0.8),
    wall("Floor Right", FIRE66 + 0.8, -10.5, 7.5, F66),
    wall("Right Wall", 6.8, F66, 7.5, -5.0),
    piece("fire_ball.json", "Fire Ball", FIRE66, F66 - 0.35),
    wall("Hinge Post", HINGE66[0] - 0.5, F66, HINGE66[0] - 0.1, HINGE66[1] + 0.2),
    hinge_plank("Trapdoor", *HINGE66, up=0.15, down=DOOR66, degrees=90, thick=0.35),
    pin("Trapdoor Pin", HINGE66[0] + DOOR66 - 0.1, HINGE66[1] - 0.35, length=2.4),
    *boat(HINGE66[0] + 2.4, HINGE66[1] + 0.65),
    switch("Switch", FIRE66 + 0.3, 2.6, 2.0, 5.0),
    landing(FIRE66 - 0.6, -8.15, w=2.0, h=1.6, cy=F66 + 0.6),
]
dump(66, stage(66, s66))
script(66, [tap(1.0, 66, "Switch"), tap(4.0, 66, "Trapdoor Pin/Pin")])
script(66, [tap(1.0, 66, "Trapdoor Pin/Pin")], kind='wrong')


# Stage index 67, the drain: the boat floats in a pool, and home lies along the canal past a fire ball
# under a tap. The tank beside the pool pours straight down a drain in the floor to a deep well; a lid
# stands hinged at the drain's far edge, leaning on its pin. The tap puts the fire out, the lid's pin lets
# it fall across the drain's mouth, and the tank's pin lets the flood out: it spreads over the lid and
# carries the boat along the canal and home. With the drain open the tank runs away down the well and the
# boat stays; with the fire burning the boat rides onto it.
F67 = -9.0
DRAIN67 = (-4.6, -1.6)             # the drain's sides
HINGE67 = DRAIN67[0] + 0.4         # the lid's bolt, clear of the bank as it turns
LID67 = DRAIN67[1] - HINGE67 + 0.3  # lying down it reaches past the drain into the seat
POOL67 = (DRAIN67[1] + 0.3, 2.4)
TANK67 = 0.0                       # the tank's pin, across its mouth
MOUTH67 = (-2.7, -1.8)             # the tank's mouth, over the drain
TANK67_LEFT = -6.2
FIRE67 = 3.9
pool67, surface67 = calm_pool("Pool", *POOL67, F67)
s67 = [
    # A bank on the drain's far side, so the flood spreads only toward the boat.
    wall("Bank", -7.5, -10.5, DRAIN67[0], F67 + 2.4),
    wall("Seat", DRAIN67[1], -10.5, POOL67[0], F67 - 0.35),
    wall("Floor", POOL67[0], -10.5, 7.5, F67),
    wall("Canal End", 7.0, F67, 7.5, F67 + 1.6),
    # The drain and the well under it, deep enough to swallow the tank.
    wall("Well Left", DRAIN67[0] - 0.4, -20.0, DRAIN67[0], -10.5),
    wall("Well Right", DRAIN67[1], -20.0, DRAIN67[1] + 0.4, -10.5),
    wall("Well Floor", DRAIN67[0] - 0.4, -20.5, DRAIN67[1] + 0.4, -20.0),
    # Its top lies flush with the floor once it is down.
    # It leans well over onto its pin, so let go it is down across the drain within a second.
    hinge_plank("Lid", HINGE67, F67 - 0.175, up=LID67, down=0.15, degrees=-15, thick=0.35),
    # It stands over the drain's mouth, clear of the tank's fall.
    pin("Lid Pin", HINGE67 + 1.1, F67 + 0.9, angle=90, length=2.2),
    *pool67,
    *boat_afloat(0.6, surface67),
    # The pin plugs the tank's mouth in its floor, over the drain.
    wall("Tank Floor", TANK67_LEFT, TANK67 - 0.1, MOUTH67[0], TANK67 + 0.3),
    wall("Tank Left", TANK67_LEFT - 0.4, TANK67 - 0.1, TANK67_LEFT, TANK67 + 5.6),
    wall("Tank Right", MOUTH67[1], TANK67 - 0.1, MOUTH67[1] + 0.4, TANK67 + 5.6),
    pin("Tank Pin", MOUTH67[1] - 0.7, TANK67, length=1.6),
    water("Tank", (TANK67_LEFT + MOUTH67[1]) / 2, TANK67 + 0.35, MOUTH67[1] - TANK67_LEFT - 0.1, 5.0),
    piece("fire_ball.json", "Fire Ball", FIRE67, F67 + 0.45),
    # Just enough water for the fire.
    switch("Switch", FIRE67, -2.0, 1.2, 1.6),
    landing(5.0, F67 + 0.45, w=1.4, h=1.6, cy=F67 + 0.8),
]
dump(67, stage(67, s67))
script(67, [tap(1.0, 67, "Switch"), tap(1.8, 67, "Lid Pin/Pin"), tap(3.0, 67, "Tank Pin/Pin")])
# The tank with the drain open: the water runs away down the well and the boat stays.
script(67, [tap(1.0, 67, "Switch"), tap(1.8, 67, "Tank Pin/Pin")], kind='wrong')
# The fire left burning: the flood carries the boat onto it.
script(67, [tap(1.0, 67, "Lid Pin/Pin"), tap(2.4, 67, "Tank Pin/Pin")], kind='wrong2')
