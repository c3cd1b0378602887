# Draws the screens' pictures into content/images: the HUD's icons (back, restart, sound and vibration, each
# setting with its on and off look), the paper man of the clear and fail screens (cheering and sad) and the
# paper boat (afloat, and tipped over for the fail screen), cut from the same paper as the world: a soft
# outline, a darker band on the edges turned from the upper-left light and a shadow to the lower right.
# Shapes are distance fields, so edges come out smooth. Run: python3 scripts/content/draw_screen_images.py
import math
from content_dir import content_dir
from paper_shapes import png, capsule, union, cover, Img, shadow

def disc(cx, cy, r): return lambda x, y: math.hypot(x - cx, y - cy) - r

def poly(pts, r=0):
    # Signed distance to a polygon, rounded by r.
    def d(x, y):
        best = 1e9; inside = False
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i - 1], pts[i]
            vx, vy = bx - ax, by - ay; L = vx*vx + vy*vy
            t = 0 if L == 0 else max(0, min(1, ((x-ax)*vx + (y-ay)*vy) / L))
            best = min(best, math.hypot(x - ax - t*vx, y - ay - t*vy))
            if (ay > y) != (by > y) and x < vx * (y - ay) / vy + ax: inside = not inside
        return (-best if inside else best) - r
    return d

def arc_line(cx, cy, r, a0, a1, width, n=20):
    segs = []
    for i in range(n):
        t0 = math.radians(a0 + (a1 - a0) * i / n); t1 = math.radians(a0 + (a1 - a0) * (i + 1) / n)
        segs.append(capsule(cx + r * math.cos(t0), cy - r * math.sin(t0), cx + r * math.cos(t1), cy - r * math.sin(t1), width / 2))
    return union(*segs)

def minus(a, b): return lambda x, y: max(a(x, y), -b(x, y))

INK = (0x3A, 0x3A, 0x4A)
OFF = (0xB0, 0xA8, 0x9C)         # a setting switched off: the ink faded toward the card
CROSS = (0xFF, 0x6A, 0x2B)       # the slash over a switched-off setting, in the fire's glow
LINE = (0x8A, 0x80, 0x70)        # paper outlines
PAPER = (0xFF, 0xFD, 0xF7); FOLD = (0xC9, 0xC2, 0xB5); SHADE = (0xEE, 0xE8, 0xDC)

def ink(img, shape, col=INK): img.layer(lambda x, y: cover(shape(x, y)), col)

def paper(img, shape, col=PAPER, width=3, shade=None, line=LINE):
    shade = shade or tuple(max(0, int(c * 0.9)) for c in col)
    img.layer(lambda x, y: cover(shape(x, y) - width), line)
    img.layer(lambda x, y: cover(shape(x, y)), col)
    img.layer(lambda x, y: cover(max(shape(x, y), -shape(x + 5, y + 5))), shade)

# Icons, 96 x 96, drawn in ink on the HUD's round white buttons.
def speaker():
    return union(poly([(22, 38), (36, 38), (54, 22), (54, 74), (36, 58), (22, 58)], 3))

def icon_sound(path, on):
    img = Img(96, 96)
    col = INK if on else OFF
    ink(img, speaker(), col)
    if on:
        ink(img, arc_line(56, 48, 12, -45, 45, 6), col)
        ink(img, arc_line(56, 48, 24, -50, 50, 6), col)
    else:
        ink(img, union(capsule(64, 36, 82, 60, 3.5), capsule(82, 36, 64, 60, 3.5)), CROSS)
    img.save(path)

def icon_vibration(path, on):
    img = Img(96, 96)
    col = INK if on else OFF
    body = poly([(36, 18), (60, 18), (60, 78), (36, 78)], 6)
    ink(img, minus(body, poly([(40, 26), (56, 26), (56, 66), (40, 66)], 1)), col)
    ink(img, disc(48, 72, 2.5), (0xFF, 0xFF, 0xFF) if on else (0xFF, 0xFF, 0xFF))
    if on:  # the shake, a zigzag either side
        for sx in (-1, 1):
            x0 = 48 + sx * 20
            pts = [(x0, 30), (x0 + sx * 6, 38), (x0, 46), (x0 + sx * 6, 54), (x0, 62)]
            ink(img, union(*[capsule(a[0], a[1], b[0], b[1], 2.6) for a, b in zip(pts, pts[1:])]), col)
    else:
        ink(img, capsule(22, 80, 74, 16, 4), CROSS)
    img.save(path)

