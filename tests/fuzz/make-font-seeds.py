#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes small TrueType faces as seeds of BoldFaceFuzz: a few glyphs
(two contours, an empty one, curves, a composite), a character map, names,
one embedded-bitmap strike without bitmaps. Usage: make-font-seeds.py FOLDER"""
import hashlib
import os
import struct
import sys


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def simple_glyph(contours):
    """contours: lists of (x, y, on_curve); long coordinates, no instructions."""
    points = [p for c in contours for p in c]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)
    out += bytes(1 if p[2] else 0 for p in points)
    last = 0
    for x in xs:
        out += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        out += struct.pack(">h", y - last)
        last = y
    return out


def composite_glyph(component, dx, dy, bbox):
    # ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES
    return struct.pack(">hhhhh", -1, *bbox) + struct.pack(">HHhh", 0x0003, component, dx, dy)


def font(units_per_em=1000, with_strike=True, family="Seed"):
    square = [(50, 0, 1), (450, 0, 1), (450, 700, 1), (50, 700, 1)]
    hole = [(150, 100, 1), (150, 600, 1), (350, 600, 1), (350, 100, 1)]
    curve = [(0, 0, 1), (250, 700, 0), (500, 0, 1), (250, 350, 0)]
    glyphs = [
        simple_glyph([square, hole]),
        b"",
        simple_glyph([curve]),
        composite_glyph(2, 100, 0, (100, 0, 600, 700)),
    ]
    advances = [500, 250, 550, 650]
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g + b"\0" * (-len(g) % 4)
    loca.append(len(glyf))
    tables = {}
    tables[b"head"] = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                                  units_per_em, 0, 0, 0, 0, 600, 700, 0, 8, 2, 1, 0)
    tables[b"hhea"] = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 650, 0, 0, 600, 1, 0, 0,
                                  0, 0, 0, 0, 0, len(glyphs))
    tables[b"maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs), 8, 2, 4, 1, 2, 0, 0, 0, 0,
                                  0, 0, 1, 1)
    tables[b"OS/2"] = struct.pack(">HhHHHhhhhhhhhhhh10sIIII4sHHHhhhHH", 0, 500, 400, 5, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, bytes(10), 0, 0, 0, 0, b"NONE", 0x40, 0x20, 0x41,
                                  800, -200, 0, 800, 200)
    tables[b"hmtx"] = b"".join(struct.pack(">Hh", a, 0) for a in advances)
    tables[b"loca"] = b"".join(struct.pack(">I", o) for o in loca)
    tables[b"glyf"] = glyf
    # Format 4: ' ' -> 1, 'A' -> 2, 'B' -> 3.
    segments = [(0x20, 0x20, 1 - 0x20), (0x41, 0x42, 2 - 0x41), (0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 4, 1, 2 * n - 4)
    sub += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    sub += b"".join(struct.pack(">H", s[0]) for s in segments)
    sub += b"".join(struct.pack(">h", s[2]) for s in segments)
    sub += b"".join(struct.pack(">H", 0) for s in segments)
    tables[b"cmap"] = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    names = [(1, family), (2, "Regular"), (4, family + " Regular"), (6, family + "-Regular")]
    strings = b"".join(t.encode("utf-16-be") for _, t in names)
    name = struct.pack(">HHH", 0, len(names), 6 + 12 * len(names))
    offset = 0
    for i, t in names:
        length = len(t.encode("utf-16-be"))
        name += struct.pack(">HHHHHH", 3, 1, 0x409, i, length, offset)
        offset += length
    tables[b"name"] = name + strings
    tables[b"post"] = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    if with_strike:
        line = struct.pack(">bbBbbbbbbbbb", 10, -3, 12, 0, 0, 0, 0, 0, 10, -3, 0, 0)
        strike = struct.pack(">IIII", 56, 0, 0, 0) + line + line + struct.pack(">HHBBBb", 0, 3, 13, 13, 1, 1)
        tables[b"EBLC"] = struct.pack(">II", 0x00020000, 1) + strike + bytes(8)
        tables[b"EBDT"] = struct.pack(">I", 0x00020000)
    tags = sorted(tables)
    count = len(tags)
    power = 1 << (count.bit_length() - 1)
    out = struct.pack(">IHHHH", 0x00010000, count, power * 16, power.bit_length() - 1, count * 16 - power * 16)
    offset = 12 + 16 * count
    body = b""
    for tag in tags:
        data = tables[tag]
        out += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for data in (font(), font(units_per_em=2048), font(with_strike=False, family="Seed Two")):
        with open(os.path.join(folder, hashlib.sha1(data).hexdigest()), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
