"""Writes stages 14 to 16 (content/stages/stageNN.json and their scripts): a choice of two water switches, a
paddle that throws the tank's water one way or the other by turns, and ice that a fire ball must melt before
the switch's water comes."""
from stage_kit import LOOSE, landing, moving_bar_size, calm_pool, boat_afloat
from stage_kit import dump, script, tap, sized, wall, water, pin, piece, boat, home, person, volume, stage


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


def rotor(name, x, y, length, turn=0.8, rest=2.5, start=1.0):
    # A bar that turns a quarter about its middle every `rest` seconds, `turn` seconds of each spent turning.
    return piece("bar_rotor.json", name, x, y, [
        *moving_bar_size("", length),
        {"path": "", "component": "BarTweens",
         "fields": {"tweenDuration": turn, "delayValue": rest, "startDelayValue": start}}])


# Stage index 14: two taps over the harbour. The left one pours onto the fire ball behind the boat and the
# flood carries the boat home; the right one, nearer home, pours in front of the boat and drives it back
# into the fire.
pool14, surface14 = calm_pool("Pool", -3.6, 3.0, -9)
s14 = [
    wall("Floor", -7.5, -10, 3.0, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Quay", 3.0, -10, 7.5, -6.4),
    wall("Water Main", -7.5, 3.9, 7.5, 4.4),
    piece("fire_ball.json", "Fire Ball", -4.4, -8.55),
    switch("Left Switch", -5.0, 3.3, 3.0, 5.0),
    switch("Right Switch", 0.3, 3.3, 2.5, 4.0),
    # Clear of the fire ball, which only the switch's water may put out.
    *pool14,
    *boat_afloat(-1.4, surface14),
    landing(1.9, -7.67, w=1.8, h=1.6, cy=-7.9),
]
dump(14, stage(14, s14))
script(14, [tap(1.0, 14, "Left Switch")])
script(14, [tap(1.0, 14, "Right Switch")], kind='wrong')


# Stage index 15: a paddle under the tank, a bar that turns a quarter every four seconds, leans down to the
# left and down to the right by turns. Leaning right when the pin goes, it throws the tank's water against
# the boat's stern and the flood carries the boat home; leaning left, it throws it the other way, washes
# the man there into the drain, and the boat never moves. The pin must go just after the paddle tips right.
HUB = (-3.6, -6.8)                 # high enough that the paddle never sweeps the floor
TANK = HUB[1] + 1.65               # the tank's floor, just clear of the paddle's sweep
# The tank is narrower than the leaning paddle, so none of its water misses the paddle.
pool15, surface15 = calm_pool("Pool", -2.2, 3.5, -9)
s15 = [
    wall("Floor", -6.5, -10, 3.5, -9),
    wall("Quay", 3.5, -10, 7.5, -6.4),
    wall("Drain Floor", -7.5, -12.7, -6.5, -12.2),
    volume("loss_zone.json", "Drain", -7.0, -11.2, 1.0, 1.6),
    wall("Tank Left", HUB[0] - 1.05, TANK + 0.15, HUB[0] - 0.75, 4.0),
    wall("Tank Right", HUB[0] + 0.75, TANK + 0.15, HUB[0] + 1.05, 4.0),
    pin("Pin", HUB[0] + 0.35, TANK, length=2.4),
    water("Water", HUB[0], TANK + 0.15, 1.5, 8.8),
    # The rotor rests at whole quarters of its own frame; a frame turned by 45 degrees makes those rests
    # the two diagonals. It starts leaning down to the left.
    {"name": "Paddle Frame", "position": [*HUB, 0], "rotation": [0, 0, 45],
     "children": [rotor("Paddle", 0, 0, 3.0, turn=0.5, rest=4.0, start=2.5)]},
    # A low kerb between the man and the paddle: the spray of a good throw stops at it, a whole tank thrown
    # his way washes over it.
    wall("Kerb", -5.3, -9, -5.0, -8.6),
    person("Man", -6.0, -8.4),
    # Clear of the paddle's sweep.
    *pool15,
    *boat_afloat(-1.0, surface15),
    landing(2.4, -6.97, w=1.8, h=1.6, cy=-7.9),
]
dump(15, stage(15, s15))
# It leans left until 2.5 s, right from 3 s to 6.5 s, left again from 7 s to 10.5 s.
script(15, [tap(3.3, 15, "Pin/Pin")])
# Pulled at once, or once it has tipped back to the left.
script(15, [tap(0.5, 15, "Pin/Pin")], kind='wrong')
script(15, [tap(7.3, 15, "Pin/Pin")], kind='wrong2')


# Stage index 16: an ice block plugs the door at the foot of the tank's wall. Its edge hangs over a small
# pit, where a shuttle knocks a fire ball up against it until it melts (three knocks, about 3.7 s in) and
# the melt water puts the fire ball out. Only then may the switch pour: its water runs out through the door
# behind the boat and carries it home. Poured at once, the water runs into the pit first and puts the fire
# ball out: the ice stays, and the water stands in the tank.
F16 = -9.0  # the floor of the tank and the harbour
pool16, surface16 = calm_pool("Pool", 0.4, 5.0, F16)
s16 = [
    wall("Floor", -7.5, -12.7, -2.5, F16),
    wall("Pit Floor", -2.5, -12.7, -0.95, F16 - 2.2),
    # The ice sits in a shallow step of the floor, so the water cannot push it out of the door.
    wall("Door Step", -0.95, -12.7, 0.4, F16 - 0.3),
    wall("Harbour", 0.4, -12.7, 5.0, F16),
    wall("Quay", 5.0, -12.7, 7.5, F16 + 2.6),
    wall("Back Wall", -7.5, F16, -7.0, 2.0),
    wall("Tank Wall", -1.6, F16 + 1.85, -0.8, 1.5),
    wall("Water Main", -7.5, 1.5, -0.8, 2.0),
    switch("Switch", -4.5, 0.9, 3.4, 5.4),
    # Its melt water is only the lower half of the block: enough to put out the fire ball under its edge,
    # too little to wash the boat home by itself.
    piece("ice_block.json", "Ice Block", -0.6, F16 + 0.7,
          [{"path": "", "component": "ICEWater", "fields": {"meltHits": 3}},
           {"path": "Ice Water", "component": "WaterFill", "fields": {"size": [2, 1]}}]),
    piece("bar_shuttle.json", "Shuttle", -1.5, F16 - 1.75, [
        {"path": "Bar", "component": "BarTweens",
         "fields": {"tweenDuration": 0.3, "delayValue": 0.6, "startDelayValue": 1.0}},
        sized("Bar", "BoxCollider", [1.0, 0.3, 1]),
        sized("Bar", "MeshRenderer", [1.0, 0.3, 1]),
        {"path": "Goal", "position": [0, 0.48, 0]},
        {"path": "Guide Line", "position": [0, 0.24, 0.6]},
        {"path": "Guide Line", "rotation": [0, 0, 90]},
        sized("Guide Line", "SpriteRenderer", [0.8, 0.12])]),
    piece("fire_ball.json", "Fire Ball", -1.45, F16 - 1.15),
    *pool16,
    *boat_afloat(1.5, surface16),
    landing(4.0, -7.68, w=1.6, h=1.6, cy=F16 + 1.1),
]
dump(16, stage(16, s16))
script(16, [tap(5.5, 16, "Switch")])
script(16, [tap(1.0, 16, "Switch")], kind='wrong')
