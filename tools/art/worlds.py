#!/usr/bin/env python3
"""Writes the level worlds' drawings under assets/art/levels: for worlds 2 to
10 the backdrop (level_N_background, 750 x 1000, the view of 7.5 x 10 units
that rides with the camera), the ground under the start (level_N_ground,
750 x 460), the start platform (level_N_start, 260 x 80) and one drifting
platform per colour (level_N_platform_<colour>, 190 x 75); and for every world,
the first one included, its card for the level carousel (level_N_card,
600 x 800): the bottom of its backdrop with its ground, start platform and
two drifting platforms, as a run there begins.

World 1, the dusk meadow, is drawn by hand (levels/level_1_*, platforms/*).

The platforms keep the first world's shape where the player meets them: the
top of the slab at y = 12 across x = 12 to 178, so that every world plays the
same. Their colours are chosen to stand out from their own backdrop at every
height (a test measures it).

Run from the repository's root:  python3 tools/art/worlds.py
"""

import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import Svg, fmt, ring  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
LEVELS = os.path.join(ROOT, "levels")
WHITE = "#ffffff"


# ---------------------------------------------------------------- shared scenery

def sky(s, stops, w=750, h=1000):
    s.fill(("r", 0, 0, w, h, 0), s.linear("sky", 0, 0, 0, h, stops))


def stars(s, rng, count, box, color="#fff6c9", sizes=(1.5, 2, 2.5, 3), opacities=(0.5, 0.7, 0.9)):
    x0, y0, x1, y1 = box
    for _ in range(count):
        s.fill(("c", rng.uniform(x0, x1), rng.uniform(y0, y1), rng.choice(sizes)), color, rng.choice(opacities))


def twinkle(s, x, y, size, color, opacity=1.0):
    d = "M%s %s L%s %s L%s %s L%s %s Z M%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(x), fmt(y - size), fmt(x + size * 0.28), fmt(y), fmt(x), fmt(y + size), fmt(x - size * 0.28), fmt(y),
        fmt(x - size), fmt(y), fmt(x), fmt(y - size * 0.28), fmt(x + size), fmt(y), fmt(x), fmt(y + size * 0.28))
    s.fill(("p", d), color, opacity)


def glow(s, name, cx, cy, r, color, strength=0.8):
    s.fill(("c", cx, cy, r), s.radial(name, cx, cy, r, [(0, color, strength), (0.4, color, strength * 0.45),
                                                         (1, color, 0)]))


def cloud(s, x, y, width, color, opacity=None):
    """A puffy cloud like the meadow's: a row of circles on a rounded base,
    `width` across from its left end at (x, y)."""
    k = width / 198.0
    for cx, cy, r in ((33, 0, 42), (77, -15, 51), (130, -4, 44), (165, 9, 33), (0, 11, 31)):
        s.fill(("c", x + cx * k, y + cy * k, r * k), color, opacity)
    s.fill(("r", x, y, width, 42 * k, 21 * k), color, opacity)


def ridge(s, points, fill, bottom=1000, opacity=None, smooth=True):
    """A silhouette across the picture through `points`, closed at `bottom`."""
    d = "M%s %s " % (fmt(points[0][0]), fmt(points[0][1]))
    if smooth:
        for i in range(1, len(points)):
            (xa, ya), (xb, yb) = points[i - 1], points[i]
            d += "Q%s %s %s %s " % (fmt(xa + (xb - xa) * 0.5), fmt(min(ya, yb) - abs(ya - yb) * 0.2),
                                    fmt(xb), fmt(yb))
    else:
        d += " ".join("L%s %s" % (fmt(x), fmt(y)) for x, y in points[1:]) + " "
    d += "L%s %s L%s %s Z" % (fmt(points[-1][0]), fmt(bottom), fmt(points[0][0]), fmt(bottom))
    s.fill(("p", d), fill, opacity)


def wave_path(y, amp, length, x0=-20, x1=770, bottom=1000, phase=0.0):
    d = "M%s %s " % (fmt(x0), fmt(y + amp * math.sin(phase)))
    x = x0
    step = length / 2
    up = True
    while x < x1:
        cx = x + step / 2
        d += "Q%s %s %s %s " % (fmt(cx), fmt(y + (-amp if up else amp) * 1.6), fmt(x + step), fmt(y))
        x += step
        up = not up
    d += "L%s %s L%s %s Z" % (fmt(x1), fmt(bottom), fmt(x0), fmt(bottom))
    return d


# ---------------------------------------------------------------- platforms
# Every platform: 190 x 75, its top at y = 12 from x = 12 to 178.

class Palette:
    def __init__(self, light, mid, dark, line, accent=WHITE):
        self.light, self.mid, self.dark, self.line, self.accent = light, mid, dark, line, accent


def slab_gradient(s, p):
    return s.linear("slab", 0, 12, 0, 46, [(0, p.light), (0.45, p.mid), (1, p.dark)])


def plank_raft(s, p):
    """Seaside: painted planks bound with rope, a wave of foam under them."""
    s.comment("foam under the raft")
    for x, y, r in ((40, 46, 10), (64, 50, 12), (94, 52, 13), (124, 50, 12), (150, 46, 10)):
        s.fill(("c", x, y, r), "#e8fbff", 0.85)
    s.comment("planks")
    s.stroked(("r", 12, 12, 166, 34, 10), slab_gradient(s, p), p.line, 3)
    for x in (45, 78, 111, 144):
        s.line("M%s 14 L%s 44" % (x, x), p.line, 2.5, 0.6)
    s.fill(("r", 22, 16, 146, 7, 3.5), WHITE, 0.45)
    for x in (30, 62, 128, 160):
        s.fill(("c", x, 38, 2), p.line, 0.5)
    s.comment("rope")
    for x in (30, 160):
        s.stroked(("r", x - 5, 8, 10, 42, 4), "#f2d9a0", "#8a6a3a", 2.5)
        s.line("M%s 20 L%s 24 M%s 30 L%s 34" % (x - 5, x + 5, x - 5, x + 5), "#8a6a3a", 1.5)


def crystal(s, p):
    """Tundra: a block of coloured ice under a snow cap, icicles below."""
    s.comment("icicles")
    for x, length in ((36, 18), (56, 26), (78, 14), (100, 28), (122, 16), (142, 24), (160, 14)):
        s.stroked(("p", "M%s 40 L%s %s L%s 40 Z" % (x - 7, x, 40 + length, x + 7)), p.mid, p.line, 2.5)
    s.comment("ice block with facets")
    s.stroked(("r", 12, 14, 166, 32, 8), slab_gradient(s, p), p.line, 3)
    s.line("M40 18 L56 42 M96 18 L84 42 M120 18 L138 42", WHITE, 2.5, 0.5)
    s.comment("snow cap")
    s.stroked(("p", "M12 20 Q12 8 30 8 L160 8 Q178 8 178 20 Q170 26 158 22 Q146 28 134 22 Q120 28 106 22 "
                    "Q92 28 78 22 Q64 28 52 22 Q38 28 26 22 Q18 26 12 20 Z"), "#ffffff", "#8ab4d6", 2.5)
    s.fill(("r", 28, 11, 120, 4, 2), "#e6f4ff")


