"""Writes stages 5 to 7 (content/stages/stageNN.json and their scripts): the first bystander over a loss zone,
the ice a fire ball melts, and the first pit with a fail line, reached by the wrong flood."""
from stage_kit import landing, calm_pool, boat_afloat
from stage_kit import (dump, script, tap, close_tutorial, wall, slope, water, pin, piece, person, volume, boat,
                       home, rocks, stage)

# Stage index 5: a tank with two pins, its floor and its right side. A bystander stands on the floor pin
# outside the tank, over a pit with a loss zone: the floor pin drops the person and the water into the pit,
# where neither reaches the boat; the side pin lets the water out to the right, down to the boat.
pool5, surface5 = calm_pool("Pool", -1.6, 4.4, -9)
s5 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Pit Left", -7.5, -9, -7.0, -4.0),
    # Up to the floor pin, so the pour to the right cannot fall back into the pit.
    wall("Pit Right", -2.1, -9, -1.6, -3.35),
    # Stops the pour's rush, so it falls behind the boat instead of over it.
    wall("Chute Wall", -0.3, -6.9, 0.2, 2.0),
    wall("Quay", 4.4, -9, 7.5, -6.4),
    volume("loss_zone.json", "Loss Zone", -4.55, -7.5, 4.9, 3.0),
    # Its head stays 0.5 inside the view's left edge, seen on a tall screen too.
    pin("Floor Pin", -5.1, -3.2, angle=180, length=5.0),
    wall("Tank Left", -5.3, -3.05, -4.8, 4.2),
    pin("Side Pin", -1.75, 1.2, angle=90, length=5.55),
    water("Water", -3.35, -3.05, 2.8, 7.0),
    person("Person", -5.9, -2.45),
    *pool5,
    *boat_afloat(1.4, surface5, is_left=False),
    landing(3.4, -7.61, w=1.4, h=1.6, cy=-7.9),
]
dump(5, stage(5, s5))
script(5, [tap(1.0, 5, "Side Pin/Pin")])
# The floor pin loses the bystander and pours the water into the pit: the boat never moves.
script(5, [tap(1.0, 5, "Floor Pin/Pin")], kind='wrong')

# Stage index 6 (the ice tutorial): the tank's water leans on an ice block that sits in a funnel, the tank's
# only way out. A pin holds a fire ball in a chimney above the ice; pulled, the ball drops onto it and
# melts it, its melt water puts the ball out, and the tank pours through the funnel onto the floor behind
# the boat.
ICE_X, ICE_Y = -2.4, -2.6
# A hit counts when a touch begins, and the dropped ball lands and rests in one touch: one hit must melt it.
MELT_HITS = 1
pool6, surface6 = calm_pool("Pool", -7.0, 3.6, -9)
s6 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Quay", 3.6, -9, 7.5, -6.4),
    wall("Tank Left", ICE_X - 4.2, -3.2, ICE_X - 3.7, 4.5),
    wall("Tank Floor", ICE_X - 4.2, -3.2, ICE_X - 1.8, -2.8),
    # The funnel's sides hold the ice by its lower corners; the tank's water pushes it against the right one.
    slope("Left Funnel", ICE_X - 1.8, -2.8, ICE_X - 0.6, -4.0),
    slope("Right Funnel", ICE_X + 0.6, -4.0, ICE_X + 1.8, -2.8),
    piece("ice_block.json", "Ice Block", ICE_X, ICE_Y,
          [{"path": "", "component": "ICEWater", "fields": {"meltHits": MELT_HITS}}]),
    water("Water", ICE_X - 2.375, -2.8, 2.65, 7.0),
    # The wall between the water and the fire ball stands on the ice's left half, a gap no drop passes.
    wall("Divider", ICE_X - 0.9, ICE_Y + 1.1, ICE_X - 0.4, 4.5),
    wall("Chimney Right", ICE_X + 1.0, ICE_Y + 1.1, ICE_X + 1.5, 0.0),
    pin("Fire Pin", ICE_X + 0.5, 0.3, length=2.2),
    piece("fire_ball.json", "Fire Ball", ICE_X + 0.3, 0.9),
    *pool6,
    *boat_afloat(0.5, surface6, is_left=False),
    landing(2.5, -7.69, w=1.6, h=1.6, cy=-7.9),
]
dump(6, stage(6, s6))
script(6, [close_tutorial(), tap(5.0, 6, "Fire Pin/Pin")])

# Stage index 7: the boat waits between two tanks over the floor's end, where a pit with a fail line opens on
# the left. The left tank's flood comes down behind the boat and carries it home; the right tank's comes
# down in front of it and pushes it back into the pit.
pool7, surface7 = calm_pool("Pool", -2.8, 3.4, -9)
s7 = [
    wall("Floor", -2.8, -10, 7.5, -9),
    wall("Pit Floor", -7.5, -12.6, -2.8, -11.8),
    rocks("Pit Rocks", -7.5, -2.8, -11.7),
    volume("fail_line.json", "Rock Line", -5.15, -11.2, 4.7, 0.8),
    wall("Quay", 3.4, -9, 7.5, -6.4),
    # The tank's floor leans to its outlet, so it empties rather than leaving a pool on the ledge.
    slope("Ledge", -7.5, -3.2, -3.0, -4.1, thick=0.5),
    wall("Left Tank Wall", -7.3, -3.4, -6.8, 3.0),
    pin("Left Pin", -3.45, 1.2, angle=90, length=6.5),
    water("Left Water", -5.2, -3.3, 3.2, 5.5),
    # Breaks the rush off the ledge, so the water comes down behind the boat rather than on it.
    wall("Spout", -2.0, -6.5, -1.6, -1.0),
    wall("Right Tank Left", 0.3, -3.05, 0.8, 3.0),
    wall("Right Tank Right", 3.3, -3.05, 3.8, 3.0),
    pin("Right Pin", 2.6, -3.2, length=3.6),
    water("Right Water", 2.05, -3.05, 2.4, 5.5),
    *pool7,
    *boat_afloat(-0.5, surface7, is_left=False),
    landing(2.2, -7.67, w=1.6, h=1.6, cy=-7.9),
]
dump(7, stage(7, s7))
script(7, [tap(1.0, 7, "Left Pin/Pin")])
# The tank nearer home pours in front of the boat and drives it back over the edge.
script(7, [tap(1.0, 7, "Right Pin/Pin")], kind='wrong')
