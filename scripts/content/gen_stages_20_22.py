"""Writes stages 20 to 22 (content/stages/stageNN.json and their scripts): the bars that move by themselves
set the moment, a lift that rises once, a slide that opens and shuts a hole, and a tall stage."""
from stage_kit import LOOSE, landing, moving_bar_size
from stage_kit import (dump, script, tap, sized, wall, water, pin, piece, boat, person, volume, rocks, stage)


def lift(name, x, y, rise, length=2.4, start=1.0, seconds=2.0, sideways=False):
    """A bar that moves once by `rise`, up (or to the right when `sideways`, to the left for a negative
    rise), from `start` seconds on for `seconds`, and stays there until the restart; its track is drawn
    behind it."""
    o = piece("bar_lift.json", name, x, y, degrees=-90 if sideways else 0, overrides=[
        *moving_bar_size("Bar", length),
        {"path": "Bar", "component": "BarTweens", "fields": {"tweenDuration": seconds, "startDelayValue": start}},
        {"path": "Goal", "position": [0, rise, 0]},
        {"path": "Guide Line", "position": [0, rise / 2, 0.6]},
        sized("Guide Line", "SpriteRenderer", [abs(rise) + length, 0.12])])
    if sideways:
        # The piece is turned to aim its track; the bar itself still lies flat.
        o["overrides"].append({"path": "Bar", "rotation": [0, 0, 90]})
    return o


def rock_pit(name, x0, x1, floor):
    # A pit floored with rocks; the boat that falls in meets the fail line over them.
    return [wall(f"{name} Floor", x0, floor - 0.5, x1, floor),
            rocks(f"{name} Rocks", x0, x1, floor + 0.1),
            volume("fail_line.json", f"{name} Rock Line", (x0 + x1) / 2, floor + 0.7, x1 - x0, 0.8)]


# Stage index 20: home lies to the left over a pit of rocks. The bridge lies on the near bank and slides out
# by itself over the pit from 3 s to 7 s. The boat hangs on a pin over a dock in the far bank: first the
# boat goes down into the dock, then the tank floods it out, over the bridge to the jetty. The tank first,
# the water runs off under the boat and leaves it stranded; both at once, the flood reaches the pit before
# the bridge does and drops the boat onto the rocks.
BANK = -5.0
PIT20 = (-1.8, 2.2)
SPAN20 = PIT20[1] - PIT20[0] + 0.1
FAR = BANK + 0.3                    # the far bank, level with the top of the bridge
HANG = FAR + 0.9                    # the boat's pin, high enough that water running under it leaves the boat
s20 = [
    wall("Left Bank", -7.5, -10.5, PIT20[0], BANK),
    wall("Left Wall", -7.5, BANK, -6.9, BANK + 1.6),
    wall("Right Bank", PIT20[1], -10.5, 7.5, FAR),
    wall("Right Wall", 6.9, FAR, 7.5, 6.5),
    *rock_pit("Pit", PIT20[0], PIT20[1], -9.6),
    lift("Bridge", PIT20[0] - SPAN20 / 2, BANK + 0.15, SPAN20, length=SPAN20, start=3.0, seconds=4.0,
         sideways=True),
    # Pulled out towards the pit, so the pin does not drag the boat back under the tank.
    pin("Boat Pin", 3.45, HANG, angle=180, length=2.6),
    *boat(3.45, HANG + 0.55, is_left=True),
    wall("Tank Left", 4.8, -1.2, 5.1, 6.5),
    pin("Tank Pin", 6.1, -1.4, angle=180, length=2.2),
    water("Water", 5.95, -1.25, 1.8, 7.6),
    landing(-4.6, -4.57, left=True, w=2.2, h=1.6, cy=BANK + 0.8),
]
dump(20, stage(20, s20))
script(20, [tap(1.0, 20, "Boat Pin/Pin"), tap(7.0, 20, "Tank Pin/Pin")])
# The tank first: its water runs off under the boat.
script(20, [tap(1.0, 20, "Tank Pin/Pin"), tap(7.5, 20, "Boat Pin/Pin")], kind='wrong')
# Both at once: the flood reaches the pit before the bridge is across.
script(20, [tap(1.0, 20, "Boat Pin/Pin"), tap(2.0, 20, "Tank Pin/Pin")], kind='wrong2')