def leaf_log(s, p):
    """Autumn woods: a cushion of leaves of its colour on a branch, acorns
    hanging under it."""
    s.comment("branch and acorns")
    s.stroked(("r", 20, 38, 150, 14, 7), s.linear("bark", 0, 38, 0, 52, [(0, "#b07a4a"), (1, "#6e4222")]),
              "#4a2a12", 2.5)
    s.line("M50 50 L42 62 M140 50 L150 60", "#5a3216", 4)
    for x, y in ((40, 66), (152, 64)):
        s.stroked(("e", x, y, 6, 7), "#c8823a", "#5a2a0a", 2)
        s.stroked(("e", x, y - 5, 7, 3.5), "#7a4a1a", "#5a2a0a", 2)
    s.comment("cushion of leaves")
    s.stroked(("r", 12, 12, 166, 32, 16), slab_gradient(s, p), p.line, 3)
    for i, x in enumerate(range(24, 172, 18)):
        turn = -35 if i % 2 else 30
        s.stroked(("e", x, 22 + 8 * (i % 2), 10, 5, turn), p.light if i % 2 else p.dark, p.line, 1.5)
        s.line("M%s %s l%s %s" % (x - 5, 22 + 8 * (i % 2), 10, -3 if i % 2 else 3), p.line, 1.2, 0.6)
    s.fill(("r", 26, 14, 138, 4, 2), WHITE, 0.4)


def adobe(s, p):
    """Desert: a sandstone slab with a painted band, a rocky underside."""
    s.comment("rocky underside")
    s.stroked(("p", "M22 42 L168 42 Q164 54 148 56 Q136 68 118 60 Q104 70 90 60 Q72 68 60 58 Q40 60 22 42 Z"),
              "#d9925a", "#7a4a2a", 3)
    s.comment("slab")
    s.stroked(("r", 12, 12, 166, 32, 6), slab_gradient(s, p), p.line, 3)
    s.comment("zigzag band")
    zig = "M16 30 " + " ".join("L%s %s" % (x, 24 if i % 2 == 0 else 36) for i, x in enumerate(range(24, 178, 10)))
    s.line(zig, p.accent, 3.5)
    s.fill(("r", 20, 15, 150, 5, 2.5), WHITE, 0.4)


def sponge(s, p):
    """Coral deep: a sponge shelf full of holes, with fronds of coral below."""
    s.comment("coral fronds")
    for x, turn in ((44, -20), (76, 8), (112, -6), (146, 18)):
        s.add('<path d="M%s 44 Q%s 58 %s 68" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
              % (x, x - 8 + turn * 0.2, x + turn * 0.4, p.dark))
        s.fill(("c", x + turn * 0.4, 68, 5), p.light)
    s.comment("sponge")
    s.stroked(("p", "M12 28 Q12 10 32 12 Q52 6 72 12 Q96 6 118 12 Q142 6 160 12 Q178 12 178 28 Q178 46 160 46 "
                    "L30 46 Q12 46 12 28 Z"), slab_gradient(s, p), p.line, 3)
    for x, y, r in ((34, 30, 5), (56, 24, 4), (78, 34, 5.5), (102, 26, 4.5), (126, 34, 5), (148, 26, 4),
                    (164, 34, 3.5), (46, 38, 3), (114, 40, 3)):
        s.fill(("c", x, y, r), p.dark, 0.8)
    s.fill(("r", 26, 15, 130, 5, 2.5), WHITE, 0.45)


def candy_bar(s, p):
    """Candy clouds: a bar of chocolate, cake or jelly with a dripping glaze."""
    s.comment("drips")
    for x, length in ((32, 14), (60, 22), (96, 12), (128, 20), (158, 14)):
        s.fill(("r", x - 5, 36, 10, length, 5), p.accent)
    s.comment("bar")
    s.stroked(("r", 12, 14, 166, 32, 10), slab_gradient(s, p), p.line, 3)
    for x in (54, 95, 136):
        s.line("M%s 16 L%s 44" % (x, x), p.dark, 3, 0.8)
    s.line("M14 30 L176 30", p.dark, 2, 0.5)
    s.comment("glaze")
    s.stroked(("p", "M12 22 Q12 10 28 10 L162 10 Q178 10 178 22 Q170 30 160 24 Q150 32 138 24 Q124 30 112 24 "
                    "Q98 32 86 24 Q72 30 60 24 Q46 32 34 24 Q22 30 12 22 Z"), p.accent, p.line, 2.5)
    s.fill(("r", 30, 13, 110, 4, 2), WHITE, 0.55)


def ember_rock(s, p):
    """Lava peaks: a floating rock capped with a slab of stone or ore, embers
    glowing in its cracks."""
    s.comment("rock with glowing cracks")
    s.stroked(("p", "M16 38 L174 38 Q170 52 150 56 Q138 72 116 62 Q100 74 84 62 Q62 72 50 58 Q26 56 16 38 Z"),
              "#4a3040", "#1e1018", 3)
    s.line("M70 44 L80 56 L76 64 M120 44 L112 56 L118 62", "#ff8a3a", 3)
    s.fill(("c", 98, 70, 3), "#ffb347")
    s.comment("slab")
    s.stroked(("r", 12, 12, 166, 30, 8), slab_gradient(s, p), p.line, 3)
    s.line("M40 16 L52 38 M110 16 L98 38 M140 16 L150 38", p.dark, 2, 0.5)
    s.fill(("r", 22, 15, 146, 5, 2.5), WHITE, 0.5)


def hover_pad(s, p):
    """Star station: a pad of glowing glass in a metal rim, held up by a
    thruster's glow."""
    s.comment("thruster glow")
    glow(s, "thrust", 95, 54, 34, p.light, 0.9)
    s.stroked(("p", "M64 40 L126 40 L114 54 L76 54 Z"), "#4a4f6a", "#14162a", 3)
    s.comment("pad")
    s.stroked(("r", 12, 12, 166, 32, 16), s.linear("metal", 0, 12, 0, 44, [(0, "#e6ecf6"), (1, "#7a84a0")]),
              "#2a2e48", 3)
    s.stroked(("r", 22, 16, 146, 20, 10), slab_gradient(s, p), p.line, 2)
    for x in (40, 68, 95, 122, 150):
        s.fill(("c", x, 26, 3), WHITE, 0.9)
    s.fill(("r", 30, 18, 120, 4, 2), WHITE, 0.6)
    s.fill(("r", 20, 38, 150, 3, 1.5), "#2a2e48", 0.5)


