"""Writes stages 50 to 52 (content/stages/stageNN.json and their scripts): the opening of the last thirty,
two bridges of two kinds over two pits of rocks before the flood, a carrier that tips a fire ball onto
the ice plugging a tank over a seesaw that must be set first, and a paddle that must feed a water wheel,
not a bystander."""
from stage_kit import LOOSE, landing, hinge_plank, calm_pool, boat_afloat, marked_carrier, loose_bar, wheel_gate, lintel
from stage_kit import moving_bar_size
from stage_kit import (dump, script, tap, wall, slope, water, pin, piece, person, volume, boat, rocks, stage)


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 50, the opening of the last thirty: home lies beyond two pits of rocks. Over the first a
# plank stands on the far bank, leaning on a pin: pulled, it falls across into the seat of the near bank.
# In the second stands a carrier with its bar upright in it: touched, it lays the bar across the pit on its
# next turn, stands it up on the one after, and so on, five seconds each way. Then the tap behind the boat
# floods it out of its pool, over both bridges and home, while the second bridge lies flat.
BANK50 = -4.0
EDGE50, FAR50 = -2.8, -0.2         # the first pit's sides
PIT2_50 = (1.8, 4.6)               # the second pit's sides
HUB50 = (PIT2_50[0] + PIT2_50[1]) / 2
PLANK50 = FAR50 - EDGE50 + 0.3
pool50, surface50 = calm_pool("Pool", -7.0, -3.3, BANK50, rows=2)
s50 = [
    wall("Near Bank", -7.5, -10, EDGE50 - 0.5, BANK50),
    wall("Seat", EDGE50 - 0.5, -10, EDGE50, BANK50 - 0.35),
    wall("Back Wall", -7.5, BANK50, -7.0, BANK50 + 2.0),
    *pool50,
    *boat_afloat(-4.3, surface50),
    switch("Switch", -6.0, 3.0, 2.6, 4.4),
    wall("Pit Floor", EDGE50, -10, FAR50, -9.6),
    rocks("Rocks", EDGE50, FAR50, -9.5),
    volume("fail_line.json", "Rock Line", (EDGE50 + FAR50) / 2, -8.9, FAR50 - EDGE50, 0.8),
    wall("Middle Bank", FAR50, -10, PIT2_50[0], BANK50),
    hinge_plank("Bridge", FAR50 - 0.2, BANK50 - 0.175, up=PLANK50, down=0.15, degrees=6, thick=0.35),
    pin("Bridge Pin", FAR50 - 1.65, BANK50 + PLANK50 - 0.9, angle=180, length=2.2),
    wall("Second Pit Floor", PIT2_50[0], -10, PIT2_50[1], -9.6),
    rocks("Second Rocks", PIT2_50[0], PIT2_50[1], -9.5),
    volume("fail_line.json", "Second Rock Line", HUB50, -8.9, PIT2_50[1] - PIT2_50[0], 0.8),
    marked_carrier("Carrier", HUB50, BANK50 - 0.15, "Drawbridge", reach=1.7, pass_through=True,
                   turn={"tweenDuration": 0.8, "delayValue": 5.0, "startDelayValue": 2.0}),
    loose_bar("Drawbridge", HUB50, BANK50 - 0.15, length=3.4, degrees=90),
    wall("Far Bank", PIT2_50[1], -10, 7.5, BANK50),
    wall("Quay", 6.2, BANK50, 7.5, BANK50 + 1.7),
    landing(5.2, BANK50 + 0.4, w=1.6, h=1.6, cy=BANK50 + 0.9),
]
dump(50, stage(50, s50))
# The carrier turns at 2, 7, 12 s...: touched before 2 s the drawbridge lies flat from 2.8 s to 7 s; the
# flood takes about 3 s from the tap to the second pit, and the felled plank lies across 2.5 s after its pin.
script(50, [tap(1.0, 50, "Bridge Pin/Pin"), tap(1.5, 50, "Carrier"), tap(3.0, 50, "Switch")], seconds=25)
# The tap alone: the boat goes into the first pit.
script(50, [tap(1.0, 50, "Switch")], kind='wrong', seconds=25)
# The plank felled but the drawbridge left standing: the boat is pinned against it or falls beside it.
script(50, [tap(1.0, 50, "Bridge Pin/Pin"), tap(3.0, 50, "Switch")], kind='wrong2', seconds=25)



