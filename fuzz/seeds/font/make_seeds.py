#!/usr/bin/env python3
# Writes the font target's seeds beside this file: small TrueType fonts that exercise the
# parts the checker walks (simple and composite outlines, short and long glyph offsets, character
# maps of formats 4 and 12). Run it again after changing it; the .ttf files are committed.
import os
import struct


def glyph_simple(contours):
    # contours: list of lists of (x, y, on_curve); coordinates as words.
    pts = [p for c in contours for p in c]
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes(1 if p[2] else 0 for p in pts)
    px = py = 0
    dx = b""
    dy = b""
    for x, y, _ in pts:
        dx += struct.pack(">h", x - px)
        dy += struct.pack(">h", y - py)
        px, py = x, y
    return out + dx + dy


def glyph_composite(parts, box):
    out = struct.pack(">hhhhh", -1, *box)
    for i, (glyph, dx, dy) in enumerate(parts):
        flags = 1 | 2 | (0x20 if i + 1 < len(parts) else 0)
        out += struct.pack(">HHhh", flags, glyph, dx, dy)
    return out


def pad(b):
    return b + b"\0" * (-len(b) % 4)


def font(long_loca, cmap_format):
    square = [[(100, 0, 1), (100, 700, 1), (500, 700, 1), (500, 0, 1)]]
    curve = [[(50, 0, 1), (300, 800, 0), (550, 0, 1)]]
    ring = square + [[(200, 100, 1), (400, 100, 1), (400, 600, 1), (200, 600, 1)]]
    glyphs = [glyph_simple(square), b"", glyph_simple(curve), glyph_simple(ring),
              glyph_composite([(2, 0, 0), (3, 100, 0)], (50, 0, 650, 800))]
    glyf = b""
    offsets = []
    for g in glyphs:
        offsets.append(len(glyf))
        glyf += g + b"\0" * (len(g) % 2)
    offsets.append(len(glyf))
    loca = b"".join(struct.pack(">I", o) if long_loca else struct.pack(">H", o // 2)
                    for o in offsets)
    n = len(glyphs)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, 0, 650, 800, 0, 8, 2, 1 if long_loca else 0, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhh", 0x10000, 800, -200, 0, 600, 0, 0, 600, 1, 0, 0,
                       0, 0, 0, 0, 0, n - 1)
    maxp = struct.pack(">IH", 0x5000, n)
    hmtx = struct.pack(">" + "Hh" * (n - 1), *[v for i in range(n - 1) for v in (600, 50)])
    hmtx += struct.pack(">h", 40)
    mapping = {ord("A"): 2, ord("B"): 3, ord("C"): 4, ord(" "): 1, ord("a"): 2}
    if cmap_format == 4:
        codes = sorted(mapping)
        seg = len(codes) + 1
        ends = codes + [0xFFFF]
        sub = struct.pack(">HHHHHHH", 4, 0, 0, seg * 2, 0, 0, 0)
        sub += struct.pack(">" + "H" * seg, *ends) + b"\0\0"
        sub += struct.pack(">" + "H" * seg, *(codes + [0xFFFF]))
        sub += struct.pack(">" + "h" * seg, *([(mapping[c] - c) % 65536 - (65536 if (mapping[c] - c) % 65536 > 32767 else 0) for c in codes] + [1]))
        sub += struct.pack(">" + "H" * seg, *([0] * seg))
        sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
        cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    else:
        groups = sorted(mapping.items())
        sub = struct.pack(">HHIII", 12, 0, 16 + 12 * len(groups), 0, len(groups))
        sub += b"".join(struct.pack(">III", c, c, g) for c, g in groups)
        cmap = struct.pack(">HHHHI", 0, 1, 0, 4, 12) + sub
    tables = {"cmap": cmap, "glyf": glyf, "head": head, "hhea": hhea, "hmtx": hmtx,
              "loca": loca, "maxp": maxp}
    out = struct.pack(">IHHHH", 0x10000, len(tables), 64, 2, 48)
    body = b""
    start = 12 + 16 * len(tables)
    for tag in sorted(tables):
        data = tables[tag]
        out += tag.encode() + struct.pack(">III", 0, start + len(body), len(data))
        body += pad(data)
    return out + body


here = os.path.dirname(os.path.abspath(__file__))
for name, long_loca, fmt in [("short_loca_cmap4", False, 4), ("long_loca_cmap12", True, 12)]:
    with open(os.path.join(here, name + ".ttf"), "wb") as f:
        f.write(font(long_loca, fmt))
