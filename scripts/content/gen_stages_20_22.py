"""Writes stages 20 to 22 (content/stages/stageNN.json and their scripts): the bars that move by themselves
set the moment, a lift that rises once, a slide that opens and shuts a hole, and a tall stage."""
from stage_kit import LOOSE, landing, moving_bar_size, lift, slide, rock_pit, ramp_y
from stage_kit import (dump, script, tap, sized, wall, slope, water, pin, piece, boat, person, volume, rocks, stage)


# Stage index 20: home lies to the left over a pit of rocks. The bridge lies on the near bank and slides out
# by itself over the pit from 3 s to 7 s. The boat hangs on a pin over the far bank: first the boat goes
# down onto the bank, then the tank floods it over the bridge to the jetty. The tank first, the water runs
# off under the boat and leaves it stranded; both at once, the flood reaches the pit before the bridge does
# and drops the boat onto the rocks.
BANK = -5.0
PIT20 = (-1.8, 2.2)
SPAN20 = PIT20[1] - PIT20[0] + 0.1
FAR = BANK + 0.3                    # the far bank, level with the top of the bridge
HANG = FAR + 0.9                    # the boat's pin, high enough that water running under it leaves the boat
s20 = [
    wall("Left Bank", -7.5, -10.5, PIT20[0], BANK),
    wall("Left Wall", -7.5, BANK, -6.9, BANK + 1.6),
    wall("Right Bank", PIT20[1], -10.5, 7.5, FAR),
    wall("Right Wall", 6.9, FAR, 7.5, 6.5),
    *rock_pit("Pit", PIT20[0], PIT20[1], -9.6),
    lift("Bridge", PIT20[0] - SPAN20 / 2, BANK + 0.15, SPAN20, length=SPAN20, start=3.0, seconds=4.0,
         sideways=True),
    # Pulled out towards the pit, so the pin does not drag the boat back under the tank.
    pin("Boat Pin", 3.45, HANG, angle=180, length=2.6),
    *boat(3.45, HANG + 0.55, is_left=True),
    wall("Tank Left", 4.8, -1.2, 5.1, 6.5),
    pin("Tank Pin", 6.1, -1.4, angle=180, length=2.2),
    water("Water", 5.95, -1.25, 1.8, 7.6),
    landing(-4.6, -4.57, left=True, w=2.2, h=1.6, cy=BANK + 0.8),
]
dump(20, stage(20, s20))
script(20, [tap(1.0, 20, "Boat Pin/Pin"), tap(7.0, 20, "Tank Pin/Pin")])
# The tank first: its water runs off under the boat.
script(20, [tap(1.0, 20, "Tank Pin/Pin"), tap(7.5, 20, "Boat Pin/Pin")], kind='wrong')
# Both at once: the flood reaches the pit before the bridge is across.
script(20, [tap(1.0, 20, "Boat Pin/Pin"), tap(2.0, 20, "Tank Pin/Pin")], kind='wrong2')


# Stage index 21: the tank's water shoots down a chute from the upper right, over a man on a shelf, and
# lands behind the boat, which it floods home. A shutter slides by itself in and out of the water's way:
# standing in it by the chute, it stops the water, which falls onto the man and knocks him off his shelf;
# slid out to the far wall, it only turns the water down behind the boat. It stands by the chute at first,
# slides out from 5.5 s to 6.5 s and back at 13.5 s: the pin must go while it is out. Pulled at once, the
# whole tank comes down on the man and the boat is only pushed back against the wall.
TANK21 = (3.0, 6.6, 0.9)              # the tank's floor: its ends and its top
CHUTE21 = (TANK21[0], TANK21[2], -2.0, -1.8)
s21 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    # The water thrown off the slid-out bar meets this wall and falls behind the boat.
    wall("Left Wall", -7.5, -9, -7.0, 0.5),
    wall("Quay", 4.6, -9, 7.5, -7.3),
    wall("Tank Floor", TANK21[0], TANK21[2] - 0.4, TANK21[1], TANK21[2]),
    slope("Chute", *CHUTE21),
    wall("Tank Right", TANK21[1], TANK21[2] - 0.4, 7.0, 8.0),
    pin("Door Pin", TANK21[0] + 0.15, TANK21[2] + 3.4 - 1.3, angle=90, length=3.4),
    water("Water", (TANK21[0] + TANK21[1]) / 2 + 0.15, TANK21[2] + 0.05, TANK21[1] - TANK21[0] - 0.4, 5.2),
    # Its foot clears the man's head as it slides back over him.
    slide("Shutter", -2.75, -1.1, -6.2, 3.6, rest=8.0, start=5.5, upright=True),
    # The man stands where the stopped water comes down, far enough from the shelf's edges that the last
    # trickle off the chute leaves him standing.
    wall("Shelf", -3.2, -4.6, -1.6, -4.3),
    person("Man", -2.4, -3.7),
    volume("loss_zone.json", "Drop", -2.5, -8.0, 9.0, 1.4),
    *boat(-3.4, -8.55),
    landing(3.2, -8.6, w=2.0, h=1.6, cy=-8.1),
]
dump(21, stage(21, s21))
script(21, [tap(6.0, 21, "Door Pin/Pin")])
# At once: the water comes down while the shutter is in its way.
script(21, [tap(1.0, 21, "Door Pin/Pin")], kind='wrong')


