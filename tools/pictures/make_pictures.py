#!/usr/bin/env python3
"""Brush, stamp and instrument pictures for the workshop, drawn procedurally.

Writes assets/Brushes/*.png and assets/Stamps/*.png (RGBA, white with alpha as the
stamp's coverage, so the painter tints them). Run from the repository root:
    python3 tools/pictures/make_pictures.py
"""
import math
import struct
import zlib
from pathlib import Path


def write_png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(png)


def clamp01(v):
    return max(0.0, min(1.0, v))


def white(alpha):
    return (255, 255, 255, int(round(clamp01(alpha) * 255)))


def soft_round(x, y):
    return white((1 - math.hypot(x, y)) * 4)


def hard_round(x, y):
    return white((1 - math.hypot(x, y)) * 12)


def flower(x, y):
    # Six petals around a round heart.
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    petal = 0.62 + 0.32 * math.cos(6 * a)
    heart = 0.28
    edge = max(petal, heart if r < 0.3 else 0)
    return white((edge - r) * 14)


def star(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    t = (a / (2 * math.pi / 5)) % 1.0
    edge = 0.45 + 0.5 * abs(t - 0.5) * 2 * 0.9
    return white((edge - r) * 14)


def main():
    root = Path(__file__).resolve().parents[2] / "assets"
    write_png(root / "Brushes/Round.png", 64, soft_round)
    write_png(root / "Brushes/Knife.png", 32, hard_round)
    write_png(root / "Stamps/Flower.png", 128, flower)
    write_png(root / "Stamps/Star.png", 128, star)


if __name__ == "__main__":
    main()
