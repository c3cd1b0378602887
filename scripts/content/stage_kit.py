"""The building blocks of the stage generators (gen_stages*.py): walls, water, pins, the boat and its home,
the pieces' prefabs, hints, and the solution scripts, all in stage coordinates (the view is about 14.3
wide and 25.5 tall around the origin; the top 3 units sit under the level label and buttons)."""
import json
import math
import os
import sys

from content_dir import content_dir


def _write(path, data):
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write('\n')


# Which generator writes which stages (indices). A generator writes no other stage, so one stage cannot be
# lost to another's generator; gen_game.py writes a placeholder at every index not listed here. A new stage
# generator adds its line.
WRITERS = {
    'gen_stages.py': range(0, 5),
    'gen_stages_05_07.py': range(5, 8),
    'gen_stages_08_10.py': range(8, 11),
    'gen_stages_11_13.py': range(11, 14),
    'gen_stages_14_16.py': range(14, 17),
    'gen_stages_17_19.py': range(17, 20),
    'gen_stages_20_22.py': range(20, 23),
    'gen_stages_23_25.py': range(23, 26),
    'gen_stages_26_28.py': range(26, 29),
    'gen_stages_29_31.py': range(29, 32),
    'gen_stages_32_34.py': range(32, 35),
    'gen_stages_35_37.py': range(35, 38),
    'gen_stages_38_40.py': range(38, 41),
    'gen_stages_41_43.py': range(41, 44),
    'gen_stages_44_46.py': range(44, 47),
    'gen_stages_47_49.py': range(47, 50),
    'gen_stages_50_52.py': range(50, 53),
    'gen_stages_53_55.py': range(53, 56),
    'gen_stages_56_58.py': range(56, 59),
    'gen_stages_59_61.py': range(59, 62),
    'gen_stages_62_64.py': range(62, 65),
    'gen_stages_65_67.py': range(65, 68),
    'gen_stages_68_70.py': range(68, 71),
    'gen_stages_71_73.py': range(71, 74),
    'gen_stages_74_76.py': range(74, 77),
    'gen_stages_77_79.py': range(77, 80),
}


def owner(i):
    """The generator that writes stage i, or None."""
    return next((g for g, r in WRITERS.items() if i in r), None)


def _claim(i):
    me = os.path.basename(sys.argv[0])
    if owner(i) != me:
        whose = f'it is written by {owner(i)}' if owner(i) else 'no generator is listed for it'
        sys.exit(f'{me}: stage {i} is not listed for {me} in stage_kit.WRITERS ({whose}); nothing more written')


def dump(i, data):
    _claim(i)
    _write(f"{content_dir('stages')}/stage{i:02d}.json", data)


def script(i, actions, kind='solution', seconds=None):
    """Writes stageNN.solution.json (or stageNN.<kind>.json, e.g. kind 'wrong' or 'wrong2')."""
    _claim(i)
    data = {"actions": actions}
    if seconds:
        data["seconds"] = seconds
    _write(f"{content_dir('stages')}/stage{i:02d}.{kind}.json", data)


# ---- script actions: objects are addressed under the stage shown, "Stage/<child path>", so a script holds
# wherever its stage is listed; `i`, the stage the action is for, keeps the calls readable -------------------

def tap(at, i, path):
    return {"at": at, "do": "tap", "object": f"Stage/{path}"}


def tap_point(at, x, y):
    return {"at": at, "do": "tap", "point": [x, y, 0]}


def drag(at, i, path, to, seconds=0.3):
    return {"at": at, "do": "drag", "from": {"object": f"Stage/{path}"},
            "to": {"point": [to[0], to[1], 0]}, "seconds": seconds}


def close_tutorial(at=4.2):
    # The new-object panel takes every touch until its close button shows, 4 s after the stage starts.
    return {"at": at, "do": "press", "object": "UI/Tutorial Panel/tutoBtn"}


# In scripted runs the review dialog (on every arrival at index 10) closes by itself 2 s after it shows, and
# takes every touch until then: act on that stage from 2.5 s on.
REVIEW_CLOSED_AT = 2.5


# ---- the stage and its scenery ------------------------------------------------------------------------

