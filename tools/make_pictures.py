#!/usr/bin/env python3
"""Draws the program's pictures and writes them into res/ as .ico, .bmp and .cur files.

    python3 tools/make_pictures.py [output folder, default res/]

Standard library only. Shapes are described as functions of the picture's coordinates and
rendered with 4 x 4 supersampling, so edges are smooth on the flat toolbar background.
"""

import math
import os
import struct
import sys

SUB = 4  # supersampling per axis

# Classic 3-D face grey: the toolbar replaces this colour at pixel (1, 1) and every pixel
# joined to it by the system's button colour, so anti-aliased edges blend into it.
FACE = (192, 192, 192)


# ---------------------------------------------------------------- canvas and shapes


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(background) for _ in range(width * height)]

    def fill(self, shape, colour, box=None):
        """Paints `colour` (r, g, b[, a]) or a function (x, y) -> colour where `shape(x, y)`
        holds, weighting each pixel by the share of its subsamples inside."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        step = 1.0 / SUB
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for sy in range(SUB):
                    y = py + (sy + 0.5) * step
                    for sx in range(SUB):
                        if shape(px + (sx + 0.5) * step, y):
                            hits += 1
                if hits:
                    c = colour(px + 0.5, py + 0.5) if callable(colour) else colour
                    self.blend(px, py, c, hits / (SUB * SUB))

    def blend(self, px, py, colour, coverage):
        r, g, b = colour[:3]
        a = (colour[3] / 255.0 if len(colour) > 3 else 1.0) * coverage
        dst = self.pixels[py * self.width + px]
        da = dst[3] / 255.0
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = int(round((c * a + dst[i] * da * (1 - a)) / out_a))
        dst[3] = int(round(out_a * 255))

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                src = other.pixels[y * other.width + x]
                if src[3]:
                    self.blend(ox + x, oy + y, src, 1.0)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            xa, ya = points[i]
            xb, yb = points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                hit = not hit
        return hit

    return inside


def segment_distance(x, y, a, b):
    (xa, ya), (xb, yb) = a, b
    dx, dy = xb - xa, yb - ya
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / length))
    return math.hypot(x - (xa + t * dx), y - (ya + t * dy))


def stroke(points, width):
    """A polyline of the given width with round ends and joins."""
    half = width / 2.0
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]
    return lambda x, y: any(segment_distance(x, y, a, b) <= half for a, b in segments)


def arc_points(cx, cy, rx, ry, start_deg, end_deg, steps=24):
    """Points along an ellipse arc; angles in degrees, 0 = right, 90 = down."""
    return [
        (
            cx + rx * math.cos(math.radians(start_deg + (end_deg - start_deg) * i / steps)),
            cy + ry * math.sin(math.radians(start_deg + (end_deg - start_deg) * i / steps)),
        )
        for i in range(steps + 1)
    ]


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def vertical_gradient(top, bottom, y0, y1):
    def colour(_x, y):
        t = min(1.0, max(0.0, (y - y0) / float(y1 - y0)))
        return tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))

    return colour


def darker(c, f=0.6):
    return tuple(int(v * f) for v in c[:3])


def lighter(c, f=0.5):
    return tuple(int(v + (255 - v) * f) for v in c[:3])


# ---------------------------------------------------------------- a small stroke font

# Letters on a grid whose cap height is 1 (y grows downwards, baseline at 1, x-height 0.45).
GLYPHS = {
    "T": (0.72, [[(0, 0), (0.72, 0)], [(0.36, 0), (0.36, 1)]]),
    "a": (
        0.56,
        [arc_points(0.25, 0.74, 0.25, 0.27, 0, 360, 32), [(0.52, 0.47), (0.52, 1)]],
    ),
    "r": (0.4, [[(0, 0.47), (0, 1)], arc_points(0.3, 0.78, 0.3, 0.3, 180, 275, 12)]),
    "y": (0.56, [[(0, 0.47), (0.27, 1)], [(0.54, 0.47), (0.22, 1.17), (0.08, 1.25)]]),
    "f": (
        0.42,
        [arc_points(0.42, 0.2, 0.22, 0.2, 290, 180, 12) + [(0.2, 1)], [(0.0, 0.48), (0.4, 0.48)]],
    ),
    "o": (0.56, [arc_points(0.27, 0.74, 0.27, 0.27, 0, 360, 32)]),
    "n": (
        0.52,
        [[(0, 0.47), (0, 1)], arc_points(0.25, 0.73, 0.25, 0.26, 180, 360, 16) + [(0.5, 1)]],
    ),
}


def text_strokes(text, x, baseline, cap, spacing=0.22):
    """Stroke polylines of `text`, cap height `cap` pixels, starting at `x`."""
    out = []
    for ch in text:
        advance, strokes = GLYPHS[ch]
        for s in strokes:
            out.append([(x + px * cap, baseline - cap + py * cap) for px, py in s])
        x += (advance + spacing) * cap
    return out, x


def text_shape(text, x, baseline, cap, width):
    strokes, _ = text_strokes(text, x, baseline, cap)
    return union(*[stroke(s, width) for s in strokes])


# ---------------------------------------------------------------- icons 996, 997, 998

BLUE = (30, 80, 170)


def draw_state_icon(size, state):
    """The tray and window icon: a telephone handset over a small monitor screen, with a
    lamp that is grey when idle, amber while dialling and green while connected."""
    c = Canvas(size, size)
    s = size / 32.0
    lamp = {"idle": (150, 150, 150), "negotiating": (255, 170, 0), "connected": (40, 200, 40)}[
        state
    ]
    body = {"idle": (120, 130, 145), "negotiating": (40, 90, 180), "connected": (40, 90, 180)}[
        state
    ]
    # Screen of the meter.
    c.fill(rounded_rect(2 * s, 6 * s, 30 * s, 27 * s, 3 * s), darker(body, 0.55))
    c.fill(
        rounded_rect(3 * s, 7 * s, 29 * s, 26 * s, 2.5 * s),
        vertical_gradient(lighter(body, 0.35), body, 7 * s, 26 * s),
    )
    c.fill(rounded_rect(6 * s, 10 * s, 26 * s, 19 * s, 1.5 * s), (20, 40, 40))
    # The digits of the display, lit in the state's colour.
    digit = lamp if state != "idle" else (90, 110, 110)
    small = size <= 16  # the tray size: fewer, bolder details
    for i in range(0 if small else 3):  # three zeros of a seven-segment display
        x0 = (8 + i * 6) * s
        c.fill(minus(rect(x0, 12 * s, x0 + 4 * s, 17.5 * s),
                     rect(x0 + 1.2 * s, 13.2 * s, x0 + 2.8 * s, 16.3 * s)), digit)
    # Lamp with a white gleam, bottom right.
    lr = 8.0 if small else 6.5
    lx, ly = (22.5, 22.5) if small else (24, 23)
    c.fill(circle(lx * s, ly * s, lr * s), (255, 255, 255))
    c.fill(circle(lx * s, ly * s, (lr - 1.6) * s), darker(lamp, 0.7))
    c.fill(circle(lx * s, ly * s, (lr - 3) * s), lamp)
    if small:
        return draw_handset(c, s, state)
    c.fill(circle(22.6 * s, 21.6 * s, 1.6 * s), lighter(lamp, 0.7))
    if state == "negotiating":
        for i in range(3):  # three dots: dialling
            c.fill(circle((7 + i * 4) * s, 23 * s, 1.4 * s), (255, 255, 255))
    if state == "connected":  # a check mark in the lamp
        c.fill(
            stroke([(21.4 * s, 23.2 * s), (23.4 * s, 25.2 * s), (26.8 * s, 20.8 * s)], 1.6 * s),
            (255, 255, 255),
        )
    return draw_handset(c, s, state)


def draw_handset(c, s, state):
    """The telephone handset across the top of the state icon."""
    handset = union(
        stroke(arc_points(16 * s, 13 * s, 12 * s, 9 * s, 205, 335, 16), 3.4 * s),
        ellipse(5.2 * s, 8.4 * s, 3.6 * s, 2.3 * s),
        ellipse(26.8 * s, 8.4 * s, 3.6 * s, 2.3 * s),
    )
    c.fill(handset, (20, 20, 20))
    c.fill(
        union(
            stroke(arc_points(16 * s, 13 * s, 12 * s, 9 * s, 208, 332, 16), 1.6 * s),
            ellipse(5.2 * s, 8.2 * s, 2.4 * s, 1.2 * s),
            ellipse(26.8 * s, 8.2 * s, 2.4 * s, 1.2 * s),
        ),
        (90, 90, 90) if state == "idle" else (230, 30, 30),
    )
    return c


# ---------------------------------------------------------------- toolbar strip 2010

W, H = 45, 35


def sheet(c, x0, y0, x1, y1, fold=5):
    """A sheet of paper with a folded corner."""
    outline = polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    inner = polygon(
        [
            (x0 + 1, y0 + 1),
            (x1 - fold - 0.4, y0 + 1),
            (x1 - 1, y0 + fold + 0.4),
            (x1 - 1, y1 - 1),
            (x0 + 1, y1 - 1),
        ]
    )
    c.fill(outline, (70, 70, 70))
    c.fill(inner, vertical_gradient((255, 255, 255), (225, 232, 240), y0, y1))
    c.fill(polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)]), (170, 170, 170))


def text_lines(c, x0, x1, y0, count, gap=3.0, colour=(110, 130, 170)):
    for i in range(count):
        y = y0 + i * gap
        end = x1 - (4 if i % 3 == 2 else 0)
        c.fill(rect(x0, y, end, y + 1.1), colour)


def pic_recalculate(c):
    # Each arrow's tail stops short of the other's head, so the background inside the
    # circle stays joined to the background outside it.
    cx, cy, r = 22.5, 17.5, 11
    c.fill(stroke(arc_points(cx, cy, r, r, 225, 335, 20), 4.2), (20, 110, 40))
    c.fill(stroke(arc_points(cx, cy, r, r, 225, 335, 20), 2.2), (70, 190, 80))
    c.fill(polygon([(cx + 6, cy - 4), (cx + 15, cy - 4), (cx + 11, cy + 3)]), (20, 110, 40))
    c.fill(stroke(arc_points(cx, cy, r, r, 45, 155, 20), 4.2), (20, 70, 150))
    c.fill(stroke(arc_points(cx, cy, r, r, 45, 155, 20), 2.2), (80, 140, 230))
    c.fill(polygon([(cx - 6, cy + 4), (cx - 15, cy + 4), (cx - 11, cy - 3)]), (20, 70, 150))


def pencil(c, x, y):
    """A pencil lying from lower left (tip at x, y) to upper right."""
    d = (0.7071, -0.7071)
    n = (0.7071, 0.7071)

    def at(t, k):
        return (x + d[0] * t + n[0] * k, y + d[1] * t + n[1] * k)

    c.fill(polygon([at(0, 0), at(6, -2.6), at(6, 2.6)]), (235, 200, 150))
    c.fill(polygon([at(0, 0), at(2.2, -1), at(2.2, 1)]), (40, 40, 40))
    c.fill(polygon([at(6, -2.6), at(19, -2.6), at(19, 2.6), at(6, 2.6)]), (240, 180, 20))
    c.fill(polygon([at(6, -0.4), at(19, -0.4), at(19, 0.4), at(6, 0.4)]), (200, 130, 0))
    c.fill(polygon([at(19, -2.6), at(21, -2.6), at(21, 2.6), at(19, 2.6)]), (160, 160, 170))
    c.fill(polygon([at(21, -2.6), at(24, -2.6), at(24, 2.6), at(21, 2.6)]), (230, 110, 130))


def pic_edit(c):
    sheet(c, 10, 4, 30, 31)
    text_lines(c, 13, 26, 11, 6)
    pencil(c, 21, 27)


def pic_add(c):
    sheet(c, 9, 4, 29, 31)
    text_lines(c, 12, 25, 11, 6)
    c.fill(circle(29, 24, 8), (255, 255, 255))
    c.fill(circle(29, 24, 7), (20, 130, 40))
    c.fill(circle(29, 24, 6), vertical_gradient((90, 210, 90), (30, 150, 40), 18, 30))
    c.fill(union(rect(25, 23, 33, 25), rect(28, 20, 30, 28)), (255, 255, 255))


def pic_delete(c):
    sheet(c, 9, 4, 29, 31)
    text_lines(c, 12, 25, 11, 6)
    cross = [[(23, 18), (35, 30)], [(35, 18), (23, 30)]]
    for s in cross:
        c.fill(stroke(s, 5.4), (255, 255, 255))
    for s in cross:
        c.fill(stroke(s, 4), (160, 0, 0))
    for s in cross:
        c.fill(stroke(s, 2.2), (235, 40, 40))


def pic_report(c):
    # A notepad: blue binding strip with rings, ruled lines of text.
    c.fill(rect(11, 5, 34, 31), (70, 70, 70))
    c.fill(rect(12, 6, 33, 30), (255, 255, 250))
    c.fill(rect(12, 6, 33, 10), vertical_gradient((90, 140, 220), (30, 80, 170), 6, 10))
    for i in range(5):
        c.fill(rounded_rect(13.5 + i * 4, 3.5, 15.5 + i * 4, 8.5, 1), (120, 120, 120))
    text_lines(c, 14, 31, 13.5, 6, 2.8, (60, 60, 60))


def pic_statistics(c):
    c.fill(rect(8, 30, 37, 31), (60, 60, 60))
    c.fill(rect(8, 5, 9, 31), (60, 60, 60))
    bars = [(11, 20, (220, 60, 50)), (18, 12, (50, 110, 210)), (25, 16, (240, 180, 30)),
            (32, 8, (40, 160, 70))]
    for x, top, colour in bars:
        c.fill(rect(x, top, x + 5, 30), darker(colour, 0.6))
        c.fill(rect(x + 0.6, top + 0.6, x + 4.4, 30), vertical_gradient(lighter(colour, 0.4),
                                                                         colour, top, 30))


def gear(cx, cy, outer, inner, hole, teeth=8):
    def inside(x, y):
        dx, dy = x - cx, y - cy
        rr = math.hypot(dx, dy)
        if rr < hole:
            return False
        a = (math.atan2(dy, dx) / (2 * math.pi) * teeth) % 1.0
        return rr <= (outer if 0.25 < a < 0.75 else inner)

    return inside


def pic_options(c):
    c.fill(gear(22.5, 17.5, 14, 10.5, 0), (60, 60, 70))
    c.fill(gear(22.5, 17.5, 13, 9.5, 0), vertical_gradient((200, 205, 215), (110, 115, 130), 4, 31))
    c.fill(circle(22.5, 17.5, 5.5), (60, 60, 70))
    # The hub is solid: a hole of face grey would be cut off from the background fill.
    c.fill(circle(22.5, 17.5, 4.5), vertical_gradient((150, 155, 165), (215, 218, 225), 13, 22))


def round_badge(c, colour):
    c.fill(circle(22.5, 17.5, 14), darker(colour, 0.55))
    c.fill(circle(22.5, 17.5, 13), vertical_gradient(lighter(colour, 0.45), colour, 4, 31))
    c.fill(ellipse(22.5, 11, 9, 5), (255, 255, 255, 70))


def pic_info(c):
    round_badge(c, (30, 90, 200))
    c.fill(circle(22.5, 10, 2.3), (255, 255, 255))
    c.fill(
        union(rect(20.5, 14.5, 24.5, 25.5), rect(18.5, 14.5, 24.5, 16), rect(18.5, 24.5, 26.5, 26.5)),
        (255, 255, 255),
    )


def pic_help(c):
    # A closed book with a question mark on its cover.
    c.fill(polygon([(11, 6), (31, 4), (35, 7), (35, 32), (15, 34), (11, 31)]), (40, 30, 20))
    c.fill(polygon([(15, 9), (35, 7), (35, 32), (15, 34)]), (255, 250, 235))
    c.fill(polygon([(11, 6), (31, 4), (31, 29), (11, 31)]),
           vertical_gradient((80, 130, 220), (30, 70, 160), 4, 31))
    c.fill(polygon([(11, 6), (13, 5.8), (13, 30.8), (11, 31)]), (20, 40, 100))
    q = union(
        stroke(arc_points(21.5, 13.5, 4.4, 4.0, 180, 400, 20) + [(21.5, 20.5)], 2.6),
        circle(21.5, 24.6, 1.7),
    )
    c.fill(q, (255, 230, 60))


PICTURES = [
    pic_recalculate,
    pic_edit,
    pic_add,
    pic_delete,
    pic_report,
    pic_statistics,
    pic_options,
    pic_info,
    pic_help,
]


def draw_toolbar():
    strip = Canvas(W * len(PICTURES), H, FACE + (255,))
    for k, draw in enumerate(PICTURES):
        picture = Canvas(W, H)
        draw(picture)
        strip.paste(picture, k * W, 0)
    # The flood fill starts at (1, 1): that pixel must be pure face grey.
    assert strip.pixels[strip.width + 1][:3] == list(FACE)
    for k in range(len(PICTURES)):
        islands = unreached_face_pixels(strip, k * W)
        assert not islands, "picture %d: %d face pixels the fill cannot reach" % (k, islands)
    return strip


def unreached_face_pixels(strip, x0):
    """Face-grey pixels of the picture at column x0 that a four-way flood fill from its
    pixel (1, 1) does not reach: they would stay grey under another colour scheme."""

    def is_face(x, y):
        return strip.pixels[y * strip.width + x][:3] == list(FACE)

    reached = set()
    todo = [(x0 + 1, 1)]
    while todo:
        x, y = todo.pop()
        if (x, y) in reached or not (x0 <= x < x0 + W and 0 <= y < H) or not is_face(x, y):
            continue
        reached.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    face = sum(1 for y in range(H) for x in range(x0, x0 + W) if is_face(x, y))
    return face - len(reached)


# ---------------------------------------------------------------- product name 2000


def draw_product_name():
    c = Canvas(100, 20, (0, 0, 0, 255))
    c.fill(rect(0, 0, 100, 20), vertical_gradient((60, 110, 200), (10, 40, 120), 0, 20))
    c.fill(rect(0, 0, 100, 1), (140, 180, 240))
    c.fill(rect(0, 19, 100, 20), (5, 20, 70))
    strokes, end = text_strokes("Taryfon", 0, 15, 11)
    shift = (100 - end) / 2 + 1
    shaped = union(*[stroke([(x + shift + 0.7, y + 0.7) for x, y in s], 2.0) for s in strokes])
    c.fill(shaped, (0, 20, 60, 200))
    c.fill(union(*[stroke([(x + shift, y) for x, y in s], 2.0) for s in strokes]),
           vertical_gradient((255, 255, 255), (255, 225, 120), 4, 16))
    return c


# ---------------------------------------------------------------- cursor 3

HAND = [
    "     XX           ",
    "    X..X          ",
    "    X..X          ",
    "    X..X          ",
    "    X..X          ",
    "    X..XXX        ",
    "    X..X..XXX     ",
    "    X..X..X..XX   ",
    "    X..X..X..X.X  ",
    "XXX X..X..X..X..X ",
    "X..XX........X..X ",
    "X...X...........X ",
    " X..............X ",
    "  X.............X ",
    "  X.............X ",
    "   X............X ",
    "   X...........X  ",
    "    X..........X  ",
    "    X..........X  ",
    "     X........X   ",
    "     X........X   ",
    "     XXXXXXXXXX   ",
]
HAND_HOTSPOT = (5, 0)


# ---------------------------------------------------------------- file formats


def bmp_bytes(canvas):
    """A 24-bit Windows bitmap file."""
    row = (canvas.width * 3 + 3) & ~3
    data = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        line = bytearray()
        for x in range(canvas.width):
            r, g, b, _ = canvas.pixels[y * canvas.width + x]
            line += bytes((b, g, r))
        data += line + b"\0" * (row - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(data),
                       2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return header + info + bytes(data)


def and_mask(width, height, transparent):
    row = ((width + 31) // 32) * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        bits = bytearray(row)
        for x in range(width):
            if transparent(x, y):
                bits[x // 8] |= 0x80 >> (x % 8)
        data += bits
    return bytes(data)


def icon_image(canvas):
    """One 32-bit image of an .ico: header, BGRA pixels bottom-up, AND mask."""
    w, h = canvas.width, canvas.height
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = canvas.pixels[y * w + x]
            xor += bytes((b, g, r, a))
    mask = and_mask(w, h, lambda x, y: canvas.pixels[y * w + x][3] < 128)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + mask


def ico_bytes(canvases):
    images = [icon_image(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, image in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.width % 256, c.height % 256, 0, 0, 1, 32, len(image),
                           offset)
        offset += len(image)
    return out + b"".join(images)


def cur_bytes(art, hotspot, size=32):
    """A monochrome 32 x 32 cursor: 'X' black, '.' white, blank transparent."""

    def cell(x, y):
        return art[y][x] if y < len(art) and x < len(art[y]) else " "

    xor = and_mask(size, size, lambda x, y: cell(x, y) == ".")
    mask = and_mask(size, size, lambda x, y: cell(x, y) == " ")
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(mask), 0, 0,
                       2, 0)
    image = info + palette + xor + mask
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(image), 22)
    return struct.pack("<HHH", 0, 2, 1) + entry + image


# ---------------------------------------------------------------- main


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..",
                                                             "res")
    files = {
        "idle.ico": ico_bytes([draw_state_icon(32, "idle"), draw_state_icon(16, "idle")]),
        "negotiating.ico": ico_bytes(
            [draw_state_icon(32, "negotiating"), draw_state_icon(16, "negotiating")]
        ),
        "connected.ico": ico_bytes(
            [draw_state_icon(32, "connected"), draw_state_icon(16, "connected")]
        ),
        "toolbar.bmp": bmp_bytes(draw_toolbar()),
        "product_name.bmp": bmp_bytes(draw_product_name()),
        "hand.cur": cur_bytes(HAND, HAND_HOTSPOT),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
