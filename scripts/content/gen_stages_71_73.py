"""Writes stages 71 to 73 (content/stages/stageNN.json and their scripts): a breather after the set piece,
where a block of ice dropped onto the fire ball in the boat's way puts it out before the flood; a bridge of
ice let down over a pit of rocks once the fire under its end is out, which a fire ball on a pin would melt; and the hardest of the three, a bridge, a
riding tap and a flap on a carrier that lets a fire ball down onto the ice holding back the reservoir."""
from stage_kit import landing, ice_block, calm_pool, boat_afloat, hinge_plank, marked_carrier, loose_bar
from stage_kit import travelling_switch, slope, boat, switch, smooth_pin
from stage_kit import dump, script, tap, wall, water, pin, piece, volume, rocks, stage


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
    # Wide to the bow side: a flood that runs short (as after an interstitial's restart) still brings the
    # boat against the jetty's end, where it must count as home.
    landing(-4.0, -8.1, left=True, w=2.6, h=1.6, cy=F71 + 0.9),
]
dump(71, stage(71, s71))
script(71, [tap(1.0, 71, "Ice Pin/Pin"), tap(3.5, 71, "Tank Pin/Pin")])
# The tank first: the flood drives the boat into the fire ball.
script(71, [tap(1.0, 71, "Tank Pin/Pin")], kind='wrong')


# Stage index 72: the boat's way home crosses a pit of rocks, and the bridge over it is a slab of ice that
# hangs on a pin over the pit; a fire ball sits in a cup on the near lip, just where the slab's end comes
# down, under a small tap, and a second fire ball waits on a pin over the slab. The small tap first puts
# out the fire ball in the cup; then the ice's pin lets the slab down across the pit; then the tap behind
# the boat floods it out of its pool, over the ice and home. The slab let down first lands on the burning
# ball and melts; the fire ball on the pin melts it wherever it is; the flood first drives the boat into
# the fire.
F72 = -9.0
PIT72 = (-2.4, 0.6)                # the pit's sides
MID72 = sum(PIT72) / 2
SLAB72 = (PIT72[1] - PIT72[0] + 1.0, 0.6)
HANG72 = -6.4                      # the slab's middle while it hangs on its pin
CUP72 = (PIT72[0] - 1.2, PIT72[0] - 0.2)  # the cup in the near lip, its fire ball under the slab's end
LIP72 = CUP72[0] + 0.5
SPEED72 = 4.0
pool72, surface72 = calm_pool("Pool", -7.0, CUP72[0], F72, rows=2)
# Poured gently from low down, two drops wide, behind the boat's stern, so the boat is carried off and
# not thrown from under its passengers.
flood72 = switch("Switch", -6.0, -1.0, 1.8, 6.0)
flood72["overrides"].append({"path": "Water", "component": "SpoutPour", "fields": {"speed": SPEED72, "columns": 2}})
# A stream one drop wide, a little left of the cup's middle, so it passes the hanging slab's end.
small72 = switch("Small Switch", LIP72 - 0.15, -0.6, 0.5, 5.0)
small72["overrides"].append({"path": "Water", "component": "SpoutPour", "fields": {"columns": 1}})
# Its head clear of the slab's end, and smooth, so pulled out from under the slab it does not drag it
# off its place over the pit.
ice_pin72 = smooth_pin("Ice Pin", MID72 + SLAB72[0] / 2 - 1.05, HANG72 - SLAB72[1] / 2 - 0.15, length=2.6)
s72 = [
    wall("Bank", -7.5, -11.5, CUP72[0], F72),
    wall("Cup", CUP72[0], -11.5, CUP72[1], F72 - 0.45),
    wall("Lip", CUP72[1], -11.5, PIT72[0], F72),
    wall("Back Wall", -7.5, F72, -7.0, -5.0),
    wall("Pit Floor", PIT72[0], -11.5, PIT72[1], -11.0),
    rocks("Rocks", PIT72[0], PIT72[1], -10.6),
    volume("fail_line.json", "Pit Rock Line", MID72, -10.1, PIT72[1] - PIT72[0], 0.6),
    wall("Far Bank", PIT72[1], -11.5, 7.5, F72),
    # The far end of the slab comes down against a step as high as the slab, so the flood cannot push the
    # bridge off the near bank; the boat runs on over the step and down its slope.
    wall("Step", MID72 + SLAB72[0] / 2 + 0.05, F72, MID72 + SLAB72[0] / 2 + 0.45, F72 + SLAB72[1]),
    slope("Step Slope", MID72 + SLAB72[0] / 2 + 0.45, F72 + SLAB72[1], MID72 + SLAB72[0] / 2 + 1.65, F72),
    wall("Quay", 5.7, F72, 7.5, F72 + 1.7),
    *pool72,
    *boat_afloat(-4.5, surface72),
    piece("fire_ball.json", "Cup Fire Ball", LIP72, F72),
    # The bridge: a slab of ice that falls flat, straight down onto both banks.
    ice_block("Ice Bridge", MID72, HANG72, size=SLAB72, upright=True),
    ice_pin72,
    pin("Fire Pin", MID72 + 0.6, -3.6, length=2.6),
    piece("fire_ball.json", "Fire Ball", MID72, -3.6 + 0.6),
    small72,
    flood72,
    landing(4.7, -8.1, w=1.6, h=1.6, cy=F72 + 0.9),
]
dump(72, stage(72, s72))
script(72, [tap(1.0, 72, "Small Switch"), tap(3.0, 72, "Ice Pin/Pin"), tap(4.5, 72, "Switch")])
# The flood first: it drives the boat into the fire ball in the cup.
script(72, [tap(1.0, 72, "Switch")], kind='wrong')
# The slab let down onto the burning ball: it melts, and the flood drops the boat into the rocks.
script(72, [tap(1.0, 72, "Ice Pin/Pin"), tap(2.5, 72, "Small Switch"), tap(4.5, 72, "Switch")], kind='wrong2')
# The fire ball on the pin melts the slab as it lies across.
script(72, [tap(1.0, 72, "Small Switch"), tap(3.0, 72, "Ice Pin/Pin"), tap(4.0, 72, "Fire Pin/Pin"),
            tap(5.5, 72, "Switch")], kind='wrong3')


