# What the picture generators share: a PNG writer, shapes as distance fields (negative inside, in pixels),
# an RGBA canvas that paints colours through a coverage and a soft drop shadow.
import math, struct, zlib

def png(path, w, h, px):
    raw = b''.join(b'\0' + bytes(px[y*w*4:(y+1)*w*4]) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
                           chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

def capsule(ax, ay, bx, by, r):
    def d(x, y):
        vx, vy = bx - ax, by - ay; L = vx*vx + vy*vy
        t = 0 if L == 0 else max(0, min(1, ((x-ax)*vx + (y-ay)*vy) / L))
        return math.hypot(x - ax - t*vx, y - ay - t*vy) - r
    return d

def union(*fs): return lambda x, y: min(f(x, y) for f in fs)
def cover(d): return max(0.0, min(1.0, 0.5 - d))  # pixel coverage of a distance in pixels

class Img:
    def __init__(s, w, h): s.w, s.h = w, h; s.p = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]
    def layer(s, alpha, col):  # paints col over everything with the coverage alpha(x, y) gives
        for y in range(s.h):
            for x in range(s.w):
                a = alpha(x + .5, y + .5) * (col[3] / 255 if len(col) > 3 else 1)
                if a <= 0: continue
                p = s.p[y * s.w + x]; oa = a + p[3] * (1 - a)
                for k in range(3): p[k] = (col[k] / 255 * a + p[k] * p[3] * (1 - a)) / oa
                p[3] = oa
    def save(s, path): png(path, s.w, s.h, [max(0, min(255, round(v * 255))) for p in s.p for v in p])

def shadow(img, shape, dx, dy, soft, alpha):
    img.layer(lambda x, y: max(0.0, min(1.0, 0.5 - shape(x - dx, y - dy) / soft)), (0x1A, 0x14, 0x0D, alpha))