def temple_stone(s, p):
    """Jungle ruins: a carved stone with vines hanging from it."""
    s.comment("vines")
    for x, length in ((34, 26), (120, 20), (150, 30)):
        s.line("M%s 40 Q%s %s %s %s" % (x, x + 6, 40 + length / 2, x, 40 + length), "#2f8a3a", 4)
        s.stroked(("e", x + 4, 40 + length * 0.6, 5, 3, -30), "#5fc86a", "#2f6a2a", 1.5)
    s.comment("stone")
    s.stroked(("r", 12, 12, 166, 32, 5), slab_gradient(s, p), p.line, 3)
    s.line("M60 14 L60 42 M130 14 L130 42", p.dark, 2.5, 0.6)
    s.stroked(("r", 80, 20, 30, 16, 3), "none", p.dark, 2.5)
    s.fill(("c", 95, 28, 4), p.accent)
    s.comment("moss")
    s.fill(("p", "M12 18 Q20 8 40 12 Q56 6 70 12 L70 16 Q50 20 30 18 Q18 22 12 18 Z"), "#6ad06a")
    s.fill(("p", "M130 12 Q150 6 166 10 Q178 12 178 18 Q160 20 140 17 Z"), "#6ad06a")
    s.fill(("r", 24, 15, 140, 4, 2), WHITE, 0.4)


def platform(kind, p):
    s = Svg(190, 75)
    kind(s, p)
    return s.text()


# ---------------------------------------------------------------- start platforms (260 x 80)

def start_platform(cap, cap_line, under_light, under_dark, under_line, extras=None):
    s = Svg(260, 80)
    s.comment("underside")
    s.stroked(("p", "M22 34 L238 34 Q232 52 206 58 Q186 76 160 68 Q140 80 118 70 Q96 78 80 66 Q52 70 42 56 "
                    "Q26 50 22 34 Z"), s.linear("earth", 0, 34, 0, 78, [(0, under_light), (1, under_dark)]),
              under_line, 3)
    for x, y, r in ((92, 52, 4), (150, 56, 3), (190, 48, 3.5)):
        s.fill(("c", x, y, r), under_line, 0.5)
    s.comment("cap")
    s.stroked(("r", 14, 10, 232, 30, 15), s.linear("cap", 0, 10, 0, 40, [(0, cap[0]), (1, cap[1])]), cap_line, 3)
    s.fill(("r", 28, 14, 204, 8, 4), WHITE, 0.45)
    if extras:
        extras(s)
    return s.text()


# ---------------------------------------------------------------- the worlds

def seaside():
    rng = random.Random(2)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#1f8fe0"), (0.45, "#52b8f0"), (0.8, "#a8e4ff"), (1, "#e6f8ff")])
    glow(bg, "sun", 170, 190, 190, "#fff6c4", 0.9)
    bg.fill(("c", 170, 190, 62), "#fff6d0")
    bg.fill(("c", 170, 190, 50), "#ffe98a")
    bg.comment("gulls")
    for x, y, k in ((480, 160, 1.0), (560, 210, 0.8), (430, 250, 0.6)):
        bg.line("M%s %s q%s %s %s %s q%s %s %s %s" % (x, y, 10 * k, -10 * k, 20 * k, 0, 10 * k, -10 * k, 20 * k, 0),
                "#2a5a8a", 4 * k)
    bg.comment("clouds")
    cloud(bg, 470, 360, 220, "#ffffff", 0.9)
    cloud(bg, -60, 520, 240, "#eaf8ff")
    cloud(bg, 520, 700, 260, "#ffffff", 0.85)
    bg.comment("sea on the horizon, sailboat")
    bg.fill(("r", 0, 860, 750, 140, 0), bg.linear("sea", 0, 860, 0, 1000, [(0, "#2fa0d8"), (1, "#1f7ab8")]))
    for y in (880, 910, 945, 975):
        for x in range(-20 + (y % 40), 760, 90):
            bg.line("M%s %s q12 -6 24 0" % (x, y), "#bfeaff", 3, 0.7)
    bg.stroked(("p", "M560 858 L620 858 L610 872 L570 872 Z"), "#ff7a5a", "#8a2a1a", 2.5)
    bg.fill(("p", "M590 856 L590 800 L618 850 Z"), "#ffffff")
    bg.fill(("p", "M586 856 L586 812 L566 850 Z"), "#ffe07a")

    ground = Svg(750, 460)
    ground.fill(("p", wave_path(150, 8, 120, bottom=460)), "#2fa0d8")
    ground.fill(("p", wave_path(190, 6, 90, bottom=460)), "#5fc0e8")
    ground.comment("beach")
    ridge(ground, [(-10, 250), (180, 210), (400, 240), (600, 205), (760, 230)],
          ground.linear("sand", 0, 200, 0, 460, [(0, "#ffe6a8"), (1, "#f0c478")]), 460)
    ridge(ground, [(-10, 330), (250, 300), (500, 330), (760, 310)], "#f6d090", 460)
    ground.comment("palm")
    ground.line("M640 330 Q650 250 620 180", "#8a5a32", 14)
    ground.line("M640 330 Q650 250 620 180", "#b07a4a", 8)
    for turn in (-150, -110, -60, -20, 20):
        a = math.radians(turn)
        ground.fill(("e", 620 + 40 * math.cos(a), 180 + 24 * math.sin(a), 48, 12, turn), "#3fae5a")
    ground.fill(("c", 612, 190, 8), "#7a4a22")
    ground.fill(("c", 628, 192, 8), "#7a4a22")
    ground.comment("shells and starfish")
    for x, y in ((120, 300), (380, 360), (520, 280)):
        ground.stroked(("e", x, y, 9, 7), "#ffb3c8", "#d9708a", 2)
    twinkle(ground, 260, 350, 12, "#ff8a5a")

    start = start_platform(("#fff0c0", "#f2c878"), "#c9964a", "#e8b070", "#b07a4a", "#8a5a32",
                           lambda s: (s.stroked(("e", 40, 14, 6, 4.5), "#ffb3c8", "#d9708a", 1.5),
                                      s.stroked(("e", 214, 15, 5, 4), "#ffffff", "#9ab8d0", 1.5)))
    plats = {
        "coral": platform(plank_raft, Palette("#ffb8a0", "#ff7a5a", "#e0523a", "#8a2a1a")),
        "driftwood": platform(plank_raft, Palette("#d9a878", "#a8703f", "#7a4a22", "#3a2210")),
        "lemon": platform(plank_raft, Palette("#ffe680", "#ffbe1a", "#e8920a", "#7a4a08")),
    }
    return bg, ground, start, plats


