#!/usr/bin/env python3
"""Shows screenshots as players with red-green colour blindness see them.

Usage: colour_vision.py OUT.png IN.png [IN.png ...]

Writes one sheet: each input in a row, as it is, as with protanopia and as
with deuteranopia (Machado, Oliveira and Fernandes' matrices at full
severity, applied in linear RGB). Needs Pillow (apt-get install python3-pil).
"""
import sys

from PIL import Image

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(c * 255.0))


LINEAR = [to_linear(float(v)) for v in range(256)]


def simulate(image, matrix):
    out = Image.new("RGB", image.size)
    cache = {}
    pixels = []
    for rgb in image.getdata():
        seen = cache.get(rgb)
        if seen is None:
            r, g, b = (LINEAR[v] for v in rgb)
            seen = tuple(to_srgb(m[0] * r + m[1] * g + m[2] * b) for m in matrix)
            cache[rgb] = seen
        pixels.append(seen)
    out.putdata(pixels)
    return out


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    rows = []
    for path in argv[2:]:
        image = Image.open(path).convert("RGB")
        image.thumbnail((540, 960))
        rows.append([image] + [simulate(image, m) for m in MATRICES.values()])
    width = max(sum(i.width for i in row) for row in rows)
    height = sum(max(i.height for i in row) for row in rows)
    sheet = Image.new("RGB", (width, height), "white")
    y = 0
    for row in rows:
        x = 0
        for image in row:
            sheet.paste(image, (x, y))
            x += image.width
        y += max(i.height for i in row)
    sheet.save(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
