# The clear screen's star landing sound and the cross-promotion clips with their "VideoList" resource.
# Pure Python (no imaging library): a tiny GIF writer and a polygon filler.
import json, math, os, struct, wave

from content_dir import content_dir

ROOT = content_dir()

# --- the star landing: a short bright "ting", two partials and a soft click -----------------------------
def star_sound(path, seconds=0.42, rate=22050):
    frames = bytearray()
    for i in range(int(seconds * rate)):
        t = i / rate
        env = min(1.0, t / 0.004) * math.exp(-t * 9.0)
        v = 0.55 * math.sin(2 * math.pi * 1318.5 * t) + 0.3 * math.sin(2 * math.pi * 1975.5 * t) \
            + 0.15 * math.sin(2 * math.pi * 2637.0 * t) * math.exp(-t * 20)
        frames += struct.pack('<h', int(max(-1, min(1, v * env * 0.8)) * 32767 * 0.7))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate); w.writeframes(bytes(frames))

# --- GIF: the usual variable-width LZW over 8-bit pixels ---------------------------------------------
def lzw(pixels):
    clear, end = 256, 257
    out, acc, n = bytearray(), 0, 0
    bits, table, nxt = 9, {}, 258
    def emit(code):
        nonlocal acc, n
        acc |= code << n; n += bits
        while n >= 8:
            out.append(acc & 0xFF); acc >>= 8; n -= 8
    emit(clear)
    cur = pixels[0]
    for p in pixels[1:]:
        key = (cur, p)
        if key in table:
            cur = table[key]; continue
        emit(cur)
        if nxt < 4096:
            table[key] = nxt; nxt += 1
            if nxt == (1 << bits) + 1 and bits < 12: bits += 1
        else:
            emit(clear); table, nxt, bits = {}, 258, 9
        cur = p
    emit(cur); emit(end)
    if n: out.append(acc & 0xFF)
    return bytes(out)

def write_gif(path, w, h, palette, frames, delay_cs):
    pal = [tuple(int(palette[i][j:j + 2], 16) for j in (1, 3, 5)) if i < len(palette) else (0, 0, 0) for i in range(256)]
    b = bytearray(b'GIF89a' + struct.pack('<HHBBB', w, h, 0xF7, 0, 0))
    for c in pal: b += bytes(c)
    b += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'  # loop forever
    for f in frames:
        b += b'\x21\xF9\x04\x04' + struct.pack('<H', delay_cs) + b'\x00\x00'
        b += b'\x2C' + struct.pack('<HHHHB', 0, 0, w, h, 0) + b'\x08'
        data = lzw(f)
        for i in range(0, len(data), 255):
            chunk = data[i:i + 255]; b += bytes([len(chunk)]) + chunk
        b += b'\x00'
    b += b'\x3B'
    with open(path, 'wb') as fh: fh.write(bytes(b))

# --- drawing --------------------------------------------------------------------------------------------
W, H = 160, 120

class Canvas:
    def __init__(self, bg): self.px = [bg] * (W * H)
    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(H, int(max(ys)) + 1)):
            yc = y + 0.5; xs = []
            for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
                if (y1 <= yc < y2) or (y2 <= yc < y1): xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
            xs.sort()
            for a, z in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(W, int(round(z)))): self.px[y * W + x] = c
    def circle(self, cx, cy, r, c):
        self.poly([(cx + r * math.cos(a * math.pi / 12), cy + r * math.sin(a * math.pi / 12)) for a in range(24)], c)
    def line(self, pts, c, width=1.2):
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            dx, dy = x2 - x1, y2 - y1; l = math.hypot(dx, dy) or 1; nx, ny = -dy / l * width / 2, dx / l * width / 2
            self.poly([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)], c)

def sky(cv, top, bottom):
    for y in range(H):
        c = top if y < H * 0.55 else bottom
        for x in range(W): cv.px[y * W + x] = c

