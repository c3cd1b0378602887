# Draws the game's icon, a folded paper boat on calm water in a round-cornered tile, at every size the
# desktop's icon theme takes: packaging/icons/driftwake-N.png (or under --out DIR).
import math, os
from content_dir import REPO, out_root
from draw_images import Img, arc

SIZES = [48, 64, 128, 256, 512]

def rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r); cy = min(max(y, y0 + r), y1 - r)
    return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def icon(path, size):
    k = size / 512; ss = 4 if size < 128 else 2
    img = Img(size, size)
    m, r = 16 * k, 92 * k  # the tile's margin and corner radius
    tile = lambda x, y: rounded(x, y, m, m, size - m, size - m, r)
    sea = 330 * k  # the still water's level
    wave = lambda x: sea + 10 * k * math.sin(x / (52 * k))
    # Sky from #CFE8F5 at the top to #F4EBDD at the waterline, row by row.
    top, low = (0xCF, 0xE8, 0xF5), (0xF4, 0xEB, 0xDD)
    for y in range(size):
        t = min(1, max(0, (y - m) / (sea - m)))
        col = tuple(round(a + (b - a) * t) for a, b in zip(top, low))
        img.fill(lambda px, py: tile(px, py), (0, y, size - 1, y), col, ss)
    img.fill(lambda x, y: tile(x, y) and y >= wave(x) - 7 * k, (0, sea - 20 * k, size, size), (0x8F, 0xD0, 0xF5), ss)  # the lighter rim
    img.fill(lambda x, y: tile(x, y) and y >= wave(x) + 5 * k, (0, sea - 10 * k, size, size), (0x4A, 0xA8, 0xE0), ss)  # water
    P = lambda pts: [(x * k, y * k) for x, y in pts]
    img.poly(P([(104, 338), (416, 338), (352, 416), (168, 416)]), (0x1A, 0x14, 0x0D, 50))  # the boat's shadow in the water
    hull = P([(88, 300), (424, 300), (356, 392), (156, 392)])
    sail = P([(256, 96), (350, 300), (162, 300)])
    img.poly(hull, (0xFF, 0xFD, 0xF7))
    img.poly(sail, (0xFF, 0xFD, 0xF7))  # the middle fold, up like a sail
    img.poly(P([(256, 96), (256, 300), (162, 300)]), (0xEE, 0xE8, 0xDC))  # its half away from the light
    if size >= 64:
        img.strokes([P([(256, 104), (256, 296)]), P([(150, 306), (362, 306)]), P([(156, 390), (256, 306), (356, 390)])],
                    max(1.2, 5 * k), (0xC9, 0xC2, 0xB5))  # fold lines
    outline = max(1.0, 6 * k)
    img.strokes([hull + hull[:1], sail + sail[:1]], outline, (0x9A, 0x92, 0x84))
    if size >= 128:  # ripples at the bow and stern
        img.strokes([P(arc(120, 436, 44, 10, 200, 340, 12)), P(arc(392, 436, 44, 10, 200, 340, 12))], 7 * k, (0x8F, 0xD0, 0xF5))
    img.save(path)

if __name__ == '__main__':
    out = out_root(os.path.join(REPO, 'packaging', 'icons'))
    os.makedirs(out, exist_ok=True)
    for s in SIZES:
        icon(f'{out}/driftwake-{s}.png', s)
