"""Writes stages 50 to 52 (content/stages/stageNN.json and their scripts): the opening of the last thirty,
two bridges of two kinds over two pits of rocks before the flood."""
from stage_kit import LOOSE, landing, hinge_plank, calm_pool, boat_afloat, marked_carrier, loose_bar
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
# flood takes about 3 s from the tap to the second pit.
script(50, [tap(1.0, 50, "Bridge Pin/Pin"), tap(1.5, 50, "Carrier"), tap(2.5, 50, "Switch")], seconds=25)
# The tap alone: the boat goes into the first pit.
script(50, [tap(1.0, 50, "Switch")], kind='wrong', seconds=25)
# The plank felled but the drawbridge left standing: the boat is pinned against it or falls beside it.
script(50, [tap(1.0, 50, "Bridge Pin/Pin"), tap(2.5, 50, "Switch")], kind='wrong2', seconds=25)