def tundra():
    rng = random.Random(3)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#071028"), (0.45, "#14284a"), (0.8, "#1f4a6a"), (1, "#2f6a80")])
    stars(bg, rng, 70, (0, 0, 750, 700), "#e6f4ff")
    bg.comment("aurora")
    for i, (y, c, o) in enumerate(((170, "#5affb0", 0.35), (230, "#5affd8", 0.3), (300, "#b08aff", 0.22))):
        d = "M-20 %s Q180 %s 380 %s Q580 %s 770 %s L770 %s Q580 %s 380 %s Q180 %s -20 %s Z" % (
            y, y - 90, y, y + 80, y - 30, y + 50, y + 130, y + 60, y - 30, y + 60)
        bg.fill(("p", d), c, o)
    bg.fill(("c", 600, 120, 28), "#eef6ff")
    bg.fill(("c", 612, 112, 26), "#071028", 0.9)
    bg.comment("snowy peaks")
    ridge(bg, [(-20, 760), (90, 620), (190, 720), (320, 560), (460, 700), (580, 600), (770, 720)],
          "#2a4a70", smooth=False)
    for x, y in ((90, 620), (320, 560), (580, 600)):
        bg.fill(("p", "M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (x - 38, y + 44, x, y, x + 38, y + 44,
                                                             x + 14, y + 34, x - 12, y + 46)), "#e6f4ff", 0.9)
    ridge(bg, [(-20, 900), (140, 800), (300, 880), (470, 790), (640, 870), (770, 820)], "#3a6688", smooth=False)
    bg.comment("snowfall")
    for _ in range(40):
        bg.fill(("c", rng.uniform(0, 750), rng.uniform(0, 1000), rng.choice((2, 2.5, 3.5))), WHITE, 0.6)

    ground = Svg(750, 460)
    ridge(ground, [(-10, 150), (160, 90), (330, 150), (520, 80), (760, 140)], "#a8cce6", 460)
    ridge(ground, [(-10, 240), (200, 190), (420, 240), (620, 195), (760, 220)],
          ground.linear("snow", 0, 190, 0, 460, [(0, "#ffffff"), (1, "#cfe6f6")]), 460)
    ground.comment("pines")
    for x, h in ((90, 120), (150, 90), (600, 110), (680, 80)):
        for k in range(3):
            w = 30 - k * 7
            y = 230 - k * h * 0.28
            ground.fill(("p", "M%s %s L%s %s L%s %s Z" % (x - w, y, x, y - h * 0.45, x + w, y)), "#1f5a5a")
        ground.fill(("p", "M%s %s L%s %s L%s %s Z" % (x - 12, 230 - h * 0.56 + 14, x, 230 - h * 0.73, x + 12,
                                                      230 - h * 0.56 + 14)), WHITE, 0.85)
    ground.comment("igloo")
    ground.stroked(("p", "M330 260 Q330 200 390 200 Q450 200 450 260 Z"), "#f4fbff", "#8ab4d6", 3)
    ground.line("M338 240 L442 240 M345 222 L435 222 M370 200 L365 222 M410 200 L415 222", "#8ab4d6", 2)
    ground.fill(("p", "M375 260 Q375 236 390 236 Q405 236 405 260 Z"), "#2a4a70")

    start = start_platform(("#ffffff", "#d6ecfa"), "#8ab4d6", "#7fa8cc", "#4a7098", "#2a4a70")
    plats = {
        "ice": platform(crystal, Palette("#e6fbff", "#a8e8ff", "#5ac0ee", "#1f6a9a")),
        "berry": platform(crystal, Palette("#ffc8e0", "#ff6fa0", "#d9407a", "#7a1a40")),
        "amber": platform(crystal, Palette("#ffe6a8", "#ffb347", "#e0802a", "#7a3a10")),
    }
    return bg, ground, start, plats


def autumn():
    rng = random.Random(4)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#e0703a"), (0.4, "#f4a24a"), (0.75, "#ffd27a"), (1, "#fff0c0")])
    glow(bg, "sun", 520, 700, 260, "#fff6d0", 0.85)
    bg.fill(("c", 520, 700, 70), "#fff4c8")
    bg.comment("wisps")
    for x, y, w in ((60, 240, 260), (420, 160, 240), (300, 420, 300)):
        bg.fill(("r", x, y, w, 18, 9), "#ffe0b0", 0.55)
        bg.fill(("r", x + 40, y + 26, w * 0.6, 14, 7), "#ffe0b0", 0.45)
    bg.comment("hills of trees")
    ridge(bg, [(-20, 820), (140, 760), (300, 800), (460, 740), (620, 790), (770, 750)], "#c85a3a", opacity=0.7)
    for x in range(-10, 770, 46):
        bg.fill(("c", x, 800 + 20 * math.sin(x * 0.05), 34), "#b8482e", 0.85)
    for x in range(10, 770, 52):
        bg.fill(("c", x, 880 + 16 * math.sin(x * 0.07 + 1), 38), "#8a3a2a")
    bg.fill(("r", 0, 900, 750, 100, 0), "#8a3a2a")
    bg.comment("falling leaves")
    for _ in range(22):
        x, y = rng.uniform(20, 730), rng.uniform(80, 720)
        bg.fill(("e", x, y, 8, 4, rng.uniform(-60, 60)), rng.choice(("#ff7a2a", "#e04a2a", "#ffb83a")), 0.85)

    ground = Svg(750, 460)
    ridge(ground, [(-10, 140), (150, 100), (350, 150), (560, 90), (760, 130)], "#b0482a", 460)
    ridge(ground, [(-10, 230), (220, 180), (440, 230), (640, 190), (760, 210)],
          ground.linear("field", 0, 180, 0, 460, [(0, "#e8a040"), (1, "#a8602a")]), 460)
    ground.comment("trees")
    for x, r, c in ((90, 56, "#e04a2a"), (170, 44, "#ff8a2a"), (610, 60, "#ffb83a"), (690, 42, "#e0602a")):
        ground.fill(("r", x - 7, 200 - r * 0.3, 14, r + 20, 5), "#6a3a1a")
        ground.union([("c", x, 180 - r, r), ("c", x - r * 0.6, 190 - r * 0.6, r * 0.6),
                      ("c", x + r * 0.6, 190 - r * 0.6, r * 0.6)], c, "#7a2a1a", 2)
    ground.comment("pumpkins and leaves")
    for x, y in ((330, 280), (390, 300)):
        ground.stroked(("e", x, y, 22, 16), "#ff8a2a", "#8a3a10", 3)
        ground.line("M%s %s L%s %s" % (x, y - 16, x + 3, y - 26), "#4a6a1a", 4)
    for _ in range(18):
        ground.fill(("e", rng.uniform(0, 750), rng.uniform(260, 440), 9, 4, rng.uniform(-50, 50)),
                    rng.choice(("#ff7a2a", "#e04a2a", "#ffb83a")), 0.9)

    start = start_platform(("#ffb347", "#e0702a"), "#8a3a10", "#a8703f", "#6e4222", "#4a2a12",
                           lambda s: [s.stroked(("e", x, 12, 8, 4, t), c, "#8a3a10", 1.5) for x, t, c in
                                      ((40, 20, "#e04a2a"), (120, -30, "#ffd23f"), (210, 10, "#e04a2a"))])
    plats = {
        "moss": platform(leaf_log, Palette("#a8e87a", "#4f9a3a", "#2f6a2a", "#1f4a1a")),
        "plum": platform(leaf_log, Palette("#e6c8ff", "#b07ae8", "#7a48c0", "#3a1a5a")),
        "teal": platform(leaf_log, Palette("#8ff0e0", "#2fa8a0", "#1f7a74", "#0f4a4a")),
    }
    return bg, ground, start, plats


