import json, os
from content_dir import content_dir
from stage_kit import owner
ROOT = content_dir()
content_dir('stages'), content_dir('scenes')
INK = '#3A3A4A'; PANEL = '#FFFFFFEB'; PRIMARY = '#FF8A5B'; NEXT = '#6CC18A'; STAR = '#FFC83D'
DIM = '#3A3A4A8C'

def layout(amin, amax=None, pivot=None, pos=(0, 0), size=(0, 0)):
    amax = amax or amin
    pivot = pivot or amin
    return {"type": "Layout", "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                                         "position": list(pos), "size": list(size)}}

def image(color, roundness=0.0, shadow=False, blocks=None):
    f = {"color": color}
    if roundness: f["roundness"] = roundness
    if shadow: f["shadow"] = True
    if blocks is not None: f["blocksInput"] = blocks
    return {"type": "Image", "fields": f}

# The game's type: a rounded display face (Comfortaa, from Debian's fonts-comfortaa, shipped in
# content/fonts with its licence). Symbols it lacks (stars, sparkles) are set in DejaVu.
FONT, FONT_BOLD, SYMBOLS = "Comfortaa-Regular", "Comfortaa-Bold", "DejaVuSans-Bold"

def text(t, size=32, color=INK, bold=False, align="Centre", valign="Middle", font=None):
    f = {"text": t, "size": size, "color": color, "align": align, "verticalAlign": valign,
         "font": font or (FONT_BOLD if bold else FONT)}
    return {"type": "Text", "fields": f}

def button(handlers):
    return {"type": "Button", "fields": {"onClick": [{"ref": r, "component": c, "handler": h} for r, c, h in handlers]}}

def obj(name, comps=None, children=None, active=True, **kw):
    o = {"name": name}
    if not active: o["active"] = False
    o.update(kw)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def label(name, t, size, color=INK, bold=False, inset=(0, 0)):
    # `inset`: reference pixels kept clear on each side, so a label never touches its button's edge.
    comps = [text(t, size, color, bold)]
    comps[0]["fields"]["wrap"] = False  # one line, shrunk to fit rather than broken
    if inset != (0, 0): comps.insert(0, layout((0, 0), (1, 1), pivot=(0.5, 0.5), size=(-2 * inset[0], -2 * inset[1])))
    return obj(name, comps)

def centre(pos, size):
    return layout((0.5, 0.5), pos=pos, size=size, pivot=(0.5, 0.5))

def btn(name, pos, size, color, caption, capsize, handlers, anchor=(0.5, 0.5), pivot=None, active=True, capcolor='#FFFFFF'):
    inset = (max(14, size[1] * 0.28), 6)
    return obj(name, [layout(anchor, pos=pos, size=size, pivot=pivot or (0.5, 0.5)), image(color, 0.25, True), button(handlers)],
               [label("Label", caption, capsize, capcolor, True, inset)], active=active)

def backdrop():
    return obj("Backdrop", [layout((0, 0), (1, 1)), image(DIM, blocks=True)], active=False)

def picture(sprite):
    return {"type": "Image", "fields": {"color": "#FFFFFF", "sprite": sprite}}

def paper_man(name, pos, sad=False, size=(112, 142)):
    # Drawn by scripts/content/draw_screen_images.py: cheering on the clear screen, sad on the fail screen.
    return obj(name, [centre(pos, size), picture("paper_man_sad" if sad else "paper_man")], active=False)

STAGES = 80
MGR = "Managers"

def entrance(ui_name, **f):
    # The clear screen's entrance of an element (ClearUITween); the element must start in its hidden look.
    return {"type": "ClearUITween", "fields": {"uiName": ui_name, **f}}

def cross_promotion(path):
    # The publisher's other games: a small clip tile in the lower left corner, beside "No, thanks" and
    # under "Next", clear of both on every screen height.
    return obj("Cross Promotion", [layout((0, 1), pivot=(0, 1), pos=(12, -12), size=(116, 112)), image(PANEL, 0.12, True),
                                   button([]),
                                   {"type": "VideoPlayer", "fields": {"clip": "cp_paper_kite", "targets": [{"ref": f"{path}/Cross Promotion/Clip"}]}},
                                   {"type": "CPButton"}], [
        obj("Clip", [layout((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(104, 78)), {"type": "RawImage", "fields": {"fitInside": True}}]),
        obj("Label", [layout((0.5, 1), pivot=(0.5, 1), pos=(0, -5), size=(100, 22)), text("More games", 15, INK, True)]),
    ])

def with_promotion(backdrop_obj, path):
    # Inside the backdrop (`path`), so it shows and hides with the screen.
    backdrop_obj.setdefault("children", []).append(cross_promotion(path))
    return backdrop_obj

# The screens share one frame, in reference pixels of the 540 x 960 interface (y down from the top, x from
# the middle): the title above the card (66 to 156), the card (180 to 650) holding its title row, the
# stars, the picture and the offer, then the big button (680 to 770) and the small one (790 to 840) under
# it, and the cross-promotion tile in the lower left corner (836 to 948, x 12 to 128), beside the small
# button. The title is anchored to the top, the tile to the bottom and the rest to the middle, so on a
# taller screen the gaps only grow; with a banner the whole frame is scaled into the part above it.
CARD_Y, CARD_H = -65, 470
TITLE_ROW, STAR_ROW, OFFER_ROW, BIG_ROW, SMALL_ROW = -255, -160, 112, 245, 335

def star_offer():
    # The stars in DejaVu (the display face has none), the words in the display face.
    return obj("Star Offer", [centre((0, OFFER_ROW), (380, 80)), image(PRIMARY, 0.25, True),
                              button([(f"{MGR}/UIManager", "UIManager", "StarRV")]), entrance("StarRVBtn")], [
        obj("Stars", [layout((0, 0), (0, 1), pivot=(0, 0.5), pos=(24, 0), size=(96, -16)), text("\u2605\u2605\u2605", 30, '#FFFFFF', font=SYMBOLS)]),
        obj("Label", [layout((0, 0), (1, 1), pos=(66, 0), size=(-156, -16), pivot=(0.5, 0.5)), text("Watch an ad", 30, '#FFFFFF', True)]),
    ], active=False, scale=[0, 0, 0])

def screen_clear():
    els = [
        with_promotion(backdrop(), "UI/Clear Screen/#0"),
        obj("Praise", [layout((0.5, 0), pivot=(0.5, 0), pos=(0, 66), size=(460, 90)), text("Wonderful!", 58, '#FFFFFF', True),
                       entrance("Wonderful")], active=False, scale=[0, 0, 0]),
        obj("Card", [centre((0, CARD_Y), (440, CARD_H)), image(PANEL, 0.08, True, True)], active=False),
        obj("Title", [centre((0, TITLE_ROW), (400, 50)), text("Level complete", 32, INK, True), entrance("ClearText")], active=False, scale=[0, 0, 0]),
        paper_man("Paper Man", (0, -18)),
        btn("Next", (0, BIG_ROW), (300, 90), NEXT, "Next", 40, [(f"{MGR}/StageManager", "StageManager", "OnNextBtn")], active=False),
        star_offer(),
        obj("No Thanks", [centre((0, SMALL_ROW), (240, 50)), button([(f"{MGR}/StageManager", "StageManager", "OnNextBtn")]), entrance("NoThanks")],
            [label("Label", "No, thanks", 26, '#FFFFFF', inset=(16, 4))], active=False, scale=[0, 0, 0]),
        obj("Star Slots", [centre((0, STAR_ROW), (360, 100))], [
            obj(f"Slot {i + 1}", [centre((x, 0), (100, 100)), text("\u2605", 88, '#E4DED2', font=SYMBOLS)]) for i, x in enumerate((-115, 0, 115))], active=False),
        obj("Shine", [centre((0, STAR_ROW), (420, 130)), {"type": "Image", "fields": {"color": "#FFFFFF00", "sprite": "clear_shine"}},
                      entrance("StarBG")], active=False),
    ]
    # The paper man pops in; it keeps its builder's look, so its entrance goes on here.
    els[4]["components"].append(entrance("PaperMan")); els[4]["scale"] = [0, 0, 0]
    # The stars fall into their slots one after another, each ringing and glinting as it lands.
    for i, x in enumerate((-115, 0, 115)):
        els.append(obj(f"Star {i + 1}", [centre((x, STAR_ROW), (96, 96)), {"type": "Image", "fields": {"color": "#FFFFFF00", "sprite": "clear_star"}},
                                         {"type": "AudioSource", "fields": {"clip": "star", "volume": 0.8, "pitch": 1 + 0.12 * i}},
                                         entrance("Star", starDelayTime=0.6 + 0.35 * i)],
                       [obj("Glint", [layout((1, 0), pivot=(0.5, 0.5), pos=(-14, 14), size=(40, 40)), text("\u2726", 34, '#FFFFFF', font=SYMBOLS)], active=False)],
                       active=False, scale=[5, 5, 5]))
    assert len(els) == 13
    return obj("Clear Screen", [layout((0, 0), (1, 1))], els)

# The fail screen lets the failure show first: the stage dims from 0.6 s and the panel pops in at 1.2 s
# after the fail, while the event and the screen's elements come on at once, as ever.
FAIL_DIM, FAIL_PANEL = 0.6, 1.2

def later(delay=FAIL_PANEL, fade=False, seconds=0.3):
    return {"type": "PanelEntrance", "fields": {"delay": delay, "seconds": seconds, "fade": fade}}

def screen_fail():
    dim = with_promotion(backdrop(), "UI/Fail Screen/#0")
    dim["components"].append(later(FAIL_DIM, fade=True, seconds=0.6))
    dim["children"][0]["components"].append(later())
    card_y, card_h = -55, 490
    els = [
        dim,
        obj("Title", [layout((0.5, 0), pivot=(0.5, 0), pos=(0, 66), size=(460, 90)), text("Oh no!", 58, '#FFFFFF', True), later()], active=False),
        obj("Card", [centre((0, card_y), (440, card_h)), image(PANEL, 0.08, True, True), later()], active=False),
        obj("Message", [centre((0, TITLE_ROW), (400, 50)), text("The boat didn't make it", 28, INK, True), later()], active=False),
        btn("Skip Offer", (0, 138), (380, 76), PRIMARY, "Skip this level", 30, [(f"{MGR}/UIManager", "UIManager", "SkipRvBtn")], active=False),
        btn("Retry", (0, BIG_ROW), (300, 90), NEXT, "Try again", 40, [(f"{MGR}/StageManager", "StageManager", "OnResetBtn")], active=False),
        paper_man("Paper Man", (-80, -25), sad=True, size=(100, 128)),
        obj("Boat", [centre((75, -5), (170, 100)), picture("paper_boat_tipped"), later()], active=False),
        obj("Wave", [centre((0, 57), (380, 18)), image('#8FD0F5', 0.5), later()], active=False),
        obj("Tip", [centre((0, 83), (400, 30)), text("Look before you pull!", 22, '#6B6B7A'),
                    {"type": "FailTip", "fields": {"fireText": "Keep the boat away from the fire",
                                                   "rocksText": "Mind the rocks: find a softer way down",
                                                   "lineText": "The boat fell out of the stage"}}, later()], active=False),
    ]
    els[4]["components"].append(later()); els[5]["components"].append(later()); els[6]["components"].append(later())
    for i, x in enumerate((-115, 0, 115)):
        els.append(obj(f"Empty Star {i + 1}", [centre((x, STAR_ROW), (100, 100)), text("\u2605", 88, '#E4DED2', font=SYMBOLS), later()], active=False))
    assert len(els) == 13
    return obj("Fail Screen", [layout((0, 0), (1, 1))], els)

def hud():
    def round_btn(name, pos, anchor, handlers, sprite=None, setting=None):
        icon = [layout((0, 0), (1, 1), pivot=(0.5, 0.5), size=(-20, -20)), picture(sprite or f"icon_{setting.lower()}_on")]
        if setting:
            icon.append({"type": "SettingIcon", "fields": {"setting": setting, "onSprite": f"icon_{setting.lower()}_on",
                                                          "offSprite": f"icon_{setting.lower()}_off"}})
        return obj(name, [layout(anchor, pos=pos, size=(76, 76)), image(PANEL, 0.5, True), button(handlers)], [obj("Icon", icon)])
    # The HUD: the top band (40 to 116) and the left column of settings (down to 296); every screen and
    # overlay takes it off while it shows.
    return obj("HUD", [layout((0, 0), (1, 1)),
                       {"type": "ScreenCover", "fields": {"screens": [{"ref": "UI/Clear Screen/#0"}, {"ref": "UI/Fail Screen/#0"},
                                                                      {"ref": "UI/Tutorial Panel/NewObjBG"}, {"ref": "UI/Loading"}]}},
                       {"type": "StrandedHint", "fields": {"restartButton": {"ref": "UI/HUD/Restart"}, "hintLine": {"ref": "UI/HUD/Stuck"}}}], [
        obj("Level", [layout((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(300, 64)), text("Level 1", 44, INK, True)]),
        round_btn("Back", (20, 40), (0, 0), [(f"{MGR}/StageManager", "StageManager", "OnBackBtn")], sprite="icon_back"),
        round_btn("Restart", (-20, 40), (1, 0), [(f"{MGR}/StageManager", "StageManager", "OnUIResetBtn")], sprite="icon_restart"),
        round_btn("Sound", (20, 130), (0, 0), [(f"{MGR}/UIManager", "UIManager", "OnOffAudioBtn"),
                                               ("Main Camera", "CameraMoveTest", "OnOffAudio")], setting="Sound"),
        round_btn("Vibration", (20, 220), (0, 0), [(f"{MGR}/UIManager", "UIManager", "OnVibratBtn")], setting="Vibration"),
        obj("Skip", [layout((1, 0), pos=(-20, 130), size=(150, 64)), image(PRIMARY, 0.3, True), button([(f"{MGR}/UIManager", "UIManager", "SkipRvBtn")])],
            [label("Label", "Skip level", 26, '#FFFFFF', True, inset=(16, 6))], active=False),
        # Shown when the stage can no longer be won: the water rests and nothing is left to happen.
        obj("Stuck", [layout((0.5, 0), pivot=(0.5, 0), pos=(0, 206), size=(330, 56)), image(PANEL, 0.5, True)],
            [label("Label", "Stuck? Restart and try again", 22, INK, True, inset=(18, 6))], active=False),
    ])

TUTORIAL_CAPTIONS = [
    "",
    "Drag a pin the way it points",
    "Tap a switch to let the water pour",
    "Fire burns the boat; water puts it out",
    "Bars move by themselves: time your pull",
    "A fire ball melts ice into water",
    "Touch a carrier to turn its bar",
]

def tutorial_panel():
    # The card (190 to 750) holds the header, the demonstration (270 to 570), the line that names its
    # piece and the tap text; the close button sits under the card.
    return obj("Tutorial Panel", [{"type": "TutoObjTween", "fields": {
        "totuHandTr": {"ref": "Tutorial Stage/Hand"},
        "tutoObjSet": [None] + [{"ref": f"Tutorial Stage/Set {i}"} for i in range(1, 7)]}}], [
        obj("NewObjBG", [layout((0, 0), (1, 1)), image(DIM, blocks=True)], active=False),
        obj("tutoBG", [centre((0, -10), (460, 560)), image(PANEL, 0.08, True, True)], [
            obj("Header", [layout((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(400, 50)), text("Something new!", 36, INK, True)]),
            obj("Caption", [layout((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(420, 44)), text("", 26, INK, True),
                            {"type": "TutoCaption", "fields": {"tutorial": {"ref": "UI/Tutorial Panel"}, "captions": TUTORIAL_CAPTIONS}}]),
        ], active=False),
        obj("tutoImage", [centre((0, -60), (400, 300)), {"type": "RawImage", "fields": {"camera": {"ref": "Tutorial Camera"}, "fitInside": True}}], active=False),
        obj("tapText", [centre((0, 180), (420, 40)), text("Tap OK to try it", 26, '#6B6B7A')], active=False),
        btn("tutoBtn", (0, 340), (260, 84), NEXT, "OK", 40, [(f"{MGR}/UIManager", "UIManager", "OffNewObjTutorial")], active=False),
    ])

def mesh(shape, color, outline, **f):
    d = {"shape": shape, "color": color, "outline": outline}
    d.update(f)
    return {"type": "MeshRenderer", "fields": d}

CARD = ('#E3C9A0', '#A5835A'); WATER = ('#4AA8E0', '#8FD0F5'); PIN = ('#C8A24A', '#8C6D22'); BAR = ('#9AA5B1', '#5E6873')
FIRE = ('#FFB23F', '#FF6A2B'); ICE = ('#CDEFFFCC', '#FFFFFF'); WOOD = ('#B98B5A', '#7E5C38')

def box(name, pos, size, colors, **kw):
    return obj(name, [mesh("Box", colors[0], colors[1], size=list(size))], position=list(pos), **kw)

def ball(name, pos, r, colors, **kw):
    return obj(name, [mesh("Sphere", colors[0], colors[1], radius=r)], position=list(pos), **kw)

def drops(cx, cy, cols, rows, r=0.3):
    return [ball("Drop", (cx + (i - (cols - 1) / 2) * 2 * r, cy + j * 2 * r * 0.9, 0), r, WATER) for j in range(rows) for i in range(cols)]

def tutorial_stage():
    # The demonstration sets, far to the side of the stages (the tutorial camera looks at x 49), built from
    # the stages' own prefabs so each shows its piece as it plays. The child orders are the ones the
    # tutorial player addresses; everything after those children is scenery. Only one set is live at a
    # time, and each keeps to a dozen or so drops.
    def place(o, x, y, degrees=0, **kw):
        o["position"] = [round(x, 3), round(y, 3), 0]
        if degrees:
            o["rotation"] = [0, 0, degrees]
        o.update(kw)
        return o

    def piece(file, name, x, y, overrides=None, degrees=0, **kw):
        o = {"prefab": f"prefabs/{file}", "name": name}
        if overrides:
            o["overrides"] = overrides
        return place(o, x, y, degrees, **kw)

    def sized(path, component, size):
        return {"path": path, "component": component, "fields": {"size": size}}

    def wall(name, x0, y0, x1, y1):
        w, h = round(x1 - x0, 3), round(y1 - y0, 3)
        return piece("wall.json", name, (x0 + x1) / 2, (y0 + y1) / 2,
                     [sized("", "BoxCollider", [w, h, 1]), sized("", "MeshRenderer", [w, h, 1])])

    def water(name, x, y, w, h, count):
        # `y` is the bottom of the filled rectangle.
        return piece("water_body.json", name, x, y,
                     [{"path": "", "component": "WaterFill", "fields": {"size": [w, h], "count": count}}])

    def floor(y=-3.8):
        return wall("Floor", 42.4, y - 0.4, 55.6, y)

    # 1: a drag pulls the pin out from under a tank; the water pours down the slope. The pin's head sits
    # where the hand starts its drag (seen from the camera, the hand floats 3 in front of the set).
    set1 = obj("Set 1", children=[
        piece("pin.json", "Pin", 45.9, -0.97),
        water("Water", 45.4, -0.8, 2.4, 1.5, 12),
        wall("Tank Left", 43.8, -0.85, 44.2, 2.0),
        wall("Tank Right", 46.6, -0.78, 47.0, 2.0),
        piece("wall.json", "Slope", 47.0, -3.0, [sized("", "BoxCollider", [9.0, 0.4, 1]),
                                                 sized("", "MeshRenderer", [9.0, 0.4, 1])], degrees=-10),
        floor(-4.2)], active=False)

    # 2: a tap on a water switch; its lever turns and water pours into the basin below. The switch is
    # child 7 of the first child, as the player finds its lever and water.
    basin = [wall(f"Basin {i}", x0, -3.9, x1, y1) for i, (x0, x1, y1) in enumerate(
        [(44.0, 44.4, -1.6), (44.0, 47.0, -3.5), (47.0, 51.0, -3.5), (51.0, 54.0, -3.5), (53.6, 54.0, -1.6)])]
    basin += [wall("Shelf", 46.2, 3.1, 51.8, 3.5), wall("Post", 46.2, 1.6, 46.6, 3.1)]
    basin.append(piece("water_switch.json", "Water Switch", 49.0, 2.45, [
        {"path": "Water", "component": "WaterFill", "fields": {"size": [1.5, 2.5], "count": 18}}]))
    set2 = obj("Set 2", children=[obj("Switch", children=basin)], active=False)

    # 3: the pin slides out by itself; its water falls on the fire ball and puts it out.
    set3 = obj("Set 3", children=[
        piece("pin.json", "Pin", 46.5, 0.5),
        water("Water", 46.0, 0.67, 2.4, 1.6, 12),
        piece("fire_ball.json", "Fire Ball", 46.0, -3.35),
        wall("Tank Left", 44.4, 0.65, 44.8, 3.6),
        wall("Tank Right", 47.2, 0.68, 47.6, 3.6),
        floor()], active=False)

    # 4: bars that move on their own: a swing, a rotor and a slide, restarted together every cycle.
    set4 = obj("Set 4", children=[
        piece("bar_swing.json", "Swing Bar", 43.8, 1.4),
        piece("bar_rotor.json", "Rotor Bar", 51.6, 2.2),
        piece("bar_slide.json", "Slide Bar", 45.2, -1.6, [
            {"path": "Bar", "component": "BarTweens", "fields": {"targetPos": [50.2, -1.6, 0]}}]),
        floor()], active=False)

    # 5: the fire ball rolls into the ice block, which melts. The player moves the ball to its world x plus 15,
    # taken as a local goal, so the group's place sets the roll: 10.5 to the left of the origin makes it a
    # 4-unit roll that ends pressed into the ice. The ball keeps its dynamic body: moved as a kinematic one it
    # passed through the resting ice.
    set5 = obj("Set 5", children=[
        piece("fire_ball.json", "Fire Ball", -10.5, 0, [{"path": "Ball", "position": [53.9, -3.35, 0]}]),
        # One hit melts the demonstration's ice: a cycle has 6 s to show it.
        piece("ice_block.json", "Ice Block", 48.9, -2.8, [{"path": "", "component": "ICEWater", "fields": {"meltHits": 1}}]),
        wall("Stop", 49.9, -3.8, 50.5, -1.2),
        floor()], active=False)

    # 6: a bar carrier turns a quarter and takes its bar along; the drops on the bar slide off. The
    # player turns it, so its own timed turning is off.
    carrier = piece("bar_carrier.json", "Bar Carrier", 48.6, 0.9, [
        {"path": "", "component": "BarTweens", "enabled": False}])
    carrier["children"] = [piece("bar.json", "Bar", 1.9, 0)]
    set6 = obj("Set 6", children=[
        carrier,
        water("Water", 50.6, 1.05, 2.6, 0.5, 5),
        wall("Ledge", 42.4, 0.5, 48.1, 0.9),
        floor()], active=False)

    # The pointing hand: its origin is the fingertip, so the player's hand positions are where it touches.
    SKIN, SKIN_LINE, CUFF = '#FFFDF7', '#8A7F70', '#6CC18A'
    def part(name, comp, x, y, degrees=0):
        return place(obj(name, [comp]), x, y, degrees)
    hand = obj("Hand", position=[47.7, -0.7, -3], scale=[1.25, 1.25, 1.25], active=False, children=[
        part("Finger", mesh("Capsule", SKIN, SKIN_LINE, radius=0.16, height=0.95, axis="Y"), 0, -0.45),
        part("Palm", mesh("Box", SKIN, SKIN_LINE, size=[0.9, 0.75, 0.1], cornerRadius=10), 0.28, -1.15),
        part("Knuckle 1", mesh("Capsule", SKIN, SKIN_LINE, radius=0.14, height=0.5, axis="Y"), 0.34, -0.86),
        part("Knuckle 2", mesh("Capsule", SKIN, SKIN_LINE, radius=0.14, height=0.45, axis="Y"), 0.6, -0.9),
        part("Thumb", mesh("Capsule", SKIN, SKIN_LINE, radius=0.14, height=0.7, axis="Y"), -0.25, -1.15, 40),
        part("Cuff", mesh("Box", CUFF, '#4E9A68', size=[0.95, 0.3, 0.1], cornerRadius=6), 0.3, -1.62)])
    return obj("Tutorial Stage", children=[set1, set2, set3, set4, set5, set6, hand])

def managers():
    return obj(MGR, children=[
        obj("StageManager", [{"type": "StageManager", "fields": {
            "stageTextShadow": {"ref": "UI/HUD/Level"}, "stageList": {"ref": "Stages"},
            "tutoObjTween": {"ref": "UI/Tutorial Panel"}, "NewObjBG": {"ref": "UI/Tutorial Panel/NewObjBG"},
            "tutoBG": {"ref": "UI/Tutorial Panel/tutoBG"}, "tutoImage": {"ref": "UI/Tutorial Panel/tutoImage"}}}]),
        obj("Retention", [{"type": "Retention"}]),
        obj("FacebookManager", [{"type": "FacebookManager", "fields": {"Retention": {"ref": f"{MGR}/Retention"}}}]),
        obj("AdsManager", [{"type": "AdsManager", "fields": {"pannelLoading": {"ref": "UI/Loading"}}}]),
        obj("GameManager", [{"type": "AudioSource", "fields": {"clip": "fire", "volume": 0.8}}, {"type": "GameManager"}]),
        obj("UIManager", [{"type": "UIManager", "fields": {
            "skipRvBtn": {"ref": "UI/HUD/Skip"},
            "clearUI": [{"ref": f"UI/Clear Screen/#{i}"} for i in range(13)],
            "failUI": [{"ref": f"UI/Fail Screen/#{i}"} for i in range(13)],
            "tutoObjTween": {"ref": "UI/Tutorial Panel"}, "NewObjBG": {"ref": "UI/Tutorial Panel/NewObjBG"},
            "tutoBG": {"ref": "UI/Tutorial Panel/tutoBG"}, "tutoImage": {"ref": "UI/Tutorial Panel/tutoImage"},
            "tutoBtn": {"ref": "UI/Tutorial Panel/tutoBtn"}, "tapText": {"ref": "UI/Tutorial Panel/tapText"}}}]),
        obj("IAPManager", [{"type": "IAPManager"}]),
        obj("TimeInterstitialShower", [{"type": "TimeInterstitialShower", "fields": {"interval": 30}}]),
        obj("PushManager", [{"type": "PushManager"}]),
        obj("TouchManager", [{"type": "AudioSource", "fields": {"clip": "switch"}}, {"type": "TouchManager"}]),
        # Keeps the interface and the stage's view above the banner while it shows.
        obj("BannerRoom", [{"type": "BannerRoom"}]),
    ])

scene = {"scene": "Game", "objects": [
    managers(),
    # On a screen narrower than 9:16 the view keeps the 9:16 width and shows more above and below.
    obj("Main Camera", [{"type": "Camera", "fields": {"fieldOfView": 45, "minAspect": 0.5625}}, {"type": "AudioListener"}, {"type": "CameraMoveTest"}],
        [obj("Sub Camera Rig")], tag="MainCamera", position=[0, 0, -47.5]),
    obj("Tutorial Camera", [{"type": "Camera", "fields": {"fieldOfView": 40}},
                            {"type": "CameraTarget", "fields": {"size": [400, 300], "sky": False, "background": "#F4EBDD"}}],
        position=[49, 0.3, -14]),
    tutorial_stage(),
    obj("Stages", children=[{"prefab": f"stages/stage{i:02d}.json"} for i in range(STAGES)]),
    obj("UI", [{"type": "InterfaceRoot"}, {"type": "InGameScaler", "fields": {"iPhoneXScale": 0.9}}], [
        hud(), screen_clear(), screen_fail(), tutorial_panel(),
        obj("Loading", [layout((0, 0), (1, 1)), image(DIM, blocks=True)], [label("Label", "Loading\u2026", 36, '#FFFFFF', True, inset=(40, 0))], active=False),
    ]),
]}

def placeholder_stage(i):
    # A calm harbour until the stage's puzzle is built: sea, a jetty, and the home the boat must reach.
    return {"prefab": f"Stage {i + 1}", "object": obj(f"Stage {i + 1}", [{"type": "CameraStageSet", "fields": {"StageFow": 45}}], [
        box("Sea", (0, -15.5, 0), (24, 11, 1), WATER),
        box("Left Bank", (-9.5, -9, 0), (5, 14, 1), CARD),
        box("Jetty", (7.5, -9.6, 0), (6, 0.8, 1), WOOD),
        box("Post", (5.2, -11.5, 0), (0.6, 4, 0.6), WOOD),
        obj("Home", children=[
            box("Flag Pole", (9.2, -7.2, 0), (0.2, 4, 0.2), WOOD),
            box("Flag", (9.9, -5.9, 0), (1.4, 0.9, 0.1), ('#FF8A5B', '#C9623C')),
            obj("ClearPoint", [{"type": "BoxCollider", "fields": {"size": [5, 3, 2], "isTrigger": True}}], position=[7.5, -8, 0])]),
    ], active=False)}

def dump(path, data):
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write('\n')

def is_placeholder(path):
    # What this script wrote there before: the harbour's parts, in its order (an older harbour counts too).
    try:
        with open(path, encoding='utf-8') as f:
            children = json.load(f)["object"].get("children", [])
        return [c.get("name") for c in children] == ["Sea", "Left Bank", "Jetty", "Post", "Home"]
    except (OSError, ValueError, KeyError, AttributeError):
        return False


dump(f'{ROOT}/scenes/game.json', scene)
# A placeholder goes only where no stage generator writes (stage_kit.WRITERS) and no other stage lies: a
# stage file made another way is left as it is, with one line.
for i in range(STAGES):
    path = f'{ROOT}/stages/stage{i:02d}.json'
    if owner(i):
        continue
    if os.path.exists(path) and not is_placeholder(path):
        print(f'gen_game.py: left stage{i:02d}.json as it is: it is not a placeholder, and no generator is listed for it in stage_kit.WRITERS')
        continue
    dump(path, placeholder_stage(i))
