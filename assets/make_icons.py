#!/usr/bin/env python3
"""Draws Tindo's application icon (the green "T" tile of the page's logo) as PNG files.

Run from this folder: python3 make_icons.py. Needs only the standard library; the PNGs it
writes are committed, so the build does not run it.
"""
import math
import struct
import zlib

TOP = (0x12, 0x8A, 0x59)     # gradient start, as the page's logo tile
BOTTOM = (0x0B, 0x5E, 0x3C)  # gradient end
SAMPLES = 4                  # per axis, for smooth edges


def inside_rounded(x, y, r):
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_t(x, y):
    bar = 0.26 <= x <= 0.74 and 0.24 <= y <= 0.37
    stem = 0.425 <= x <= 0.575 and 0.24 <= y <= 0.77
    return bar or stem


def pixel(px, py, size):
    cover = letter = edge = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            if not inside_rounded(x, y, 0.3):
                continue
            cover += 1
            if inside_t(x, y):
                letter += 1
            elif not inside_rounded((x - 0.02) / 0.96, (y - 0.02) / 0.96, 0.29):
                edge += 1
    n = SAMPLES * SAMPLES
    if cover == 0:
        return (0, 0, 0, 0)
    # A 160-degree gradient: mostly top to bottom, leaning a little to the right.
    t = ((py + 0.5) / size) * 0.94 + ((px + 0.5) / size) * 0.34
    t = min(max(t / 1.28, 0), 1)
    base = [TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3)]
    w_letter = letter / cover
    w_edge = 0.18 * edge / cover
    rgb = [base[i] * (1 - w_letter - w_edge) + 255 * (w_letter + w_edge) for i in range(3)]
    return tuple(int(round(min(max(c, 0), 255))) for c in rgb) + (int(round(255 * cover / n)),)


def write_png(path, size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            rows.extend(pixel(px, py, size))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    for size in (16, 24, 32, 48, 64, 128, 256):
        write_png(f"icons/{size}x{size}.png", size)
    write_png("icons/128x128@2x.png", 256)
    write_png("icons/icon.png", 512)
