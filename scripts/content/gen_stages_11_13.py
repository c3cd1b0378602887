"""Writes stages 11 to 13 (content/stages/stageNN.json and their scripts): the first waterfall, the first
tall stage, and the water switch tutorial."""
from stage_kit import LOOSE, landing, calm_pool, boat_afloat
from stage_kit import (dump, script, tap, close_tutorial, wall, slope, water, pin, piece, boat, home, volume,
                       rocks, stage)

# Stage index 11: a tank high over the channel. Past its pin the water has a short way to the shelf's edge,
# over a slot where a fire ball rests on a pin right above the boat. The water runs over the fire ball,
# puts it out and falls off the edge as a waterfall onto a ramp that turns it toward the boat; pulling the
# fire ball's pin first drops it through the slot onto the boat.
pool11, surface11 = calm_pool("Pool", -3.0, 3.4, -9)
s11 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Lip", -3.6, 1.4, -2.4, 2.0),
    wall("Shelf", -1.2, 1.4, 0.0, 2.0),
    # The tank's floor leans toward the pin, so the pile runs out instead of resting where it lies.
    slope("Tank Floor", -0.2, 2.0, 4.2, 3.4, thick=0.5),
    wall("Tank Wall", 4.2, 2.9, 4.7, 8.6),
    pin("Water Pin", -0.35, 7.3, angle=90, length=6.6),
    water("Water", 2.0, 3.4, 4.2, 5.2),
    pin("Fire Pin", -1.3, 1.85, angle=180, length=1.6),
    piece("fire_ball.json", "Fire Ball", -1.8, 2.45),
    # The stream leaves the edge fast; the board turns it down onto the ramp.
    wall("Splash Board", -6.3, -1.5, -6.0, 2.0),
    # Clear of the pins: it only counts drops already falling free.
    volume("waterfall.json", "Waterfall", -5.25, -3.0, 1.5, 5.0),
    slope("Fall Ramp", -7.0, -7.0, -3.0, -9.0),
    wall("Quay", 3.4, -9, 7.5, -6.4),
    *pool11,
    *boat_afloat(-1.8, surface11, is_left=False),
    landing(2.2, -7.67, w=1.8, h=1.6, cy=-7.9),
]
dump(11, stage(11, s11))
script(11, [tap(1.0, 11, "Water Pin/Pin")])
script(11, [tap(1.0, 11, "Fire Pin/Pin")], kind='wrong')

# Stage index 12, the first tall stage: two shafts run down from the boat's perch, one to the harbour, one
# to the rocks, and the pan up from the foot shows which is which before the player can touch anything. The
# boat waits on a long pin right over the harbour's shaft: pulled, it drops the boat straight down onto
# the pool by home. The tank beside it, the move of every earlier stage, floods it along the pin and over
# the other shaft instead.
top = 11.0
s12 = [
    piece("touch_guard.json", "Touch Guard", 0, 4.0),
    # Deep ground, so the view that follows the boat down shows no empty space under the harbour.
    wall("Ground", -7.5, -22, 7.5, -9),
    wall("Left Wall", -7.5, -9, -7.0, top - 1.0),
    wall("Right Wall", 7.0, -9, 7.5, top - 1.0),
    wall("Divider", -1.4, -9, -0.6, 8.0),
    # The perch: the tank on its shelf, and the pin under the boat reaching back over the rocks' shaft.
    wall("Top Shelf", 3.1, top - 1.0, 7.5, top),
    wall("Tank Wall", 6.6, top, 7.2, top + 8.5),
    pin("Tank Pin", 3.25, top + 6.7, angle=90, length=8.0),
    water("Water", 5.0, top, 3.2, 7.8),
    # Pulled away from the tank, whose pin stands at its far end.
    pin("Boat Pin", -1.7, top - 0.15, angle=180, length=6.1),
    *boat(1.8, top + 0.45, is_left=False,
          extra={"isMoveStage": True, "minMapHeight": -1.0, "maxMapHeight": top + 0.45}),
    # The foot: rocks under the left shaft, the harbour pool under the right one.
    rocks("Rocks", -7.0, -1.4, -8.9),
    volume("fail_line.json", "Rock Line", -4.2, -8.6, 5.6, 0.5),
    *calm_pool("Pool", -0.6, 4.3, -9, rows=3)[0],
    wall("Quay", 4.3, -9, 7.0, -7.3),
    # The jetty reaches out over the pool: the passengers' jump ashore is short.
    landing(3.2, -7.25, w=3.0, h=2.2, cy=-7.6),
]
dump(12, stage(12, s12))
# The pan takes 5 s (2 s still, 3 s moving); touches before its end meet the touch guard.
script(12, [tap(5.5, 12, "Boat Pin/Pin")])
script(12, [tap(5.5, 12, "Tank Pin/Pin")], kind='wrong')
script(12, [tap(3.5, 12, "Boat Pin/Pin")], kind='wrong2')

# Stage index 13 (the water switch tutorial): a tap on the switch over the empty left end of the channel
# lets its water out behind the boat, and the flood carries the boat home. The tank over home is the pin
# of every earlier stage; pulled, it floods the channel from the wrong end.
pool13, surface13 = calm_pool("Pool", -7.0, 3.0, -9)
s13 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Quay", 3.0, -9, 7.5, -6.4),
    # The pipe the switch hangs from; its water fills downward from the spout, so the rectangle must end
    # above the floor.
    wall("Pipe", -7.5, 3.1, -3.9, 3.5),
    piece("water_switch.json", "Water Switch", -4.3, 2.5,
          [{"path": "Water", "component": "WaterFill", "fields": {"size": [3.2, 7.5], "jitter": LOOSE}}]),
    wall("Tank Left", 2.2, -1.0, 2.7, 2.6),
    wall("Tank Right", 6.6, -1.0, 7.1, 2.6),
    pin("Tank Pin", 3.35, -1.15, angle=180, length=4.9),
    water("Tank Water", 4.65, -1.0, 3.8, 3.0),
    *pool13,
    *boat_afloat(-1.0, surface13, is_left=False),
    landing(1.9, -7.61, w=1.8, h=1.6, cy=-7.9),
]
dump(13, stage(13, s13))
script(13, [close_tutorial(), tap(5.0, 13, "Water Switch")])
script(13, [close_tutorial(), tap(5.0, 13, "Tank Pin/Pin")], kind='wrong')
