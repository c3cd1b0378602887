import os
import json
from content_dir import content_dir
ROOT = content_dir('prefabs')
def dump(name, data):
    with open(f'{ROOT}/{name}', 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1, ensure_ascii=False); f.write('\n')
def mesh(shape, color, outline, **f):
    d={"shape": shape, "color": color, "outline": outline}; d.update(f)
    return {"type": "MeshRenderer", "fields": d}
PLANE = {"freezePositionZ": True, "freezeRotationX": True, "freezeRotationY": True}
# The boat turns only by its rocking tween: free to turn, contacts would spin it against the tween.
BOAT_BODY = {**PLANE, "freezeRotationZ": True}

dump('drop.json', {"prefab": "Drop", "object": {"name": "Drop", "tag": "Water", "components": [
    {"type": "RigidBody", "fields": {"mass": 0.2, "drag": 0.1, **PLANE, "freezeRotationZ": True}},
    {"type": "SphereCollider", "fields": {"radius": 0.25, "friction": 0.1, "bounciness": 0}},
    mesh("Sphere", "#4AA8E0", "#8FD0F5", radius=0.25, shadow=False, liquid=True),
    {"type": "SavePosition"}]}})

dump('water_body.json', {"prefab": "Water", "object": {"name": "Water", "components": [
    {"type": "WaterFill", "fields": {"drop": "prefabs/drop.json", "size": [3, 3]}},
    {"type": "SaveWaterPosition"},
    {"type": "WaterPhysicsControl"},
    # A drop stopped short in a fast fall throws up a small splash where it lands.
    {"type": "WaterSplash"}]}})

INK = "#3A3A4A"

def face(skin):
    # Two eyes and a smile on the front of the head, cheeks of the skin's own warm tint.
    return [
        {"name": "Eye", "position": [-0.06, 0.03, -0.14], "components": [mesh("Sphere", INK, INK, radius=0.032, outlineWidth=0, shadow=False)]},
        {"name": "Eye", "position": [0.06, 0.03, -0.14], "components": [mesh("Sphere", INK, INK, radius=0.032, outlineWidth=0, shadow=False)]},
        {"name": "Smile", "position": [0, -0.06, -0.14], "components": [mesh("Mesh", INK, INK, outlineWidth=0,
            vertices=[[-0.07, 0.01, 0], [0.07, 0.01, 0], [0, -0.045, 0]], triangles=[0, 2, 1])]}]

def person(name, body, line, lost, mass, bystander=False):
    comps = [
        {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 0.9, "axis": "Y", "friction": 1}},
        {"type": "RigidBody", "fields": {"mass": mass, "drag": 0.5, "angularDrag": 0.05, **PLANE, "freezeRotationZ": True}},
        {"type": "SavePosition"}]
    if lost: comps.insert(2, {"type": "HumanDown"})
    if bystander:
        # Another kind of person: square-cut shoulders, a wider head and a flat cap.
        look = mesh("Box", body, line, size=[0.46, 0.6, 0.3], cornerRadius=5)
        hat = {"name": "Cap", "position": [0, 0.14, -0.02], "components": [mesh("Box", "#3A5A8C", "#263E63", size=[0.4, 0.1, 0.1], cornerRadius=3)],
               "children": [{"name": "Crown", "position": [0, 0.08, 0], "components": [mesh("Box", "#3A5A8C", "#263E63", size=[0.26, 0.12, 0.1], cornerRadius=4)]}]}
        head_r = 0.18
    else:
        # A folded paper hat in the body's colour.
        look = mesh("Capsule", body, line, radius=0.2, height=0.62, axis="Y")
        hat = {"name": "Hat", "position": [0, 0.12, -0.02], "components": [mesh("Mesh", body, line, outlineWidth=1.5,
            vertices=[[-0.17, 0, 0], [0.17, 0, 0], [0.02, 0.2, 0]], triangles=[0, 2, 1])]}
        head_r = 0.16
    return {"name": name, "tag": "Human", "layer": 16, "components": comps, "children": [
        {"name": "Body", "position": [0, -0.12, 0], "components": [look]},
        {"name": "Head", "position": [0, 0.3, -0.05], "components": [mesh("Sphere", "#FFF3E4", "#CDB79C", radius=head_r, outlineWidth=1.5)],
         "children": face("#FFF3E4") + [hat]}]}
