"""Writes stages 62 to 64 (content/stages/stageNN.json and their scripts): a diverter that a carrier turns
between the man's ledge and a water wheel before the boat may drop, a bridge that a carrier lays for a fire
ball on its way to the ice in a tank's funnel, whose flood fills the pit under the boat before it drops, and a
bridge, a riding tap and a tank in one order."""
import math

from stage_kit import LOOSE, ramp_y, ice_block, rock_pit, travelling_switch, slanted_carrier, landing, calm_pool
from stage_kit import boat_afloat, wheel_gate, lintel, loose_bar, marked_carrier
from stage_kit import (dump, script, tap, home, wall, slope, water, pin, piece, boat, volume, person, rocks, stage)


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 62: a tank over a diverter, a bar on a slant that a carrier holds. As it lies it runs the
# tank's water down to the left, onto the man on his ledge, who is washed into the drain; turned, it runs
# it to the right into a water wheel, whose door lets the reservoir out, and the flood falls into the
# harbour and puts out the fire ball under the boat's pin. Then the boat may drop onto the water. Touch the
# carrier, pull the tank's pin once the diverter has turned, and drop the boat last.
HUB62 = (-0.6, 3.6)
BAR62 = 3.6
GATE62 = (2.4, -1.0)
TILT62 = 8                         # the gate leans to the left, so its basin drains fast once it opens
RES62_RIGHT = 7.0
RES62_FALL = 1.0                   # how much the reservoir's floor falls towards the door
TANK62 = 5.8                       # the tank's floor (its pin)
TOP62 = 9.2
BOAT62 = (-2.2, -7.5)              # the boat's middle, over its pin


def gate62(lx, ly):
    # A point given in the gate's own frame, in stage coordinates.
    a = math.radians(TILT62)
    return (GATE62[0] + lx * math.cos(a) - ly * math.sin(a), GATE62[1] + lx * math.sin(a) + ly * math.cos(a))


