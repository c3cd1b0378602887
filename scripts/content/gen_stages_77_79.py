"""Writes stages 77 to 79 (content/stages/stageNN.json and their scripts): the conveyor that carries the boat
over a chasm, three inputs before a gate comes down, and the finale, the grand descent of four inputs from
a lock high on the cliff to a harbour far below."""
from stage_kit import LOOSE, landing, calm_pool, boat_afloat, marked_carrier, loose_bar, ice_block
from stage_kit import travelling_switch, rock_pit, endless_slider, ramp_y, lift
from stage_kit import dump, script, tap, wall, water, pin, piece, boat, volume, rocks, stage


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 77: the conveyor. The boat hangs on a pin over a chasm of rocks, and the endless slider runs
# under it, up and across the chasm to the quay, where a fire ball burns and a post stands at the lip on a
# carrier. Dropped onto the slider as it passes under, the boat rides it onto the quay; dropped while the
# slider is away, it falls onto the rocks. Before it sets out, the carrier must lay the post flat (it
# turns at 4 s and then not until 18 s) and the tap over the quay must put the fire out.
SL77 = (-7.5, 0.0, 4.6)            # the slider's start and length: level, as it runs toward (15, 0)
QUAY77 = 3.6
def slider_y(x):
    return ramp_y(x, SL77[0], SL77[1], 15.0, 0.0)
QTOP77 = round(slider_y(QUAY77) + 0.15, 3)
s77 = [
    *rock_pit("Chasm", -7.5, QUAY77, -9.0, depth=-6.0),
    wall("Chasm Floor", -7.5, -10, QUAY77, -9.5),
    wall("Quay", QUAY77, -10, 7.5, QTOP77),
    *endless_slider("Slider", SL77[0], SL77[1], SL77[2], delay=1.0, friction=1.0),
    pin("Boat Pin", -5.0, slider_y(-5.0) + 0.6, angle=180, length=3.0),
    *boat(-5.0, slider_y(-5.0) + 1.05),
    # On a step of its own, out of reach of the slider running in under the quay's top.
    wall("Hearth", QUAY77 + 0.1, QTOP77 - 0.1, QUAY77 + 1.3, QTOP77 + 0.2),
    piece("fire_ball.json", "Quay Fire Ball", QUAY77 + 0.7, QTOP77 + 0.66),
    # Just enough water to put the fire out: more would lie on the quay in the boat's way.
    switch("Quay Switch", QUAY77 + 0.7, 4.0, 1.5, 1.0),
    # The post at the quay's lip, on its carrier: laid flat it lengthens the quay over the chasm. It turns
    # its top out over the chasm, away from the fire ball on the quay.
    marked_carrier("Post Carrier", QUAY77 - 0.4, QTOP77 - 0.15, "Post", reach=1.5, pass_through=True,
                   turn={"tweenDuration": 1.0, "delayValue": 14.0, "startDelayValue": 4.0, "rotateIsLeft": True}),
    loose_bar("Post", QUAY77 - 0.4, QTOP77 - 0.15, length=3.0, degrees=90),
    landing(5.0, QTOP77 + 0.45, w=3.0, h=1.6, cy=QTOP77 + 0.8),
]
dump(77, stage(77, s77))
# The slider passes under the boat at about 0.7 s, 9.7 s, 18.7 s, ...; the carrier turns at 4 s and 18 s.
script(77, [tap(1.0, 77, "Post Carrier"), tap(1.6, 77, "Quay Switch"), tap(9.6, 77, "Boat Pin/Pin")], seconds=25)
# Dropped while the slider is away: the boat falls onto the rocks.
script(77, [tap(1.0, 77, "Post Carrier"), tap(1.6, 77, "Quay Switch"), tap(5.0, 77, "Boat Pin/Pin")], kind='wrong',
       seconds=25)
# The post left standing: the boat rides into it.
script(77, [tap(1.6, 77, "Quay Switch"), tap(9.6, 77, "Boat Pin/Pin")], kind='wrong2', seconds=25)
# The fire left burning on the quay.
script(77, [tap(1.0, 77, "Post Carrier"), tap(9.6, 77, "Boat Pin/Pin")], kind='wrong3', seconds=25)


