"""Writes stages 68 to 70 (content/stages/stageNN.json and their scripts): a hopper plugged by ice over a
trapdoor that leans to a bystander, a reservoir on a trapdoor that a water wheel's pin holds up, the wheel
filled by a riding tap, over a tray that must be tipped toward the boat, and the tall set piece, where a flap on a bar carrier throws a fire ball down the
shaft into the harbour the tap has flooded before the boat falls after it."""
from stage_kit import LOOSE, landing, hinge_plank, ice_block, lintel, wheel_gate, travelling_switch
from stage_kit import marked_carrier, loose_bar
from stage_kit import (dump, script, tap, wall, slope, water, pin, piece, person, volume, boat, rocks, stage)


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


def funnel(name, x, y):
    # Two slabs that hold a 2 x 2 block of ice centred at (x, y) by its lower corners; melted, the block
    # leaves a mouth 1.2 wide under it.
    return [slope(f"{name} Left", x - 1.8, y - 0.2, x - 0.6, y - 1.4),
            slope(f"{name} Right", x + 0.6, y - 1.4, x + 1.8, y - 0.2)]


# Stage index 68: three moves in one order. The tap pours into a hopper whose mouth is plugged by ice; a
# fire ball waits on a pin across the hopper; under the mouth a trapdoor, hinged at the bystander's ledge on
# the right and held up by a pin at its left end, leans down to the ledge. The trapdoor's pin first: it
# swings down and hangs as a screen in front of the bystander. Then the fire ball onto the dry ice, which it
# melts (the melt puts it out), and last the tap, whose water falls through the open mouth behind the boat
# and carries it home to the left. Poured with the trapdoor shut, the water runs down it over the bystander
# into the drain; poured before the fire ball falls, it puts the ball out on its pin and stands on the ice.
HINGE68 = (2.5, -4.5)
ICE68 = (0.4, -1.0)
HOP68 = (ICE68[0] - 2.3, ICE68[0] + 1.8)   # the hopper walls' inner faces: left wall's outer, right wall's inner
s68 = [
    wall("Floor", -7.5, -10, HINGE68[0] + 0.25, -9),
    wall("Quay", -7.5, -9, -6.0, -7.3),
    # Holds back the trickle of melt water, so only the tap's flood reaches the boat.
    wall("Sill", -0.9, -9, -0.6, -8.6),
    # The bystander's ledge, with the drain beyond it; the drain goes deep, so it swallows the whole tap.
    wall("Ledge", HINGE68[0] + 0.25, -12.3, 5.0, HINGE68[1] - 0.45),
    wall("Drain Floor", 5.0, -12.8, 7.5, -12.3),
    wall("Drain Wall", 7.0, -12.3, 7.5, 0.0),
    volume("loss_zone.json", "Drain", 6.0, -8.5, 1.9, 6.0),
    person("Person", 3.8, HINGE68[1] + 0.15),
    hinge_plank("Trapdoor", *HINGE68, up=0.15, down=4.0, degrees=-100, thick=0.35),
    pin("Trapdoor Pin", -1.75, HINGE68[1] + 0.25, angle=180, length=2.4),
    wall("Hopper Left", HOP68[0], ICE68[1] - 0.2, HOP68[0] + 0.5, 6.4),
    wall("Hopper Right", HOP68[1], ICE68[1] - 0.2, HOP68[1] + 0.5, 6.4),
    *funnel("Funnel", *ICE68),
    ice_block("Ice Block", *ICE68, melt=(2, 1)),
    # Across the hopper and out through its right wall, where the player pulls it.
    pin("Fire Pin", ICE68[0] + 1.7, 2.2, length=3.0),
    piece("fire_ball.json", "Fire Ball", ICE68[0] + 0.4, 2.8),
    switch("Switch", ICE68[0] - 0.25, 8.4, 3.0, 4.4),
    *boat(-2.6, -8.55, is_left=True),
    landing(-4.9, -8.6, left=True, w=1.6, h=1.6, cy=-8.1),
]
dump(68, stage(68, s68))
script(68, [tap(1.0, 68, "Trapdoor Pin/Pin"), tap(2.0, 68, "Fire Pin/Pin"), tap(4.0, 68, "Switch")])
# The tap with the trapdoor shut: its water runs down it over the bystander into the drain.
script(68, [tap(1.0, 68, "Fire Pin/Pin"), tap(3.0, 68, "Switch")], kind='wrong')
# The tap before the fire ball: the water puts it out on its pin and stands on the ice.
script(68, [tap(1.0, 68, "Trapdoor Pin/Pin"), tap(2.0, 68, "Switch"), tap(4.0, 68, "Fire Pin/Pin")], kind='wrong2')