def sized(path, component, size):
    return {"path": path, "component": component, "fields": {"size": size}}


def stage(i, children, fow=30):
    return {"prefab": f"Stage {i + 1}", "object": {"name": f"Stage {i + 1}", "active": False,
            "components": [{"type": "CameraStageSet", "fields": {"StageFow": fow}}], "children": children}}


def wall(name, x0, y0, x1, y1, degrees=0):
    w, h = x1 - x0, y1 - y0
    o = {"prefab": "prefabs/wall.json", "name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2, 0],
         "overrides": [sized("", "BoxCollider", [w, h, 1]), sized("", "MeshRenderer", [w, h, 1])]}
    if degrees:
        o["rotation"] = [0, 0, degrees]
    return o


def slope(name, xa, ya, xb, yb, thick=0.4):
    # A slab whose top face runs from (xa, ya) to (xb, yb).
    dx, dy = xb - xa, yb - ya
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    if ny < 0:
        nx, ny = -nx, -ny
    cx, cy = (xa + xb) / 2 - nx * thick / 2, (ya + yb) / 2 - ny * thick / 2
    return {"prefab": "prefabs/wall.json", "name": name, "position": [round(cx, 4), round(cy, 4), 0],
            "rotation": [0, 0, round(math.degrees(math.atan2(dy, dx)), 4)],
            "overrides": [sized("", "BoxCollider", [round(length, 4), thick, 1]),
                          sized("", "MeshRenderer", [round(length, 4), thick, 1])]}


# How far each drop of a tank starts off its place in the rows, in drop radii: enough that the water
# jostles loose as the stage starts and flows when let go instead of falling and heaping as one lattice.
LOOSE = 0.12


def water(name, x, y, w, h, count=0, jitter=LOOSE):
    # (x, y) is the middle of the bottom edge of the filled rectangle; `count` caps the drops; `jitter` 0
    # for a shallow layer that must lie still (a container's ballast).
    f = {"size": [w, h], "jitter": jitter}
    if count:
        f["count"] = count
    return {"prefab": "prefabs/water_body.json", "name": name, "position": [x, y, 0],
            "overrides": [{"path": "", "component": "WaterFill", "fields": f}]}


# The drops' spacing in a packed WaterFill (content/prefabs/drop.json's radius 0.25): touching, a column
# every 2.002 radii.
DROP_R = 0.25
PACKED_STEP = 2.002 * DROP_R
PACKED_ROW = PACKED_STEP * math.sqrt(3) / 2