def desert():
    rng = random.Random(5)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#a8d8f0"), (0.35, "#d8ecea"), (0.7, "#f6e2b0"), (1, "#ffd89a")])
    glow(bg, "sun", 560, 200, 230, "#ffffff", 0.9)
    bg.fill(("c", 560, 200, 66), "#fffbe6")
    bg.comment("heat haze")
    for y in (420, 470, 520):
        bg.line("M0 %s Q190 %s 375 %s Q560 %s 750 %s" % (y, y - 12, y, y + 12, y), "#ffffff", 6, 0.25)
    bg.comment("mesas")
    mesa = "#d9764a"
    for x0, x1, top, base in ((-20, 220, 640, 900), (300, 420, 700, 900), (500, 780, 600, 900)):
        bg.fill(("p", "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            x0, base, x0 + 30, top + 20, x0 + 40, top, x1 - 40, top, x1 - 30, top + 20, x1, base)), mesa)
        bg.fill(("r", x0 + 40, top + 30, x1 - x0 - 80, 10, 0), "#c8623a", 0.7)
        bg.fill(("r", x0 + 34, top + 70, x1 - x0 - 68, 8, 0), "#c8623a", 0.6)
    ridge(bg, [(-20, 900), (200, 870), (420, 910), (600, 880), (770, 900)], "#e8a86a")
    bg.comment("birds circling")
    for x, y in ((250, 280), (300, 250)):
        bg.line("M%s %s q8 -8 16 0 q8 -8 16 0" % (x, y), "#7a5a4a", 3)

    ground = Svg(750, 460)
    ridge(ground, [(-10, 130), (180, 90), (380, 140), (580, 100), (760, 120)], "#e89a5a", 460)
    ridge(ground, [(-10, 220), (240, 180), (460, 230), (660, 190), (760, 205)],
          ground.linear("sand", 0, 180, 0, 460, [(0, "#ffd89a"), (1, "#e0a860")]), 460)
    ground.comment("cacti")
    for x, h in ((100, 140), (640, 110)):
        ground.stroked(("r", x - 16, 220 - h, 32, h + 20, 16), "#4fae5a", "#1f6a36", 3)
        ground.stroked(("r", x - 46, 220 - h * 0.7, 18, h * 0.45, 9), "#4fae5a", "#1f6a36", 3)
        ground.stroked(("r", x - 46, 220 - h * 0.3, 44, 16, 8), "#4fae5a", "#1f6a36", 3)
        ground.stroked(("r", x + 28, 220 - h * 0.85, 18, h * 0.4, 9), "#4fae5a", "#1f6a36", 3)
        ground.stroked(("r", x + 2, 220 - h * 0.5, 44, 16, 8), "#4fae5a", "#1f6a36", 3)
    ground.comment("stones")
    for x, y, r in ((300, 300, 16), (330, 310, 10), (520, 330, 14)):
        ground.stroked(("e", x, y, r * 1.4, r), "#c8906a", "#7a4a2a", 2.5)

    start = start_platform(("#ffe6b0", "#f2be78"), "#b07a3a", "#d9925a", "#a8603a", "#7a4a2a")
    plats = {
        "turquoise": platform(adobe, Palette("#5ad6ce", "#109890", "#0a6e6e", "#073a3a", "#ffffff")),
        "cactus": platform(adobe, Palette("#a8e890", "#4fae5a", "#2f7a3a", "#1a4a1f", "#ffe07a")),
        "indigo": platform(adobe, Palette("#a8a8ff", "#5a5ad0", "#3a3aa0", "#1a1a5a", "#ff9a5a")),
    }
    return bg, ground, start, plats


def deep():
    rng = random.Random(6)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#0a2a5a"), (0.4, "#1a5a8a"), (0.8, "#2a8aa8"), (1, "#4fb8c0")])
    bg.comment("light rays")
    for x, w, o in ((80, 90, 0.12), (260, 60, 0.1), (420, 110, 0.13), (620, 70, 0.1)):
        bg.fill(("p", "M%s 0 L%s 0 L%s 1000 L%s 1000 Z" % (x, x + w, x + w * 2.4 + 120, x + 120)), "#bff6ff", o)
    bg.comment("bubbles")
    for _ in range(36):
        x, y, r = rng.uniform(10, 740), rng.uniform(20, 980), rng.choice((4, 6, 8, 10))
        bg.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#d6faff" stroke-width="2" opacity="0.55"/>'
               % (fmt(x), fmt(y), r))
        bg.fill(("c", x - r * 0.35, y - r * 0.35, r * 0.25), WHITE, 0.6)
    bg.comment("a school of fish")
    for x, y in ((480, 300), (520, 330), (470, 350), (540, 290), (560, 350)):
        bg.fill(("e", x, y, 14, 6), "#1a4a7a", 0.7)
        bg.fill(("p", "M%s %s L%s %s L%s %s Z" % (x + 12, y, x + 22, y - 6, x + 22, y + 6)), "#1a4a7a", 0.7)
    bg.comment("kelp")
    for x, h in ((40, 300), (110, 220), (650, 340), (710, 240)):
        bg.line("M%s 1000 Q%s %s %s %s Q%s %s %s %s" % (x, x + 30, 1000 - h * 0.5, x, 1000 - h * 0.6, x - 24,
                                                         1000 - h * 0.8, x + 6, 1000 - h), "#1f6a5a", 14, 0.8)
    ridge(bg, [(-20, 930), (200, 900), (420, 940), (600, 905), (770, 930)], "#2a7a8a")

    ground = Svg(750, 460)
    ridge(ground, [(-10, 140), (170, 110), (380, 150), (570, 100), (760, 130)], "#2a7a8a", 460)
    ridge(ground, [(-10, 230), (230, 190), (450, 235), (650, 195), (760, 215)],
          ground.linear("sand", 0, 190, 0, 460, [(0, "#f6e0b0"), (1, "#c8a878")]), 460)
    ground.comment("corals")
    for x, c in ((90, "#ff6f8a"), (160, "#ffb347"), (590, "#b08aff"), (670, "#ff6f8a")):
        for dx, h in ((-14, 60), (0, 90), (14, 70)):
            ground.line("M%s 220 L%s %s" % (x + dx * 0.4, x + dx, 220 - h), c, 10)
            ground.fill(("c", x + dx, 220 - h, 8), c)
    ground.comment("starfish, shells")
    twinkle(ground, 320, 300, 16, "#ff8a3a")
    ground.stroked(("e", 440, 320, 12, 9), "#ffe6f0", "#d9708a", 2)
    ground.stroked(("e", 240, 350, 10, 8), "#fff0c0", "#c8a050", 2)

    start = start_platform(("#8ae8d0", "#3fb8a0"), "#1f6a5a", "#c8a878", "#8a7050", "#5a4a30",
                           lambda s: [s.fill(("c", x, 10, 5), c) for x, c in ((44, "#ff6f8a"), (56, "#ffb347"),
                                                                            (206, "#ff6f8a"))])
    plats = {
        "sponge": platform(sponge, Palette("#fff6a0", "#ffd84a", "#e0a82a", "#7a5a10")),
        "anemone": platform(sponge, Palette("#ffd0e8", "#ff7fb8", "#e04a8a", "#7a1a4a")),
        "starfish": platform(sponge, Palette("#ffd0a0", "#ff8a3a", "#e0602a", "#7a2a10")),
    }
    return bg, ground, start, plats


def candy():
    rng = random.Random(7)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#ffb8d8"), (0.4, "#ffd6ea"), (0.75, "#e0f0ff"), (1, "#c8f6e6")])
    bg.comment("sprinkle stars")
    for _ in range(30):
        twinkle(bg, rng.uniform(0, 750), rng.uniform(0, 640), rng.choice((5, 7, 9)), WHITE, 0.8)
    bg.comment("cotton-candy clouds")
    cloud(bg, 440, 240, 240, "#fff0f8")
    cloud(bg, -50, 420, 260, "#f0e6ff")
    cloud(bg, 500, 560, 220, "#ffe6f2")
    bg.comment("lollipop hills")
    ridge(bg, [(-20, 860), (160, 800), (340, 850), (520, 790), (770, 840)], "#c8b0f0")
    for x, y, r, c in ((120, 760, 34, "#ff8fc8"), (620, 740, 40, "#8fd0ff")):
        bg.line("M%s %s L%s %s" % (x, y, x, y + 120), "#ffffff", 8)
        bg.fill(("c", x, y, r), c)
        bg.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.7"/>'
               % (x, y, r * 0.55))
    ridge(bg, [(-20, 930), (200, 890), (420, 930), (600, 895), (770, 920)], "#b8e6d6")

    ground = Svg(750, 460)
    ridge(ground, [(-10, 140), (170, 100), (380, 150), (570, 100), (760, 135)], "#ff9ac8", 460)
    ridge(ground, [(-10, 230), (230, 190), (450, 235), (650, 195), (760, 215)],
          ground.linear("cream", 0, 190, 0, 460, [(0, "#fff6ee"), (1, "#ffd6e0")]), 460)
    ground.comment("candy canes and gumdrops")
    for x in (110, 650):
        ground.line("M%s 240 L%s 140 Q%s 110 %s 140" % (x, x, x + 20, x + 40), "#ffffff", 14)
        for k in range(4):
            ground.line("M%s %s L%s %s" % (x - 7, 230 - k * 26, x + 7, 222 - k * 26), "#ff4a6a", 6)
    for x, c in ((300, "#ff6f8a"), (350, "#8fd06a"), (470, "#ffb347"), (530, "#8f8aff")):
        ground.stroked(("p", "M%s 290 Q%s 250 %s 250 Q%s 250 %s 290 Z" % (x - 22, x - 20, x, x + 20, x + 22)),
                       c, "#8a3a5a", 2.5)
        ground.fill(("e", x - 8, 262, 5, 3), WHITE, 0.6)

    start = start_platform(("#ffffff", "#ffd6ea"), "#d96a9a", "#c88a5a", "#8a5a32", "#5a3a1a",
                           lambda s: [s.fill(("r", x - 5, 18, 10, 4, 2, t), c) for x, t, c in
                                      ((50, 20, "#ff6f8a"), (90, -30, "#8fd0ff"), (140, 40, "#ffd23f"),
                                       (190, -10, "#8fd06a"))])
    plats = {
        "chocolate": platform(candy_bar, Palette("#a8704a", "#7a4a2a", "#5a321a", "#3a1a0a", "#ffe6f0")),
        "cherry": platform(candy_bar, Palette("#ff6a8a", "#d01e4a", "#a0103a", "#5a0820", "#ffffff")),
        "blueberry": platform(candy_bar, Palette("#6a88f0", "#3048c8", "#1e2e98", "#0e1658", "#e6f0ff")),
    }
    return bg, ground, start, plats