FOOT62 = gate62(1.45 + 0.175, -1.1)
DOOR62 = gate62(1.45, 1.1)
PINFOOT62 = gate62(-1.8, -1.3)
RES62_FLOOR = (FOOT62[0] - 0.1, FOOT62[1], RES62_RIGHT, FOOT62[1] + RES62_FALL)
RES62_LEFT = DOOR62[0] + 0.4
RES62_ROOF = 2.6
HARBOUR62 = (-4.8, 2.6)
s62 = [
    # The fire ball burns in a dip of the harbour's floor, under the boat's pin.
    wall("Floor", -7.5, -10.5, BOAT62[0] - 1.0, -9),
    wall("Dip", BOAT62[0] - 1.0, -10.5, BOAT62[0] + 1.0, -9.9),
    wall("Floor Right", BOAT62[0] + 1.0, -10.5, 7.5, -9),
    wall("Right Wall", 7.0, -9, 7.5, TOP62),
    wall("Bank", -7.5, -9, HARBOUR62[0], -8.4),
    wall("Harbour End", HARBOUR62[1], -9, 7.0, -7.6),
    piece("fire_ball.json", "Fire Ball", BOAT62[0], -9.45),
    pin("Boat Pin", BOAT62[0] - 1.5, BOAT62[1], angle=180, length=3.6),
    *boat(BOAT62[0], BOAT62[1] + 0.6, is_left=True),
    # The basin's water leaves past the sunk gate pin and falls down this wall, beside the boat.
    wall("Fall Wall", -0.75, -7.8, -0.45, 0.6),
    piece("water_wheel_gate.json", "Water Wheel Gate", *GATE62, degrees=TILT62, overrides=[
        {"path": "Wheel", "component": "Waterwheel", "fields": {"clearCnt": 12, "durationValue": 1.5}},
        {"path": "Gate Door/#0", "active": False},
        {"path": "Gate Door/#1", "active": False}]),
    slope("Reservoir Floor", *RES62_FLOOR),
    lintel("Door Lintel", DOOR62[0] - 0.4, DOOR62[1] - 0.1, DOOR62[0] + 0.4, RES62_ROOF + 0.4),
    wall("Reservoir Roof", DOOR62[0] + 0.4, RES62_ROOF, RES62_RIGHT, RES62_ROOF + 0.4),
    water("Reservoir", (RES62_LEFT + RES62_RIGHT) / 2, FOOT62[1] + RES62_FALL + 0.05,
          RES62_RIGHT - RES62_LEFT - 0.1, RES62_ROOF - FOOT62[1] - RES62_FALL - 0.15),
    *[water(f"Reservoir Step {n + 1}", (xa + xb) / 2, ramp_y(xb, *RES62_FLOOR) + 0.05, xb - xa,
            RES62_FLOOR[3] - ramp_y(xb, *RES62_FLOOR))
      for n, (xa, xb) in enumerate([(RES62_LEFT + 0.05, RES62_LEFT + 1.4), (RES62_LEFT + 1.4, RES62_RIGHT - 0.05)])],
    # Under the diverter's right end: the chute runs its water into the wheel.
    slope("Wheel Chute", 0.5, 2.1, 1.9, 1.5),
    # The man's ledge under its left end, and the drain beyond it.
    # It leans down to the drain and reaches over to the fall wall, so what the diverter throws to the left
    # goes into the drain and never down to the boat.
    slope("Ledge", -0.45, 0.7, -4.8, 0.1),
    person("Man", -3.7, round(ramp_y(-3.7, -0.45, 0.7, -4.8, 0.1) + 0.62, 3)),
    wall("Drain Floor", -7.0, -5.4, -4.3, -5.0),
    wall("Drain Wall", -7.5, -5.4, -7.0, 3.0),
    wall("Drain Lip", -4.7, -5.0, -4.3, -0.4),
    volume("loss_zone.json", "Drain", -5.85, -2.6, 2.1, 4.0),
    slanted_carrier("Carrier", *HUB62, "Diverter", BAR62 / 2,
                    turn={"tweenDuration": 1.0, "delayValue": 8.0, "startDelayValue": 1.5}),
    loose_bar("Diverter", *HUB62, length=BAR62, degrees=45),
    wall("Tank Left", -2.3, TANK62 - 0.1, -1.9, TOP62),
    wall("Tank Right", 0.7, TANK62 - 0.1, 1.1, TOP62),
    pin("Tank Pin", -0.3, TANK62, length=3.4),
    water("Tank", -0.6, TANK62 + 0.2, 2.5, 3.2),
    landing(BOAT62[0], -8.2, left=True, jetty_w=3.4, w=2.0, h=1.6, cy=-8.3),
]
dump(62, stage(62, s62))
# The carrier turns at 1.5 s: the diverter lies to the right from 2.5 s to 9.5 s.
script(62, [tap(0.8, 62, "Carrier"), tap(3.0, 62, "Tank Pin/Pin"), tap(10.0, 62, "Boat Pin/Pin")], seconds=25)
# The tank before the diverter has turned: the water washes the man into the drain and the wheel stays shut.
script(62, [tap(0.8, 62, "Tank Pin/Pin"), tap(4.0, 62, "Carrier"), tap(10.0, 62, "Boat Pin/Pin")], kind='wrong',
       seconds=25)
# The boat first: it drops onto the fire ball.
script(62, [tap(1.0, 62, "Boat Pin/Pin")], kind='wrong2', seconds=25)


