"""Writes stages 38 to 40 (content/stages/stageNN.json and their scripts): the hinged trapdoor over a
bystander's ledge, the seesaw a bystander stands on, and the tall set piece of two water wheels in a chain."""
from stage_kit import LOOSE, landing, hinge_plank, wheel_gate, lintel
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




# Stage index 40 (the set piece): a relay of two water wheels down the screen, and the seesaw between
# them. The small tank's pin fills the top wheel; its door lets the high reservoir through, which falls
# onto the seesaw. Tipped to the right first (its right prop pulled), the seesaw pours it into the second
# wheel, whose door lets the low reservoir out behind the boat, and the boat sails home to the left. Left
# level, the seesaw sends the reservoir to the left, over the bystander on the ledge into the well; with
# its left prop gone it stays level all the same.
W1 = (1.6, 3.6)
W2 = (2.4, -5.0)
SEE = (-1.9, -1.0)
s40 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Right Wall", 6.8, -9, 7.5, 8.4),
    # The top wheel: the small tank between its lintels, the high reservoir behind its door.
    lintel("Pin Lintel", W1[0] - 1.85, W1[1] + 1.5, W1[0] - 1.05, 8.4),
    lintel("Door Lintel", W1[0] + 1.2, W1[1] + 1.1, W1[0] + 2.0, 8.4),
    pin("Tank Pin", W1[0] - 0.75, W1[1] + 1.3, angle=180, length=3.4),
    water("Tank", W1[0] + 0.07, W1[1] + 1.5, 2.1, 2.8),
    wheel_gate("Top Wheel", *W1),
    # Takes the spill's rush, so it falls onto the seesaw's long arm and not beyond its bolt.
    wall("Spill Wall", W1[0] - 3.0, 0.05, W1[0] - 2.7, W1[1] + 0.9),
    wall("High Floor", W1[0] + 1.8, W1[1] - 1.5, 6.8, W1[1] - 1.1),
    water("High Reservoir", (W1[0] + 2.0 + 6.8) / 2, W1[1] - 1.1, 6.8 - W1[0] - 2.1, 7.2 - W1[1] + 1.1),
    # The seesaw under the top wheel's spill, longer to the right; the bystander's ledge and well on the left.
    # Heavy, so the flood landing on it cannot tip it back once it lies on its stop.
    hinge_plank("Seesaw", *SEE, up=2.3, down=3.5, degrees=90, thick=0.35, mass=4.0),
    wall("Guard", SEE[0] - 2.55, 0.3, SEE[0] - 2.25, 1.6),
    pin("Left Prop", SEE[0] - 1.8, -2.3, angle=-90, length=2.4),
    pin("Right Prop", SEE[0] + 3.05, -1.35, length=1.6),
    wall("Stop", 0.55, -3.2, 0.9, -2.4),
    wall("Lip", 1.8, -0.8, 2.1, 0.6),
    wall("Ledge", -5.6, -5.0, SEE[0] - 2.45, -0.85),
    wall("Well Floor", -7.5, -5.0, -5.6, -4.5),
    wall("Well Wall", -7.5, -4.5, -7.0, 1.5),
    volume("loss_zone.json", "Loss Zone", -6.3, -3.0, 1.3, 2.6),
    person("Person", -5.0, -0.25),
    # The low wheel under the tipped seesaw's end, the low reservoir behind its door.
    wheel_gate("Low Wheel", *W2),
    lintel("Low Door Lintel", W2[0] + 1.2, W2[1] + 1.2, W2[0] + 2.0, 1.0),
    wall("Low Floor", W2[0] + 1.8, W2[1] - 1.5, 6.8, W2[1] - 1.1),
    water("Low Reservoir", (W2[0] + 2.0 + 6.8) / 2, W2[1] - 1.1, 6.8 - W2[0] - 2.1, 4.6),
    # Takes the low reservoir's fall, so it reaches the boat along the floor, not on its deck.
    wall("Splash Board", -0.6, -7.6, -0.3, -5.0),
    *boat(-2.3, -8.55, is_left=True),
    landing(-5.0, -8.6, left=True, w=1.6, h=1.6, cy=-8.1),
]
dump(40, stage(40, s40))
script(40, [tap(1.0, 40, "Right Prop/Pin"), tap(2.0, 40, "Tank Pin/Pin")], seconds=25)
# The tank with the seesaw level: the high reservoir washes the bystander into the well.
script(40, [tap(1.0, 40, "Tank Pin/Pin")], kind='wrong', seconds=25)
script(40, [tap(1.0, 40, "Left Prop/Pin"), tap(2.0, 40, "Tank Pin/Pin")], kind='wrong2', seconds=25)