# Stage index 78: a gate waits raised over the canal home and comes down across it by itself at 9 s.
# Beyond it the canal ends in a dry pit of rocks, and before it a fire ball burns in the canal. Three
# inputs before the gate comes down: the small tap puts the fire ball out, the tap over the pit fills it,
# and the tank's pin floods the boat through and down into the pit. The flood first drives the boat into
# the fire; with the pit dry the boat drops onto the rocks; too late, the gate shuts the boat in.
F78 = -9.0
FIRE78 = 1.2                       # the fire ball in the canal
GATE78 = (2.4, -5.0)               # the gate's middle, raised over the canal
PIT78 = (2.8, 6.8, -11.0)          # the pit's walls and its floor
pool78, surface78 = calm_pool("Pool", -4.0, -0.2, F78, rows=2)
s78 = [
    wall("Floor", -7.5, -13.0, PIT78[0], F78),
    wall("Edge", -7.5, F78, -7.0, -3.0),
    pin("Tank Pin", -4.2, F78 + 5.9 - 1.3, angle=90, length=5.9),
    water("Tank Water", -5.65, F78, 2.6, 5.4),
    *pool78,
    *boat_afloat(-2.1, surface78),
    piece("fire_ball.json", "Fire Ball", FIRE78, F78 + 0.45),
    switch("Fire Switch", FIRE78, -2.0, 1.5, 1.0),
    # The gate waits over the canal and comes down across it at 9 s, for good.
    wall("Gate Beam", GATE78[0] - 0.5, GATE78[1] + 1.3, GATE78[0] + 0.5, GATE78[1] + 1.7),
    lift("Gate", *GATE78, -3.0, length=2.4, start=9.0, seconds=1.0, upright=True),
    wall("Pit Floor", PIT78[0], -13.0, PIT78[1], PIT78[2]),
    rocks("Pit Rocks", PIT78[0], PIT78[1], PIT78[2] + 0.4),
    # Up to where the boat floats only on a pit the tap has filled.
    volume("fail_line.json", "Pit Rock Line", (PIT78[0] + PIT78[1]) / 2, PIT78[2] + 1.0, PIT78[1] - PIT78[0], 1.2),
    wall("Pit Wall", PIT78[1], -13.0, 7.5, -6.5),
    switch("Pit Switch", (PIT78[0] + PIT78[1]) / 2 + 0.6, 1.0, 2.2, 4.0),
    landing((PIT78[0] + PIT78[1]) / 2, -8.15, w=3.6, h=2.4, cy=-9.0),
]
dump(78, stage(78, s78))
script(78, [tap(1.0, 78, "Pit Switch"), tap(1.8, 78, "Fire Switch"), tap(3.0, 78, "Tank Pin/Pin")], seconds=25)
# The flood too late: the gate has come down, and the boat is shut in.
script(78, [tap(1.0, 78, "Pit Switch"), tap(1.8, 78, "Fire Switch"), tap(8.5, 78, "Tank Pin/Pin")], kind='wrong',
       seconds=25)
# The pit left dry: the boat drops onto the rocks.
script(78, [tap(1.8, 78, "Fire Switch"), tap(3.0, 78, "Tank Pin/Pin")], kind='wrong2', seconds=25)
# The fire left burning: the boat meets it.
script(78, [tap(1.0, 78, "Pit Switch"), tap(3.0, 78, "Tank Pin/Pin")], kind='wrong3', seconds=25)


# Stage index 79, the finale, tall: the boat floats in a lock high on the cliff, and its way home runs
# through the lock's gate, over a ledge and down the deep shaft into a harbour that is still a dry pit of
# rocks. The shaft is shut by a lid of ice under a fire ball on its pin, and a tap rides a rail overhead,
# resting over the lock and over the shaft by turns. Four inputs, each in plain sight: the fire ball melts
# the lid (and its melt puts the ball out); the riding tap, opened while it rests over the open shaft,
# fills the pit far below; the carrier lays the gate flat on its next turn (and stands it again nine
# seconds later); and last the tap behind the boat floods it out through the gate and down the shaft.
# The riding tap opened over the shaft before the melt puts the fire ball out on its pin and the lid
# stays; opened over the lock it only stirs the boat; the flood with the pit dry drops the boat onto the
# rocks, and with the gate up only drives it against the gate.
F79 = 11.0                         # the lock's and the ledge's floor
GATE79 = -0.3                      # the carrier's hub, in the slot of the floor
LOCK79 = (-6.4, GATE79 - 0.2)      # the lock's back wall face and the slot's near side
SHAFT79 = (2.4, 6.6)               # the shaft's inner walls
PIT79 = -6.0                       # the harbour's floor, under the rocks
LID79 = 0.7                        # the ice lid's thickness; it rests on the shaft's shoulders
RAIL79 = (-2.4, 4.5, 20.6)         # the riding tap rests over the lock and over the shaft; its height
pool79, surface79 = calm_pool("Pool", LOCK79[0], LOCK79[1], F79, rows=2)
boat79 = boat_afloat(-2.2, surface79, extra={"isMoveStage": True, "minMapHeight": 0.0,
                                             "maxMapHeight": round(surface79 + 0.4, 4)})