# Stage index 63: a fire ball waits on a shelf behind a stop pin, high over the boat, which hangs on its
# pin over a dry pit of rocks; across the gap from the shelf, the tank's way out is a funnel plugged by
# ice. The carrier holds a bar upright in the gap: touched, it lays it across on its next turn, a bridge
# from the shelf to the ice, and stands it up again later. Pulled while the bridge lies across, the fire
# ball rolls over onto the ice and melts it; the melt water puts it out and the tank drains through the
# funnel down into the pit, which it fills; only then may the boat drop onto the water. Pulled with the bar
# still up, the ball falls onto the boat; dropped first, the boat falls onto the rocks.
ICE63 = (-1.5, 2.2)
FUNNEL63 = ICE63[1] - 0.2          # the top of the funnel and of the tank's floor
HUB63 = (1.6, 3.7)
BAR63 = 3.0
SHELF63 = (3.1, 4.25, 6.8, 5.4)    # the fire ball's shelf, from its low end
TOP63 = 7.6
F63 = -9.0
PIT63 = (0.8, 4.8)                 # the harbour, a dry pit of rocks until the tank fills it
BOAT63 = (3.2, -3.6)               # the boat's middle, over its pin
bridge63 = loose_bar("Bridge", *HUB63, length=BAR63, degrees=102)
# Slippery, so the ball runs across it.
bridge63["overrides"].append({"path": "", "component": "BoxCollider", "fields": {"friction": 0.1}})
s63 = [
    wall("Floor", -7.5, -10, PIT63[0], F63),
    wall("Quay", PIT63[1], -10, 7.5, -7.9),
    wall("Right Wall", 6.8, -7.9, 7.5, -6.0),
    *rock_pit("Harbour", PIT63[0], PIT63[1], F63 - 0.4),
    # The sump under the fall is shallow, so the flood goes on into the pit.
    wall("Sump Floor", -2.8, F63, 0.5, -7.5),
    # The tank's flood falls down this wall, behind the boat, and comes under it into the pit.
    wall("Fall Wall", 0.5, -6.4, 0.8, 0.5),
    pin("Boat Pin", BOAT63[0] + 1.5, BOAT63[1], length=3.6),
    *boat(BOAT63[0], BOAT63[1] + 0.6),
    wall("Sump Wall", -3.2, F63, -2.8, -4.0),
    wall("Tank Floor", -6.8, FUNNEL63 - 0.4, ICE63[0] - 1.8, FUNNEL63),
    wall("Tank Left", -7.2, FUNNEL63 - 0.4, -6.8, TOP63),
    slope("Left Funnel", ICE63[0] - 1.8, FUNNEL63, ICE63[0] - 0.6, FUNNEL63 - 1.2),
    slope("Right Funnel", ICE63[0] + 0.6, FUNNEL63 - 1.2, ICE63[0] + 1.8, FUNNEL63),
    ice_block("Ice", *ICE63, upright=True),
    # The tank's water leans on the ice from the left, under the divider.
    wall("Divider", ICE63[0] - 0.9, ICE63[1] + 1.1, ICE63[0] - 0.4, TOP63),
    water("Tank", (-6.8 + ICE63[0] - 1.9) / 2, FUNNEL63, ICE63[0] - 1.9 + 6.8, 5.4),
    marked_carrier("Carrier", *HUB63, "Bridge", BAR63 / 2, pass_through=True,
                   turn={"tweenDuration": 1.0, "delayValue": 6.0, "startDelayValue": 2.0}),
    # It leans a little, so laid across it runs down to the ice.
    bridge63,
    slope("Shelf", *SHELF63),
    pin("Stop Pin", SHELF63[0] + 0.7, round(ramp_y(SHELF63[0] + 0.7, *SHELF63) + 1.2, 3), angle=90, length=2.2),
    piece("fire_ball.json", "Fire Ball", SHELF63[0] + 1.4, round(ramp_y(SHELF63[0] + 1.4, *SHELF63) + 0.52, 3)),
    landing(5.0, -7.0, w=1.6, h=1.6, cy=-7.3),
]
dump(63, stage(63, s63))
# The carrier turns at 2 s: the bridge lies across from 3 s to 8 s; the tank has filled the pit by 9 s.
script(63, [tap(1.0, 63, "Carrier"), tap(3.6, 63, "Stop Pin/Pin"), tap(10.5, 63, "Boat Pin/Pin")])
# The pin first: the ball rolls off the shelf onto the boat.
script(63, [tap(1.0, 63, "Stop Pin/Pin")], kind='wrong')
# Both at once: the bar still stands in the gap as the ball comes.
script(63, [tap(1.0, 63, "Carrier"), tap(1.3, 63, "Stop Pin/Pin")], kind='wrong2')
# The boat first: it falls onto the dry rocks.
script(63, [tap(1.0, 63, "Carrier"), tap(1.5, 63, "Boat Pin/Pin"), tap(3.3, 63, "Stop Pin/Pin")], kind="wrong3")


