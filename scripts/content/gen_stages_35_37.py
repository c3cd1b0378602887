"""Writes stages 35 to 37 (content/stages/stageNN.json and their scripts): the tall set piece, where a
fire ball must melt the ice that floors the boat's shaft and a tank must flood the rock pit at its foot
before the boat drops; a breather, a fire ball that a tap must put out before the flood takes the boat out
of its calm pool; and ice carried on the endless slider, melted over a fire ball so that its water puts
the fire ball out."""
from stage_kit import LOOSE, landing, ice_block, endless_slider, calm_pool, boat_afloat
from stage_kit import dump, script, tap, wall, slope, water, pin, piece, boat, volume, rocks, stage


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 35 (the set piece, a tall stage): the boat waits on a pin at the top of a deep shaft, over a
# fire ball on a second pin; lower down a slab of ice floors the shaft, and at its foot the harbour is a dry
# pit of rocks. The fire ball must melt the slab, and the tank on the left must flood the pit, before the
# boat drops down the shaft onto the water, which is home. Let down first, the boat lands on the slab and
# the fire ball falls onto it; let down into the dry pit, it meets the rocks.
TOP = 14.0
SH_L, SH_R = -0.4, 3.6             # the shaft's inner faces
MID = (SH_L + SH_R) / 2
ICE_Y = 5.0                        # the middle of the ice slab across the shaft
TANK_FLOOR = 4.2
s35 = [
    piece("touch_guard.json", "Touch Guard", 0, 4.0),
    # The earth goes deep: the camera that follows the boat down shows as much below the floor as above.
    wall("Ground", -7.5, -22, 7.5, -9.6),
    rocks("Pit Rocks", -7.2, 4.6, -9.3),
    volume("fail_line.json", "Pit Rock Line", -1.3, -9.0, 11.8, 0.4),
    wall("Quay", 4.6, -9.6, 7.5, -6.6),
    wall("Shaft Left", SH_L - 0.5, -4.0, SH_L, TOP + 2.5),
    wall("Shaft Right", SH_R, -4.0, SH_R + 0.5, TOP + 2.5),
    # The slab rests on two ledges; melted, it leaves the shaft open for the boat.
    wall("Ledge Left", SH_L, ICE_Y - 1.0, SH_L + 0.4, ICE_Y - 0.6),
    wall("Ledge Right", SH_R - 0.4, ICE_Y - 1.0, SH_R, ICE_Y - 0.6),
    ice_block("Ice Slab", MID, ICE_Y, size=(3.6, 1.2), melt=(2.4, 1.0), upright=True),
    pin("Fire Pin", SH_R - 1.0, 9.5, length=4.2),
    piece("fire_ball.json", "Fire Ball", MID, 10.1),
    pin("Boat Pin", SH_R - 1.0, TOP, length=4.2),
    *boat(MID, TOP + 0.45, extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": 10.5}),
    wall("Edge", -7.5, -9.6, -7.2, -5.0),
    # The tank on the left stands on its pin: pulled, it lets the whole tank fall into the pit at once.
    wall("Tank Left", -6.9, TANK_FLOOR, -6.5, TANK_FLOOR + 7.0),
    wall("Tank Right", -2.5, TANK_FLOOR, -2.1, TANK_FLOOR + 7.0),
    pin("Tank Pin", -3.3, TANK_FLOOR - 0.15, length=4.5),
    water("Tank Water", -4.5, TANK_FLOOR, 3.9, 6.4),
    # The flooded pit is the harbour: the boat lands on it under the shaft, and its jetty is beside.
    landing(MID, -6.9, w=3.6, h=3.0, cy=-6.9),
]
dump(35, stage(35, s35))
# The pan ends 5 s in; the flood fills the pit about 3 s after the tank pin.
script(35, [tap(5.5, 35, "Fire Pin/Pin"), tap(6.5, 35, "Tank Pin/Pin"), tap(8.8, 35, "Boat Pin/Pin")], seconds=30)
script(35, [tap(5.5, 35, "Boat Pin/Pin"), tap(8.0, 35, "Fire Pin/Pin")], kind='wrong', seconds=30)
script(35, [tap(5.5, 35, "Fire Pin/Pin"), tap(7.5, 35, "Boat Pin/Pin")], kind='wrong2', seconds=30)


# Stage index 36 (a breather after the set piece): the boat floats in a calm pool behind a fire ball that
# sits in the channel home. The tap over the fire ball must put it out before the tank's pin lets the flood
# in behind the boat; the flood first drives the boat into the fire.
F36 = -9.0
pool36, surface36 = calm_pool("Pool", -3.4, 0.4, F36, rows=2)
s36 = [
    wall("Floor", -7.5, -10, 7.5, F36),
    wall("Edge", -7.5, F36, -7.0, -4.0),
    wall("Quay", 4.8, F36, 7.5, F36 + 1.7),
    pin("Tank Pin", -3.6, F36 + 5.9 - 1.3, angle=90, length=5.9),
    water("Tank Water", -5.3, F36, 3.2, 5.6),
    *pool36,
    piece("fire_ball.json", "Fire Ball", 2.4, F36 + 0.45),
    switch("Switch", 2.4, 1.6, 1.2, 1.6),
    *boat_afloat(-1.5, surface36),
    landing(3.8, -8.6, w=1.6, h=1.6, cy=F36 + 0.9),
]
dump(36, stage(36, s36))
script(36, [tap(1.0, 36, "Switch"), tap(3.0, 36, "Tank Pin/Pin")])
script(36, [tap(1.0, 36, "Tank Pin/Pin"), tap(2.5, 36, "Switch")], kind='wrong')


# Stage index 37: a block of ice rides the endless slider across the stage, half of it hanging over the
# slider's end, and a fire ball waits on a pin over the track, above the fire ball in the boat's way home.
# Dropped onto the ice as it passes, the ball melts it there; the half of the melt water that hangs over
# the end falls through the funnel onto the fire ball below and puts it out, and the tank's flood carries
# the boat home. Dropped too late, the ball misses the ice, which rides off the stage, and lands in the
# boat's way too; the flood let go first drives the boat into the fire.
F37 = -9.0
B37 = 0.5                           # the fire ball in the channel, and the pin's ball over it
s37 = [
    # The fire ball sits on a grate between two drains, which take the melt water that puts it out down out
    # of the boat's way.
    wall("Sump", -7.5, -12, 7.5, -11.5),
    wall("Floor", -7.5, -11.5, B37 - 1.05, F37),
    wall("Grate", B37 - 0.45, -11.5, B37 + 0.45, F37),
    wall("Floor Beyond", B37 + 1.05, -11.5, 7.5, F37),
    piece("fire_ball.json", "Fire Ball", B37, F37 + 0.45),
    wall("Quay", 3.7, F37, 7.5, F37 + 1.7),
    # A funnel over the fire ball gathers the melt water that falls from the ice anywhere near it.
    slope("Funnel Left", B37 - 2.4, -3.6, B37 - 0.55, -5.6),
    slope("Funnel Right", B37 + 0.55, -5.6, B37 + 2.4, -3.6),
    # The tank stands on its pin; its water falls behind the boat.
    wall("Tank Left", -7.3, -6.3, -6.9, -0.6),
    wall("Tank Right", -4.1, -6.3, -3.7, -0.6),
    pin("Tank Pin", -4.2, -6.45, length=3.9),
    water("Tank Water", -5.5, -6.3, 2.7, 5.6),
    # The ice rides the slider's back end with half of it hanging over: melted, that half of its water falls
    # at once, straight down.
    *endless_slider("Slider", -3.6, 0.0, 3.6, delay=1.0, friction=3.0),
    ice_block("Ice Block", -5.4, 1.17, upright=True),
    wall("Cup", B37 - 0.75, 3.75, B37 - 0.45, 4.6),
    pin("Fire Pin", B37 + 1.2, 3.6, length=2.6),
    piece("fire_ball.json", "Ball On The Pin", B37, 4.2),
    *boat(-1.6, F37 + 0.45),
    landing(2.5, -8.6, w=1.6, h=1.6, cy=F37 + 0.9),
]
dump(37, stage(37, s37))
script(37, [tap(3.0, 37, "Fire Pin/Pin"), tap(5.5, 37, "Tank Pin/Pin")])
script(37, [tap(1.0, 37, "Tank Pin/Pin")], kind='wrong')
script(37, [tap(5.0, 37, "Fire Pin/Pin"), tap(7.0, 37, "Tank Pin/Pin")], kind='wrong2')
