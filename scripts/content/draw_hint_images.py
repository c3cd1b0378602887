# Draws the stages' hint pictures into content/images: the pointing paper glove (hint_hand.png) and the
# two order badges (hint_one.png, hint_two.png). Shapes are distance fields, so edges and the soft
# outline come out smooth at any size. Run: python3 scripts/content/draw_hint_images.py
import math
from content_dir import content_dir
from paper_shapes import png, capsule, union, cover, Img, shadow

def rbox(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d

OUTLINE = (0x8A, 0x90, 0xA0)   # soft grey-blue, lighter than the walls' brown so the glove reads as a hint
PAPER = (0xFF, 0xFF, 0xFF)
FOLD = (0xC9, 0xC2, 0xB5)      # the boat's fold colour
SHADE = (0xEE, 0xE8, 0xDC)

def paper(img, shape, width):
    img.layer(lambda x, y: cover(shape(x, y) - width), OUTLINE)           # the outline band
    img.layer(lambda x, y: cover(shape(x, y)), PAPER)                     # the paper
    # a narrow band along the edges turned away from the upper-left light, a shade darker
    img.layer(lambda x, y: cover(max(shape(x, y), -shape(x + 5, y + 5))), SHADE)

# The glove, 160 x 200 pixels, its index finger straight up with the tip at pixel (62, 8).
HAND_TIP = (62, 8)
def hand(path):
    img = Img(160, 200)
    index = capsule(62, 24, 62, 100, 14)
    palm = rbox(48, 84, 124, 162, 24)
    knuckles = [capsule(80, 96, 92, 104, 13), capsule(96, 100, 108, 108, 12), capsule(110, 106, 120, 114, 10)]
    thumb = capsule(54, 128, 36, 104, 11)
    cuff = rbox(56, 154, 118, 190, 10)
    glove = union(index, palm, thumb, *knuckles)
    shadow(img, union(glove, cuff), 5, 6, 6, 70)
    paper(img, cuff, 3)
    paper(img, glove, 3)
    folds = [capsule(88, 112, 92, 124, 1.2), capsule(104, 116, 107, 128, 1.2), capsule(50, 118, 60, 126, 1.2),
             capsule(57, 62, 66, 62, 1.2)]  # curled fingers, the thumb's crease, the index finger's joint
    img.layer(lambda x, y: cover(min(f(x, y) for f in folds)), FOLD)
    img.layer(lambda x, y: cover(capsule(60, 158, 114, 158, 1.3)(x, y)), FOLD)  # the cuff's seam
    img.save(path)

# Digits as strokes on a box of 1 x 1.6 (x right, y down), for the order badges.
DIGITS = {'1': [[(.3, .35), (.62, .05), (.62, 1.55)], [(.25, 1.55), (.95, 1.55)]],
          '2': [[(.1, .4), (.2, .15), (.5, .02), (.8, .15), (.9, .45), (.75, .8), (.1, 1.55), (.95, 1.55)]]}
def badge(path, digit):
    n = 96; c = n / 2
    img = Img(n, n)
    disc = lambda x, y: math.hypot(x - c, y - c) - 40
    shadow(img, disc, 3, 4, 4, 70)
    img.layer(lambda x, y: cover(disc(x, y) - 3), OUTLINE)
    img.layer(lambda x, y: cover(disc(x, y)), PAPER)
    img.layer(lambda x, y: cover(disc(x, y) + 5), (0xFF, 0x8A, 0x5B))  # the primary button colour
    size = 36; ox, oy = c - size * .55, c - size * .8
    strokes = [capsule(ox + a[0] * size, oy + a[1] * size, ox + b[0] * size, oy + b[1] * size, 3.5)
               for line in DIGITS[digit] for a, b in zip(line, line[1:])]
    img.layer(lambda x, y: cover(min(f(x, y) for f in strokes)), PAPER)
    img.save(path)

out = content_dir('images')
hand(out + '/hint_hand.png')
badge(out + '/hint_one.png', '1')
badge(out + '/hint_two.png', '2')
