"""Writes stages 47 to 49 (content/stages/stageNN.json and their scripts): a pull timed to a sliding bar
with a bystander under the gap, a tall stage, and the three-input chain that closes the middle of the
game."""
from stage_kit import LOOSE, landing, moving_bar_size, calm_pool, boat_afloat, carrier, loose_bar
from stage_kit import (dump, script, tap, sized, wall, slope, water, pin, piece, boat, volume, rocks, person,
                       stage)


def switch(name, x, y, w, h):
    # The switch's hidden water hangs below its spout, w wide and h tall: the room under it must be empty.
    return piece("water_switch.json", name, x, y,
                 [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])


# Stage index 47: the tank's water falls straight down from the hole in its floor. A leaning bar slides in
# under the fall and out again by itself: in, it takes the water and runs it off its low end behind the
# boat, and the flood takes the boat home; out, the water falls on past it onto the man on the ledge below,
# washes him into the drain and goes down after him. Pull the pin just as the bar slides in.
HOLE47 = (-3.8, -2.6)              # the hole in the tank's floor, which the pin shuts
FLOOR47 = 0.5                      # the top of the tank's floor
BAR47, LEAN47 = 3.8, -12
BAR_Y47 = -2.0
BAR_IN47 = -2.5
BAR_OUT47 = -6.2                   # out, it lies under the tank, clear of the fall
LEDGE47 = (-4.2, -1.0, -6.0)       # the man's ledge, its lip at the right end
s47 = [
    wall("Floor", LEDGE47[1], -10, 7.5, -9),
    wall("Quay", 5.8, -9, 7.5, -7.3),
    wall("Drain Wall", -7.5, -10, -5.8, -5.0),
    # The lip keeps the water that falls on the ledge from the harbour: it runs off into the drain.
    wall("Ledge", LEDGE47[0], -10, LEDGE47[1], LEDGE47[2]),
    wall("Ledge Lip", LEDGE47[1] - 0.3, LEDGE47[2], LEDGE47[1], LEDGE47[2] + 1.2),
    wall("Drain Floor", -5.8, -13.0, LEDGE47[0], -12.6),
    volume("loss_zone.json", "Drain", (LEDGE47[0] - 5.8) / 2, -11.6, 5.8 + LEDGE47[0], 1.6),
    person("Man", (HOLE47[0] + HOLE47[1]) / 2, LEDGE47[2] + 0.6),
    wall("Tank Left", -5.4, FLOOR47 - 0.5, -4.9, 6.2),
    wall("Tank Right", -1.9, FLOOR47 - 0.5, -1.4, 6.2),
    # The tank's floor leans to the hole from both sides, so it empties instead of keeping a pool in each corner.
    slope("Tank Floor Left", -4.9, FLOOR47 + 0.6, HOLE47[0], FLOOR47, thick=0.5),
    slope("Tank Floor Right", HOLE47[1], FLOOR47, -1.9, FLOOR47 + 0.6, thick=0.5),
    pin("Pin", -2.2, FLOOR47 - 0.25, length=3.2),
    water("Water", -3.4, FLOOR47 + 0.6, 2.9, 5.0),
    # The water off the bar's low end meets the board and falls behind the boat instead of onto it.
    wall("Splash Board", 1.1, -6.2, 1.4, -1.5),
    piece("bar_slide.json", "Slide Bar", BAR_IN47, BAR_Y47, [
        {"path": "Bar", "rotation": [0, 0, LEAN47]},
        {"path": "Bar", "component": "BarTweens",
         "fields": {"targetPos": [BAR_OUT47, BAR_Y47, 0], "tweenDuration": 0.8, "delayValue": 7.0,
                    "startDelayValue": 0.5}},
        *moving_bar_size("Bar", BAR47),
        {"path": "Guide Line", "position": [(BAR_OUT47 - BAR_IN47) / 2, 0, 0.6]},
        sized("Guide Line", "SpriteRenderer", [abs(BAR_OUT47 - BAR_IN47) + BAR47, 0.12])]),
    *boat(2.9, -8.55),
    landing(5.2, -8.6, w=1.4, h=1.6, cy=-8.1),
]
dump(47, stage(47, s47))
script(47, [tap(8.2, 47, "Pin/Pin")], seconds=25)
script(47, [tap(1.0, 47, "Pin/Pin")], kind='wrong', seconds=25)