# Stage index 22 (a tall stage): the boat waits on a pin at the top of a deep shaft whose foot, the harbour,
# holds a fire ball. Beside the shaft, the tank's water falls onto a flap that swings by itself on a rope:
# across, it sends the water down the channel into the shaft, onto the fire ball; hanging down, it lets the
# water fall away into the cistern. The water must go into the shaft first, then the boat may drop.
# The flap hangs down until 5.5 s, lies across from 6.1 s to 9 s, hangs again from 9.6 s to 12.5 s.
TOP22 = 15.0
PIVOT22 = (5.45, 9.0)
FLAP = 4.4
HARBOUR = -4.0
flap = piece("bar_swing.json", "Flap", *PIVOT22, degrees=270, overrides=[
    {"path": "", "component": "BarTweens",
     "fields": {"startAngleValue": 270, "endAngleValue": 200, "tweenDuration": 0.6, "delayValue": 3.5,
                "startDelayValue": 5.5}},
    {"path": "Bar", "position": [FLAP / 2 - 0.15, 0, 0]},
    *moving_bar_size("Bar", FLAP)])
flap["children"] = [{"name": "Rope End", "position": [FLAP - 0.4, 0, 0]}]
s22 = [
    piece("touch_guard.json", "Touch Guard", 0, 4.0),
    wall("Ground", -7.5, -16, 7.5, HARBOUR - 1.0),
    wall("Harbour Floor", -7.5, HARBOUR - 1.0, -1.0, HARBOUR),
    # Low, so the harbour holds only a shallow pool whatever comes down the shaft.
    wall("Harbour End", -7.5, HARBOUR, -7.1, HARBOUR + 0.6),
    wall("Harbour Wall", -1.0, HARBOUR - 1.0, -0.5, HARBOUR + 2.5),
    wall("Cistern Wall", 6.6, HARBOUR - 1.0, 7.5, PIVOT22[1] - 0.3),
    wall("Shaft Left", -6.6, HARBOUR + 2.0, -6.0, TOP22 + 3.0),
    wall("Shaft Right", -2.6, HARBOUR + 2.0, -2.0, 5.3),
    wall("Shaft Right Top", -2.6, 9.0, -2.0, TOP22 + 3.0),
    piece("fire_ball.json", "Fire Ball", -4.3, HARBOUR + 0.45),
    pin("Boat Pin", -3.45, TOP22, length=3.9),
    *boat(-4.3, TOP22 + 0.55, is_left=True,
          extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": TOP22 + 0.55}),
    wall("Tank Left", 1.5, 12.0, 1.8, TOP22 + 3.0),
    wall("Tank Right", 5.6, PIVOT22[1] - 0.3, 6.0, TOP22 + 3.0),
    pin("Tank Pin", 2.8, 11.8, angle=180, length=4.2),
    water("Water", 3.7, 11.95, 3.6, 4.2),
    slope("Channel", 1.5, PIVOT22[1] - 1.7, -2.6, 5.7),
    flap,
    # The rope that works the flap: from a winch high on the wall, over two pulleys, to the flap's end.
    piece("anchor_line.json", "Rope", 0, 0, [
        {"path": "", "component": "LineTest", "fields": {"targetPos": [
            {"ref": "Rope/Anchor 1"}, {"ref": "Rope/Anchor 2"}, {"ref": "Rope/Anchor 3"}, {"ref": "Flap/Rope End"}]}},
        {"path": "Anchor 1", "position": [6.3, 13.8, 0]},
        {"path": "Anchor 2", "position": [6.3, 11.2, 0]},
        {"path": "Anchor 3", "position": [1.3, 11.2, 0]}]),
    wall("Winch", 6.0, 13.5, 6.6, 14.1),
    # The shaft's water spreads over the harbour, and the boat lands on it wherever it lies.
    landing(-4.3, -2.23, left=True, w=4.4, h=2.6, cy=HARBOUR + 1.2),
]
dump(22, stage(22, s22))
# The pan ends about 5 s in.
script(22, [tap(6.0, 22, "Tank Pin/Pin"), tap(10.0, 22, "Boat Pin/Pin")], seconds=25)
# The boat first: it falls onto the fire ball.
script(22, [tap(5.5, 22, "Boat Pin/Pin")], kind='wrong', seconds=25)
# The water while the flap hangs down: it falls away, and the boat after it meets the fire ball.
script(22, [tap(9.8, 22, "Tank Pin/Pin"), tap(13.0, 22, "Boat Pin/Pin")], kind='wrong2', seconds=25)