s79 = [
    piece("touch_guard.json", "Touch Guard", 0, 8.0),
    wall("Ground", -7.5, -14, 7.5, PIT79 - 0.5),
    # The cliff under the lock and the ledge; the slot for the gate between them.
    wall("Cliff", -7.5, PIT79 - 0.5, LOCK79[1], F79),
    wall("Ledge", GATE79 + 0.2, PIT79 - 0.5, SHAFT79[0], F79),
    wall("Lock Back", -7.5, F79, LOCK79[0], F79 + 3.0),
    *pool79,
    *boat79,
    marked_carrier("Gate Carrier", GATE79, F79 - 0.15, "Gate Bar", reach=2.2, pass_through=True,
                   turn={"tweenDuration": 1.0, "delayValue": 9.0, "startDelayValue": 2.0}),
    loose_bar("Gate Bar", GATE79, F79 - 0.15, length=4.4, degrees=90),
    # The lid lies across the shaft's mouth on the ledge's end and the far shoulder, out of the gate's sweep.
    wall("Shoulder", SHAFT79[1], F79 - 0.6, 7.5, F79 - LID79 + 0.05),
    ice_block("Ice Lid", (SHAFT79[0] - 0.15 + SHAFT79[1] + 0.3) / 2, F79 - LID79 / 2 + 0.05,
              size=(SHAFT79[1] - SHAFT79[0] + 0.45, LID79), upright=True),
    pin("Fire Pin", 4.6, F79 + 2.6),
    piece("fire_ball.json", "Fire Ball", 4.4, F79 + 3.2),
    switch("Flood Switch", -4.6, F79 + 5.4, 2.0, 5.0),
    travelling_switch("Riding Switch", RAIL79[0], RAIL79[2], RAIL79[1], 2.0, 3.9,
                      turn={"tweenDuration": 1.6, "delayValue": 4.0, "startDelayValue": 1.0}),
    wall("Shaft Right", SHAFT79[1], PIT79 - 0.5, 7.5, F79 - 0.6),
    *rock_pit("Pit", SHAFT79[0], SHAFT79[1], PIT79),
    landing(4.3, PIT79 + 2.2, w=4.0, h=3.0, cy=PIT79 + 2.0),
]
dump(79, stage(79, s79))
# The pan ends 5 s in. The riding tap rests over the shaft from 10.6 s to 13 s (and 18.6 s to 21 s); the
# carrier turns at 11 s, 20 s, ...: touched before 11 s it lays the gate flat then and stands it at 20 s.
SOL79 = [tap(5.8, 79, "Fire Pin/Pin"), tap(6.5, 79, "Gate Carrier"),
         tap(10.9, 79, "Riding Switch/Carriage/Water Switch"), tap(13.4, 79, "Flood Switch")]
script(79, SOL79, seconds=30)
# The flood first: the gate still stands, and the boat is only driven against it.
script(79, [tap(5.5, 79, "Flood Switch")], kind='wrong', seconds=30)
# The pit left dry: the boat falls the length of the shaft onto the rocks.
script(79, [tap(5.5, 79, "Fire Pin/Pin"), tap(6.5, 79, "Gate Carrier"), tap(12.8, 79, "Flood Switch")], kind='wrong2',
       seconds=30)
# The riding tap opened over the shaft before the melt: its water puts the fire ball out on its pin, and the
# lid stays shut.
script(79, [tap(5.5, 79, "Gate Carrier"), tap(11.3, 79, "Riding Switch/Carriage/Water Switch"),
            tap(12.0, 79, "Fire Pin/Pin"), tap(12.8, 79, "Flood Switch")], kind='wrong3', seconds=30)
# The riding tap opened over the lock: the pit stays dry.
script(79, [tap(5.5, 79, "Fire Pin/Pin"), tap(6.5, 79, "Gate Carrier"),
            tap(7.0, 79, "Riding Switch/Carriage/Water Switch"), tap(12.8, 79, "Flood Switch")], kind='wrong4', seconds=30)