# Stage index 51: a fire ball rests on the bar of a carrier, over a chimney down to a block of ice that
# plugs a tank's funnel; under the funnel a seesaw lies level on two prop pins, its long arm toward the
# harbour, a lip at that end; beyond its short arm a bystander stands on a ledge over a pit. The harbour
# is a dry pit of rocks, and the boat hangs on a pin over it. Touched, the carrier turns its bar and tips
# the fire ball down the chimney onto the ice; the melt lets the tank out onto the seesaw. Tipped first
# (the near prop pulled), the seesaw pours the water past the splash board into the harbour, and once the
# rocks lie under water the boat may drop; left level, or on the far prop alone, it sends the water over
# the bystander into the pit; dropped before the water, the boat breaks on the rocks.
PIVOT51 = (2.0, -3.0)
ICE51 = (0.1, 3.6)                 # the ice in the tank's funnel, over the seesaw's long arm
FUNNEL51 = ICE51[1] - 0.2          # the top of the funnel and of the tank's floor
HUB51 = (-0.9, 7.6)
HARBOUR51 = (-5.4, -0.45, -9.6)    # the harbour's walls and its floor
BOAT51 = (-3.8, -3.0)
s51 = [
    wall("Floor", -0.45, -10, 3.9, -9),
    wall("Harbour Floor", HARBOUR51[0], -10, HARBOUR51[1], HARBOUR51[2]),
    wall("Harbour Bank", -7.5, -10, HARBOUR51[0], -5.6),
    rocks("Harbour Rocks", HARBOUR51[0], HARBOUR51[1], HARBOUR51[2] + 0.4),
    volume("fail_line.json", "Harbour Rock Line", (HARBOUR51[0] + HARBOUR51[1]) / 2, HARBOUR51[2] + 0.7,
           HARBOUR51[1] - HARBOUR51[0], 0.6),
    wall("Pit Floor", 5.6, -12.8, 7.5, -12.3),
    wall("Pit Wall", 7.0, -12.3, 7.5, 0.0),
    volume("loss_zone.json", "Loss Zone", 6.3, -8.5, 1.3, 6.0),
    wall("Ledge", 3.9, -12.3, 5.6, -2.85),
    person("Person", 4.9, -2.25),
    wall("Guard", 3.75, -1.9, 4.05, -0.6),
    hinge_plank("Seesaw", *PIVOT51, up=1.8, down=3.0, degrees=-90, thick=0.35),
    pin("Near Prop", -0.75, -4.3, angle=-90, length=2.4),
    pin("Far Prop", 3.35, -4.3, angle=-90, length=2.4),
    wall("Stop", -0.45, -9, -0.1, -4.26),
    wall("Lip", -1.4, -2.8, -1.1, -1.2),
    # Keeps the fall's splashes off the hanging boat; the harbour's water passes under it.
    wall("Splash Board", -2.1, -6.9, -1.8, 0.4),
    # The tank: its water leans on the ice from the right, under the divider; the funnel holds the ice by
    # its lower corners.
    slope("Left Funnel", ICE51[0] - 1.8, FUNNEL51, ICE51[0] - 0.6, FUNNEL51 - 1.2),
    slope("Right Funnel", ICE51[0] + 0.6, FUNNEL51 - 1.2, ICE51[0] + 1.8, FUNNEL51),
    piece("ice_block.json", "Ice Block", *ICE51, [{"path": "", "component": "ICEWater", "fields": {"meltHits": 1}}]),
    wall("Tank Floor", ICE51[0] + 1.8, FUNNEL51 - 0.4, 6.4, FUNNEL51),
    wall("Tank Wall", 6.4, FUNNEL51 - 0.4, 6.8, FUNNEL51 + 4.0),
    wall("Divider", ICE51[0] + 0.65, ICE51[1] + 1.1, ICE51[0] + 1.1, FUNNEL51 + 3.5),
    water("Tank Water", (ICE51[0] + 1.9 + 6.3) / 2, FUNNEL51, 6.3 - ICE51[0] - 1.9, 3.4),
    # The chimney from the carrier's bar down to the ice.
    wall("Chimney", ICE51[0] - 1.05, ICE51[1] + 1.1, ICE51[0] - 0.65, HUB51[1] - 1.2),
    marked_carrier("Carrier", *HUB51, "Shelf", reach=0.9,
                   turn={"tweenDuration": 0.8, "delayValue": 3.0, "startDelayValue": 2.5}),
    loose_bar("Shelf", *HUB51, length=1.6),
    piece("fire_ball.json", "Fire Ball", HUB51[0] + 0.4, HUB51[1] + 0.6),
    # The boat's pin, pulled out to the left.
    pin("Boat Pin", BOAT51[0] + 0.2, BOAT51[1] - 0.45, angle=180, length=2.8),
    *boat(*BOAT51, is_left=True),
    landing(BOAT51[0], -7.59, left=True, w=3.2, h=3.0, cy=-7.0),
]
dump(51, stage(51, s51))
# The carrier turns at 2.5, 5.5, 8.5 s...: touched at 1.6 s it tips the fire ball at 2.5 s; the harbour holds
# the tank's water from about 8 s.
script(51, [tap(0.8, 51, "Near Prop/Pin"), tap(1.6, 51, "Carrier"), tap(9.0, 51, "Boat Pin/Pin")], seconds=25)
# The carrier alone: the level seesaw sends the melt's flood over the bystander into the pit.
script(51, [tap(1.0, 51, "Carrier"), tap(11.0, 51, "Boat Pin/Pin")], kind='wrong', seconds=25)
# The far prop: the seesaw stays level on the near one, and the bystander goes all the same.
script(51, [tap(1.0, 51, "Far Prop/Pin"), tap(2.0, 51, "Carrier"), tap(11.0, 51, "Boat Pin/Pin")], kind='wrong2',
       seconds=25)
