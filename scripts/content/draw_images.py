# Draws the splash logo (a paper-boat mark and the publisher name "Quorvane") and the debug test card.
import math
from content_dir import content_dir
from paper_shapes import png

class Img:
    def __init__(s, w, h, bg=(0, 0, 0, 0)):
        s.w, s.h = w, h; s.p = [0.0] * (w * h * 4)
        for i in range(w * h): s.p[i*4:i*4+4] = [bg[0]/255, bg[1]/255, bg[2]/255, bg[3]/255]
    def blend(s, x, y, col, a):
        if a <= 0 or x < 0 or y < 0 or x >= s.w or y >= s.h: return
        a = min(1.0, a) * (col[3] / 255 if len(col) > 3 else 1)
        i = (y * s.w + x) * 4; da = s.p[i+3]; oa = a + da * (1 - a)
        for k in range(3):
            c = col[k] / 255
            s.p[i+k] = (c * a + s.p[i+k] * da * (1 - a)) / oa if oa > 0 else 0
        s.p[i+3] = oa
    def fill(s, inside, box, col, ss=3):
        x0, y0, x1, y1 = [int(v) for v in box]
        for y in range(max(0, y0), min(s.h, y1 + 1)):
            for x in range(max(0, x0), min(s.w, x1 + 1)):
                n = sum(inside(x + (i + .5) / ss, y + (j + .5) / ss) for i in range(ss) for j in range(ss))
                if n: s.blend(x, y, col, n / (ss * ss))
    def poly(s, pts, col):
        def inside(x, y):
            c = False
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[i-1]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax: c = not c
            return c
        xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
        s.fill(inside, (min(xs), min(ys), max(xs), max(ys)), col)
    def circle(s, cx, cy, r, col):
        s.fill(lambda x, y: (x-cx)**2 + (y-cy)**2 <= r*r, (cx-r-1, cy-r-1, cx+r+1, cy+r+1), col)
    def rect(s, x0, y0, x1, y1, col): s.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], col)
    def strokes(s, lines, width, col):
        segs = [(l[i], l[i+1]) for l in lines for i in range(len(l) - 1)]
        xs = [p[0] for l in lines for p in l]; ys = [p[1] for l in lines for p in l]; hw = width / 2
        for y in range(max(0, int(min(ys) - hw - 2)), min(s.h, int(max(ys) + hw + 3))):
            for x in range(max(0, int(min(xs) - hw - 2)), min(s.w, int(max(xs) + hw + 3))):
                px, py = x + .5, y + .5; d = 1e9
                for (ax, ay), (bx, by) in segs:
                    vx, vy = bx - ax, by - ay; L = vx*vx + vy*vy
                    t = 0 if L == 0 else max(0, min(1, ((px-ax)*vx + (py-ay)*vy) / L))
                    d = min(d, math.hypot(px - ax - t*vx, py - ay - t*vy))
                s.blend(x, y, col, hw - d + .5)
    def save(s, path):
        png(path, s.w, s.h, [max(0, min(255, round(v * 255))) for v in s.p])

def arc(cx, cy, rx, ry, a0, a1, n=24):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]

# Letters on a unit box: x 0..w, y 0 (x-height top) .. 1 (baseline); capitals reach up to -0.45.
def letters(ch):
    if ch == 'Q': return 0.95, [arc(.47, .28, .47, .72, 0, 360, 40), [(.6, .75), (.95, 1.08)]]
    if ch == 'u': return .62, [[(0, 0)] + arc(.31, .69, .31, .31, 180, 360)[1:] , [(.62, 0), (.62, 1)]]
    if ch == 'o': return .66, [arc(.33, .5, .33, .5, 0, 360, 32)]
    if ch == 'r': return .45, [[(0, 0), (0, 1)], arc(.38, .4, .38, .4, 180, 80)]
    if ch == 'v': return .62, [[(0, 0), (.31, 1), (.62, 0)]]
    if ch == 'a': return .64, [arc(.3, .5, .3, .5, 0, 360, 32), [(.62, 0), (.62, 1)]]
    if ch == 'n': return .62, [[(0, 0), (0, 1)], arc(.31, .4, .31, .4, 180, 0)[:] + [(.62, 1)]]
    if ch == 'e': return .66, [[(0.02, .5), (.66, .5)] + arc(.33, .5, .33, .5, 0, 315, 32)]
    raise KeyError(ch)

