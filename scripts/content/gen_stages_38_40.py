"""Writes stages 38 to 40 (content/stages/stageNN.json and their scripts): the hinged trapdoor over a
bystander's ledge, the seesaw a bystander stands on, and the tall set piece of two water wheels in a chain."""
from stage_kit import LOOSE, landing, hinge_plank
from stage_kit import (dump, script, tap, wall, slope, water, pin, piece, person, volume, boat, rocks, stage)

# Stage index 38: a tank over a trapdoor, a plank hinged at its left end and held up by a pin under its
# right end. Shut, it leans to the left: the tank's water runs off it onto the ledge where a bystander
# stands and washes them into the pit, and the boat below never moves. Pulled first, the trapdoor's pin
# lets it swing down against the ledge's corner, where it stands as a screen in front of the bystander;
# the water then falls straight into the basin behind the boat and carries it home.
HINGE = (-2.5, -3.0)
s38 = [
    wall("Floor", -5.0, -10, 7.5, -9),
    # The pit goes deep, so it swallows the whole tank and none of it climbs back to the boat.
    wall("Pit Floor", -7.5, -12.8, -5.0, -12.3),
    wall("Pit Wall", -7.5, -12.3, -7.0, 0.0),
    volume("loss_zone.json", "Loss Zone", -6.0, -8.5, 1.9, 6.0),
    wall("Ledge", -5.0, -10, -2.75, -3.45),
    person("Person", -3.5, -2.85),
    hinge_plank("Trapdoor", *HINGE, up=0.15, down=4.0, degrees=100, thick=0.35),
    pin("Trapdoor Pin", 1.75, -2.75, length=2.4),
    wall("Tank Left", -2.5, -1.6, -2.1, 4.5),
    # Down to the shut trapdoor, so its water leaves only to the left.
    wall("Tank Right", 0.5, -2.15, 0.9, 4.5),
    pin("Tank Pin", -2.4, -1.8, angle=180, length=4.6),
    water("Water", -0.8, -1.6, 2.6, 5.4),
    wall("Quay", 6.0, -9, 7.5, -7.3),
    *boat(2.3, -8.55, is_left=False),
    landing(4.9, -8.6, w=1.6, h=1.6, cy=-8.1),
]
dump(38, stage(38, s38))
script(38, [tap(1.0, 38, "Trapdoor Pin/Pin"), tap(2.0, 38, "Tank Pin/Pin")])
# The tank first: the shut trapdoor sends its water over the bystander into the pit.
script(38, [tap(1.0, 38, "Tank Pin/Pin")], kind='wrong')


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 39 (where the game comes back to after its last stage): a seesaw, a plank hinged near its
# left end, held level by a prop pin under each end; a water switch waits over its long right part, and a
# bystander stands on a ledge beside its left end, over a pit. A lip stops the water leaving the level
# plank to the right, so poured first it runs left onto the ledge and washes the bystander into the pit.
# The right prop pulled first lets the long end tip down onto its stop; the water runs off it, past the
# splash board, to the boat, and the guard over the raised end keeps the splash off the bystander. The
# left prop leaves the plank level on the right one: the water washes the bystander off all the same.
PIVOT = (-2.0, -3.0)
s39 = [
    wall("Floor", -3.9, -10, 7.5, -9),
    wall("Pit Floor", -7.5, -12.8, -5.6, -12.3),
    wall("Pit Wall", -7.5, -12.3, -7.0, 0.0),
    volume("loss_zone.json", "Loss Zone", -6.3, -8.5, 1.3, 6.0),
    wall("Ledge", -5.6, -12.3, -3.9, -2.85),
    person("Person", -4.9, -2.25),
    # Over the plank's left end when it is raised, so the water that splashes up the slope stops there.
    wall("Guard", -4.05, -1.9, -3.75, -0.6),
    hinge_plank("Seesaw", *PIVOT, up=1.8, down=3.0, degrees=90, thick=0.35),
    pin("Left Prop", -3.35, -4.3, angle=-90, length=2.4),
    pin("Right Prop", 0.75, -4.3, angle=-90, length=2.4),
    # The plank's right end comes to rest on this post, tilted enough that the water runs off it quickly.
    wall("Stop", 0.1, -9, 0.45, -4.26),
    switch("Water Switch", -0.1, 2.8, 2.2, 5.0),
    # Keeps the water on the level plank; the tipped plank's end drops well under it.
    wall("Lip", 1.1, -2.8, 1.4, -1.2),
    # Takes the jet off the tipped plank's end, so the water comes to the boat along the floor, not onto it.
    wall("Splash Board", 1.9, -7.7, 2.2, -2.2),
    wall("Quay", 6.2, -9, 7.5, -7.3),
    *boat(3.35, -8.55, is_left=False),
    landing(5.2, -8.6, w=1.0, h=1.6, cy=-8.1),
]
dump(39, stage(39, s39))
script(39, [tap(1.0, 39, "Right Prop/Pin"), tap(2.0, 39, "Water Switch")])
# The switch first: the level plank sends the water left, over the bystander into the pit.
script(39, [tap(1.0, 39, "Water Switch")], kind='wrong')
# The prop nearer the bystander: the plank stays level on the other, and the water washes the bystander off.
script(39, [tap(1.0, 39, "Left Prop/Pin"), tap(2.5, 39, "Water Switch")], kind='wrong2')
