"""Writes stages 32 to 34 (content/stages/stageNN.json and their scripts): fire and ice in chains. The ice
in a hopper must melt before the tap pours into it; a fire ball dropped onto the endless slider rides it
to the ice; and the melt water of ice in a wheel's basin fills the wheel."""
from stage_kit import LOOSE, landing, ice_block, endless_slider
from stage_kit import (dump, script, tap, wall, slope, water, pin, piece, boat, person, volume, rocks,
                       stage)


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


def funnel(name, x, y):
    # Two slabs that hold a 2 x 2 block of ice centred at (x, y) by its lower corners; melted, the block
    # leaves a mouth 1.2 wide under it.
    return [slope(f"{name} Left", x - 1.8, y - 0.2, x - 0.6, y - 1.4),
            slope(f"{name} Right", x + 0.6, y - 1.4, x + 1.8, y - 0.2)]


# Stage index 32: the tap pours into a hopper whose mouth is plugged by ice, and a fire ball waits on a pin
# across the hopper, under the tap. The pin first: the ball drops onto the dry ice, melts it, and its melt
# water puts the ball out; then the tap pours through the open mouth behind the boat and floats it home.
# The tap first: its water puts the fire ball out on the pin and stands on the ice, which never melts.
ICE32 = (-3.0, -2.6)
HOP_L, HOP_R = ICE32[0] - 2.3, ICE32[0] + 1.8   # the hopper walls' outer and inner faces
s32 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Quay", 4.0, -9, 7.5, -7.3),
    wall("Hopper Left", HOP_L, ICE32[1] - 0.2, HOP_L + 0.5, 5.6),
    wall("Hopper Right", HOP_R, ICE32[1] - 0.2, HOP_R + 0.5, 5.6),
    *funnel("Funnel", *ICE32),
    ice_block("Ice Block", *ICE32, melt=(2, 1)),
    # Across the hopper and out through its right wall, where the player pulls it.
    pin("Fire Pin", ICE32[0] + 1.7, 0.6, length=3.0),
    piece("fire_ball.json", "Fire Ball", ICE32[0] + 0.4, 1.2),
    switch("Switch", ICE32[0] - 0.25, 7.6, 3.0, 5.2),
    # Takes the pour from the mouth, so it falls behind the boat and not onto it.
    wall("Splash Board", -1.2, -7.6, -0.9, -4.6),
    *boat(1.0, -8.55),
    landing(3.4, -8.6, w=1.6, h=1.6, cy=-8.1),
]
dump(32, stage(32, s32))
script(32, [tap(1.0, 32, "Fire Pin/Pin"), tap(3.0, 32, "Switch")])
script(32, [tap(1.0, 32, "Switch"), tap(3.5, 32, "Fire Pin/Pin")], kind='wrong')
# The melt water alone is too little to carry the boat.
script(32, [tap(1.0, 32, "Fire Pin/Pin")], kind='wrong2')


# Stage index 33: the endless slider runs across the middle of the stage every 8 s, and a fire ball waits on
# a pin over the boat. Dropped as the slider passes under it, the ball rides it right until the post at the
# tank's wall scrapes it off; it falls onto the ice in the tank's door, melts it, and the tank's flood
# drives the boat home to the left. Dropped when the slider is elsewhere, it falls onto the boat.
ICE33 = (2.8, -8.3)   # in a step of the floor, so the tank's water cannot push it out of the door
s33 = [
    wall("Floor", -7.5, -10, ICE33[0] - 1.0, -9),
    wall("Door Step", ICE33[0] - 1.0, -10, ICE33[0] + 1.0, -9.3),
    wall("Tank Floor", ICE33[0] + 1.0, -10, 7.5, -9),
    wall("Quay", -7.5, -9, -4.2, -7.3),
    # The slider runs between the post above and the tank's wall below.
    wall("Post", ICE33[0] - 0.15, 0.25, ICE33[0] + 0.25, 3.2),
    wall("Tank Left", ICE33[0] - 0.15, ICE33[1] + 1.1, ICE33[0] + 0.35, -0.6),
    wall("Tank Right", 6.6, -9, 7.2, -0.6),
    ice_block("Ice Block", *ICE33),
    water("Water", (ICE33[0] + 0.35 + 6.6) / 2, -9.0, 6.6 - ICE33[0] - 0.45, 6.8),
    *endless_slider("Slider", -6.0, 0.0, 3.0),
    wall("Cup", -1.95, 2.4, -1.65, 3.4),
    pin("Fire Pin", -0.3, 2.25, length=2.4),
    piece("fire_ball.json", "Fire Ball", -1.0, 2.85),
    *boat(-1.0, -8.55, is_left=True),
    landing(-3.6, -8.6, left=True, w=1.6, h=1.6, cy=-8.1),
]
dump(33, stage(33, s33))
script(33, [tap(1.1, 33, "Fire Pin/Pin")])
# Too soon, and too late: the slider is not under the ball as it falls.
script(33, [tap(0.2, 33, "Fire Pin/Pin")], kind='wrong')
script(33, [tap(3.0, 33, "Fire Pin/Pin")], kind='wrong2')