def rotor(name, x, y, length, turn=0.8, rest=2.5, start=1.0):
    # A bar that turns a quarter about its middle every `rest` seconds, `turn` seconds of each spent turning.
    return piece("bar_rotor.json", name, x, y, [
        *moving_bar_size("", length),
        {"path": "", "component": "BarTweens",
         "fields": {"tweenDuration": turn, "delayValue": rest, "startDelayValue": start}}])


# Stage index 48, the second tall stage of the range: the boat waits on a pin at the head of a shaft; far
# below, a paddle tips down to the left and down to the right by turns, over a divide: to the left a chute
# runs to the rocks, to the right one runs to the harbour, where a fire ball burns. The tap beside the boat
# pours down the right-hand chute and puts the fire ball out; then the boat must drop just as the paddle
# tips to the right. The pan up from the harbour shows the two ways down before the player can act.
B48 = 20.0                         # the boat's pin across the shaft
HUB48 = (0.0, 10.2)                # the paddle's hub
DIVIDE48 = HUB48[1] - 1.9          # the top of the divide under the paddle
H48 = -6.0                         # the harbour's and the rock pit's floor
s48 = [
    piece("touch_guard.json", "Touch Guard", 0, 8.0),
    wall("Ground", -7.5, -20, 7.5, H48),
    wall("Shaft Left", -2.2, B48 - 6.0, -1.7, B48 + 2.0),
    wall("Shaft Right", 1.7, B48 - 6.0, 2.2, B48 + 2.0),
    pin("Boat Pin", 2.0, B48, length=4.6),
    *boat(0.0, B48 + 0.45, is_left=False,
          extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": B48 + 0.45}),
    # The paddle rests on the diagonals of a frame turned by 45 degrees; it starts leaning down to the left.
    {"name": "Paddle Frame", "position": [*HUB48, 0], "rotation": [0, 0, 45],
     "children": [rotor("Paddle", 0, 0, 3.4, turn=0.5, rest=4.0, start=1.0)]},
    wall("Divide", -0.2, DIVIDE48 - 4.0, 0.2, DIVIDE48),
    slope("Left Chute", -0.2, DIVIDE48 - 1.0, -4.6, H48 + 2.2),
    slope("Right Chute", 0.2, DIVIDE48 - 1.0, 4.2, H48 + 2.6),
    wall("Left Wall", -7.5, H48, -7.0, DIVIDE48 + 1.0),
    wall("Right Wall", 6.8, H48, 7.5, DIVIDE48 + 1.0),
    # The rock pit on the left, the harbour on the right.
    rocks("Rocks", -7.0, -2.2, H48 + 0.4),
    volume("fail_line.json", "Pit Rock Line", -4.6, H48 + 0.7, 4.8, 0.6),
    wall("Pit Side", -2.2, H48, -1.8, H48 + 1.4),
    piece("fire_ball.json", "Harbour Fire Ball", 4.6, H48 + 0.45),
    # Beside the shaft: its water falls on the right-hand chute and runs down onto the fire ball.
    switch("Switch", 4.4, B48 - 1.6, 2.2, 5.0),
    landing(4.9, H48 + 1.2, w=2.6, h=2.0, cy=H48 + 1.0),
]
dump(48, stage(48, s48))
# The pan ends 5 s in. The paddle leans right from 1.5 to 5 s, from 9.5 to 13 s, ...; the boat's fall
# takes about 1.5 s.
script(48, [tap(5.5, 48, "Switch"), tap(8.6, 48, "Boat Pin/Pin")], seconds=25)
script(48, [tap(5.5, 48, "Boat Pin/Pin")], kind='wrong', seconds=25)
script(48, [tap(8.6, 48, "Boat Pin/Pin")], kind='wrong2', seconds=25)
script(48, [tap(5.5, 48, "Switch"), tap(11.5, 48, "Boat Pin/Pin")], kind='wrong3', seconds=25)


# Stage index 49, the close of the middle of the game: three moves in turn. The boat lies afloat in a basin
# whose way out is shut by a gate bar standing in a slot of the floor; beyond it a fire ball waits on a pin
# over a drain in the canal, and home is at the canal's end. Touched, the carrier lays the gate flat on its
# next turn (and stands it up again eight seconds later); the pin drops the fire ball into the drain; then
# the tap behind the boat floods it out through the open gate, over the drain and home. Poured with the
# gate still up, the flood only pins the boat against it; left on its pin, the fire ball burns the boat. The
# man beside the pit behind the basin stays dry only while the basin's back wall holds the first wave.
F49 = -6.0                         # the basin's and the canal's floor
GATE49 = -0.6                      # the carrier's hub, in the slot of the floor
BASIN49 = (-5.6, GATE49 - 0.2)     # the basin's back wall face and the slot's near side
DRAIN49 = (2.0, 3.2)
GATE_BAR49 = 4.4
pool49, surface49 = calm_pool("Pool", BASIN49[0], BASIN49[1], F49, rows=2)
s49 = [
    wall("Ground", -6.8, -10, BASIN49[1], F49),
    wall("Canal Floor", GATE49 + 0.2, -10, DRAIN49[0], F49),
    wall("Far Floor", DRAIN49[1], -10, 7.5, F49),
    wall("Quay", 5.2, F49, 7.5, F49 + 1.7),
    # The man's ledge behind the basin, and the pit beside it.
    wall("Back Wall", BASIN49[0] - 0.4, F49, BASIN49[0], F49 + 1.5),
    wall("Pit Floor", -7.5, -13.0, -6.8, -12.6),
    volume("loss_zone.json", "Pit", -7.15, -11.0, 0.7, 2.0),
    *pool49,
    *boat_afloat(-2.3, surface49),
    person("Man", BASIN49[0] - 0.75, F49 + 0.6),
    carrier("Gate Carrier", GATE49, F49 - 0.15, "Gate Bar", pass_through=True,
            turn={"tweenDuration": 1.0, "delayValue": 8.0, "startDelayValue": 2.0}),
    loose_bar("Gate Bar", GATE49, F49 - 0.15, length=GATE_BAR49, degrees=90),
    wall("Drain Floor", DRAIN49[0], -13.0, DRAIN49[1], -12.6),
    pin("Fire Pin", DRAIN49[1] + 0.2, F49 + 0.15, length=2.8),
    piece("fire_ball.json", "Fire Ball", (DRAIN49[0] + DRAIN49[1]) / 2, F49 + 0.75),
    switch("Switch", -4.6, 2.4, 1.6, 7.0),
    landing(4.6, -5.61, w=1.6, h=1.6, cy=F49 + 0.9),
]
dump(49, stage(49, s49))
# The carrier turns at 2 s (the gate lies flat until it turns again at 10 s).
script(49, [tap(1.0, 49, "Gate Carrier"), tap(2.5, 49, "Fire Pin/Pin"), tap(3.5, 49, "Switch")], seconds=25)
script(49, [tap(1.0, 49, "Switch")], kind='wrong', seconds=25)
script(49, [tap(1.0, 49, "Gate Carrier"), tap(3.5, 49, "Switch")], kind='wrong2', seconds=25)
script(49, [tap(1.0, 49, "Fire Pin/Pin"), tap(2.0, 49, "Switch")], kind='wrong3', seconds=25)