def text(img, s, x, y, size, width, col):
    gap = .32
    total = sum(letters(c)[0] for c in s) + gap * (len(s) - 1)
    x -= total * size / 2
    for c in s:
        w, lines = letters(c)
        img.strokes([[(x + px * size, y + py * size) for px, py in l] for l in lines], width, col)
        x += (w + gap) * size

def logo(path):
    img = Img(512, 512)
    img.circle(256, 200, 160, (0x8F, 0xD0, 0xF5)); img.circle(256, 200, 150, (0x4A, 0xA8, 0xE0))
    shade = (0x1A, 0x14, 0x0D, 60)
    img.poly([(134, 238), (390, 238), (336, 306), (188, 306)], shade)  # the boat's shadow on the water
    img.poly([(126, 228), (386, 228), (330, 298), (182, 298)], (0xFF, 0xFD, 0xF7))  # hull
    img.poly([(256, 92), (326, 228), (186, 228)], (0xFF, 0xFD, 0xF7))  # the middle fold, up like a sail
    img.poly([(256, 92), (256, 228), (186, 228)], (0xEE, 0xE8, 0xDC))  # its shaded half, away from the light
    img.strokes([[(256, 96), (256, 226)], [(160, 232), (352, 232)], [(182, 296), (256, 232), (330, 296)]], 3, (0xC9, 0xC2, 0xB5))
    img.strokes([arc(200, 322, 34, 10, 200, 340, 12), arc(290, 322, 34, 10, 200, 340, 12)], 6, (0x8F, 0xD0, 0xF5))
    text(img, 'Quorvane', 256, 418, 54, 9, (0x3A, 0x3A, 0x4A))
    img.save(path)

def test_card(path):
    w, h = 270, 480  # stretched over the screen; a quarter of the window in each direction keeps it quick to draw
    img = Img(w, h, (0x3A, 0x3A, 0x4A, 255))
    bars = [(0xCF, 0xE8, 0xF5), (0xF4, 0xEB, 0xDD), (0xE3, 0xC9, 0xA0), (0x4A, 0xA8, 0xE0), (0xFF, 0xFD, 0xF7),
            (0xF2, 0xA6, 0x5A), (0x7C, 0x6C, 0xD9), (0xE8, 0xC1, 0x5C), (0x9A, 0xA5, 0xB1), (0xFF, 0x6A, 0x2B),
            (0xFF, 0x8A, 0x5B), (0x6C, 0xC1, 0x8A)]
    bw = w / len(bars)
    for i, c in enumerate(bars): img.rect(i * bw, 150, (i + 1) * bw, 300, c)  # the game's palette, one bar each
    for i in range(11):  # a grey ramp from black to white
        v = round(255 * i / 10); img.rect(i * w / 11, 310, (i + 1) * w / 11, 350, (v, v, v))
    for x in range(0, w + 1, 30): img.rect(x - .5, 0, x + .5, 140, (0xFF, 0xFF, 0xFF, 120))  # a grid for the scale
    for y in range(0, 141, 30): img.rect(0, y - .5, w, y + .5, (0xFF, 0xFF, 0xFF, 120))
    img.circle(w / 2, 70, 60, (0xFF, 0xFF, 0xFF, 200)); img.circle(w / 2, 70, 54, (0x3A, 0x3A, 0x4A))  # circles stay round
    img.strokes([[(w / 2 - 54, 70), (w / 2 + 54, 70)], [(w / 2, 16), (w / 2, 124)]], 2, (0xFF, 0xFF, 0xFF))
    for x0, y0 in [(0, 0), (w - 16, 0), (0, h - 16), (w - 16, h - 16)]: img.rect(x0, y0, x0 + 16, y0 + 16, (0xFF, 0x6A, 0x2B))  # corners
    img.strokes([[(2, 2), (w - 2, 2), (w - 2, h - 2), (2, h - 2), (2, 2)]], 2, (0xFF, 0xFF, 0xFF))
    for i in range(12):  # fine lines at 1 and 2 pixels
        img.rect(20 + i * 20, 370, 20 + i * 20 + (1 + i % 2), 460, (0xFF, 0xFF, 0xFF))
    img.save(path)

if __name__ == '__main__':  # draw_icons.py borrows the drawing above
    out = content_dir('images')
    logo(out + '/quorvane_logo.png')
    test_card(out + '/test_card.png')