def lava():
    rng = random.Random(8)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#12060e"), (0.45, "#3a1020"), (0.8, "#7a2020"), (1, "#c8482a")])
    stars(bg, rng, 26, (0, 0, 750, 420), "#ffb8a0", (1.5, 2), (0.4, 0.6))
    bg.comment("smoke")
    for x, y, w in ((80, 300, 240), (430, 200, 260), (250, 460, 280)):
        cloud(bg, x, y, w, "#5a2a34", 0.5)
    bg.comment("volcanoes")
    bg.fill(("p", "M-20 900 L160 560 L220 560 L420 900 Z"), "#2a1018")
    bg.fill(("p", "M330 900 L540 520 L610 520 L790 900 Z"), "#341420")
    glow(bg, "crater1", 190, 560, 90, "#ff7a3a", 0.8)
    glow(bg, "crater2", 575, 520, 100, "#ff7a3a", 0.8)
    bg.line("M575 520 Q560 600 585 680 Q600 740 580 820", "#ff8a3a", 8)
    bg.line("M190 560 Q205 640 180 720", "#ff8a3a", 6)
    bg.comment("embers")
    for _ in range(30):
        bg.fill(("c", rng.uniform(0, 750), rng.uniform(380, 980), rng.choice((2, 3, 4))), "#ffb347",
                rng.choice((0.6, 0.8, 1.0)))
    ridge(bg, [(-20, 920), (200, 880), (420, 930), (600, 890), (770, 920)], "#4a1a20")

    ground = Svg(750, 460)
    ridge(ground, [(-10, 150), (170, 100), (380, 160), (570, 100), (760, 140)], "#3a1a24", 460)
    ground.fill(("p", wave_path(230, 5, 140, bottom=460)),
                ground.linear("lava", 0, 220, 0, 460, [(0, "#ffd23f"), (0.4, "#ff7a2a"), (1, "#c8301a")]))
    ground.comment("basalt banks")
    ridge(ground, [(-10, 210), (120, 180), (240, 230)], "#2a1018", 460)
    ridge(ground, [(520, 230), (640, 175), (760, 200)], "#2a1018", 460)
    for x, y in ((330, 270), (420, 300), (370, 340)):
        ground.fill(("c", x, y, 6), "#fff0a0", 0.8)

    start = start_platform(("#8a7a8a", "#5a4a5a"), "#1e1018", "#4a3040", "#2a1a24", "#1e1018",
                           lambda s: s.line("M60 40 L70 56 M180 40 L170 54", "#ff8a3a", 3))
    plats = {
        "ash": platform(ember_rock, Palette("#eef2fa", "#b8c4d8", "#8894ae", "#3a4258")),
        "gold": platform(ember_rock, Palette("#fff3a0", "#ffd23f", "#e0a020", "#6a4a0a")),
        "jade": platform(ember_rock, Palette("#c0ffe0", "#5fe0a0", "#2fa870", "#0f4a30")),
    }
    return bg, ground, start, plats


