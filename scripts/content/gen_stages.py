import os
import json
ROOT = os.path.join(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content'), 'stages')
def dump(i, data):
    with open(f'{ROOT}/stage{i:02d}.json', 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1, ensure_ascii=False); f.write('\n')

def wall(name, x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    return {"prefab": "prefabs/wall.json", "name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2, 0], "overrides": [
        {"path": "", "component": "BoxCollider", "fields": {"size": [w, h, 1]}},
        {"path": "", "component": "MeshRenderer", "fields": {"size": [w, h, 1]}}]}

def water(name, x, y, w, h, count=0):
    f = {"size": [w, h]}
    if count: f["count"] = count
    return {"prefab": "prefabs/water_body.json", "name": name, "position": [x, y, 0],
            "overrides": [{"path": "", "component": "WaterFill", "fields": f}]}

def pin(name, x, y, angle=0, length=3.0):
    # The prefab's pin is 3 long; the head sits at the +x end, the direction it is pulled.
    o = {"prefab": "prefabs/pin.json", "name": name, "position": [x, y, 0]}
    if angle: o["rotation"] = [0, 0, angle]
    if length != 3.0:
        body_x = -0.2 - (length - 3.0) / 2
        o["overrides"] = [
            {"path": "Pin", "component": "BoxCollider", "fields": {"size": [length + 0.2, 0.32, 1.2], "center": [body_x + 0.1, 0, 0]}},
            {"path": "Pin/Body", "position": [body_x, 0, 0]},
            {"path": "Pin/Body", "component": "BoxCollider", "fields": {"size": [length, 0.3, 0.5]}},
            {"path": "Pin/Body", "component": "MeshRenderer", "fields": {"size": [length, 0.3, 0.5]}}]
    return o

def boat(x, y, is_left=True):
    b = {"prefab": "prefabs/boat.json", "name": "paper boat", "position": [x, y, 0], "overrides": [
        {"path": "", "component": "VerTest", "fields": {"human": {"ref": "Passenger 1"}, "human2": {"ref": "Passenger 2"}, "isLeft": is_left}}]}
    return [b,
            {"prefab": "prefabs/passenger.json", "name": "Passenger 1", "position": [x - 0.45, y + 0.85, 0]},
            {"prefab": "prefabs/passenger.json", "name": "Passenger 2", "position": [x + 0.45, y + 0.85, 0],
             "overrides": [{"path": "Body", "component": "MeshRenderer", "fields": {"color": "#7C6CD9", "outline": "#5B4A9E"}}]}]

def home(x, y, w, h, jetty_x, jetty_y, jetty_w=4.0, left=True):
    # The jetty's x and top height are given in stage coordinates.
    side = -1 if left else 1
    jx, jy = jetty_x - x, jetty_y - 0.15 - y
    return {"prefab": "prefabs/home.json", "name": "Home", "position": [x, y, 0], "overrides": [
        {"path": "ClearPoint", "component": "BoxCollider", "fields": {"size": [w, h, 2]}},
        {"path": "Jetty", "position": [jx, jy, -1.1]},
        {"path": "Jetty", "component": "BoxCollider", "fields": {"size": [jetty_w, 0.3, 1]}},
        {"path": "Jetty", "component": "MeshRenderer", "fields": {"size": [jetty_w, 0.3, 1]}},
        {"path": "Jetty/Post", "position": [-side * (jetty_w / 2 - 0.4), -1.2, 0]},
        {"path": "Flag Pole", "position": [jx + side * (jetty_w / 2 - 0.3), jy + 1.35, -1.1]},
        {"path": "Flag", "position": [jx + side * (jetty_w / 2 - 0.3) + 0.45, jy + 2.2, -1.1]}]}

# Hints: a pointing hand that glides from where the player should act, and numbered badges that pop in.
# They carry no colliders, so a touch ray passes them to the pieces behind; they stand a little in front
# of the stage (the camera looks along +z from z = -47.5), the hand in front of the badges.
HINT_Z = -1.5
def hint_hand(name, tip, goal, move=True, tilt=-15, height=2.4):
    # The object stands at the fingertip, so tip and goal are where the finger points; the picture
    # (160 x 200 pixels, the tip at pixel (62, 8)) hangs below it.
    z, unit = HINT_Z - 0.1, height / 200
    return {"name": name, "position": [tip[0], tip[1], z], "rotation": [0, 0, tilt],
            "components": [{"type": "TutoHand", "fields": {"targetPos": [goal[0], goal[1], z], "isMove": move}}],
            "children": [{"name": "Picture", "position": [round((80 - 62) * unit, 3), round(-(100 - 8) * unit, 3), 0], "components": [
                {"type": "SpriteRenderer", "fields": {"image": "hint_hand", "size": [160 * unit, height]}}]}]}

def hint_badge(name, image, x, y, size=1.1):
    # Starts at scale 0, so its first showing pops in like every later one.
    return {"name": name, "position": [x, y, HINT_Z], "scale": [0, 0, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"image": image, "size": [size, size]}},
        {"type": "TutoImage", "fields": {"toScaleValue": [1, 1, 1]}}]}