# Stage index 69: home lies past a pit of rocks, and a plank stands on the far bank's edge, leaning on its
# pin. High on the left a reservoir stands on a trapdoor whose free end rests on the pin of a water wheel
# gate, and a tap rides its rail between the wheel and a man on his ledge; under the reservoir a tray,
# hinged near its left end over a well, leans down to the well on its prop. The plank's pin first: it
# falls across the pit into a bridge. The tray's prop next: its long arm tips down toward the boat onto
# its stop. Then the tap, opened as it rests over the wheel: the wheel fills, its pin sinks, the trapdoor
# swings down and the reservoir falls onto the tray, which runs it down behind the boat, whose flood
# carries it over the bridge and home. With the tray still on its prop the reservoir runs off its short
# arm into the well; the tap first floods the boat into the rocks; opened over the man, it washes him into
# the drain.
BANK69 = -7.0
EDGE69, FAR69 = 0.4, 3.2           # the pit's sides
PLANK69 = FAR69 - EDGE69 + 0.3     # lying down it reaches past the near edge into the seat
W69 = (-1.6, 0.5)                  # the wheel
MAN69 = 4.3                        # the man, and where the tap rests over him
LEDGE69 = (3.6, 5.0, -1.0)         # the man's ledge and its top
TOP69 = 7.3                        # the tops of the reservoir's and the wheel's walls
HINGE69 = (-6.6, W69[1] + 1.1 + 0.175)   # the trapdoor's bolt, level with the top of the wheel's pin
WELL69 = (-7.0, -5.6)              # the well under the seesaw's short arm
PIVOT69 = (-5.6, -3.4)             # the tray's bolt
ARM69 = 2.6                        # its long arm, to the right; the short one reaches over the well
TILT69 = 15                        # how far its long arm stands raised on the prop
s69 = [
    wall("Near Bank", WELL69[1], -10, EDGE69 - 0.5, BANK69),
    wall("Seat", EDGE69 - 0.5, -10, EDGE69, BANK69 - 0.35),
    wall("Pit Floor", EDGE69, -10, FAR69, -9.6),
    rocks("Rocks", EDGE69, FAR69, -9.5),
    volume("fail_line.json", "Pit Rock Line", (EDGE69 + FAR69) / 2, -8.9, FAR69 - EDGE69, 0.8),
    wall("Far Bank", FAR69, -10, 7.5, BANK69),
    # Well beyond home, so the flood does not knock the boat against it.
    wall("Quay", 6.9, BANK69, 7.5, BANK69 + 1.7),
    # Its top lies flush with the banks once it is down.
    hinge_plank("Bridge", FAR69 - 0.2, BANK69 - 0.175, up=PLANK69, down=0.15, degrees=6, thick=0.35),
    pin("Bridge Pin", FAR69 - 1.65, BANK69 + PLANK69 - 0.9, angle=180, length=2.2),
    *boat(-1.0, BANK69 + 0.45),
    wall("Left Wall", -7.5, -18.0, WELL69[0], TOP69),
    # The well under the seesaw's short arm, deep enough to swallow the reservoir.
    wall("Well Floor", WELL69[0], -18.5, WELL69[1], -18.0),
    wall("Well Wall", WELL69[1], -18.0, WELL69[1] + 0.4, -10.0),
    # The tray leans down to the well on its prop; let go, its long arm tips down onto the stop.
    hinge_plank("Tray", *PIVOT69, up=0.5, down=ARM69, degrees=90 + TILT69, thick=0.35),
    # Under the short arm by the bolt: the water the tray runs to the well does not tip it further.
    wall("Rest", PIVOT69[0] - 0.25, BANK69, PIVOT69[0] - 0.1, PIVOT69[1] - 0.24),
    pin("Prop", PIVOT69[0] + 1.74, PIVOT69[1] - 0.81, angle=-90, length=2.4),
    # Tipped, the arm lies on it at about 50 degrees, steep enough that the reservoir runs off as one flood.
    wall("Stop", PIVOT69[0] + 1.0, BANK69, PIVOT69[0] + 1.3, PIVOT69[1] - 1.64),
    # The reservoir on its trapdoor, which lies on the wheel's pin.
    hinge_plank("Trapdoor", *HINGE69, up=0.15, down=W69[0] - 1.45 - HINGE69[0] + 0.05, degrees=90, thick=0.35,
                mass=2.0),
    water("Reservoir", (HINGE69[0] + W69[0] - 1.85) / 2 + 0.05, HINGE69[1] + 0.25, W69[0] - 1.85 - HINGE69[0] - 0.3,
          TOP69 - HINGE69[1] - 0.8),
    # The wheel between its lintels, the riding tap's way in.
    lintel("Pin Lintel", W69[0] - 1.85, W69[1] + 1.5, W69[0] - 1.05, TOP69),
    lintel("Door Lintel", W69[0] + 1.2, W69[1] + 1.1, W69[0] + 2.0, TOP69),
    wheel_gate("Wheel", *W69),
    # The man's ledge, and the drain beside it.
    wall("Ledge", LEDGE69[0], LEDGE69[2] - 0.5, LEDGE69[1], LEDGE69[2]),
    wall("Drain Floor", LEDGE69[1], -3.1, 7.5, -2.6),
    wall("Drain Wall", 7.0, -2.6, 7.5, LEDGE69[2] + 1.0),
    volume("loss_zone.json", "Drain", (LEDGE69[1] + 7.0) / 2, -1.9, 7.0 - LEDGE69[1], 1.2),
    person("Man", MAN69, LEDGE69[2] + 0.6),
    # Over the man till 1 s, over the wheel from 3 s to 4.5 s, back over the man from 6.5 s to 8 s...
    travelling_switch("Travelling Switch", MAN69, 8.0, W69[0], 1.4, 2.4,
                      turn={"tweenDuration": 2.0, "delayValue": 3.5, "startDelayValue": 1.0}),
    # The flood stands half a unit deep on the far bank: the boat comes home afloat on it.
    landing(5.0, BANK69 + 0.9, w=1.6, h=1.6, cy=BANK69 + 0.9),
]
dump(69, stage(69, s69))
# The tap rests over the wheel from 3 s to 4.5 s and again from 10 s to 11.5 s.
script(69, [tap(1.0, 69, "Bridge Pin/Pin"), tap(2.0, 69, "Prop/Pin"),
            tap(3.6, 69, "Travelling Switch/Carriage/Water Switch")], seconds=25)
