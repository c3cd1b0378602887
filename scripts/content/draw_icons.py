# Draws the game's icon, a folded paper boat on calm water in a round-cornered tile, at every size the
# desktop's icon theme takes: packaging/icons/driftwake-N.png (or under --out DIR).
import math, os
from content_dir import REPO, out_root
from draw_images import Img, arc

SIZES = [48, 64, 128, 256, 512]

def tile_depth(x, y, size, m, r):
    """How far (x, y) lies inside the round-cornered tile, in pixels; negative outside."""
    cx = min(max(x, m + r), size - m - r); cy = min(max(y, m + r), size - m - r)
    if cx == x or cy == y:  # beside a straight edge
        return min(x - m, size - m - x, y - m, size - m - y)
    return r - math.hypot(x - cx, y - cy)

def icon(path, size):
    k = size / 512
    img = Img(size, size)
    m, r = 16 * k, 92 * k  # the tile's margin and corner radius
    sea = 330 * k  # the still water's level
    wave = lambda x: sea + 10 * k * math.sin(x / (52 * k))
    # Sky from #CFE8F5 at the top to #F4EBDD at the waterline, then the water's lighter rim and the water;
    # each pixel covered by how deep its centre lies inside (a smooth edge without supersampling).
    top, low = (0xCF, 0xE8, 0xF5), (0xF4, 0xEB, 0xDD)
    rim, water = (0x8F, 0xD0, 0xF5), (0x4A, 0xA8, 0xE0)
    for y in range(size):
        t = min(1, max(0, (y + .5 - m) / (sea - m)))
        sky = tuple(round(a + (b - a) * t) for a, b in zip(top, low))
        for x in range(size):
            px, py = x + .5, y + .5
            a = min(1, tile_depth(px, py, size, m, r) + .5)
            if a <= 0: continue
            img.blend(x, y, sky, a)
            w = py - wave(px)
            img.blend(x, y, rim, min(a, w + 7 * k + .5))
            img.blend(x, y, water, min(a, w - 5 * k + .5))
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