def waves(cv, t, y0, c, amp=2.5):
    pts = [(x, y0 + amp * math.sin(x / 11 + t)) for x in range(0, W + 8, 8)]
    cv.poly(pts + [(W, H), (0, H)], c)

N = 16

def kite():
    pal = ['#CFE8F5', '#F4EBDD', '#FF8A5B', '#C9623C', '#FFFDF7', '#3A3A4A', '#FFC83D', '#8FD0F5', '#4AA8E0']
    frames = []
    for i in range(N):
        t = i / N * 2 * math.pi
        cv = Canvas(0); sky(cv, 0, 1)
        cx, cy = 92 + 6 * math.sin(t), 40 + 5 * math.sin(2 * t)
        s = math.sin(t) * 0.15
        top, right, bot, left = (cx + s * 20, cy - 24), (cx + 18, cy - 4), (cx - s * 20, cy + 28), (cx - 18, cy - 4)
        cv.poly([top, right, bot, left], 2)
        cv.poly([top, right, (cx, cy - 2)], 3); cv.poly([bot, left, (cx, cy - 2)], 3)
        tail = [(bot[0] - k * 5, bot[1] + k * 4 + 3 * math.sin(t + k * 0.9)) for k in range(7)]
        cv.line(tail, 5)
        for k in (2, 4, 6): cv.poly([(tail[k][0] - 3, tail[k][1]), (tail[k][0], tail[k][1] - 3), (tail[k][0] + 3, tail[k][1]), (tail[k][0], tail[k][1] + 3)], 6)
        cv.line([(cx, cy - 2), (28, 112)], 5, 0.8)
        cv.circle(28, 108, 6, 7)
        frames.append(cv.px)
    return pal, frames

def crane():
    pal = ['#CFE8F5', '#F4EBDD', '#4AA8E0', '#8FD0F5', '#FFFDF7', '#C9C2B5', '#7C6CD9', '#E3C9A0', '#A5835A']
    frames = []
    for i in range(N):
        t = i / N
        cv = Canvas(0); sky(cv, 0, 1)
        cv.poly([(0, 96), (40, 92), (48, 120), (0, 120)], 7); cv.poly([(112, 92), (160, 96), (160, 120), (104, 120)], 7)
        waves(cv, t * 2 * math.pi, 98, 2); waves(cv, t * 2 * math.pi + 1.5, 104, 3, 2)
        x = 36 + 88 * t; y = 80 - 46 * math.sin(math.pi * t)
        flap = math.sin(t * 4 * math.pi) * 10
        cv.poly([(x - 20, y + 4), (x + 18, y + 4), (x, y + 14)], 5)  # body fold
        cv.poly([(x - 6, y + 2), (x + 8, y + 2), (x - 4, y - 18 - flap)], 4)  # wing
        cv.poly([(x + 14, y + 5), (x + 26, y - 10), (x + 22, y + 4)], 4)  # neck
        cv.poly([(x - 18, y + 5), (x - 28, y - 8), (x - 12, y + 4)], 6)  # tail
        frames.append(cv.px)
    return pal, frames

def lantern():
    pal = ['#2E3A5C', '#3F4E78', '#FFC83D', '#FF8A5B', '#FFF1B8', '#4AA8E0', '#8FD0F5', '#FFFDF7', '#B98B5A']
    frames = []
    for i in range(N):
        t = i / N * 2 * math.pi
        cv = Canvas(0); sky(cv, 0, 1)
        for sx, sy in ((20, 14), (60, 28), (130, 18), (100, 40), (146, 50)):
            if (sx + i) % 4: cv.px[sy * W + sx] = 7
        for k, (bx, ph) in enumerate(((50, 0.0), (108, 2.0))):
            by = 70 + 3 * math.sin(t + ph)
            cv.circle(bx, by - 4, 16 + math.sin(t * 2 + k), 3)
            cv.poly([(bx - 12, by - 14), (bx + 12, by - 14), (bx + 9, by + 8), (bx - 9, by + 8)], 2)
            cv.poly([(bx - 7, by - 10), (bx + 7, by - 10), (bx + 5, by + 4), (bx - 5, by + 4)], 4)
            cv.poly([(bx - 14, by + 8), (bx + 14, by + 8), (bx + 10, by + 13), (bx - 10, by + 13)], 8)
        waves(cv, t, 84, 5, 2); waves(cv, t + 2, 92, 6, 1.5)
        frames.append(cv.px)
    return pal, frames