# Stage index 64: home lies beyond a pit of rocks, and a fire ball burns on the far bank. A water switch
# rides a rail over the stage, resting over the fire ball and over the boat by turns; a carrier stands a
# bar upright in the pit; a tank stands behind the boat, held by its pin. Open the riding tap while it
# rests over the fire ball, touch the carrier so it lays the bridge on its next turn, then pull the tank:
# the flood carries the boat over the bridge and home. The flood first drops the boat into the pit; with
# the fire still burning the boat crosses into it; the tap opened over the boat drives it into the pit.
F64 = -6.0                         # the floor of the tank, the pool and the far bank
PIT64 = (-1.4, 1.6)
HUB64 = ((PIT64[0] + PIT64[1]) / 2, F64 - 0.15)
FIRE64 = 2.5
RAIL64 = 2.6
pool64, surface64 = calm_pool("Pool", -4.6, PIT64[0], F64)
s64 = [
    wall("Ground", -7.5, -10.5, PIT64[0], F64),
    wall("Far Bank", PIT64[1], -10.5, 7.5, F64),
    *rock_pit("Pit", PIT64[0], PIT64[1], -10.0, depth=F64 - 1.2),
    wall("Back Wall", -7.5, F64, -7.0, F64 + 8.2),
    water("Tank", -6.0, F64, 1.9, 7.6),
    pin("Tank Pin", -4.8, F64 + 6.5, angle=90, length=7.8),
    *pool64,
    *boat_afloat(-3.0, surface64),
    marked_carrier("Carrier", *HUB64, "Bridge", (PIT64[1] - PIT64[0]) / 2, pass_through=True,
                   turn={"tweenDuration": 1.0, "delayValue": 8.0, "startDelayValue": 2.0}),
    loose_bar("Bridge", *HUB64, length=PIT64[1] - PIT64[0] + 0.1, degrees=90),
    piece("fire_ball.json", "Fire Ball", FIRE64, F64 + 0.45),
    travelling_switch("Riding Switch", -3.0, RAIL64, FIRE64 - 0.1, 1.6, 1.6,
                      turn={"tweenDuration": 1.5, "delayValue": 4.0, "startDelayValue": 1.0}),
    landing(3.8, -5.6, w=1.6, h=1.6, cy=F64 + 0.8),
]
dump(64, stage(64, s64))
# The tap rests over the fire ball from 2.5 s to 5 s (and 10.5 s to 13 s), over the boat from 6.5 s to
# 9 s; the carrier turns at 2 s, and the bridge lies across from 3 s to 10 s.
script(64, [tap(1.0, 64, "Carrier"), tap(3.0, 64, "Riding Switch/Carriage/Water Switch"), tap(4.5, 64, "Tank Pin/Pin")])
script(64, [tap(1.0, 64, "Tank Pin/Pin")], kind='wrong')
script(64, [tap(1.0, 64, "Carrier"), tap(3.5, 64, "Tank Pin/Pin")], kind='wrong2')
script(64, [tap(1.0, 64, "Carrier"), tap(7.0, 64, "Riding Switch/Carriage/Water Switch")], kind='wrong3')