def lintel(name, x0, y0, x1, y1):
    # A wall a little in front of the stage's plane, so a gate's door rising behind it is out of sight.
    w = wall(name, x0, y0, x1, y1)
    w["position"][2] = -0.1
    return w


# Stage index 34: a block of ice stands in a water wheel's basin, under a fire ball on a pin. Dropped, the
# ball melts it; the melt water fills the wheel and the gate opens: its door lets the reservoir behind it
# through the basin and out past the sunk gate pin, down behind the boat, which rides the flood home. The
# tempting pin is the reservoir's own floor: pulled, it pours the reservoir onto the man on the ledge, who
# is washed into the pit with the water, and the boat never moves.
GATE34 = (-2.2, 3.6)
FLOOR34 = GATE34[1] - 1.1          # the top of the gate's floor, level with the reservoir's
RES_PLUG = (3.7, 6.1)              # the reservoir's floor is a pin there, over the man
s34 = [
    wall("Floor", -7.5, -10, 6.0, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Quay", 3.6, -9, 6.0, -7.3),
    wall("Pit Floor", 6.0, -13.0, 7.5, -12.5),
    volume("loss_zone.json", "Pit", 6.75, -10.5, 1.5, 2.0),
    # The man stands under the reservoir's far end, on a ledge over the pit.
    wall("Ledge", 3.9, -1.4, 6.2, -1.0),
    wall("Ledge Post", 3.9, -7.3, 4.3, -1.4),
    person("Man", 5.6, -0.4),
    # The basin's water leaves past the sunk gate pin and falls down this wall, well behind the boat.
    wall("Fall Wall", -5.3, -6.2, -4.9, FLOOR34 - 0.5),
    piece("water_wheel_gate.json", "Water Wheel Gate", *GATE34, overrides=[
        {"path": "Wheel", "component": "Waterwheel", "fields": {"clearCnt": 6, "durationValue": 1.5}}]),
    ice_block("Ice Block", GATE34[0], FLOOR34 + 1.02, drop="prefabs/drop.json"),
    wall("Cup", GATE34[0] - 0.85, 7.35, GATE34[0] - 0.55, 8.2),
    pin("Fire Pin", GATE34[0] + 1.3, 7.2, length=2.8),
    piece("fire_ball.json", "Fire Ball", GATE34[0], 7.8),
    wall("Reservoir Floor", GATE34[0] + 1.6, FLOOR34 - 0.4, RES_PLUG[0], FLOOR34),
    wall("Reservoir Wall", RES_PLUG[1], FLOOR34 - 0.4, RES_PLUG[1] + 0.4, FLOOR34 + 4.3),
    # Holds the reservoir above the door, a little in front of the gate, so the rising door slides out of
    # sight behind it.
    lintel("Door Lintel", GATE34[0] + 1.05, GATE34[1] + 1.0, GATE34[0] + 1.85, FLOOR34 + 4.3),
    pin("Reservoir Pin", RES_PLUG[1] - 1.3, FLOOR34 - 0.2, length=RES_PLUG[1] - RES_PLUG[0]),
    water("Reservoir", (GATE34[0] + 1.9 + RES_PLUG[1]) / 2, FLOOR34, RES_PLUG[1] - GATE34[0] - 2.0, 4.1),
    *boat(-1.2, -8.55),
    landing(2.3, -8.6, w=1.6, h=1.6, cy=-8.1),
]
dump(34, stage(34, s34))
script(34, [tap(1.0, 34, "Fire Pin/Pin")])
script(34, [tap(1.0, 34, "Reservoir Pin/Pin")], kind='wrong')