def icon_back(path):
    img = Img(96, 96)
    ink(img, union(capsule(58, 24, 34, 48, 6), capsule(34, 48, 58, 72, 6)))
    img.save(path)

def icon_restart(path):
    img = Img(96, 96)
    ink(img, arc_line(48, 50, 22, 110, 400, 8, 28))
    # the arrow head at the arc's open end, pointing along it
    ink(img, poly([(38, 14), (58, 28), (36, 40)], 2))
    img.save(path)

# The paper man, 150 x 190: a round head, a body of folded card, arms cheering or hanging.
def paper_man(path, sad):
    img = Img(150, 190)
    body_col = (0x7C, 0x6C, 0xD9) if not sad else (0x9A, 0x92, 0xC9)
    skin = (0xF2, 0xA6, 0x5A)
    body = poly([(52, 92), (98, 92), (106, 160), (44, 160)], 10)
    legs = union(capsule(62, 156, 60, 178, 7), capsule(88, 156, 90, 178, 7))
    if sad:
        arms = union(capsule(50, 100, 38, 146, 7), capsule(100, 100, 112, 146, 7))
    else:
        arms = union(capsule(52, 100, 24, 56, 7), capsule(98, 100, 126, 56, 7))
    head = disc(75, 58 if not sad else 62, 28)
    whole = union(body, legs, arms, head)
    shadow(img, whole, 5, 6, 6, 60)
    paper(img, legs, body_col, line=(0x4E, 0x44, 0x9A))
    paper(img, arms, skin, line=(0xB0, 0x70, 0x34))
    paper(img, body, body_col, line=(0x4E, 0x44, 0x9A))
    paper(img, head, skin, line=(0xB0, 0x70, 0x34))
    img.layer(lambda x, y: cover(capsule(75, 96, 75, 154, 1.2)(x, y)), (0x5E, 0x52, 0xB0))  # the body's fold
    hy = 58 if not sad else 62
    ink(img, union(disc(65, hy - 4, 3.4), disc(85, hy - 4, 3.4)))
    if sad:
        ink(img, arc_line(75, hy + 18, 9, 40, 140, 3.2, 10))
        img.layer(lambda x, y: cover(disc(88, hy + 6, 3)(x, y)), (0x8F, 0xD0, 0xF5))  # a tear
    else:
        ink(img, arc_line(75, hy + 2, 11, 210, 330, 3.4, 12))
    img.save(path)

# The paper boat, 200 x 110, as the splash's mark draws it: a hull and a middle fold standing up like a sail.
def paper_boat(path, tipped):
    img = Img(200, 120)
    ang = math.radians(-16 if tipped else 0); cx, cy = 100, 70
    def rot(pts):
        c, s = math.cos(ang), math.sin(ang)
        return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]
    hull = poly(rot([(18, 66), (182, 66), (146, 104), (54, 104)]), 2)
    sail = poly(rot([(100, 12), (144, 66), (56, 66)]), 2)
    whole = union(hull, sail)
    shadow(img, whole, 5, 6, 6, 60)
    paper(img, sail)
    paper(img, hull)
    shaded = poly(rot([(100, 14), (100, 64), (58, 64)]))
    img.layer(lambda x, y: cover(shaded(x, y)), SHADE)
    a, b, c, d = rot([(100, 16), (100, 64), (30, 70), (170, 70)])
    folds = [capsule(a[0], a[1], b[0], b[1], 1.3), capsule(c[0], c[1], d[0], d[1], 1.3)]
    img.layer(lambda x, y: cover(min(f(x, y) for f in folds)), FOLD)
    if tipped:  # scorched and wet: a dark patch and a drop running off
        patch = poly(rot([(120, 72), (150, 72), (138, 94), (116, 90)]), 4)
        img.layer(lambda x, y: cover(max(patch(x, y), hull(x, y))), (0x6B, 0x5A, 0x4A, 150))
    img.save(path)

out = content_dir('images')
icon_sound(out + '/icon_sound_on.png', True)
icon_sound(out + '/icon_sound_off.png', False)
icon_vibration(out + '/icon_vibration_on.png', True)
icon_vibration(out + '/icon_vibration_off.png', False)
icon_back(out + '/icon_back.png')
icon_restart(out + '/icon_restart.png')
paper_man(out + '/paper_man.png', False)
paper_man(out + '/paper_man_sad.png', True)
paper_boat(out + '/paper_boat.png', False)
paper_boat(out + '/paper_boat_tipped.png', True)