# The tap before the bridge: the flood carries the boat into the rocks.
script(69, [tap(1.0, 69, "Prop/Pin"), tap(3.6, 69, "Travelling Switch/Carriage/Water Switch")], kind='wrong',
       seconds=25)
# The tap over the man: he is washed into the drain, and the wheel stays dry.
script(69, [tap(1.0, 69, "Bridge Pin/Pin"), tap(2.0, 69, "Prop/Pin"),
            tap(7.2, 69, "Travelling Switch/Carriage/Water Switch")], kind='wrong2', seconds=25)
# The tray left level: the reservoir runs off its short arm into the well.
script(69, [tap(1.0, 69, "Bridge Pin/Pin"), tap(3.6, 69, "Travelling Switch/Carriage/Water Switch")], kind='wrong3',
       seconds=25)
# The prop once the reservoir has fallen: the level tray has run it into the well.
script(69, [tap(1.0, 69, "Bridge Pin/Pin"), tap(3.6, 69, "Travelling Switch/Carriage/Water Switch"),
            tap(8.5, 69, "Prop/Pin")], kind='wrong4', seconds=25)


# Stage index 70, the set piece, tall: the boat waits on its pin at the head of a deep shaft, and halfway
# down a flap on a bar carrier shuts the shaft, a fire ball lying on it. Far below, the harbour is a dry
# pit of rocks; beside the shaft a tap waits at the head of its own chimney, which runs down into the
# harbour. The tap floods the harbour; the carrier, touched, swings the flap up on its next turn, which
# throws the fire ball down the shaft into the harbour, where the water puts it out, and keeps the shaft
# open for three turns; then the boat's pin, and the boat falls the length of the shaft onto the water.
# Dropped before the carrier it lands on the fire ball; dropped before the tap, on the rocks.
B70 = 20.0                          # the boat's pin across the shaft
H70 = -8.0                          # the harbour's floor
SHAFT70 = (-1.7, 1.7)               # the shaft's inner faces
FLAP70 = (SHAFT70[1] + 0.25, 12.0)  # the carrier's hub, in the shaft's right wall
FLAP_LEN70 = SHAFT70[1] - SHAFT70[0] + 0.25
QUAY70 = 3.6                        # the harbour's right side, the foot of the quay
s70 = [
    piece("touch_guard.json", "Touch Guard", 0, 8.0),
    wall("Ground", -7.5, -22, 7.5, H70),
    wall("Harbour Wall", -7.5, H70, -7.0, B70 + 3.5),
    wall("Quay", QUAY70, H70, 7.5, H70 + 2.0),
    rocks("Harbour Rocks", -7.0, QUAY70, H70 + 0.4),
    volume("fail_line.json", "Harbour Rock Line", (QUAY70 - 7.0) / 2, H70 + 0.55, QUAY70 + 7.0, 0.3),
    wall("Shaft Left", SHAFT70[0] - 0.5, -3.0, SHAFT70[0], B70 + 2.0),
    wall("Shaft Right", SHAFT70[1], -3.0, SHAFT70[1] + 0.5, FLAP70[1] - 0.6),
    wall("Shaft Right Top", SHAFT70[1], FLAP70[1] + 0.6, SHAFT70[1] + 0.5, B70 + 2.0),
    pin("Boat Pin", 2.0, B70, length=4.6),
    *boat(0.0, B70 + 0.45, extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": B70 + 0.45}),
    # The flap reaches from its hub across the shaft; it turns a quarter every 3 s from 6 s on, so once the
    # carrier holds it, it stands up, out to the right, down, and only the fourth turn shuts the shaft.
    marked_carrier("Flap Carrier", *FLAP70, "Flap", FLAP_LEN70,
                   turn={"tweenDuration": 0.6, "delayValue": 3.0, "startDelayValue": 6.0}),
    loose_bar("Flap", FLAP70[0] - FLAP_LEN70 / 2, FLAP70[1], length=FLAP_LEN70),
    piece("fire_ball.json", "Fire Ball", -0.6, FLAP70[1] + 0.6),
    # The tap at the head of its chimney, which runs down beside the shaft into the harbour.
    switch("Switch", -4.4, B70 + 2.0, 2.6, 10.0),
    landing(0.2, H70 + 1.9, w=4.6, h=2.4, cy=H70 + 2.0),
]
dump(70, stage(70, s70))
# The pan ends 5 s in; the flap turns up at 6 s and shuts again at 15 s; the tap's water is in the
# harbour by 10 s.
script(70, [tap(5.5, 70, "Flap Carrier"), tap(5.8, 70, "Switch"), tap(9.5, 70, "Boat Pin/Pin")], seconds=28)
# The boat first: it lands on the fire ball on the flap.
script(70, [tap(5.5, 70, "Boat Pin/Pin")], kind='wrong', seconds=28)
# The carrier, then the boat before the tap: the boat falls onto the rocks.
script(70, [tap(5.5, 70, "Flap Carrier"), tap(7.5, 70, "Boat Pin/Pin")], kind='wrong2', seconds=28)
# The tap, then the boat with the flap still shut: it lands on the fire ball.
script(70, [tap(5.5, 70, "Switch"), tap(9.5, 70, "Boat Pin/Pin")], kind='wrong3', seconds=28)
