"""Writes stages 17 to 19 (content/stages/stageNN.json and their scripts): the second tall stage, the bar
carrier tutorial, and the finale of the first twenty."""
from stage_kit import LOOSE, landing, calm_pool, boat_afloat, carrier, loose_bar
from stage_kit import (dump, script, tap, close_tutorial, wall, water, pin, piece, boat, home, volume,
                       rocks, stage)


# Stage index 17 (the second tall stage): the boat waits at the top of a deep shaft, over a fire ball that
# sits on a pin across the shaft halfway down; the harbour is at the foot. Dropped, the boat falls onto the
# fire ball; the fire ball dropped out of the way lands in the harbour and burns on there. The tank beside
# the shaft must put it out first; then the two pins under the boat may go in either order.
# The camera starts at the harbour and pans up to the boat while the touch guard keeps touches off; then it
# follows the boat down.
TOP = 15.5
s17 = [
    piece("touch_guard.json", "Touch Guard", 0, 4.0),
    # The earth goes deep: the camera that follows the boat down shows as much below the floor as above.
    wall("Ground", -7.5, -22, 7.5, -9),
    wall("Harbour Wall", -7.5, -9, -7.0, -6.5),
    wall("Quay", 3.6, -9, 7.5, -7.3),
    wall("Shaft Left", -1.9, -5.0, -1.4, 11.0),
    wall("Shaft Left Top", -1.9, 13.4, -1.4, TOP + 2.0),
    wall("Shaft Right", 1.6, -5.0, 2.1, TOP + 2.0),
    wall("Tank Left", -7.2, 11.0, -6.6, TOP + 2.0),
    wall("Tank Floor", -7.2, 10.5, -1.4, 11.0),
    # The pin is the tank's door into the shaft, under the boat and over the fire ball.
    pin("Water Pin", -1.65, 13.1, angle=90, length=4.6),
    water("Water", -4.0, 11.0, 5.2, 3.7),
    pin("Fire Pin", 1.3, 6.0, length=4.0),
    piece("fire_ball.json", "Fire Ball", 0.1, 6.6),
    pin("Boat Pin", 1.3, TOP, length=4.0),
    *boat(0.1, TOP + 0.45, is_left=False,
          extra={"isMoveStage": True, "minMapHeight": 0.0, "maxMapHeight": TOP + 0.45}),
    # The shaft's water spreads over the whole harbour, and the boat lands on it wherever it lies.
    landing(0.2, -7.67, w=3.2, h=2.8, cy=-7.6),
]
dump(17, stage(17, s17))
# The pan ends 5 s in; the water needs about two seconds to reach the fire ball and put it out.
script(17, [tap(5.5, 17, "Water Pin/Pin"), tap(8.5, 17, "Fire Pin/Pin"), tap(10.5, 17, "Boat Pin/Pin")],
       seconds=25)
script(17, [tap(5.5, 17, "Boat Pin/Pin")], kind='wrong')
script(17, [tap(5.5, 17, "Fire Pin/Pin"), tap(8.0, 17, "Boat Pin/Pin")], kind='wrong2')

# Stage index 18 (the bar carrier tutorial): the tank's window is shut by a bar standing through the
# carrier's hub. Touched, the carrier takes the bar round with its next quarter turn; lying flat, the bar
# leaves the window open above and below, and the water falls out behind the boat and carries it home.
# The bar is as long as the window and turns about its middle, so it clears the tank's floor and wall in
# every turn that follows.
GATE_X, GATE_Y = -3.5, -2.95
pool18, surface18 = calm_pool("Pool", -7.5, 4.0, -9)
s18 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Quay", 4.0, -9, 7.5, -6.4),
    wall("Tank Left", -7.2, -5.0, -6.6, 3.0),
    wall("Tank Floor", -7.2, -5.0, GATE_X + 0.2, GATE_Y - 1.55),
    wall("Tank Right", GATE_X - 0.25, GATE_Y + 1.55, GATE_X + 0.25, 3.0),
    carrier("Bar Carrier", GATE_X, GATE_Y, "Gate Bar"),
    loose_bar("Gate Bar", GATE_X, GATE_Y, degrees=90),
    water("Water", -5.125, GATE_Y - 1.5, 2.95, 6.5),
    # The board takes the jet from the window, so the water lands behind the boat and not on it.
    wall("Splash Board", -1.6, -7.4, -1.3, -0.8),
    *pool18,
    *boat_afloat(0.4, surface18, is_left=False),
    landing(2.9, -7.68, w=1.6, h=1.6, cy=-7.9),
]
dump(18, stage(18, s18))
# The carrier turns at 2, 6, 10 s...: a touch at 5 s gives it the bar for the turn at 6 s.
script(18, [close_tutorial(), tap(5.0, 18, "Bar Carrier")], seconds=25)

# Stage index 19 (the finale of the first twenty): a fire ball sits on the bridge over the chasm, in the
# boat's way home. The bridge turns about its middle on a carrier: given the bar, the carrier tips it on
# its next quarter turn and the fire ball rolls off into the chasm; the turn after brings the bridge back
# level. Then the water switch behind the boat floods it across. Opened first, the flood drives the boat
# into the fire ball; opened while the bridge stands upright (or just before it tips again), it drops the
# boat into the chasm: the gap beside the upright bridge is wider than the boat.
PIT_X, BANK_Y, SPAN = 0.3, -4.0, 4.8
s19 = [
    wall("Left Bank", -7.5, -10, PIT_X - SPAN / 2, BANK_Y),
    wall("Left Wall", -7.5, BANK_Y, -7.0, 4.5),
    wall("Shelf", -7.0, 4.1, -4.7, 4.5),
    wall("Chasm Floor", PIT_X - SPAN / 2, -10, PIT_X + SPAN / 2, -9.6),
    rocks("Rocks", PIT_X - SPAN / 2, PIT_X + SPAN / 2, -9.5),
    volume("fail_line.json", "Chasm Rock Line", PIT_X, -8.9, SPAN, 0.8),
    wall("Right Bank", PIT_X + SPAN / 2, -10, 7.5, BANK_Y),
    wall("Quay", 4.8, BANK_Y, 7.5, BANK_Y + 1.7),
    # It turns at 1.5, 7.5, 13.5 s...: given the bar at once, the bridge lies level again from 8.5 to 13.5 s.
    carrier("Bar Carrier", PIT_X, BANK_Y - 0.15, "Bridge", pass_through=True,
            turn={"tweenDuration": 1, "delayValue": 6, "startDelayValue": 1.5}),
    loose_bar("Bridge", PIT_X, BANK_Y - 0.15, length=SPAN - 0.1),
    piece("fire_ball.json", "Fire Ball", PIT_X + 1.0, BANK_Y + 0.45),
    # 46 drops, shown and let fall at the tap.
    piece("water_switch.json", "Water Switch", -5.75, 3.6, [
        {"path": "Water", "component": "WaterFill", "fields": {"size": [2.1, 6.0], "jitter": LOOSE}}]),
    *boat(-3.4, BANK_Y + 0.45, is_left=False),
    landing(3.7, -3.6, w=1.8, h=1.6, cy=BANK_Y + 0.9),
]
dump(19, stage(19, s19))
script(19, [tap(1.0, 19, "Bar Carrier"), tap(9.0, 19, "Water Switch")], seconds=25)
script(19, [tap(1.0, 19, "Water Switch")], kind='wrong')
# Too soon: the bridge stands upright when the boat reaches it.
script(19, [tap(1.0, 19, "Bar Carrier"), tap(2.5, 19, "Water Switch")], kind='wrong2')