# Stage index 73, the hardest of the three: home lies past a pit of rocks, with a plank standing on the far
# bank, and beyond the pit a fire ball sits in a notch of the bank. Behind the boat a reservoir leans on a
# block of ice, the plug of its funnel; over the ice a second fire ball lies on a flap that a bar carrier
# holds; and a tap rides its rail between the two fire balls. The plank's pin first, so it falls into a
# bridge; then the tap, opened as it rests over the fire ball on the bank; then the carrier, whose flap dips
# on its next turn and lets its fire ball down onto the ice: the melt lets the reservoir out behind the
# boat, and the flood carries it over the bridge and home. The carrier before the bridge sends the boat
# into the rocks, before the tap into the fire; the tap opened over the flap puts out the fire ball that
# should melt the ice.
BANK73 = -6.0
EDGE73, FAR73 = 0.6, 2.8           # the pit's sides
PLANK73 = FAR73 - EDGE73 + 0.3     # lying down it reaches past the near edge into the seat
FIRE73 = 3.7                       # the fire ball in the far bank's notch
ICE73 = (-3.2, -1.6)               # the ice in the reservoir's funnel
HUB73 = (-1.4, 0.8)                # the flap carrier, over the ice's right
FLAP_LEN73 = 2.0
KEY73 = ICE73[0] + 0.2             # the fire ball on the flap, and where the tap rests over it
# Heavy, so the reservoir leaning on its side cannot shift it in the funnel.
heavy_ice73 = ice_block("Ice Block", *ICE73)
heavy_ice73["overrides"].append({"path": "", "component": "RigidBody", "fields": {"mass": 6.0}})
# Over the flap's fire ball till 1 s, over the bank's from 3 s to 4.5 s, back over the flap from
# 6.5 s to 8 s... Its water drops as one block (SpoutPour off): a stream splashed over the bank onto the
# bridge, where the flood threw a passenger out against it, and a slower stream that cleared did not clear
# again after a restart.
switch73 = travelling_switch("Travelling Switch", KEY73, 7.0, FIRE73, 1.4, 2.4,
                             turn={"tweenDuration": 2.0, "delayValue": 3.5, "startDelayValue": 1.0})
