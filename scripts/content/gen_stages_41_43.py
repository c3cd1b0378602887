"""Writes stages 41 to 43 (content/stages/stageNN.json and their scripts): a plank to fell across the rocks,
the tall stage whose boat leaves its lock through a water wheel, and the hardest of the hinged planks."""
from stage_kit import LOOSE, landing, hinge_plank
from stage_kit import (dump, script, tap, wall, slope, water, pin, piece, person, volume, boat, rocks, stage)

# Stage index 41 (a breather after the relay): the boat waits on a high bank; between it and home a pit
# of rocks, and a plank standing on the far bank's edge, hinged at its foot and leaning on a pin. Pulled,
# the pin lets the plank fall across the pit into the seat cut in the near bank, a bridge flush with both
# banks; then the tank's flood carries the boat over it. The tank first sends the boat into the rocks.
BANK = -3.0
EDGE, FAR = -0.6, 2.6          # the pit's sides
PLANK = FAR - EDGE + 0.3       # lying down it reaches past the near edge into the seat
s41 = [
    wall("Near Bank", -7.5, -10, EDGE - 0.5, BANK),
    wall("Seat", EDGE - 0.5, -10, EDGE, BANK - 0.35),
    wall("Pit Floor", EDGE, -10, FAR, -9.6),
    rocks("Rocks", EDGE, FAR, -9.5),
    volume("fail_line.json", "Rock Line", (EDGE + FAR) / 2, -8.9, FAR - EDGE, 0.8),
    wall("Far Bank", FAR, -10, 7.5, BANK),
    wall("Quay", 5.6, BANK, 7.5, BANK + 1.7),
    # Its top lies flush with the banks once it is down.
    hinge_plank("Bridge", FAR - 0.2, BANK - 0.175, up=PLANK, down=0.15, degrees=6, thick=0.35),
    pin("Bridge Pin", FAR - 1.65, BANK + PLANK - 0.9, angle=180, length=2.2),
    wall("Tank Left", -7.3, BANK, -6.8, BANK + 8.0),
    wall("Tank Right", -4.6, BANK + 1.8, -4.1, BANK + 8.0),
    pin("Tank Pin", -4.35, BANK + 1.6, angle=-90, length=2.0),
    water("Water", -5.7, BANK, 2.2, 7.0),
    *boat(-2.6, BANK + 0.45, is_left=False),
    landing(4.6, BANK + 0.4, w=1.6, h=1.6, cy=BANK + 0.9),
]
dump(41, stage(41, s41))
script(41, [tap(1.0, 41, "Bridge Pin/Pin"), tap(2.5, 41, "Tank Pin/Pin")])
# The flood before the bridge: the boat goes into the rocks.
script(41, [tap(1.0, 41, "Tank Pin/Pin")], kind='wrong')
