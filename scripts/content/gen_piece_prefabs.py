import os
"""Writes the stage-piece prefabs into content/prefabs/ (the boat, pin, drop and the other core prefabs are
gen_prefabs.py's)."""
import json
import math

from content_dir import content_dir

ROOT = content_dir('prefabs')


def dump(name, data):
    with open(f'{ROOT}/{name}', 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write('\n')


def prefab(file, root):
    dump(file, {"prefab": root["name"], "object": root})


def obj(name, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_, enabled=None, **fields):
    c = {"type": type_}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def mesh(shape, color, outline, **f):
    return comp("MeshRenderer", shape=shape, color=color, outline=outline, **f)


def box_col(size, **f):
    return comp("BoxCollider", size=size, **f)


def trigger(size, **f):
    return comp("BoxCollider", size=size, isTrigger=True, **f)


PLANE = {"freezePositionZ": True, "freezeRotationX": True, "freezeRotationY": True}
KINEMATIC = comp("RigidBody", isKinematic=True, **PLANE)
SAVE = comp("SavePosition")

BAR, BAR_LINE = "#9AA5B1", "#5E6873"
BOLT, BOLT_LINE = "#5E6873", "#3F474F"
WOOD, WOOD_LINE, WOOD_DARK = "#B98B5A", "#7E5C38", "#7E5C38"
CARD, CARD_LINE = "#E3C9A0", "#A5835A"
RESTING_GREY = "#A0A0A0"  # the guide line's resting colour, (160, 160, 160)
RAYS_PASS = 2  # the layer touch rays skip: trigger volumes sit on it so they never hide a piece


def bar_look(size):
    return mesh("Box", BAR, BAR_LINE, size=size)


def moving_bar(size):
    """The look of a bar that moves by itself: steel with a dark groove and a bolt at each end, set apart
    from the card walls and the still bars. A stage that sizes the bar anew moves them with
    stage_kit.moving_bar_size."""
    w, h = size[0], size[1]
    return [obj("Groove", [mesh("Box", BOLT, BOLT, size=[max(0.2, w - 0.7), 0.07, 0.02], outlineWidth=0, shadow=False)],
                position=[0, 0, -0.52]),
            obj("Bolt L", [mesh("Sphere", "#E9EDF1", BOLT_LINE, radius=min(0.1, h * 0.34), shadow=False)], position=[-w / 2 + 0.22, 0, -0.53]),
            obj("Bolt R", [mesh("Sphere", "#E9EDF1", BOLT_LINE, radius=min(0.1, h * 0.34), shadow=False)], position=[w / 2 - 0.22, 0, -0.53])]


def bolt(name, at, radius=0.2):
    return obj(name, [mesh("Sphere", BOLT, BOLT_LINE, radius=radius)], position=at)


def guide_line(at, length, degrees=0):
    g = {"prefab": "prefabs/guide_line.json", "name": "Guide Line", "position": at,
         "overrides": [{"path": "", "component": "SpriteRenderer", "fields": {"size": [length, 0.12]}}]}
    if degrees:
        g["rotation"] = [0, 0, degrees]
    return g


# ---- touchable pieces ----------------------------------------------------------------------------------

# Water switch: child 0 the hidden water, child 1 the lever. The water body is turned upside down so it
# fills downward from the spout: a stage that wants more water changes only its size.
SWITCH, SWITCH_LINE = "#5D8FC4", "#35618F"
prefab('water_switch.json', obj("Water Switch", tag="WaterOn", components=[
    box_col([1.6, 1.2, 1.2]),
    mesh("Box", SWITCH, SWITCH_LINE, size=[1.6, 1.0, 1.0], outlineWidth=3)], children=[
    # The water body, upside down so it fills away from the spout, pours out of it row by row.
    obj("Water", [comp("WaterFill", drop="prefabs/drop.json", size=[2.5, 3], jitter=0.12),
                  comp("SaveWaterPosition", activeOff=True), comp("WaterPhysicsControl"), comp("SpoutPour"),
                  comp("WaterSplash")],
        active=False, position=[0, -0.8, 0], rotation=[0, 0, 180]),
    obj("Lever", [mesh("Box", "#FF8A5B", "#C9623C", size=[1.3, 0.22, 0.1]), SAVE], [
        obj("Hub", [mesh("Sphere", "#C9623C", "#9E4A2B", radius=0.17)], position=[0, 0, -0.06])],
        position=[0, 0, -0.62]),
    obj("Spout", [mesh("Box", SWITCH, SWITCH_LINE, size=[0.6, 0.3, 0.8])], position=[0, -0.62, 0]),
    # A window of the water inside and a drop painted under it, so the piece reads as a tap at a glance.
    obj("Window", [mesh("Box", "#4AA8E0", "#FFFFFF", size=[1.2, 0.22, 0.04], shadow=False)], position=[0, 0.3, -0.52]),
    obj("Drop Mark", [mesh("Mesh", "#8FD0F5", "#FFFFFF", outlineWidth=1.5, vertices=[[0, 0.16, 0], [0.1, -0.04, 0], [0, -0.12, 0], [-0.1, -0.04, 0]],
                           triangles=[0, 1, 2, 0, 2, 3])], position=[-0.55, -0.22, -0.52])]))

# Bar carrier: the hub a touch hands its bar to (`rotatebar`, set by the stage); it turns a quarter at a
# time, taking the bar round with it.
prefab('bar_carrier.json', obj("Bar Carrier", tag="RotateBar", components=[
    KINEMATIC,
    box_col([1.0, 1.0, 1.4]),
    mesh("Box", "#E0774A", "#9E4A2B", size=[0.9, 0.9, 0.9], outlineWidth=3, cornerRadius=10),
    comp("RotateBarTest", rotatebar=None),
    SAVE,
    comp("BarTweens", typeName="Rotate", rotateIsLeft=False, tweenDuration=2, delayValue=4, startDelayValue=2)],
    children=[
    # A quarter-turn arrow: the piece turns when touched.
    obj("Mark", [mesh("Box", "#FFFDF7", "#FFFDF7", size=[0.5, 0.1, 0.04], outlineWidth=0, shadow=False)], position=[0.02, 0.24, -0.47]),
    obj("Arrow", [mesh("Mesh", "#FFFDF7", "#FFFDF7", outlineWidth=0, vertices=[[0.24, 0.38, 0], [0.42, 0.24, 0], [0.24, 0.1, 0]],
                       triangles=[0, 1, 2])], position=[0, 0, -0.47]),
    obj("Bolt", [mesh("Sphere", "#9E4A2B", "#6E2F18", radius=0.14)], position=[0, -0.1, -0.5])]))

# A plain bar for a carrier to take along; layer 16 brings it back under its first parent at a restart.
prefab('bar.json', obj("Bar", layer=16, components=[
    KINEMATIC, box_col([3, 0.3, 1]), bar_look([3, 0.3, 1]), SAVE]))

# ---- bars that move by themselves ----------------------------------------------------------------------

# Swing ("RightAngle"): the root is the pivot, the bar reaches out along +x.
prefab('bar_swing.json', obj("Swing Bar", components=[
    KINEMATIC, SAVE,
    comp("BarTweens", typeName="RightAngle", startAngleValue=0, endAngleValue=90, tweenDuration=1,
         delayValue=3, startDelayValue=1)], children=[
    obj("Bar", [box_col([3.3, 0.3, 1]), bar_look([3.3, 0.3, 1])], moving_bar([3.3, 0.3]), position=[1.5, 0, 0]),
    bolt("Pivot", [0, 0, -0.55])]))

# Slide ("Push"): back and forth along world x between where it starts and `targetPos` x, a world
# coordinate, so every stage sets it for its own place.
prefab('bar_slide.json', obj("Slide Bar", children=[
    obj("Bar", [KINEMATIC, box_col([2.4, 0.3, 1]), bar_look([2.4, 0.3, 1]), SAVE,
                comp("BarTweens", typeName="Push", targetPos=[4, 0, 0], tweenDuration=1.5, delayValue=3,
                     startDelayValue=1)], moving_bar([2.4, 0.3])),
    guide_line([2, 0, 0.6], 6.4)]))

# Shuttle ("PushPlus"): to the Goal marker and back; turn the whole piece to aim it.
prefab('bar_shuttle.json', obj("Shuttle Bar", children=[
    obj("Bar", [KINEMATIC, box_col([2.4, 0.3, 1]), mesh("Box", "#6F7C8A", "#3F474F", size=[2.4, 0.3, 1], outlineWidth=3), SAVE,
                comp("BarTweens", typeName="PushPlus", targetTr={"ref": "Goal"}, tweenDuration=1.5, delayValue=3,
                     startDelayValue=1)], [
        obj("Stripe", [mesh("Box", "#FFC83D", "#FFC83D", size=[0.16, 0.3, 0.02], outlineWidth=0, shadow=False, cornerRadius=0)],
            position=[x, 0, -0.52], rotation=[0, 0, 30]) for x in (-0.3, 0.0, 0.3)]),
    guide_line([2, 0, 0.6], 6.4),
    obj("Goal", position=[4, 0, 0])]))

# Rotor ("Rotate"): a quarter turn about its middle every `delayValue` seconds.
prefab('bar_rotor.json', obj("Rotor Bar", components=[
    KINEMATIC, box_col([3.2, 0.3, 1]), bar_look([3.2, 0.3, 1]), SAVE,
    comp("BarTweens", typeName="Rotate", rotateIsLeft=True, tweenDuration=0.8, delayValue=2.5, startDelayValue=1)],
    children=moving_bar([3.2, 0.3]) + [bolt("Hub", [0, 0, -0.55], 0.22)]))

# Lift ("UpStage"): rises once to the Goal marker and stays there until the restart.
prefab('bar_lift.json', obj("Lift Bar", children=[
    obj("Bar", [KINEMATIC, box_col([2.4, 0.3, 1]), bar_look([2.4, 0.3, 1]), SAVE,
                comp("BarTweens", typeName="UpStage", targetTr={"ref": "Goal"}, tweenDuration=2,
                     startDelayValue=1)], moving_bar([2.4, 0.3])),
    guide_line([0, 1.5, 0.6], 3.3, degrees=90),
    obj("Goal", position=[0, 3, 0])]))

# Endless slider: runs towards world (15, 0, 0), off the right of the view, and starts again.
prefab('slider.json', obj("Slider", components=[
    KINEMATIC, box_col([2.4, 0.3, 1]), bar_look([2.4, 0.3, 1]), SAVE, comp("StageBarMove", delayValue=0)],
    children=moving_bar([2.4, 0.3])))

# ---- water pieces --------------------------------------------------------------------------------------

prefab('waterfall.json', obj("Waterfall", layer=RAYS_PASS, components=[
    trigger([2, 1, 2]), comp("AudioSource", clip="water"), comp("WaterFallManager", startCnt=10)]))

# Water wheel gate: a basin between the pin (left, sinks) and the door (right, rises); the wheel's volume
# counts the drops in it. The floor comes last so the sinking pin goes behind it.
prefab('water_wheel_gate.json', obj("Water Wheel Gate", children=[
    obj("Wheel", layer=RAYS_PASS, components=[
        trigger([2.2, 1.6, 2]),
        comp("Waterwheel", pinPos={"ref": "Gate Pin"}, doorPos={"ref": "Gate Door"}, upValue=2.2,
             downValue=-2.2, clearCnt=6, durationValue=3)], children=[
        # Behind the water (z 0.8), so the drops that fill it show over it; paddles all round its rim.
        obj("Rim", [mesh("Sphere", WOOD, WOOD_LINE, radius=1.0, outlineWidth=3)], position=[0, 0, 0.8])] + [
        obj("Paddle", [mesh("Box", WOOD_DARK, "#5C4228", size=[0.5, 0.16, 0.04], shadow=False)],
            position=[round(1.0 * math.cos(math.radians(a)), 3), round(1.0 * math.sin(math.radians(a)), 3), 0.78],
            rotation=[0, 0, a]) for a in range(0, 360, 45)] + [
        obj("Inner", [mesh("Sphere", "#D9B78A", WOOD_LINE, radius=0.72, shadow=False)], position=[0, 0, 0.77]),
        obj("Spoke", [mesh("Box", WOOD_DARK, WOOD_DARK, size=[1.4, 0.12, 0.04], shadow=False)],
            position=[0, 0, 0.75], rotation=[0, 0, 45]),
        obj("Spoke", [mesh("Box", WOOD_DARK, WOOD_DARK, size=[1.4, 0.12, 0.04], shadow=False)],
            position=[0, 0, 0.75], rotation=[0, 0, -45]),
        obj("Axle", [mesh("Sphere", WOOD_DARK, "#5C4228", radius=0.18)], position=[0, 0, 0.7])]),
    obj("Gate Pin", [KINEMATIC, box_col([0.3, 2.2, 1]), mesh("Box", WOOD, WOOD_LINE, size=[0.3, 2.2, 1]), SAVE],
        [obj("Knob", [mesh("Sphere", WOOD, WOOD_LINE, radius=0.22)], position=[0, 1.1, -0.3])],
        position=[-1.45, 0, 0]),
    obj("Gate Door", [KINEMATIC, box_col([0.35, 2.2, 1]), mesh("Box", WOOD, WOOD_LINE, size=[0.35, 2.2, 1]), SAVE], [
        obj("Band", [mesh("Box", WOOD_DARK, WOOD_DARK, size=[0.35, 0.1, 0.04], shadow=False)], position=[0, 0.6, -0.52]),
        obj("Band", [mesh("Box", WOOD_DARK, WOOD_DARK, size=[0.35, 0.1, 0.04], shadow=False)], position=[0, -0.6, -0.52])],
        position=[1.45, 0, 0]),
    obj("Floor", [box_col([3.6, 0.4, 1], friction=0.2), mesh("Box", CARD, CARD_LINE, size=[3.6, 0.4, 1])],
        position=[0, -1.3, 0])]))

# Moving container: its volume (on the layer rays pass) takes in what falls into it; the drops it carries
# go back to `waterTr`, which the stage sets to their water body.
prefab('container.json', obj("Moving Container", children=[
    obj("Container", layer=RAYS_PASS, components=[
        comp("RigidBody", mass=1, drag=0.5, **PLANE, freezeRotationZ=True),
        trigger([2.6, 1.3, 1], center=[0, 0.75, 0]),
        comp("SemiStageWater", waterTr=None),
        SAVE], children=[
        obj("Bottom", [box_col([3, 0.2, 1], friction=0.4), bar_look([3, 0.2, 1])], position=[0, 0.1, 0]),
        obj("Left Wall", [box_col([0.2, 1.5, 1]), bar_look([0.2, 1.5, 1])], position=[-1.4, 0.75, 0]),
        obj("Right Wall", [box_col([0.2, 1.5, 1]), bar_look([0.2, 1.5, 1])], position=[1.4, 0.75, 0])])]))

# ---- ice and fire --------------------------------------------------------------------------------------

# Melted ice: drops tagged "IceWater", which put a fire ball out at the first touch. They keep their place
# within the block, so a block that melts somewhere else next time pours from where it is.
prefab('ice_drop.json', obj("Ice Drop", tag="IceWater", components=[
    comp("RigidBody", mass=0.2, drag=0.1, **PLANE, freezeRotationZ=True),
    comp("SphereCollider", radius=0.25, friction=0.1, bounciness=0),
    mesh("Sphere", "#7EBFE3", "#CDEFFF", radius=0.25, shadow=False, liquid=True, frozen=True),
    comp("SaveIceWater")]))

prefab('ice_block.json', obj("Ice Block", components=[
    comp("RigidBody", mass=1, drag=0.1, **PLANE),
    box_col([2, 2, 1], friction=0.3),
    comp("ICEWater"),
    comp("SaveIceWater")], children=[
    obj("Ice", [mesh("Box", "#CDEFFFCC", "#FFFFFF", size=[2, 2, 1])], [
        obj("Facet", [mesh("Box", "#FFFFFF", "#FFFFFF", size=[1.0, 0.09, 0.02], shadow=False)],
            position=[-0.3, 0.45, -0.52], rotation=[0, 0, 35]),
        obj("Facet", [mesh("Box", "#FFFFFF", "#FFFFFF", size=[0.45, 0.09, 0.02], shadow=False)],
            position=[0.45, -0.35, -0.52], rotation=[0, 0, 35])]),
    obj("Ice Water", active=False, position=[0, -1, 0], components=[
        comp("WaterFill", drop="prefabs/ice_drop.json", size=[2, 2]),
        comp("WaterPhysicsControl")])]))

# Fire ball: the group brings the ball back at every restart after water put it out; the smoke template
# stays under the ball, out of the group's reach (a shown template would play and remove itself).
prefab('fire_ball.json', obj("Fire Ball", components=[comp("SaveWaterPosition")], children=[
    obj("Ball", tag="FireBall", components=[
        comp("RigidBody", mass=0.5, drag=0.1, **PLANE, freezeRotationZ=True),
        comp("SphereCollider", radius=0.45, friction=0.3, bounciness=0.3),
        comp("FireBall", smokeEffect={"ref": "Ball/Smoke"}, isAudio=True),
        SAVE], children=[
        obj("Flames", [mesh("Mesh", "#FF6A2B", "#D9531C",
                            vertices=[[-0.46, 0.05, 0], [-0.05, 0.35, 0], [-0.34, 0.74, 0],
                                      [-0.22, 0.3, 0], [0.22, 0.3, 0], [0, 0.92, 0],
                                      [0.05, 0.35, 0], [0.46, 0.05, 0], [0.34, 0.74, 0]],
                            triangles=[0, 2, 1, 3, 5, 4, 6, 8, 7])], position=[0, 0, 0.05]),
        obj("Glow", [mesh("Sphere", "#FF6A2B", "#D9531C", radius=0.47)]),
        obj("Core", [mesh("Sphere", "#FFB23F", "#FFB23F", radius=0.3, outlineWidth=0, shadow=False)],
            position=[0, -0.04, -0.05]),
        obj("Smoke", [comp("Effect", kind="Smoke", duration=1.2, size=1.4)], active=False)])]))

# ---- volumes -------------------------------------------------------------------------------------------

prefab('loss_zone.json', obj("Loss Zone", tag="HumanDownCheck", layer=RAYS_PASS, components=[trigger([4, 1, 2])]))

prefab('fail_line.json', obj("Fail Line", tag="FailLine", layer=RAYS_PASS, components=[trigger([14, 0.4, 2])]))

# Touch guard: the stage's first child on a tall stage. The boat shows it while the camera pans up; its
# volume stands 3 units in front of the stage, so it is the nearest thing any touch meets.
prefab('touch_guard.json', obj("Touch Guard", active=False, components=[
    trigger([40, 80, 0.2], center=[0, 0, -3])]))

# ---- companions ----------------------------------------------------------------------------------------

prefab('guide_line.json', obj("Guide Line", components=[
    comp("SpriteRenderer", image="guide_line", size=[4, 0.12], color=RESTING_GREY),
    comp("AudioSource", clip="switch"),
    comp("SparkEffectTest", barGuideLine={"ref": ""})]))

# Hinge link: a plank hanging from its anchor; a stage may hang it from any other body instead by setting
# the link's `targetRB`.
prefab('hinge_link.json', obj("Hinge Link", children=[
    obj("Anchor", [KINEMATIC, comp("SphereCollider", radius=0.15)], [bolt("Bolt", [0, 0, -0.55], 0.18)]),
    obj("Link", [
        comp("RigidBody", mass=0.4, drag=0.1, angularDrag=0.5, **PLANE),
        box_col([0.3, 2.4, 1]),
        bar_look([0.3, 2.4, 1]),
        SAVE,
        comp("HingeJoint", anchor=[0, 1.1, 0], axis=[0, 0, 1]),
        comp("HingeController", targetRB={"ref": "Anchor"})], position=[0, -1.1, 0])]))

prefab('anchor_line.json', obj("Anchor Line", components=[
    comp("LineRenderer", width=0.08, color=BAR_LINE),
    comp("LineTest", targetPos=[{"ref": f"Anchor {i}"} for i in range(1, 5)])], children=[
    obj(f"Anchor {i + 1}", position=p) for i, p in enumerate([[-3, 0, 0], [-1, -0.8, 0], [1, -0.8, 0], [3, 0, 0]])]))

# Travelling switch: a water switch riding a carriage that slides along its rail ("Push") between where it
# starts and `targetPos` x, a world coordinate the stage sets. Opened, it halts there (`CarriageHalt`) and
# its water pours from the spout where it halted: drops under a moving carriage would ride along with it.
# The rail (a guide line) runs from the start 6.4 to the right; a stage resizes it with the travel.
prefab('switch_slide.json', obj("Switch Slide", children=[
    obj("Carriage", [KINEMATIC, SAVE,
                     comp("BarTweens", typeName="Push", targetPos=[4, 0, 0], tweenDuration=1.5, delayValue=3,
                          startDelayValue=1),
                     comp("CarriageHalt", water={"ref": "Carriage/Water Switch/Water"})], [
        {"prefab": "prefabs/water_switch.json", "name": "Water Switch"},
        obj("Hanger", [mesh("Box", BOLT, BOLT_LINE, size=[0.25, 0.5, 0.6])], position=[0, 0.7, 0.1])]),
    guide_line([2, 0.95, 0.6], 6.4)]))