switch73["overrides"].append({"path": "Carriage/Water Switch/Water", "component": "SpoutPour", "fields": {"speed": 0}})
s73 = [
    wall("Near Bank", -7.5, -10, EDGE73 - 0.5, BANK73),
    wall("Seat", EDGE73 - 0.5, -10, EDGE73, BANK73 - 0.35),
    wall("Pit Floor", EDGE73, -10, FAR73, -9.6),
    rocks("Rocks", EDGE73, FAR73, -9.5),
    volume("fail_line.json", "Pit Rock Line", (EDGE73 + FAR73) / 2, -8.9, FAR73 - EDGE73, 0.8),
    wall("Far Bank", FAR73, -10, FIRE73 - 0.5, BANK73),
    wall("Notch", FIRE73 - 0.5, -10, FIRE73 + 0.5, BANK73 - 0.3),
    wall("Far Bank Right", FIRE73 + 0.5, -10, 7.5, BANK73),
    wall("Quay", 5.7, BANK73, 7.5, BANK73 + 1.7),
    piece("fire_ball.json", "Bank Fire Ball", FIRE73, BANK73 - 0.3 + 0.45),
    # Its top lies flush with the banks once it is down.
    hinge_plank("Bridge", FAR73 - 0.2, BANK73 - 0.175, up=PLANK73, down=0.15, degrees=6, thick=0.35),
    pin("Bridge Pin", FAR73 - 1.65, BANK73 + PLANK73 - 0.9, angle=180, length=2.2),
    *boat(-0.7, BANK73 + 0.45),
    # The reservoir leans on the ice from the left, under the divider; the funnel holds the ice by its
    # lower corners, and melted it leaves a mouth over the bank behind the boat.
    wall("Reservoir Wall", -7.5, ICE73[1] - 0.2, -7.0, 5.4),
    wall("Reservoir Floor", -7.0, ICE73[1] - 0.6, ICE73[0] - 1.8, ICE73[1] - 0.2),
    # A mouth more than three drops wide, so the reservoir pours out freely instead of jamming in it.
    slope("Left Funnel", ICE73[0] - 1.8, ICE73[1] - 0.2, ICE73[0] - 0.8, ICE73[1] - 1.2),
    slope("Right Funnel", ICE73[0] + 0.8, ICE73[1] - 1.2, ICE73[0] + 1.8, ICE73[1] - 0.2),
    heavy_ice73,
    wall("Divider", ICE73[0] - 1.3, ICE73[1] + 1.1, ICE73[0] - 1.0, 5.4),
    water("Reservoir", (-7.0 + ICE73[0] - 1.3) / 2, ICE73[1] - 0.2, ICE73[0] - 1.3 + 7.0 - 0.1, 6.6),
    # The flap reaches left from its hub over the ice; turned a quarter the other way each time, it first
    # dips, and its fire ball rolls off onto the ice.
    marked_carrier("Flap Carrier", *HUB73, "Flap", FLAP_LEN73,
                   turn={"rotateIsLeft": True, "tweenDuration": 0.8, "delayValue": 4.0, "startDelayValue": 6.0}),
    loose_bar("Flap", HUB73[0] - FLAP_LEN73 / 2, HUB73[1], length=FLAP_LEN73),
    piece("fire_ball.json", "Flap Fire Ball", KEY73, HUB73[1] + 0.6),
    switch73,
    landing(4.6, BANK73 + 0.45, w=1.6, h=1.6, cy=BANK73 + 0.9),
]
dump(73, stage(73, s73))
script(73, [tap(1.0, 73, "Bridge Pin/Pin"), tap(3.6, 73, "Travelling Switch/Carriage/Water Switch"),
            tap(5.0, 73, "Flap Carrier")], seconds=25)
# The carrier first: the flood sends the boat into the rocks.
script(73, [tap(1.0, 73, "Flap Carrier")], kind='wrong', seconds=25)
# The bridge and the carrier, but not the tap: the flood carries the boat into the fire ball on the bank.
script(73, [tap(1.0, 73, "Bridge Pin/Pin"), tap(2.0, 73, "Flap Carrier")], kind='wrong2', seconds=25)
# The tap opened over the flap: it puts out the fire ball that should melt the ice.
script(73, [tap(0.5, 73, "Travelling Switch/Carriage/Water Switch"), tap(1.0, 73, "Bridge Pin/Pin"),
            tap(5.0, 73, "Flap Carrier")], kind='wrong3', seconds=25)