dump('person.json', {"prefab": "Person", "object": person("Person", "#4FAE7B", "#2F7A52", True, 0.1, bystander=True)})
# The landing's jump (20 N up, 12 N ashore, over one step, then drag 2) lifts a passenger of 0.1 kg about
# 0.4 and carries it about 0.9 ashore, onto the jetty that reaches under the boat (stage_kit.landing);
# lighter passengers hop further but are knocked overboard by the drops (0.2 kg) on the way.
dump('passenger.json', {"prefab": "Passenger", "object": person("Passenger", "#F2A65A", "#B8733A", False, 0.1)})

# The paper boat: a folded hull, a sail, two side folds and the fold line, plus the fire ball's burst.
# The folds face the light differently, so the renderer shades each face of the paper on its own: the
# hull's upper band tips up, its lower band down; the sail's two halves meet in a ridge toward the camera.
PAPER, FOLD = "#FFFDF7", "#C9C2B5"
hull = mesh("Mesh", PAPER, FOLD, outlineWidth=2.5, vertices=[
    [-1.55, 0.3, 0.06], [1.55, 0.3, 0.06], [1.15, -0.06, -0.06], [-1.15, -0.06, -0.06], [0.8, -0.42, 0.0], [-0.8, -0.42, 0.0]],
    triangles=[0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5])
sail = mesh("Mesh", PAPER, FOLD, outlineWidth=2.5, vertices=[
    [-0.95, 0.3, 0.08], [0, 0.3, -0.2], [0.95, 0.3, 0.08], [0, 1.75, -0.2]], triangles=[0, 3, 1, 1, 3, 2])
boat = {"name": "paper boat", "components": [
    {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 2, "axis": "X", "friction": 0.4}},
    {"type": "RigidBody", "fields": {"mass": 1, "drag": 0.5, "angularDrag": 2, **BOAT_BODY}},
    {"type": "AudioSource", "fields": {"clip": "water", "volume": 0.8}},
    {"type": "SavePosition"},
    {"type": "VerTest", "fields": {"failEffect": {"ref": "Burst"}, "deck": {"ref": "Hull/Deck"}, "audioClips": ["water", "ashore", "slide"]}}],
    "children": [
    # The deck is what the passengers stand on once the landing switches the hull's capsule off (without it
    # they fall through the boat as it slides home); under the hull, it burns away with it.
    {"name": "Hull", "components": [hull], "children": [
        {"name": "Deck", "position": [0, 0.35, 0], "components": [{"type": "BoxCollider", "enabled": False, "fields": {"size": [1.6, 0.1, 1], "friction": 1}}]}]},
    {"name": "Sail", "components": [sail]},
    {"name": "Bow Fold", "position": [1.2, 0.1, -0.2], "rotation": [0, 0, 48], "components": [mesh("Box", "#EDE6D8", FOLD, size=[0.5, 0.07, 0.02], shadow=False)]},
    {"name": "Stern Fold", "position": [-1.2, 0.1, -0.2], "rotation": [0, 0, -48], "components": [mesh("Box", "#EDE6D8", FOLD, size=[0.5, 0.07, 0.02], shadow=False)]},
    {"name": "Fold Line", "position": [0, 0.3, -0.21], "components": [mesh("Box", "#E4DED2", FOLD, size=[3.0, 0.05, 0.02], shadow=False)]},
    {"name": "Burst", "active": False, "components": [{"type": "Effect", "fields": {"kind": "Flame", "duration": 1.2, "size": 1.6}}]}]}
