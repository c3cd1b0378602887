"""Writes stages 71 to 73 (content/stages/stageNN.json and their scripts): a breather after the set piece,
where a block of ice dropped onto the fire ball in the boat's way puts it out before the flood."""
from stage_kit import landing, ice_block, calm_pool, boat_afloat
from stage_kit import dump, script, tap, wall, water, pin, piece, stage


# Stage index 71, a breather after the set piece: home lies left, past a fire ball sitting in a notch of
# the floor, and a block of ice waits on a pin over it. The ice first: it falls onto the fire ball, which
# melts it, and the melt water puts the ball out; then the tank's pin, the wall of the tank beside the
# boat's pool, lets the flood in, and it carries the boat out of its pool, over the notch and home. The
# tank first drives the boat into the fire.
F71 = -9.0
FIRE71 = -2.6                      # the fire ball's notch in the floor
pool71, surface71 = calm_pool("Pool", FIRE71 + 1.6, 2.6, F71, rows=2)
s71 = [
    wall("Floor", -7.5, -10, FIRE71 - 0.5, F71),
    wall("Notch", FIRE71 - 0.5, -10, FIRE71 + 0.5, F71 - 0.3),
    wall("Floor Right", FIRE71 + 0.5, -10, 7.5, F71),
    wall("Quay", -7.5, F71, -5.0, F71 + 1.7),
    wall("Edge", 7.0, F71, 7.5, -2.5),
    piece("fire_ball.json", "Fire Ball", FIRE71, F71 - 0.3 + 0.45),
    pin("Ice Pin", FIRE71 + 0.6, -4.6, length=2.6),
    ice_block("Ice Block", FIRE71, -4.6 + 0.15 + 0.8, size=(1.6, 1.6)),
    *pool71,
    *boat_afloat(1.2, surface71, is_left=True),
    # The tank's left wall is its pin: pulled up, the whole tank falls in behind the boat.
    pin("Tank Pin", 2.8, F71 + 5.9 - 1.3, angle=90, length=5.9),
    water("Tank Water", 4.95, F71, 3.9, 5.6),
    landing(-4.0, -8.1, left=True, w=1.6, h=1.6, cy=F71 + 0.9),
]
dump(71, stage(71, s71))
script(71, [tap(1.0, 71, "Ice Pin/Pin"), tap(3.5, 71, "Tank Pin/Pin")])
# The tank first: the flood drives the boat into the fire ball.
script(71, [tap(1.0, 71, "Tank Pin/Pin")], kind='wrong')