def space():
    rng = random.Random(9)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#06041a"), (0.5, "#120a2a"), (1, "#2a1450")])
    bg.comment("nebula")
    glow(bg, "nebula1", 200, 300, 260, "#8a3ad0", 0.45)
    glow(bg, "nebula2", 520, 560, 280, "#3a6ae0", 0.35)
    glow(bg, "nebula3", 380, 160, 160, "#e04aa8", 0.3)
    stars(bg, rng, 110, (0, 0, 750, 1000), "#ffffff", (1, 1.5, 2, 2.5), (0.5, 0.8, 1.0))
    for _ in range(8):
        twinkle(bg, rng.uniform(20, 730), rng.uniform(20, 900), rng.choice((6, 8)), "#ffffff", 0.9)
    bg.comment("ringed planet")
    bg.fill(("c", 580, 230, 70), bg.radial("planet", 556, 206, 90, [(0, "#ffd0a0"), (1, "#e0703a")]))
    bg.add('<ellipse cx="580" cy="230" rx="118" ry="26" transform="rotate(-18 580 230)" fill="none" '
           'stroke="#ffe6b0" stroke-width="9" opacity="0.85"/>')
    bg.fill(("c", 120, 640, 30), bg.radial("moonlet", 112, 632, 36, [(0, "#bff0ff"), (1, "#3aa0d0")]))
    bg.comment("comet")
    bg.line("M300 480 L420 420", "#ffffff", 3, 0.4)
    bg.fill(("c", 420, 420, 5), WHITE)

    ground = Svg(750, 460)
    ridge(ground, [(-10, 150), (170, 120), (380, 160), (570, 110), (760, 140)], "#3a2a60", 460)
    ridge(ground, [(-10, 230), (230, 200), (450, 240), (650, 205), (760, 220)],
          ground.linear("moon", 0, 200, 0, 460, [(0, "#c8c0e0"), (1, "#7a70a0")]), 460)
    ground.comment("craters")
    for x, y, r in ((120, 300, 30), (300, 360, 20), (520, 290, 26), (650, 380, 18)):
        ground.stroked(("e", x, y, r * 1.6, r * 0.6), "#8a80b0", "#5a5080", 2.5)
    ground.comment("moon base")
    ground.stroked(("p", "M560 230 Q560 170 620 170 Q680 170 680 230 Z"), "#e6ecf6", "#4a4f6a", 3)
    ground.fill(("e", 620, 200, 20, 12), "#5ad6ff", 0.9)
    ground.line("M650 175 L666 140", "#4a4f6a", 3)
    ground.fill(("c", 667, 138, 5), "#ff5a5a")
    ground.comment("flag")
    ground.line("M200 250 L200 180", "#e6ecf6", 4)
    ground.fill(("p", "M202 182 L240 192 L202 204 Z"), "#ff5fd0")

    start = start_platform(("#e6ecf6", "#9aa4c0"), "#2a2e48", "#5a5f7a", "#3a3f5a", "#14162a",
                           lambda s: [s.fill(("c", x, 30, 3.5), "#4ff0ff") for x in (40, 80, 130, 180, 220)])
    plats = {
        "cyan": platform(hover_pad, Palette("#bffaff", "#4ff0ff", "#1fb0c0", "#0f4a5a")),
        "magenta": platform(hover_pad, Palette("#ffc8f0", "#ff5fd0", "#c02a98", "#5a0a4a")),
        "lime": platform(hover_pad, Palette("#eaffb0", "#c8ff5a", "#8ac82a", "#3a5a0a")),
    }
    return bg, ground, start, plats