# The boat let down before the water: it breaks on the harbour's rocks.
script(51, [tap(1.0, 51, "Near Prop/Pin"), tap(2.0, 51, "Carrier"), tap(4.0, 51, "Boat Pin/Pin")], kind='wrong3',
       seconds=25)


def rotor(name, x, y, length, turn=0.5, rest=4.0, start=1.0):
    # A bar that turns a quarter about its middle every `rest` seconds, `turn` seconds of each spent turning.
    return piece("bar_rotor.json", name, x, y, [
        *moving_bar_size("", length),
        {"path": "", "component": "BarTweens",
         "fields": {"tweenDuration": turn, "delayValue": rest, "startDelayValue": start}}])


# Stage index 52: a paddle under the tank tips left and right by turns. Leaning right, it throws the tank's
# water into a water wheel, whose door lets the reservoir behind it out and down behind the boat, and the
# flood carries the boat left to home; leaning left, it throws it onto the shelf where a bystander stands
# and washes them into the well. The pool's end is shut by a pin standing in the canal: pull it first, or
# the flood only pins the boat against it. Beyond the pin a fire ball burns in the canal where the boat
# comes to rest by home, under a tap: open it before the flood, or the boat sails into the fire.
HUB52 = (0.4, 2.0)
TANK52 = HUB52[1] + 1.65           # the tank's floor, just clear of the paddle's sweep
W52 = (3.0, -1.6)                  # the water wheel, under the paddle's right end
SHELF52 = -1.2                     # the top of the bystander's shelf, under the paddle's left end
DRAIN52 = (-4.1, -2.9)           # the canal between the pool and home
FIRE52 = -4.1                      # the fire ball in the canal, under the boat's place by home
pool52, surface52 = calm_pool("Pool", DRAIN52[1], 1.3, -9)
s52 = [
    wall("Floor", -5.8, -10, 7.5, -9),
    # The lock gate: a pin standing in the canal at the pool's end, pulled up out of the way.
    pin("Gate Pin", DRAIN52[1] - 0.2, -6.1, angle=90, length=2.9),
    wall("Quay", -7.5, -10, -5.8, -7.4),
    *pool52,
    *boat_afloat(-1.3, surface52, is_left=True),
    landing(-4.7, -8.6, left=True, w=1.4, h=1.6, cy=-8.1),
    piece("fire_ball.json", "Fire Ball", FIRE52, -8.55),
    switch("Switch", FIRE52, -3.2, 1.2, 1.4),
    # The bystander's shelf and the well at its left end.
    wall("Shelf", -5.2, SHELF52 - 0.4, -0.2, SHELF52),
    person("Person", -2.6, SHELF52 + 0.6),
    wall("Well Floor", -7.5, -5.4, -5.2, -5.0),
    wall("Well Wall", -5.6, -7.4, -5.2, -5.0),
    wall("Well Side", -7.5, -5.0, -7.0, SHELF52 + 2.0),
    volume("loss_zone.json", "Loss Zone", -6.2, -3.5, 1.8, 2.6),
    # The tank, narrower than the leaning paddle, so none of its water misses it.
    wall("Tank Left", HUB52[0] - 1.05, TANK52 + 0.15, HUB52[0] - 0.75, 8.4),
    wall("Tank Right", HUB52[0] + 0.75, TANK52 + 0.15, HUB52[0] + 1.05, 8.4),
    pin("Tank Pin", HUB52[0] + 0.35, TANK52, length=2.4),
    water("Tank Water", HUB52[0], TANK52 + 0.15, 1.5, 4.4),
    # The rotor rests at whole quarters of its own frame; a frame turned by 45 degrees makes those rests
    # the two diagonals. It starts leaning down to the left.
    {"name": "Paddle Frame", "position": [*HUB52, 0], "rotation": [0, 0, 45],
     "children": [rotor("Paddle", 0, 0, 3.0, turn=0.5, rest=4.0, start=2.5)]},
    wheel_gate("Wheel", *W52),
    lintel("Door Lintel", W52[0] + 1.2, W52[1] + 1.1, W52[0] + 2.0, 3.6),
    wall("Reservoir Floor", W52[0] + 1.8, W52[1] - 1.5, 6.8, W52[1] - 1.1),
    wall("Reservoir Wall", 6.8, W52[1] - 1.5, 7.5, 3.6),
    water("Reservoir", (W52[0] + 2.0 + 6.8) / 2, W52[1] - 1.1, 6.8 - W52[0] - 2.1, 5.0),
    # Takes the reservoir's fall off the wheel, so it reaches the boat along the floor, not on its deck.
    wall("Splash Board", 0.2, -6.8, 0.45, -1.6),
    # Behind the fall, so the whole flood runs to the boat.
    wall("Back Wall", 1.3, -9, 1.6, -7.4),
]
dump(52, stage(52, s52))
# The paddle leans left until 2.5 s, right from 3 s to 6.5 s, left from 7 s to 10.5 s, right again from 11 s.
script(52, [tap(0.6, 52, "Switch"), tap(1.4, 52, "Gate Pin/Pin"), tap(3.8, 52, "Tank Pin/Pin")], seconds=25)
# Pulled at once, while the paddle still leans left: the bystander is washed into the well.
script(52, [tap(0.6, 52, "Switch"), tap(1.4, 52, "Gate Pin/Pin"), tap(1.6, 52, "Tank Pin/Pin")], kind='wrong',
       seconds=25)
# The gate left standing: the flood pins the boat against it.
script(52, [tap(0.6, 52, "Switch"), tap(3.8, 52, "Tank Pin/Pin")], kind='wrong2', seconds=25)
# Once the paddle has tipped back to the left.
script(52, [tap(0.6, 52, "Switch"), tap(1.4, 52, "Gate Pin/Pin"), tap(7.3, 52, "Tank Pin/Pin")], kind='wrong3',
       seconds=25)
# The fire left burning: the flood carries the boat into it.
script(52, [tap(1.4, 52, "Gate Pin/Pin"), tap(3.8, 52, "Tank Pin/Pin")], kind='wrong4', seconds=25)
