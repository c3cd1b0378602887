"""Writes stages 41 to 43 (content/stages/stageNN.json and their scripts): a plank to fell across the rocks,
the tall stage whose boat leaves its lock through a water wheel, and the hardest of the hinged planks."""
from stage_kit import LOOSE, landing, hinge_plank, wheel_gate, lintel, calm_pool, boat_afloat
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




# Stage index 42 (the tall stage): the camera pans from the foot of the tower up to the boat, afloat in a
# lock at the top whose way out is a water wheel gate. The tank over the wheel opens it, and the lock's
# water takes the boat through the gate and down the shaft into a deep well, whose jetty stands at its
# rim. The lock's water alone fills the well only halfway, and the boat lies stranded far under the
# jetty; the harbour tank's pin, halfway up, lets in the rest, so the boat comes up to the jetty.
LOCK = 6.0                       # the lock's floor, level with the gate's
GATE = (0.2, LOCK + 1.1)
SHAFT = (2.0, 5.4)
BASE = -7.0                      # the floor of the well
HT = 0.6                         # the harbour tank's floor
pool, surface = calm_pool("Lock Water", -6.8, GATE[0] - 1.45, LOCK, rows=5)
# No rim on the gate's side: the gate's pin holds the water, and once it sinks nothing holds it back.
pool = [o for o in pool if o["name"] != "Lock Water Rim R"]
s42 = [
    piece("touch_guard.json", "Touch Guard", 0, 4.0),
    wall("Ground", -7.5, -22, 7.5, BASE),
    wall("Lock Floor", -7.5, LOCK - 0.5, GATE[0] - 1.3, LOCK),
    wall("Lock Wall", -7.5, LOCK, -6.8, LOCK + 4.0),
    *pool,
    # Pulled to the right, so its head stays clear of the boat's passengers.
    lintel("Pin Lintel", GATE[0] - 1.85, GATE[1] + 1.65, GATE[0] - 1.05, GATE[1] + 5.0),
    lintel("Door Lintel", GATE[0] + 1.2, GATE[1] + 1.65, GATE[0] + 2.0, GATE[1] + 5.0),
    pin("Tank Pin", GATE[0] + 0.05, GATE[1] + 1.3, length=3.4),
    water("Tank", GATE[0] + 0.07, GATE[1] + 1.5, 2.1, 3.2),
    wheel_gate("Lock Gate", *GATE),
    # The shaft down from the gate's door, and the well at its foot.
    wall("Shaft Left", SHAFT[0] - 0.4, BASE, SHAFT[0], HT),
    wall("Shaft Right", SHAFT[1], BASE, SHAFT[1] + 0.4, GATE[1] + 3.0),
    # The harbour tank halfway up; its door opens into the shaft.
    wall("Harbour Tank Floor", -2.6, HT - 0.4, SHAFT[0] - 0.4, HT),
    wall("Harbour Tank Left", -3.0, HT - 0.4, -2.6, LOCK - 0.5),
    pin("Harbour Pin", SHAFT[0] - 0.2, HT + 3.1, angle=90, length=4.4),
    water("Harbour Water", -0.5, HT, 4.1, 4.4),
    *boat_afloat(-2.6, surface, is_left=False,
                 extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": round(surface + 0.4, 4)}),
    landing(3.7, -0.36, w=2.4, h=2.0, cy=0.3),
]
dump(42, stage(42, s42))
# The pan ends about 5 s in.
script(42, [tap(5.5, 42, "Harbour Pin/Pin"), tap(7.0, 42, "Tank Pin/Pin")], seconds=25)
# The lock alone: the boat lies stranded at the bottom of a half-filled well.
script(42, [tap(5.5, 42, "Tank Pin/Pin")], kind='wrong', seconds=25)

# Stage index 43 (the hardest of these): a tank over a trapdoor over a seesaw, with a bystander beside each.
# The trapdoor, hinged at its right end and propped under its left, leans to the right: shut, it sends
# the tank's water over the right-hand bystander into their well. Its prop pulled, it swings down and
# hangs as a screen in front of them, and the water falls onto the seesaw below, which stands level on
# two props with the other bystander beside its left end. Its right prop pulled too, its long end tips
# down and the water runs off it to the boat; left level, the trapdoor's bottom edge holds the water on it,
# and it runs left over the second bystander. So both props go before the tank.
D_HINGE = (1.0, 1.6)
S_PIVOT = (-3.2, -2.8)
s43 = [
    wall("Floor", -4.95, -10, 7.5, -9),
    # The tank.
    wall("Tank Left", -3.0, 3.6, -2.6, 8.7),
    wall("Tank Right", -0.2, 3.6, 0.2, 8.7),
    pin("Tank Pin", -2.05, 3.3, angle=180, length=3.35),
    water("Water", -1.4, 3.45, 2.4, 5.1),
    # The trapdoor and the first bystander's ledge and well.
    hinge_plank("Trapdoor", *D_HINGE, up=0.15, down=4.0, degrees=-100, thick=0.35),
    pin("Trapdoor Prop", -2.6, 1.35, angle=-90, length=2.0),
    wall("High Ledge", 1.3, -1.9, 4.0, 1.2),
    person("Person 1", 2.4, 1.8),
    wall("High Well Floor", 4.0, -1.9, 7.5, -1.5),
    wall("High Well Wall", 6.8, -1.5, 7.5, 4.0),
    volume("loss_zone.json", "High Loss Zone", 5.4, 0.3, 2.6, 3.2),
    # The seesaw, longer to the right, and the second bystander's ledge and well.
    hinge_plank("Seesaw", *S_PIVOT, up=1.6, down=4.0, degrees=90, thick=0.35),
    pin("Left Prop", -4.4, -3.675, angle=-90, length=2.0),
    pin("Right Prop", 0.3, -3.675, angle=-90, length=2.0),
    wall("Guard", -5.1, -1.8, -4.8, -0.6),
    wall("Stop", -0.35, -9, 0.0, -4.39),
    wall("Low Ledge", -6.0, -10, -4.95, -2.65),
    person("Person 2", -5.5, -2.05),
    wall("Low Well Wall", -7.5, -10, -7.0, 0.0),
    volume("loss_zone.json", "Low Loss Zone", -6.5, -6.0, 0.9, 6.0),
    # Takes the jet off the tipped seesaw's end, so the water comes to the boat along the floor.
    wall("Splash Board", 1.6, -7.7, 1.9, -3.0),
    wall("Quay", 6.2, -9, 7.5, -7.3),
    *boat(3.3, -8.55, is_left=False),
    landing(5.0, -8.6, w=1.0, h=1.6, cy=-8.1),
]
dump(43, stage(43, s43))
script(43, [tap(1.0, 43, "Trapdoor Prop/Pin"), tap(2.0, 43, "Right Prop/Pin"), tap(3.0, 43, "Tank Pin/Pin")])
# The tank first: the shut trapdoor sends the water over the bystander on the ledge.
script(43, [tap(1.0, 43, "Tank Pin/Pin")], kind='wrong')
# The trapdoor alone: the level seesaw sends the water over the other bystander.
script(43, [tap(1.0, 43, "Trapdoor Prop/Pin"), tap(2.0, 43, "Tank Pin/Pin")], kind='wrong2')
# The seesaw alone: the trapdoor still sends the water to the first bystander.
script(43, [tap(1.0, 43, "Right Prop/Pin"), tap(2.0, 43, "Tank Pin/Pin")], kind='wrong3')