def jungle():
    rng = random.Random(10)
    bg = Svg(750, 1000)
    sky(bg, [(0, "#2f8a6a"), (0.4, "#6fbf8a"), (0.75, "#b8e6b0"), (1, "#e6f6d0")])
    glow(bg, "sun", 230, 260, 220, "#fffbd0", 0.75)
    bg.comment("mist")
    for y in (520, 640):
        bg.fill(("r", -20, y, 790, 40, 20), "#ffffff", 0.25)
    bg.comment("temple in the haze")
    bg.fill(("p", "M420 860 L450 760 L470 760 L490 690 L550 690 L570 760 L590 760 L620 860 Z"), "#5a9a7a", 0.8)
    bg.fill(("r", 505, 650, 30, 40, 2), "#5a9a7a", 0.8)
    bg.comment("canopy")
    for x in range(-20, 780, 60):
        bg.fill(("c", x, 870 + 25 * math.sin(x * 0.03), 52), "#2f7a4a")
    for x in range(0, 780, 70):
        bg.fill(("c", x, 950 + 18 * math.sin(x * 0.05 + 2), 56), "#1f5a3a")
    bg.comment("hanging vines")
    for x, length in ((30, 260), (90, 180), (680, 300), (720, 200)):
        bg.line("M%s 0 Q%s %s %s %s" % (x, x + 20, length / 2, x, length), "#1f6a3a", 7)
        for k in range(1, 4):
            bg.fill(("e", x + (6 if k % 2 else -6), length * k / 4, 10, 5, 30 if k % 2 else -30), "#3f9a4a")
    bg.comment("butterflies")
    for x, y, c in ((360, 380, "#ff6f8a"), (520, 300, "#ffd23f")):
        bg.fill(("e", x - 6, y, 7, 10, -20), c)
        bg.fill(("e", x + 6, y, 7, 10, 20), c)

    ground = Svg(750, 460)
    ridge(ground, [(-10, 140), (170, 100), (380, 150), (570, 100), (760, 130)], "#2f7a4a", 460)
    ridge(ground, [(-10, 230), (230, 190), (450, 235), (650, 195), (760, 215)],
          ground.linear("moss", 0, 190, 0, 460, [(0, "#7fd06a"), (1, "#3a8a4a")]), 460)
    ground.comment("ferns and ruined columns")
    for x in (90, 660):
        for turn in (-60, -30, 30, 60):
            ground.fill(("e", x + 30 * math.sin(math.radians(turn)), 200 - 30 * math.cos(math.radians(turn)), 34, 9,
                         turn + 90), "#2f8a3a")
    for x, h in ((300, 90), (470, 60)):
        ground.stroked(("r", x - 22, 240 - h, 44, h, 4), "#c8c0a8", "#6a604a", 3)
        ground.line("M%s %s L%s %s M%s %s L%s %s" % (x - 8, 240 - h, x - 8, 240, x + 8, 240 - h, x + 8, 240),
                    "#a8a088", 2.5)
        ground.fill(("p", "M%s %s Q%s %s %s %s Q%s %s %s %s" % (x - 22, 240 - h, x, 240 - h - 12, x + 22, 240 - h,
                                                                 x + 12, 240 - h + 10, x - 22, 240 - h)), "#5fc86a")
    for _ in range(10):
        x = rng.uniform(0, 750)
        ground.fill(("c", x, rng.uniform(280, 440), 5), rng.choice(("#ff6f8a", "#ffd23f", "#ffffff")))

    start = start_platform(("#8fe07a", "#4fae5a"), "#1f6a3a", "#c8c0a8", "#8a8068", "#5a5040",
                           lambda s: [s.fill(("c", x, 10, 5), c) for x, c in ((42, "#ff6f8a"), (210, "#ffd23f"))])
    plats = {
        "stone": platform(temple_stone, Palette("#b8c4d8", "#7a8aa8", "#56647e", "#262e40", "#5ad6c8")),
        "ruby": platform(temple_stone, Palette("#ffb0b8", "#e0405a", "#a82a3a", "#5a1018", "#ffe07a")),
        "sunflower": platform(temple_stone, Palette("#fff0a0", "#ffc83a", "#e09a1a", "#6a4a0a", "#e0405a")),
    }
    return bg, ground, start, plats


WORLDS = {2: seaside, 3: tundra, 4: autumn, 5: desert, 6: deep, 7: candy, 8: lava, 9: space, 10: jungle}


# ---------------------------------------------------------------- cards

def inner(svg_text, prefix):
    """The drawing inside an SVG file, its ids given a prefix so that several
    drawings can share one file."""
    body = re.sub(r"^.*?<svg[^>]*>", "", svg_text, count=1, flags=re.S)
    body = re.sub(r"</svg>\s*$", "", body, flags=re.S)
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), body)
    return body


def card(background, ground, start, platforms):
    """The bottom of the view at the start of a run: as the scene places its
    pieces (in world units: the backdrop 7.5 x 10 on the camera, 1.5 above the
    player; the ground 2.6 under the start platform; the first platforms one
    step apart), cropped to 6 x 8 units, 100 pixels a unit."""
    unit = 100.0
    camera_y = -4.755 + 1.5
    view = (-3.0, camera_y - 5.0 + 8.0, 6.0, 8.0)  # left, top (world y), width, height

    def at(x, y, w, h):
        # A piece centred at world (x, y), w x h units, to the card's pixels.
        return (x - w / 2 - view[0]) * unit, (view[1] - (y + h / 2)) * unit

    s = Svg(600, 800)
    pieces = [(background, (0.0, camera_y), (7.5, 10.0), 750.0),
              (ground, (0.0, -5.4 - 2.6), (7.5, 4.6), 750.0),
              (start, (0.0, -5.5), (2.6, 0.8), 260.0)]
    for k, (art, x) in enumerate(zip(platforms[:2], (-1.2, 1.3))):
        pieces.append((art, (x, -3.58 + k * 1.82 - 0.08), (1.9, 0.75), 190.0))
    for i, (art, (x, y), (w, h), pixels) in enumerate(pieces):
        px, py = at(x, y, w, h)
        s.group("translate(%s %s) scale(%s)" % (fmt(px), fmt(py), fmt(w * unit / pixels)))
        s.add(inner(art, "p%d_" % i))
        s.end_group()
    s.comment("frame: the card's edge, round inside")
    edge, radius = 18, 40
    window = "M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        edge + radius, edge, 600 - edge - radius, edge, 600 - edge, edge, 600 - edge, edge + radius,
        600 - edge, 800 - edge - radius, 600 - edge, 800 - edge, 600 - edge - radius, 800 - edge,
        edge + radius, 800 - edge, edge, 800 - edge, edge, 800 - edge - radius,
        edge, edge + radius, edge, edge, edge + radius, edge)
    s.add('<path d="M0 0 L600 0 L600 800 L0 800 Z %s" fill="#fff6e6" fill-rule="evenodd"/>' % window)
    s.add('<path d="%s" fill="none" stroke="#2b1a3a" stroke-width="3" opacity="0.35"/>' % window)
    return s.text()


def read(path):
    with open(path) as f:
        return f.read()


def main():
    os.makedirs(LEVELS, exist_ok=True)
    for number, make in WORLDS.items():
        bg, ground, start, plats = make()
        base = os.path.join(LEVELS, "level_%d" % number)
        for suffix, art in (("background", bg), ("ground", ground)):
            with open("%s_%s.svg" % (base, suffix), "w") as out:
                out.write(art.text())
        with open(base + "_start.svg", "w") as out:
            out.write(start)
        for colour, art in plats.items():
            with open("%s_platform_%s.svg" % (base, colour), "w") as out:
                out.write(art)
        with open(base + "_card.svg", "w") as out:
            out.write(card(bg.text(), ground.text(), start, list(plats.values())))
    # The meadow's card, from its hand-drawn pieces.
    meadow = [read(os.path.join(ROOT, p)) for p in ("levels/level_1_background.svg", "levels/level_1_meadow.svg",
                                                    "platforms/platform_start.svg", "platforms/platform_mint.svg",
                                                    "platforms/platform_peach.svg")]
    with open(os.path.join(LEVELS, "level_1_card.svg"), "w") as out:
        out.write(card(meadow[0], meadow[1], meadow[2], meadow[3:]))
    print("wrote %d worlds and %d cards" % (len(WORLDS), len(WORLDS) + 1))


if __name__ == "__main__":
    main()