dump('boat.json', {"prefab": "Boat", "object": boat})

# A pin: pulled along +x of the slot it sits in; the slot's rotation sets the direction.
dump('pin.json', {"prefab": "Pin Slot", "object": {"name": "Pin Slot", "children": [
    {"name": "Pin", "tag": "Pin", "components": [
        {"type": "BoxCollider", "fields": {"size": [3.2, 0.32, 1.2], "center": [-0.1, 0, 0]}},
        {"type": "AudioSource", "fields": {"clip": "pin"}},
        {"type": "PinMove", "enabled": False},
        {"type": "SavePosition"}], "children": [
        {"name": "Handle"},
        # Child 1 the head, child 2 the shaft (the pull finds them so). The head's look stands a little in
        # front, over the shaft's end: round, bigger than the shaft, ringed and lit, so a pin reads apart
        # from the card walls.
        {"name": "Head", "position": [1.45, 0, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.3}}], "children": [
            {"name": "Knob", "position": [0, 0, -0.1], "components": [mesh("Sphere", "#E8C15C", "#6E5416", radius=0.4, outlineWidth=3.5)], "children": [
                {"name": "Ring", "position": [0, 0, -0.2], "components": [mesh("Sphere", "#D4A93F", "#8C6D22", radius=0.22, shadow=False)]},
                {"name": "Shine", "position": [-0.13, 0.13, -0.35], "components": [mesh("Sphere", "#FFF4C9", "#FFF4C9", radius=0.08, outlineWidth=0, shadow=False)]}]}]},
        {"name": "Body", "position": [-0.2, 0, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [3.0, 0.3, 0.5]}},
            mesh("Box", "#C8A24A", "#6E5416", size=[3.0, 0.3, 0.5], outlineWidth=3)]}]}]}})

# A block of card: walls, ledges and floors; stages set `size` of both the collider and the look.
dump('wall.json', {"prefab": "Wall", "object": {"name": "Wall", "components": [
    {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "friction": 0.2}},
    mesh("Box", "#E3C9A0", "#A5835A", size=[1, 1, 1])]}})

# Home: the jetty with its flag and the clear point, which the arrival hides and the group brings back
# at every restart, next and back.
dump('home.json', {"prefab": "Home", "object": {"name": "Home", "components": [{"type": "SaveWaterPosition"}], "children": [
    # Layer 2: touches pass through it to the pieces behind.
    {"name": "ClearPoint", "layer": 2, "components": [{"type": "BoxCollider", "fields": {"size": [2.6, 1.6, 2], "isTrigger": True}}]},
    # In front of the stage's plane: only the passengers, stepping towards the camera as they land, meet it.
    {"name": "Jetty", "position": [-2.5, 0, -1.1], "components": [
        {"type": "BoxCollider", "fields": {"size": [4, 0.3, 1], "friction": 1}},
        mesh("Box", "#B98B5A", "#7E5C38", size=[4, 0.3, 1])], "children": [
        {"name": "Post", "position": [1.6, -1.2, 0], "components": [mesh("Box", "#A57A4C", "#7E5C38", size=[0.3, 2.2, 0.3])]}]},
    {"name": "Flag Pole", "position": [-4.2, 1.2, -1.1], "components": [mesh("Box", "#B98B5A", "#7E5C38", size=[0.12, 2.4, 0.12])]},
    {"name": "Flag", "position": [-3.75, 2.05, -1.1], "components": [mesh("Mesh", "#FF8A5B", "#C9623C", outlineWidth=2.5,
        vertices=[[-0.4, 0.34, 0], [0.62, 0.06, 0], [-0.4, -0.3, 0]], triangles=[0, 1, 2])], "children": [
        {"name": "Knob", "position": [-0.4, 0.5, 0], "components": [mesh("Sphere", "#FFC83D", "#B98B5A", radius=0.11)]}]}]}})