# --- PNG pictures for the clear screen: a gold star and the soft shine behind the stars --------------
import zlib
def write_png(path, w, h, rgba):
    raw = b''.join(b'\x00' + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    chunk = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xFFFFFFFF)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

def inside(pts, x, y):
    c = False
    for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1): c = not c
    return c

def star_png(path, n=128, ss=3):
    def star(r_out, r_in, cy=0.0):
        return [(n / 2 + (r_out if k % 2 == 0 else r_in) * math.sin(k * math.pi / 5),
                 n / 2 + cy - (r_out if k % 2 == 0 else r_in) * math.cos(k * math.pi / 5)) for k in range(10)]
    outer, body, shade = star(n * 0.48, n * 0.21, 2), star(n * 0.43, n * 0.185, 2), star(n * 0.43, n * 0.185, 2)
    px = bytearray()
    for y in range(n):
        for x in range(n):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    fx, fy = x + (sx + 0.5) / ss, y + (sy + 0.5) / ss
                    if inside(body, fx, fy):
                        # folded paper: the left half catches the light from the upper left
                        col = (255, 214, 90) if fx < n / 2 + (fy - n / 2) * 0.15 else (255, 190, 46)
                    elif inside(outer, fx, fy): col = (214, 150, 30)
                    else: continue
                    acc[0] += col[0]; acc[1] += col[1]; acc[2] += col[2]; acc[3] += 255
            k = acc[3] // 255
            px += bytes([acc[0] // k, acc[1] // k, acc[2] // k, acc[3] // (ss * ss)] if k else [0, 0, 0, 0])
    write_png(path, n, n, px)

def shine_png(path, w=256, h=96):
    px = bytearray()
    for y in range(h):
        for x in range(w):
            dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
            d = math.hypot(dx, dy * 0.9)
            ang = math.atan2(dy * h, dx * w)
            rays = 0.75 + 0.25 * math.cos(ang * 12)
            a = max(0.0, 1 - d) ** 1.6 * rays
            px += bytes([255, 226, 130, int(min(1, a) * 200)])
    write_png(path, w, h, px)

GAMES = [
    ("Paper Kite", "cp_paper_kite", kite, "paperkite", "0000000101"),
    ("Crane Hop", "cp_crane_hop", crane, "cranehop", "0000000102"),
    ("Lantern Drift", "cp_lantern_drift", lantern, "lanterndrift", "0000000103"),
]

os.makedirs(f'{ROOT}/sounds', exist_ok=True); os.makedirs(f'{ROOT}/videos', exist_ok=True); os.makedirs(f'{ROOT}/resources', exist_ok=True)
star_sound(f'{ROOT}/sounds/star.wav')
os.makedirs(f'{ROOT}/images', exist_ok=True)
star_png(f'{ROOT}/images/clear_star.png')
shine_png(f'{ROOT}/images/clear_shine.png')
entries = []
for name, clip, draw, package, app_id in GAMES:
    pal, frames = draw()
    write_gif(f'{ROOT}/videos/{clip}.gif', W, H, pal, frames, 8)
    entries.append({"name": name, "iosUrl": f"itms-apps://apps.apple.com/app/id{app_id}",
                    "androidUrl": f"market://details?id=com.quorvane.{package}", "videoClip": clip})
with open(f'{ROOT}/resources/VideoList.json', 'w', encoding='utf-8') as f:
    json.dump({"list": entries}, f, indent=1); f.write('\n')