def calm_pool(name, x0, x1, floor_y, rows=2):
    """A basin of water at rest from x0 to x1 on a floor whose top is at `floor_y`: its drops lie packed
    as settled water (touching, each row in the hollows of the one below, no jitter) and wall to wall, so
    nothing jumps or slides as the stage starts and the surface lies level. Returns (objects, surface_y):
    the water and two low rims that close the gaps between its outer drops and x0 and x1 (up to the top
    row's middle, so a flood spills over them), and the height of the water's top. Put the boat on it with
    `boat_afloat`. Drops: `rows` rows of about 2 x (x1 - x0), one fewer in every other row (count them in
    the 350)."""
    cols = int((x1 - x0 - 0.3) // PACKED_STEP)
    assert cols >= 2 and rows >= 1, f"{name}: a pool from {x0} to {x1} holds no water"
    width = cols * PACKED_STEP + 0.004
    mid = (x0 + x1) / 2
    height = 2 * DROP_R + (rows - 1) * PACKED_ROW
    surface = floor_y + height
    rim_top = round(surface - DROP_R, 4)
    wl, wr = round(mid - width / 2, 4), round(mid + width / 2, 4)
    fill = water(name, round(mid, 4), floor_y, round(width, 4), round(height + 0.02, 4), jitter=0)
    fill["overrides"][0]["fields"]["packed"] = True
    objs = [wall(f"{name} Rim L", x0, floor_y, wl, rim_top), wall(f"{name} Rim R", wr, floor_y, x1, rim_top), fill]
    return objs, round(surface, 4)


# Where the boat's middle rests on a calm pool's surface: its hull's round bottom (radius 0.4) on the top
# row of drops.
BOAT_AFLOAT = 0.4


def boat_afloat(x, surface_y, is_left=False, extra=None):
    """The boat and its passengers resting on a calm pool whose top is at `surface_y` (calm_pool's)."""
    return boat(x, round(surface_y + BOAT_AFLOAT, 4), is_left=is_left, extra=extra)


def pin(name, x, y, angle=0, length=3.0):
    # The prefab's pin is 3 long; the head sits at the +x end, the direction it is pulled.
    o = {"prefab": "prefabs/pin.json", "name": name, "position": [x, y, 0]}
    if angle:
        o["rotation"] = [0, 0, angle]
    if length != 3.0:
        body_x = -0.2 - (length - 3.0) / 2
        o["overrides"] = [
            {"path": "Pin", "component": "BoxCollider",
             "fields": {"size": [length + 0.2, 0.32, 1.2], "center": [body_x + 0.1, 0, 0]}},
            {"path": "Pin/Body", "position": [body_x, 0, 0]},
            sized("Pin/Body", "BoxCollider", [length, 0.3, 0.5]),
            sized("Pin/Body", "MeshRenderer", [length, 0.3, 0.5])]
    return o


def boat(x, y, is_left=False, extra=None):
    """The boat and its two passengers; `is_left` when home lies to the boat's left."""
    fields = {"human": {"ref": "Passenger 1"}, "human2": {"ref": "Passenger 2"}, "isLeft": is_left}
    fields.update(extra or {})
    return [{"prefab": "prefabs/boat.json", "name": "paper boat", "position": [x, y, 0],
             "overrides": [{"path": "", "component": "VerTest", "fields": fields}]},
            {"prefab": "prefabs/passenger.json", "name": "Passenger 1", "position": [x - 0.45, y + 0.85, 0]},
            {"prefab": "prefabs/passenger.json", "name": "Passenger 2", "position": [x + 0.45, y + 0.85, 0],
             "overrides": [{"path": "Body", "component": "MeshRenderer",
                            "fields": {"color": "#7C6CD9", "outline": "#5B4A9E"}},
                           {"path": "Head/Hat", "component": "MeshRenderer",
                            "fields": {"color": "#7C6CD9", "outline": "#5B4A9E"}}]}]


def home(x, y, w, h, jetty_x, jetty_y, jetty_w=3.6, left=False):
    """The clear point (a w x h volume around (x, y)) with its jetty and flag; the jetty's x and top
    height are in stage coordinates, `left` when the jetty reaches out to the left."""
    side = -1 if left else 1
    jx, jy = jetty_x - x, jetty_y - 0.15 - y
    return {"prefab": "prefabs/home.json", "name": "Home", "position": [x, y, 0], "overrides": [
        {"path": "ClearPoint", "component": "BoxCollider", "fields": {"size": [w, h, 2]}},
        {"path": "Jetty", "position": [jx, jy, -1.1]},
        sized("Jetty", "BoxCollider", [jetty_w, 0.3, 1]),
        sized("Jetty", "MeshRenderer", [jetty_w, 0.3, 1]),
        {"path": "Jetty/Post", "position": [-side * (jetty_w / 2 - 0.4), -1.2, 0]},
        {"path": "Flag Pole", "position": [jx + side * (jetty_w / 2 - 0.3), jy + 1.35, -1.1]},
        # The flag flies toward the stage, so at a jetty by the view's edge it is not cut off.
        {"path": "Flag", "position": [jx + side * (jetty_w / 2 - 0.3 - 0.45), jy + 2.2, -1.1]}]}


def moving_bar_size(path, length, thick=0.3):
    """Overrides that size a self-moving bar at `path` (its collider, look, groove and end bolts)."""
    return [sized(path, "BoxCollider", [length, thick, 1]), sized(path, "MeshRenderer", [length, thick, 1]),
            sized(f"{path}/Groove".lstrip("/"), "MeshRenderer", [max(0.2, length - 0.7), 0.07, 0.02]),
            {"path": f"{path}/Bolt L".lstrip("/"), "position": [-length / 2 + 0.22, 0, -0.53]},
            {"path": f"{path}/Bolt R".lstrip("/"), "position": [length / 2 - 0.22, 0, -0.53]}]


def piece(file, name, x, y, overrides=None, degrees=0):
    """Any prefab of content/prefabs/ placed in the stage."""
    o = {"prefab": f"prefabs/{file}", "name": name, "position": [x, y, 0]}
    if degrees:
        o["rotation"] = [0, 0, degrees]
    if overrides:
        o["overrides"] = overrides
    return o


def person(name, x, y):
    # A bystander: its feet are 0.6 below (x, y).
    return {"prefab": "prefabs/person.json", "name": name, "position": [x, y, 0]}


def volume(file, name, x, y, w, h):
    # A loss zone or fail line of its own size; both stand on the layer touch rays pass.
    return piece(file, name, x, y, [sized("", "BoxCollider", [w, h, 2])])


def rocks(name, x0, x1, y):
    """A row of sharp dark rocks, the look of danger; `y` is their middle, as the diamonds it replaced."""
    parts = []
    x = x0 + 0.35
    while x < x1 - 0.3:
        parts.append({"name": "Rock", "position": [round(x, 4), y, 0.3], "components": [
            {"type": "MeshRenderer", "fields": {
                "shape": "Mesh", "color": "#4E4650", "outline": "#231D24", "outlineWidth": 2.5,
                "vertices": [[-0.36, -0.3, 0], [0.0, 0.42, -0.1], [0.36, -0.3, 0], [0.06, -0.3, -0.15]],
                "triangles": [0, 1, 3, 3, 1, 2]}}],
            "children": [{"name": "Tip", "position": [0, 0.3, -0.2], "components": [
                {"type": "MeshRenderer", "fields": {
                    "shape": "Mesh", "color": "#D9483B", "outline": "#8E2A22", "outlineWidth": 1.5,
                    "vertices": [[-0.07, -0.06, 0], [0.0, 0.12, 0], [0.07, -0.06, 0]], "triangles": [0, 1, 2]}}]}]})
        x += 0.7
    return {"name": name, "children": parts}


# ---- hints --------------------------------------------------------------------------------------------

# A pointing hand that glides from where the player should act, and numbered badges that pop in. They
# carry no colliders, so a touch ray passes them to the pieces behind; they stand a little in front of
# the stage (the camera looks along +z from z = -47.5), the hand in front of the badges.
HINT_Z = -1.5


def until_used(piece):
    # Hides the hint's pictures once the piece (a path under the stage) has moved: the lesson is learnt.
    return {"type": "HintUntilUsed", "fields": {"piece": {"ref": piece}}}


def hint_hand(name, tip, goal, move=True, tilt=-15, height=2.4, piece=None):
    # The object stands at the fingertip, so tip and goal are where the finger points; the picture
    # (160 x 200 pixels, the tip at pixel (62, 8)) hangs below it.
    z, unit = HINT_Z - 0.1, height / 200
    comps = [{"type": "TutoHand", "fields": {"targetPos": [goal[0], goal[1], z], "isMove": move}}]
    if piece: comps.append(until_used(piece))
    return {"name": name, "position": [tip[0], tip[1], z], "rotation": [0, 0, tilt],
            "components": comps,
            "children": [{"name": "Picture", "position": [round((80 - 62) * unit, 3), round(-(100 - 8) * unit, 3), 0],
                          "components": [{"type": "SpriteRenderer",
                                          "fields": {"image": "hint_hand", "size": [160 * unit, height]}}]}]}


def hint_badge(name, image, x, y, size=1.1, piece=None):
    # Starts at scale 0, so its first showing pops in like every later one.
    comps = [{"type": "SpriteRenderer", "fields": {"image": image, "size": [size, size]}},
             {"type": "TutoImage", "fields": {"toScaleValue": [1, 1, 1]}}]
    if piece: comps.append(until_used(piece))
    return {"name": name, "position": [x, y, HINT_Z], "scale": [0, 0, 0], "components": comps}


# ---- the landing ---------------------------------------------------------------------------------------

def landing(cx, boat_y, left=False, jetty_w=4.0, w=1.8, h=1.6, cy=None):
    """The home whose jetty the passengers always reach: the boat slides to x `cx` and rests with its
    centre at `boat_y` (the "home" line of a run's trace gives both). Each passenger hops (about 0.4 up and
    0.9 ashore when nothing is in the way) and steps in front of the stage, where only the jetty holds it;
    so the jetty reaches back 1.4 behind the boat's middle and its top lies at the waterline, under a
    passenger standing on the deck or pushed onto the water beside it. The jetty stops 0.5 inside the
    view's edge."""
    side = -1 if left else 1
    near = cx - side * 1.4
    far = near + side * jetty_w
    far = max(far, -6.6) if left else min(far, 6.6)
    jetty_w = abs(far - near)
    return home(cx, boat_y if cy is None else cy, w, h, (near + far) / 2, boat_y - 0.25, jetty_w=jetty_w, left=left)


# ---- hinged planks (stages 38 to 43) ------------------------------------------------------------------

def hinge_plank(name, x, y, up, down, degrees=0, thick=0.3, mass=0.4):
    """A plank of the hinge_link prefab turning about its bolt at (x, y): it reaches `up` above the bolt and
    `down` below it while it hangs straight (degrees 0); `degrees` turns the whole piece, so 90 lays a
    plank that hung down out to the right (a trapdoor hinged at its left end), and `up` = `down` makes a
    seesaw. The hinge takes hold where the plank starts, so it may start at any angle; a restart puts it
    back there."""
    length = up + down
    mid = (up - down) / 2
    return piece("hinge_link.json", name, x, y, [
        {"path": "Link", "position": [0, round(mid, 4), 0]},
        sized("Link", "BoxCollider", [thick, round(length, 4), 1]),
        sized("Link", "MeshRenderer", [thick, round(length, 4), 1]),
        {"path": "Link", "component": "RigidBody", "fields": {"mass": mass}},
        {"path": "Link", "component": "HingeJoint", "fields": {"anchor": [0, round(-mid, 4), 0]}}],
        degrees=degrees)


def wheel_gate(name, x, y, count=6, seconds=1.5):
    """A water wheel gate around (x, y): its basin's floor top lies 1.1 below, its pin (left) sinks and its
    door (right) rises, in `seconds`, once more than `count` drops stand in the wheel."""
    return piece("water_wheel_gate.json", name, x, y, [
        {"path": "Wheel", "component": "Waterwheel", "fields": {"clearCnt": count, "durationValue": seconds}}])


def lintel(name, x0, y0, x1, y1):
    # A wall a little in front of a wheel gate, so its rising door or pin slides out of sight behind it.
    w = wall(name, x0, y0, x1, y1)
    w["position"][2] = -0.1
    return w


# ---- bars that move by themselves, and the pits they cross -------------------------------------------

def ramp_y(x, xa, ya, xb, yb):
    """The height of a slope's top face (from (xa, ya) to (xb, yb)) at x, to set pieces down on it."""
    return ya + (yb - ya) * (x - xa) / (xb - xa)


def lift(name, x, y, rise, length=2.4, start=1.0, seconds=2.0, sideways=False, upright=False):
    """A bar that moves once by `rise`, up (down for a negative rise; to the right when `sideways`, to the
    left for a negative rise), from `start` seconds on for `seconds`, and stays there until the restart; its
    track is drawn behind it. An `upright` bar stands on end, a gate."""
    o = piece("bar_lift.json", name, x, y, degrees=-90 if sideways else 0, overrides=[
        *moving_bar_size("Bar", length),
        {"path": "Bar", "component": "BarTweens", "fields": {"tweenDuration": seconds, "startDelayValue": start}},
        {"path": "Goal", "position": [0, rise, 0]},
        {"path": "Guide Line", "position": [0, rise / 2, 0.6]},
        sized("Guide Line", "SpriteRenderer", [abs(rise) + (length if sideways or upright else 0.3), 0.12])])
    if sideways != upright:
        # A turned piece aims its track; the bar itself lies flat, or stands along the track.
        o["overrides"].append({"path": "Bar", "rotation": [0, 0, 90]})
    return o


def slide(name, x, y, to_x, length, move=1.0, rest=5.0, start=1.0, upright=False):
    """A bar that slides by itself along world x between x and `to_x` and back, `move` seconds each way,
    `rest` seconds from the start of one move to the next, the first after `start`; its track is drawn.
    An `upright` bar stands on end, a shutter."""
    reach = 0.15 if upright else length / 2
    lo, hi = min(x, to_x) - reach, max(x, to_x) + reach
    o = piece("bar_slide.json", name, x, y, [
        *moving_bar_size("Bar", length),
        {"path": "Bar", "component": "BarTweens",
         "fields": {"targetPos": [to_x, 0, 0], "tweenDuration": move, "delayValue": rest, "startDelayValue": start}},
        {"path": "Guide Line", "position": [(lo + hi) / 2 - x, 0, 0.6]},
        sized("Guide Line", "SpriteRenderer", [hi - lo, 0.12])])
    if upright:
        o["overrides"].append({"path": "Bar", "rotation": [0, 0, 90]})
    return o


def rock_pit(name, x0, x1, floor, depth=None):
    """A pit floored with rocks and its fail line over them; with `depth` (a height) the fail line reaches
    up to it, so a boat that drops into the pit fails even onto a bar on its way up through it."""
    top = floor + 1.1 if depth is None else depth
    return [wall(f"{name} Floor", x0, floor - 0.5, x1, floor),
            rocks(f"{name} Rocks", x0, x1, floor + 0.1),
            volume("fail_line.json", f"{name} Rock Line", (x0 + x1) / 2, round((floor + 0.3 + top) / 2, 4), x1 - x0,
                   round(top - floor - 0.3, 4))]


# ---- ice and the endless slider (stages 32 to 37) -------------------------------------------------------

def ice_block(name, x, y, hits=1, size=(2, 2), melt=None, drop=None, upright=False):
    """An ice block of `size` centred at (x, y) that `hits` fire-ball touches melt. `melt` is the size of
    the water it turns into, from its lower edge up (the whole block without it). Its drops are ice water,
    which puts a fire ball out at a touch; `drop` "prefabs/drop.json" melts it into plain water instead,
    which a water wheel counts and a fire ball takes three of. `upright` keeps it from tipping: melted
    while it turns, its water would hang in the block's shape."""
    w, h = size
    fill = {"size": list(melt or size)}
    if drop:
        fill["drop"] = drop
    o = [{"path": "", "component": "ICEWater", "fields": {"meltHits": hits}},
         {"path": "Ice Water", "component": "WaterFill", "fields": fill}]
    if tuple(size) != (2, 2):
        o += [sized("", "BoxCollider", [w, h, 1]), sized("Ice", "MeshRenderer", [w, h, 1]),
              {"path": "Ice Water", "position": [0, -h / 2, 0]}]
    if upright:
        o.append({"path": "", "component": "RigidBody", "fields": {"freezeRotationZ": True}})
    return piece("ice_block.json", name, x, y, o)


def endless_slider(name, x, y, length, delay=0.0, friction=None):
    """The endless slider (`StageBarMove`): from (x, y) it runs towards the world point (15, 0) in 8 s, off
    the right of the view, and starts again from (x, y) after `delay` seconds; a track line shows its way
    across the view. Keep its way clear: the jump back to the start pushes whatever stands there. A
    `friction` of about 1 lets it carry a block that rests on it."""
    along = (7.0 - x) / 2 / (15 - x)
    o = [*moving_bar_size("", length), {"path": "", "component": "StageBarMove", "fields": {"delayValue": delay}}]
    if friction is not None:
        o[0]["fields"]["friction"] = friction
    return [piece("slider.json", name, x, y, o),
            piece("guide_line.json", f"{name} Track", (x + 7.0) / 2, round(y * (1 - along), 4),
                  [sized("", "SpriteRenderer", [7.0 - x, 0.12])])]

# ---- bar carriers that show they hold their bar -----------------------------------------------------------

def loose_bar(name, x, y, length=3.0, degrees=0):
    """A plain bar lying loose in the stage for a carrier to take; a restart brings it back here."""
    return piece("bar.json", name, x, y, [sized("", "BoxCollider", [length, 0.3, 1]),
                                          sized("", "MeshRenderer", [length, 0.3, 1])], degrees=degrees)


def marked_carrier(name, x, y, bar, reach, turn=None, pass_through=False):
    """A bar carrier at (x, y) for the stage's bar `bar`, with a grey cross behind its hub, `reach` long each
    way: the two ways its bar lies between quarter turns. The touch that hands it the bar darkens the cross
    (with the switch sound) until the restart, so the player sees it has the bar before its next turn shows
    it. `turn` sets its BarTweens fields (its own clock, which runs whether it holds the bar or not).
    `pass_through` for a bar the boat rides over: the hub's box stands proud of a bar laid through its
    middle, so it becomes a trigger that still takes touches, and its look stands again behind the bar."""
    lines = [f"{name}/Track {n}" for n in ("A", "B")]
    o = [{"path": "", "component": "RotateBarTest", "fields": {
        "rotatebar": {"ref": bar},
        "onTaken": [{"ref": p, "component": "SparkEffectTest", "handler": "OnSelectedBar"} for p in lines]}}]
    if turn:
        o.append({"path": "", "component": "BarTweens", "fields": turn})
    if pass_through:
        o.append({"path": "", "component": "BoxCollider", "fields": {"isTrigger": True}})
    c = piece("bar_carrier.json", name, x, y, o)
    c["children"] = [
        {"prefab": "prefabs/guide_line.json", "name": f"Track {n}", "position": [0, 0, 0.6],
         "rotation": [0, 0, degrees],
         "overrides": [{"path": "", "component": "SpriteRenderer", "fields": {"size": [2 * reach, 0.12]}}]}
        for n, degrees in (("A", 0), ("B", 90))]
    if pass_through:
        # A box that is only a trigger is not drawn.
        c["children"].append({"name": "Hub", "position": [0, 0, 0.5], "components": [
            {"type": "MeshRenderer", "fields": {"shape": "Box", "color": "#E0774A", "outline": "#9E4A2B",
                                                "size": [0.9, 0.9, 0.9], "cornerRadius": 10}}]})
    return c


def travelling_switch(name, x, y, to_x, w, h, turn=None):
    """A water switch on a carriage that slides along its rail between x and to_x (world) and halts where it
    is opened; its water (w x h) hangs under its spout, so the room under every place it rests must be
    empty. `turn` sets the carriage's BarTweens times."""
    fields = {"targetPos": [to_x, 0, 0]}
    fields.update(turn or {})
    return piece("switch_slide.json", name, x, y, [
        {"path": "Carriage", "component": "BarTweens", "fields": fields},
        {"path": "Carriage/Water Switch/Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}},
        {"path": "Guide Line", "position": [(to_x - x) / 2, 0.95, 0.6]},
        sized("Guide Line", "SpriteRenderer", [abs(to_x - x) + 1.6, 0.12])])

def carrier(name, x, y, bar, turn=None, pass_through=False):
    """A bar carrier at (x, y) that takes the stage's object `bar` along when touched. It turns a quarter
    at a time on its own clock whether it holds the bar or not (`turn` sets its BarTweens fields); the bar
    goes round with it only from the touch on."""
    o = [{"path": "", "component": "RotateBarTest", "fields": {"rotatebar": {"ref": bar}}}]
    if turn:
        o.append({"path": "", "component": "BarTweens", "fields": turn})
    if pass_through:
        # Its box sticks out of a bar laid through its middle, and a boat rolling over that bar would stop
        # at it: as a trigger the box lets bodies pass and still takes touches. A box that is only a
        # trigger is not drawn, so the hub's look stands again just behind the bar and the boat.
        o.append({"path": "", "component": "BoxCollider", "fields": {"isTrigger": True}})
    c = piece("bar_carrier.json", name, x, y, o)
    if pass_through:
        c["children"] = [{"name": "Hub", "position": [0, 0, 0.5], "components": [
            {"type": "MeshRenderer", "fields": {"shape": "Box", "color": "#B98B5A", "outline": "#7E5C38",
                                                "size": [0.9, 0.9, 0.9]}}]}]
    return c


# ---- small pieces several generators share --------------------------------------------------------------

def switch(name, x, y, w, h, block=False):
    """A water switch whose hidden water hangs below its spout, w wide and h tall: the room under it must
    be empty. A `block` drops all at once (SpoutPour off), a rush that drives a boat where a stream only
    nudges it."""
    o = piece("water_switch.json", name, x, y,
              [{"path": "Water", "component": "WaterFill", "fields": {"size": [w, h], "jitter": LOOSE}}])
    if block:
        o["overrides"].append({"path": "Water", "component": "SpoutPour", "fields": {"speed": 0}})
    return o


def pulley(name, x, y):
    """A round of a rope's way, only a look."""
    return piece("wall.json", name, x, y, [
        {"path": "", "component": "BoxCollider", "enabled": False},
        {"path": "", "component": "MeshRenderer", "fields": {"shape": "Sphere", "radius": 0.22, "color": "#5E6873",
                                                             "outline": "#3F474F"}}])


def rotor(name, x, y, length, turn=0.5, rest=3.0, start=1.0):
    """A bar that turns a quarter about its middle every `rest` seconds, `turn` seconds of each spent
    turning, the first turn `start` seconds in."""
    return piece("bar_rotor.json", name, x, y, [
        *moving_bar_size("", length),
        {"path": "", "component": "BarTweens",
         "fields": {"tweenDuration": turn, "delayValue": rest, "startDelayValue": start}}])


# ---- things let down on a pin ------------------------------------------------------------------------------

def smooth_pin(name, x, y, angle=0, length=3.0):
    """A pin without friction, for a body resting on it that must fall straight down where it lay when the
    pin is pulled out from under it, not be dragged along."""
    o = pin(name, x, y, angle=angle, length=length)
    o.setdefault("overrides", []).extend(
        {"path": p, "component": "BoxCollider", "fields": {"friction": 0.0}} for p in ("Pin", "Pin/Body"))
    return o


def falling_bar(name, x, y, length, mass=4.0, upright=True):
    """A steel bar that falls when what holds it goes and keeps its angle all the way down (a gate let down
    on a smooth_pin, say); a restart brings it back here."""
    o = loose_bar(name, x, y, length=length, degrees=90 if upright else 0)
    o["overrides"].append({"path": "", "component": "RigidBody",
                           "fields": {"isKinematic": False, "mass": mass, "freezeRotationZ": True}})
    return o


# ---- a carrier for a bar on a slant (stages 62 and 65) -------------------------------------------------

def slanted_carrier(name, x, y, bar, reach, turn=None, degrees=45):
    """A marked carrier for a bar that lies `degrees` off the level: its cross stands on the same slant, so
    it shows the two ways the bar lies between quarter turns, a diverter's two sides."""
    c = marked_carrier(name, x, y, bar, reach, turn=turn)
    for track, slant in zip(c["children"], (degrees, degrees - 90)):
        track["rotation"] = [0, 0, slant]
    return c


# ---- a wheel gate whose door hangs on a rope far from it -----------------------------------------------

def roped_gate(name, gate, door, rise, count, seconds, door_width=None, basin_floor=None):
    """A water wheel gate at `gate` whose door stands at `door` (the rope's far end: a door, a lift's
    floor) and rises by `rise` in `seconds` once more than `count` drops stand in the wheel; a
    `door_width` resizes the door. Its pin stays put, and the right side of its basin, where the door
    stood, is a wall of the stage's own down to `basin_floor`. Returns the gate and that wall."""
    overrides = [
        {"path": "Wheel", "component": "Waterwheel",
         "fields": {"downValue": 0, "upValue": rise, "clearCnt": count, "durationValue": seconds}},
        {"path": "Gate Door", "position": [door[0] - gate[0], door[1] - gate[1], 0]}]
    if door_width is not None:
        overrides += [sized("Gate Door", "BoxCollider", [door_width, 0.3, 1]),
                      sized("Gate Door", "MeshRenderer", [door_width, 0.3, 1])]
    overrides += [{"path": "Gate Door/#0", "active": False}, {"path": "Gate Door/#1", "active": False}]
    floor = gate[1] - 1.1 if basin_floor is None else basin_floor
    return [piece("water_wheel_gate.json", name, *gate, overrides=overrides),
            wall("Basin Right", gate[0] + 1.3, floor, gate[0] + 1.6, gate[1] + 1.4)]