def stage(i, children, fow=30):
    return {"prefab": f"Stage {i + 1}", "object": {"name": f"Stage {i + 1}", "active": False,
            "components": [{"type": "CameraStageSet", "fields": {"StageFow": fow}}], "children": children}}

# Stage index 0: a tall pin is the wall between a tank of water and the channel where the boat waits on
# a puddle; pulled, it lets the water in behind the boat, which the flood carries to its quay.
s0 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Tank Wall", -7.2, -9, -6.6, 1.2),
    wall("Quay", 3.0, -9, 7.5, -7.3),
    pin("Pin", -3.25, -2.3, angle=90, length=8.0),
    water("Water", -5.0, -9, 3.2, 7.8),
    *boat(-1.2, -8.55, is_left=False),
    home(1.9, -8.1, 1.8, 1.6, 4.5, -7.25, jetty_w=3.6, left=False),
    # On the pin's head, showing the pull upwards.
    hint_hand("Hint Hand", (-3.2, -1.0), (-3.2, 1.4)),
]
dump(0, stage(0, s0))

# Stage index 1: the pin under the tank points left, so only a drag to the left (or a tap) pulls it; a
# drag the other way leaves it in.
s1 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Edge", -7.5, -9, -7.0, -6.5),
    wall("Left Wall", -6.4, -3.3, -5.9, 4.0),
    wall("Tank Right", -2.1, -3.3, -1.6, 4.0),
    wall("Quay", 3.0, -9, 7.5, -7.3),
    pin("Pin", -4.7, -3.45, angle=180, length=4.8),
    water("Water", -4.0, -3.2, 3.7, 6.6),
    *boat(-0.9, -8.55, is_left=False),
    home(1.9, -8.1, 1.8, 1.6, 4.5, -7.25, jetty_w=3.6, left=False),
]
dump(1, stage(1, s1))

# Stage index 2: the boat waits on a pin over rocks, beside a tank. Water first fills the channel and the
# boat, let down after it, lands afloat at home; let down first, it meets the rocks.
def rocks(name, x0, x1, y):
    parts = []
    x = x0 + 0.35
    while x < x1 - 0.3:
        parts.append({"name": "Rock", "position": [x, y, 0.3], "rotation": [0, 0, 45], "components": [
            {"type": "MeshRenderer", "fields": {"shape": "Box", "size": [0.5, 0.5, 0.3], "color": "#8E9AA6", "outline": "#5E6873"}}]})
        x += 0.7
    return {"name": name, "children": parts}

s2 = [
    wall("Floor", -7.5, -10, 7.5, -9),
    wall("Tank Wall", -7.2, -9, -6.6, 1.2),
    wall("Quay", 3.0, -9, 7.5, -6.3),
    pin("Water Pin", -3.25, -2.3, angle=90, length=8.0),
    water("Water", -5.0, -9, 3.2, 7.8),
    rocks("Rocks", -2.5, 3.0, -8.9),
    {"name": "Rock Line", "tag": "FailLine", "position": [0.25, -8.6, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [5.5, 0.5, 2], "isTrigger": True}}]},
    pin("Boat Pin", 0.0, -3.5, angle=180, length=3.6),
    *boat(0.5, -2.95, is_left=False),
    home(1.0, -5.9, 4.5, 1.6, 4.5, -6.35, jetty_w=3.6, left=False),
    # The order matters here: the hand pulls the water pin, the badges number the two pins.
    hint_hand("Hint Hand", (-3.2, -1.0), (-3.2, 1.4)),
    hint_badge("Hint One", "hint_one", -4.4, -0.3),
    hint_badge("Hint Two", "hint_two", -1.45, -4.5),
]
dump(2, stage(2, s2))
