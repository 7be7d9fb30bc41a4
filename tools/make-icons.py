#!/usr/bin/python3
"""Paints the program icons assets/icon/orvane_64.png and orvane_256.png:
a dark rounded card with a teal response curve over three rising bars.
Run from the source root; needs python3-numpy only."""
import struct
import zlib

import numpy as np


def png(path, rgba):
    h, w, _ = rgba.shape
    raw = b"".join(b"\x00" + rgba[y].tobytes() for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def paint(size):
    ss = 4  # supersampling
    n = size * ss
    y, x = np.mgrid[0:n, 0:n].astype(np.float64) / n  # 0..1
    img = np.zeros((n, n, 4))

    def over(mask, color):
        a = mask[..., None] * color[3]
        img[..., :3] = img[..., :3] * (1 - a) + np.array(color[:3]) * a
        img[..., 3:] = img[..., 3:] * (1 - a) + a

    # Rounded card.
    r = 0.2
    dx = np.maximum(np.abs(x - 0.5) - (0.5 - r - 0.02), 0)
    dy = np.maximum(np.abs(y - 0.5) - (0.5 - r - 0.02), 0)
    card = (np.hypot(dx, dy) <= r).astype(float)
    over(card, (0x1c / 255, 0x20 / 255, 0x2a / 255, 1.0))
    ring = card * (np.hypot(dx, dy) > r - 0.025)
    over(ring, (0x30 / 255, 0x35 / 255, 0x45 / 255, 1.0))

    # Three bars, like a level meter.
    for i, (x0, top) in enumerate([(0.22, 0.62), (0.40, 0.50), (0.58, 0.40)]):
        bar = (x >= x0) & (x <= x0 + 0.12) & (y >= top) & (y <= 0.80)
        over(bar.astype(float), (0xff / 255, 0x7e / 255, 0xb6 / 255, 0.35 + 0.2 * i))

    # A response curve across the card.
    t = np.linspace(0.16, 0.84, 2000)
    cy = 0.45 - 0.14 * np.sin((t - 0.16) * 2 * np.pi * 1.1) * np.exp(-(t - 0.5) ** 2 * 3)
    curve = np.zeros((n, n), dtype=bool)
    width = 0.035
    for px, py in zip(t, cy):
        ix0, ix1 = int((px - width) * n), int((px + width) * n) + 1
        iy0, iy1 = int((py - width) * n), int((py + width) * n) + 1
        sub = (x[iy0:iy1, ix0:ix1] - px) ** 2 + (y[iy0:iy1, ix0:ix1] - py) ** 2 <= (width / 2) ** 2
        curve[iy0:iy1, ix0:ix1] |= sub
    over(curve.astype(float), (0x2e / 255, 0xd3 / 255, 0xbf / 255, 1.0))

    img = img.reshape(size, ss, size, ss, 4).mean(axis=(1, 3))
    # Straight alpha from the premultiplied-looking blend.
    rgb = np.where(img[..., 3:] > 0, img[..., :3] / np.maximum(img[..., 3:], 1e-9), 0)
    out = np.concatenate([rgb, img[..., 3:]], axis=2)
    return (np.clip(out, 0, 1) * 255 + 0.5).astype(np.uint8)


if __name__ == "__main__":
    for s in (64, 256):
        png(f"assets/icon/orvane_{s}.png", paint(s))
