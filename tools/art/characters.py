#!/usr/bin/env python3
"""Writes the characters' drawings: assets/art/characters/character_N.svg
(idle), _blink and _jump, for characters 2 to 30. Character 1 is drawn by
hand; the others follow its style so that all of them read as one family:

- a 200 x 200 drawing, the feet on the bottom edge, about 130 to 170 wide;
- one line weight: a 5-unit outline around the silhouette, 4 around the limbs
  and smaller parts, in a dark shade of the character's own colour;
- one shading style: a radial gradient lit from the top left, a paler belly
  or face patch, a soft white gloss at the top left, pink cheeks;
- one eye style: dark plum ovals with a large and a small highlight; shut as a
  smile-shaped line in the blink, squeezed into happy arcs in the jump, where
  the mouth opens and the arms go up.

Run from the repository's root:  python3 tools/art/characters.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import Svg, band, fmt, ring, spikes  # noqa: E402

EYE = "#2b1a3a"
MOUTH = "#5a1f3a"
TONGUE = "#ff7f9a"
WHITE = "#ffffff"
BODY_LINE = 5
PART_LINE = 4

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "characters")


class Figure(Svg):
    def __init__(self, look):
        super().__init__(200, 200)
        self.look = look

    @property
    def idle(self):
        return self.look == "idle"

    @property
    def blink(self):
        return self.look == "blink"

    @property
    def jump(self):
        return self.look == "jump"

    def body_gradient(self, cx, cy, r, light, mid, dark, name="body"):
        return self.radial(name, cx, cy, r, [(0, light), (0.55, mid), (1, dark)])

    # ---- the shared face
    def eyes(self, cx, cy, dx, s=1.0, lashes=None):
        self.comment("eyes" if self.idle else ("eyes, closed" if self.blink else "eyes, squeezed happy"))
        for x in (cx - dx, cx + dx):
            if self.idle:
                self.fill(("e", x, cy, 12 * s, 15 * s), EYE)
                self.fill(("c", x + 4 * s, cy - 6 * s, 5 * s), WHITE)
                self.fill(("c", x - 4 * s, cy + 7 * s, 2.5 * s), WHITE, 0.8)
            elif self.blink:
                self.line("M%s %s Q%s %s %s %s" % (fmt(x - 12 * s), fmt(cy + 2 * s), fmt(x), fmt(cy + 11 * s),
                                                   fmt(x + 12 * s), fmt(cy + 2 * s)), EYE, 5 * min(1, s + 0.1))
            else:
                self.line("M%s %s Q%s %s %s %s" % (fmt(x - 12 * s), fmt(cy + 4 * s), fmt(x), fmt(cy - 10 * s),
                                                   fmt(x + 12 * s), fmt(cy + 4 * s)), EYE, 5.5 * min(1, s + 0.1))
        if lashes:
            for side in (-1, 1):
                x = cx + side * dx
                top = cy - (15 * s if self.idle else 2 * s)
                for k in (0, 1):
                    bx = x + side * (8 + 5 * k) * s
                    by = top + (3 + 4 * k) * s
                    self.line("M%s %s L%s %s" % (fmt(bx), fmt(by), fmt(bx + side * 6 * s), fmt(by - 5 * s)),
                              lashes, 3)

    def cheeks(self, cx, cy, dx, color="#ff6f8a", rx=11, ry=7, opacity=0.55):
        self.comment("cheeks")
        self.fill(("e", cx - dx, cy, rx, ry), color, opacity)
        self.fill(("e", cx + dx, cy, rx, ry), color, opacity)

    def gloss(self, cx, cy, rx=18, ry=10, turn=-30, opacity=0.45):
        self.fill(("e", cx, cy, rx, ry, turn), WHITE, opacity)

    def smile(self, cx, cy, w=22, depth=11, width=4.5):
        self.comment("smile")
        self.line("M%s %s Q%s %s %s %s" % (fmt(cx - w / 2), fmt(cy), fmt(cx), fmt(cy + depth), fmt(cx + w / 2),
                                           fmt(cy)), EYE, width)

    def cat_mouth(self, cx, cy, w=20, width=4):
        h = w / 2
        self.line("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
            fmt(cx - h), fmt(cy), fmt(cx - h / 2), fmt(cy + 7), fmt(cx), fmt(cy),
            fmt(cx + h / 2), fmt(cy + 7), fmt(cx + h), fmt(cy)), EYE, width)

    def open_mouth(self, cx, cy, w=24, h=19, tongue=True):
        self.comment("open mouth")
        hw = w / 2
        self.add('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s" stroke="%s" '
                 'stroke-width="3.5" stroke-linejoin="round"/>' % (
                     fmt(cx - hw), fmt(cy), fmt(cx), fmt(cy), fmt(cx + hw), fmt(cy),
                     fmt(cx + hw - 2), fmt(cy + h), fmt(cx), fmt(cy + h),
                     fmt(cx - hw + 2), fmt(cy + h), fmt(cx - hw), fmt(cy), MOUTH, EYE))
        if tongue:
            self.fill(("e", cx, cy + h - 6, max(4, w / 4), 4), "#ff7f9a")

    def round_mouth(self, cx, cy, r=8):
        self.stroked(("e", cx, cy, r, r * 1.15), MOUTH, EYE, 3.5)
        self.fill(("e", cx, cy + r * 0.55, r * 0.55, r * 0.35), TONGUE)

    def mouth(self, cx, cy, w=22, open_w=24, open_h=19):
        """The plain family mouth: a smile, opened in the jump."""
        if self.jump:
            self.open_mouth(cx, cy - 3, open_w, open_h)
        else:
            self.smile(cx, cy, w)

    def limbs(self, specs_idle, specs_jump, color, line, width=PART_LINE):
        for piece in (specs_jump if self.jump else specs_idle):
            self.stroked(piece, color, line, width)

    def arms(self, color, line, y=134, x=39, up_y=92, up_x=40, rx=11, ry=16):
        """Two arms like character 1's: down at the sides, or up in the jump."""
        self.comment("arms, up" if self.jump else "arms")
        if self.jump:
            self.stroked(("e", up_x, up_y, rx, ry + 1, -35), color, line, PART_LINE)
            self.stroked(("e", 200 - up_x, up_y, rx, ry + 1, 35), color, line, PART_LINE)
        else:
            self.stroked(("e", x, y, rx, ry, 25), color, line, PART_LINE)
            self.stroked(("e", 200 - x, y, rx, ry, -25), color, line, PART_LINE)

    def feet(self, color, line, dx=26, y=185, rx=19, ry=10):
        self.comment("feet")
        self.stroked(("e", 100 - dx, y, rx, ry), color, line, PART_LINE)
        self.stroked(("e", 100 + dx, y, rx, ry), color, line, PART_LINE)


# ---------------------------------------------------------------- the characters
# Each takes a Figure and draws itself, back to front.

def frog(f):
    line = "#2e6a2a"
    body = f.body_gradient(72, 84, 140, "#dcff96", "#8fdc4a", "#4ea636")
    f.feet("#79c93f", line, dx=38, y=187, rx=25, ry=9)
    f.arms("#79c93f", line, y=152, x=34, up_y=110, up_x=32, rx=10, ry=15)
    f.comment("body with its eye bumps")
    f.union([("e", 100, 140, 70, 50), ("c", 66, 94, 27), ("c", 134, 94, 27)], body, line, BODY_LINE)
    f.fill(("e", 100, 162, 46, 24), "#f1ffc8", 0.9)
    f.gloss(58, 84, 11, 6)
    f.gloss(126, 84, 9, 5)
    f.cheeks(100, 134, 46, "#ff7f8f")
    f.eyes(100, 95, 34, 0.95)
    if f.jump:
        f.open_mouth(100, 124, 42, 22)
    else:
        f.smile(100, 127, 56, 18)


def cat(f):
    line = "#4b3a78"
    body = f.body_gradient(80, 86, 120, "#f4eeff", "#c3b1ea", "#9079c9")
    f.comment("tail")
    tail = "M146 172 Q190 168 184 124 Q181 100 192 88" if not f.jump else "M146 168 Q192 150 178 110 Q172 92 186 78"
    f.line(tail, line, 20)
    f.line(tail, "#b09cdf", 11)
    f.feet("#b09cdf", line, dx=24, y=188, rx=16, ry=9)
    f.arms("#b09cdf", line, y=158, x=48, up_y=100, up_x=40, rx=10, ry=14)
    f.comment("head and body, with its ears")
    f.union([("e", 100, 128, 62, 60), ("p", "M44 104 L50 36 L94 72 Z"), ("p", "M156 104 L150 36 L106 72 Z")],
            body, line, BODY_LINE)
    f.fill(("p", "M58 84 L60 52 L82 70 Z"), "#ffb6d0")
    f.fill(("p", "M142 84 L140 52 L118 70 Z"), "#ffb6d0")
    f.line("M100 70 L100 84 M88 72 L90 82 M112 72 L110 82", "#9079c9", 4)
    f.fill(("e", 100, 160, 36, 22), "#fbf7ff", 0.9)
    f.gloss(70, 92, 14, 8)
    f.cheeks(100, 142, 36, "#ff8fb6", 10, 6)
    f.eyes(100, 118, 25, 0.95)
    f.comment("whiskers")
    f.line("M66 134 L42 128 M66 142 L42 144 M134 134 L158 128 M134 142 L158 144", line, 2.5, 0.7)
    f.add('<path d="M94 132 L106 132 L100 139 Z" fill="#ff8fb6" stroke="%s" stroke-width="2" '
          'stroke-linejoin="round"/>' % line)
    if f.jump:
        f.open_mouth(100, 142, 18, 14)
    else:
        f.cat_mouth(100, 142, 20)


def penguin(f):
    line = "#141a33"
    body = f.body_gradient(78, 70, 130, "#6477b4", "#34406b", "#1f2748")
    f.feet("#ffb02e", "#b86a10", dx=22, y=190, rx=17, ry=7)
    f.comment("flippers")
    if f.jump:
        f.stroked(("e", 38, 96, 11, 28, -50), "#2a3358", line, PART_LINE)
        f.stroked(("e", 162, 96, 11, 28, 50), "#2a3358", line, PART_LINE)
    else:
        f.stroked(("e", 46, 134, 11, 30, 18), "#2a3358", line, PART_LINE)
        f.stroked(("e", 154, 134, 11, 30, -18), "#2a3358", line, PART_LINE)
    f.comment("body")
    f.union([("e", 100, 118, 56, 72), ("p", "M92 50 Q96 32 108 28 Q104 40 110 48 Z")], body, line, BODY_LINE)
    belly = f.linear("belly", 0, 90, 0, 190, [(0, "#ffffff"), (1, "#dfe6f2")])
    f.comment("white face and belly")
    for piece in (("c", 80, 104, 23), ("c", 120, 104, 23), ("e", 100, 144, 42, 46)):
        f.fill(piece, belly)
    f.gloss(72, 64, 13, 7, -35, 0.35)
    f.cheeks(100, 122, 30, "#ff8fa8", 8, 5)
    f.eyes(100, 102, 19, 0.85)
    f.comment("beak")
    if f.jump:
        f.stroked(("p", "M88 115 Q100 106 112 115 L100 120 Z"), "#ffb02e", "#b86a10", 3)
        f.stroked(("p", "M91 122 L109 122 Q100 136 91 122 Z"), "#ff9a1e", "#b86a10", 3)
    else:
        f.stroked(("p", "M89 117 Q100 110 111 117 Q100 131 89 117 Z"), "#ffb02e", "#b86a10", 3)
    f.comment("bow tie")
    f.stroked(("p", "M100 156 L84 148 L84 166 Z"), "#ff5a6e", "#8a1a2a", 3)
    f.stroked(("p", "M100 156 L116 148 L116 166 Z"), "#ff5a6e", "#8a1a2a", 3)
    f.stroked(("c", 100, 156, 4.5), "#ff7a8a", "#8a1a2a", 2.5)


def bunny(f):
    line = "#8a4a6a"
    body = f.body_gradient(80, 96, 120, "#ffffff", "#fff0f5", "#f0c8da")
    f.comment("tail")
    f.stroked(("c", 158, 168, 13), "#ffffff", line, PART_LINE)
    f.feet("#fff4f8", line, dx=28, y=188, rx=21, ry=9)
    f.arms("#fff4f8", line, y=158, x=50, up_y=104, up_x=42, rx=10, ry=14)
    ears = ([("e", 78, 50, 14, 38, -14), ("e", 122, 50, 14, 38, 14)] if f.jump else
            [("e", 80, 50, 14, 38, -6), ("e", 130, 58, 14, 36, 30)])
    f.comment("head and body, with its long ears")
    f.union([("e", 100, 132, 60, 56)] + ears, body, line, BODY_LINE)
    for e in ears:
        f.fill(("e", e[1], e[2] + 4, 6.5, 27, e[5]), "#ffb0cc")
    f.gloss(74, 104, 14, 8)
    f.cheeks(100, 146, 36, "#ff8fb1")
    f.eyes(100, 124, 23, 0.9)
    f.fill(("e", 100, 139, 6, 4), "#ff8fb1")
    if f.jump:
        f.open_mouth(100, 144, 22, 16)
        f.stroked(("r", 94, 143, 12, 7, 2), WHITE, EYE, 2)
    else:
        f.stroked(("r", 95, 145, 10, 9, 2), WHITE, EYE, 2)
        f.line("M100 145 L100 154", EYE, 1.5)
        f.cat_mouth(100, 145, 16, 3.5)


def fox(f):
    line = "#6e2810"
    body = f.body_gradient(80, 90, 120, "#ffb27a", "#f0702e", "#c84a1c")
    f.comment("bushy tail")
    tail = "M136 172 Q198 176 190 112 Q186 84 168 74 Q178 118 142 146 Z"
    if f.jump:
        tail = "M136 168 Q200 160 186 100 Q180 76 160 68 Q176 112 140 142 Z"
    f.stroked(("p", tail), "#f58a44", line, BODY_LINE)
    tip = "M176 76 Q190 92 188 112 Q178 104 170 94 Z" if not f.jump else "M166 70 Q184 82 186 100 Q176 94 166 86 Z"
    f.fill(("p", tip), "#fff6ec")
    f.feet("#5a2a1a", line, dx=24, y=189, rx=16, ry=8)
    f.arms("#5a2a1a", line, y=156, x=48, up_y=100, up_x=40, rx=10, ry=14)
    f.comment("head and body, with pointed ears")
    f.union([("e", 100, 132, 60, 56), ("p", "M50 104 L44 34 L92 72 Z"), ("p", "M150 104 L156 34 L108 72 Z")],
            body, line, BODY_LINE)
    f.fill(("p", "M58 86 L55 50 L82 72 Z"), "#5a2a1a")
    f.fill(("p", "M142 86 L145 50 L118 72 Z"), "#5a2a1a")
    f.comment("white cheeks and chest")
    f.fill(("e", 80, 150, 30, 22), "#fff6ec")
    f.fill(("e", 120, 150, 30, 22), "#fff6ec")
    f.fill(("e", 100, 166, 30, 18), "#fff6ec")
    f.gloss(72, 96, 14, 8)
    f.cheeks(100, 140, 40, "#ff7a7a", 10, 6)
    f.eyes(100, 118, 25, 0.9)
    f.fill(("e", 100, 137, 7, 5), EYE)
    f.fill(("e", 98, 135, 2.5, 1.5), WHITE, 0.7)
    if f.jump:
        f.open_mouth(100, 144, 18, 14)
    else:
        f.cat_mouth(100, 145, 18)


def bear(f):
    line = "#4a2a12"
    body = f.body_gradient(78, 86, 125, "#dfa872", "#a8703f", "#7a4c26")
    f.feet("#7a4c26", line, dx=28, y=188, rx=20, ry=9)
    f.fill(("e", 72, 187, 8, 4), "#e8b98a")
    f.fill(("e", 128, 187, 8, 4), "#e8b98a")
    f.arms("#8f5c30", line, y=140, x=38, up_y=96, up_x=38, rx=12, ry=17)
    f.comment("head and body, with round ears")
    f.union([("e", 100, 128, 64, 62), ("c", 54, 72, 20), ("c", 146, 72, 20)], body, line, BODY_LINE)
    f.fill(("c", 54, 72, 10), "#e8b98a")
    f.fill(("c", 146, 72, 10), "#e8b98a")
    f.fill(("e", 100, 172, 34, 16), "#d9a274", 0.8)
    f.gloss(72, 88, 16, 9)
    f.comment("muzzle")
    f.fill(("e", 100, 144, 28, 21), "#f3d9b5")
    f.cheeks(100, 136, 42)
    f.eyes(100, 112, 27, 0.85)
    f.add('<path d="M91 134 Q100 128 109 134 Q100 145 91 134 Z" fill="#3a2218"/>')
    f.fill(("e", 97, 133, 3, 1.8), WHITE, 0.6)
    if f.jump:
        f.open_mouth(100, 146, 20, 14)
    else:
        f.line("M100 141 L100 147", EYE, 3.5)
        f.cat_mouth(100, 148, 18, 4)


def ghost(f):
    line = "#4a4f8a"
    body = f.body_gradient(78, 70, 135, "#ffffff", "#e9f0ff", "#b4c2ee")
    f.comment("arms")
    if f.jump:
        f.stroked(("e", 36, 86, 10, 17, -30), "#e4ecff", line, PART_LINE)
        f.stroked(("e", 164, 86, 10, 17, 30), "#e4ecff", line, PART_LINE)
    else:
        f.stroked(("e", 34, 128, 10, 17, 50), "#e4ecff", line, PART_LINE)
        f.stroked(("e", 166, 114, 10, 17, -20), "#e4ecff", line, PART_LINE)
    f.comment("body with its wavy hem")
    hem = ("M40 120 Q40 44 100 44 Q160 44 160 120 L160 178 Q152 194 140 182 Q130 170 120 184 Q110 196 100 184 "
           "Q90 172 80 184 Q70 196 60 182 Q48 170 40 178 Z")
    f.union([("p", hem)], body, line, BODY_LINE)
    f.fill(("e", 122, 160, 26, 16), "#d3dcf8", 0.5)
    f.gloss(68, 72, 16, 9)
    f.cheeks(100, 126, 36, "#ff9fc8")
    f.eyes(100, 104, 25, 1.0)
    if f.jump:
        f.round_mouth(100, 136, 10)
    else:
        f.smile(100, 126, 24, 10)
        f.add('<path d="M98 131 Q98 143 103.5 143 Q109 143 108 130" fill="%s" stroke="%s" stroke-width="3" '
              'stroke-linejoin="round"/>' % (TONGUE, EYE))


def robot(f):
    line = "#3b4456"
    body = f.linear("body", 40, 56, 160, 184, [(0, "#f6f8fc"), (0.55, "#c9d2df"), (1, "#8d99ad")])
    f.comment("antenna")
    f.line("M100 60 L100 30", line, 4)
    if f.jump:
        f.fill(("c", 100, 26, 15), "#ffd0b0", 0.6)
    f.stroked(("c", 100, 26, 8), "#ff7a45", line, 3)
    f.fill(("c", 97, 23, 2.5), WHITE, 0.8)
    f.comment("legs and feet")
    f.stroked(("r", 70, 172, 14, 16, 4), "#8d99ad", line, PART_LINE)
    f.stroked(("r", 116, 172, 14, 16, 4), "#8d99ad", line, PART_LINE)
    f.feet("#6b778c", line, dx=23, y=189, rx=17, ry=8)
    f.comment("arms, up" if f.jump else "arms")
    if f.jump:
        f.line("M42 120 L28 92", line, 10)
        f.line("M42 120 L28 92", "#aab4c4", 5)
        f.line("M158 120 L172 92", line, 10)
        f.line("M158 120 L172 92", "#aab4c4", 5)
        f.stroked(("c", 27, 88, 10), "#ff7a45", line, PART_LINE)
        f.stroked(("c", 173, 88, 10), "#ff7a45", line, PART_LINE)
    else:
        f.line("M42 128 L26 152", line, 10)
        f.line("M42 128 L26 152", "#aab4c4", 5)
        f.line("M158 128 L174 152", line, 10)
        f.line("M158 128 L174 152", "#aab4c4", 5)
        f.stroked(("c", 25, 156, 10), "#ff7a45", line, PART_LINE)
        f.stroked(("c", 175, 156, 10), "#ff7a45", line, PART_LINE)
    f.comment("ear bolts")
    f.stroked(("r", 28, 92, 14, 30, 5), "#ff7a45", line, PART_LINE)
    f.stroked(("r", 158, 92, 14, 30, 5), "#ff7a45", line, PART_LINE)
    f.comment("body")
    f.union([("r", 38, 58, 124, 120, 30)], body, line, BODY_LINE)
    f.fill(("r", 50, 64, 60, 9, 4.5), WHITE, 0.6)
    f.comment("face screen")
    f.stroked(("r", 52, 80, 96, 64, 22), "#dff8ff", line, 3)
    f.fill(("r", 58, 84, 40, 8, 4), WHITE, 0.7)
    f.cheeks(100, 128, 34, "#ff8fa8", 8, 5)
    f.eyes(100, 108, 22, 0.8)
    f.mouth(100, 126, 18, 18, 13)
    f.comment("chest lights")
    for x, c in ((82, "#ff7a45"), (100, "#ffd23f"), (118, "#49d6c8")):
        f.stroked(("c", x, 160, 5), c, line, 2.5)


def octopus(f):
    line = "#5a1f5a"
    body = f.body_gradient(78, 70, 130, "#ffc2f2", "#e06ad0", "#a8409e")
    arms_idle = [("e", 50, 170, 14, 22, 40), ("e", 74, 182, 13, 16, 15), ("e", 100, 186, 13, 14),
                 ("e", 126, 182, 13, 16, -15), ("e", 150, 170, 14, 22, -40)]
    arms_jump = [("e", 46, 160, 13, 26, 20), ("e", 72, 178, 12, 20, 8), ("e", 100, 184, 12, 16),
                 ("e", 128, 178, 12, 20, -8), ("e", 154, 160, 13, 26, -20)]
    f.comment("head and tentacles")
    f.union([("e", 100, 106, 62, 62)] + (arms_jump if f.jump else arms_idle), body, line, BODY_LINE)
    f.comment("curled tips and suckers")
    tips = arms_jump if f.jump else arms_idle
    for piece in tips:
        f.fill(("c", piece[1], piece[2] + piece[4] * 0.45, 4), "#f6a4ea", 0.9)
    for x, y, r in ((66, 72, 8), (126, 62, 6), (142, 90, 7), (58, 100, 4)):
        f.fill(("c", x, y, r), "#f6a4ea", 0.85)
    f.gloss(76, 70, 16, 9)
    f.cheeks(100, 130, 40, "#ff7fb0")
    f.eyes(100, 110, 25, 1.0)
    if f.jump:
        f.open_mouth(100, 130, 20, 16)
    else:
        f.round_mouth(100, 136, 6)


def chick(f):
    line = "#a0701a"
    body = f.body_gradient(80, 96, 110, "#fffbd0", "#ffe45c", "#f2b82e")
    f.comment("feet")
    f.line("M84 182 L84 192 M84 192 L76 196 M84 192 L92 196", "#e07a1a", 5)
    f.line("M116 182 L116 192 M116 192 L108 196 M116 192 L124 196", "#e07a1a", 5)
    f.comment("wings")
    if f.jump:
        f.stroked(("e", 42, 110, 12, 22, -50), "#ffd23f", line, PART_LINE)
        f.stroked(("e", 158, 110, 12, 22, 50), "#ffd23f", line, PART_LINE)
    else:
        f.stroked(("e", 48, 142, 12, 22, 20), "#ffd23f", line, PART_LINE)
        f.stroked(("e", 152, 142, 12, 22, -20), "#ffd23f", line, PART_LINE)
    f.comment("round body and its tuft")
    tuft = [("p", "M100 84 Q88 62 94 46 Q104 62 102 84 Z"), ("p", "M100 84 Q106 58 122 52 Q116 70 104 86 Z")]
    f.union([("c", 100, 134, 54)] + tuft, body, line, BODY_LINE)
    f.fill(("e", 100, 160, 34, 18), "#fff6c0", 0.9)
    f.gloss(76, 104, 14, 8)
    f.cheeks(100, 140, 36, "#ff9a8a", 10, 6)
    f.eyes(100, 122, 23, 0.85)
    f.comment("beak")
    if f.jump:
        f.stroked(("p", "M90 134 L110 134 L100 127 Z"), "#ff9a2e", "#b85a10", 3)
        f.stroked(("p", "M91 138 L109 138 L100 150 Z"), "#ff8a1e", "#b85a10", 3)
        f.fill(("e", 100, 137, 7, 2.5), MOUTH)
    else:
        f.stroked(("p", "M90 135 Q100 126 110 135 Q100 146 90 135 Z"), "#ff9a2e", "#b85a10", 3)


def slime(f):
    line = "#1a5a8a"
    body = f.body_gradient(74, 90, 135, "#dcf8ff", "#62d2ff", "#2a96dc")
    drop = ("M30 172 Q26 122 62 92 Q90 68 100 38 Q110 68 138 92 Q174 122 170 172 Q168 194 100 194 "
            "Q32 194 30 172 Z")
    if f.jump:
        drop = ("M36 168 Q32 118 66 88 Q92 62 96 30 Q112 62 136 88 Q168 118 164 168 Q162 194 100 194 "
                "Q38 194 36 168 Z")
    f.comment("drop")
    f.union([("p", drop)], body, line, BODY_LINE)
    f.fill(("e", 100, 174, 52, 16), "#a8e8ff", 0.6)
    f.comment("bubbles and shine")
    f.fill(("c", 138, 158, 7), WHITE, 0.45)
    f.fill(("c", 148, 140, 4), WHITE, 0.45)
    f.fill(("c", 56, 164, 4.5), WHITE, 0.4)
    f.fill(("e", 64, 116, 9, 20, 32), WHITE, 0.6)
    f.fill(("c", 76, 92, 4), WHITE, 0.7)
    f.cheeks(100, 148, 42, "#ff8fc0")
    f.eyes(100, 130, 26, 1.05)
    if f.jump:
        f.open_mouth(100, 148, 22, 17)
    else:
        f.line("M88 150 Q94 156 100 150 Q106 156 112 150", EYE, 4)


def cactus(f):
    line = "#1f5a36"
    body = f.linear("body", 40, 40, 160, 170, [(0, "#b6ecb0"), (0.5, "#62bd7e"), (1, "#3a8a58")])
    f.comment("body and arms")
    if f.jump:
        parts = [("r", 58, 44, 84, 130, 42), ("r", 22, 54, 24, 56, 12), ("r", 22, 90, 44, 22, 11),
                 ("r", 154, 50, 24, 56, 12), ("r", 134, 86, 44, 22, 11)]
    else:
        parts = [("r", 58, 44, 84, 130, 42), ("r", 24, 76, 24, 50, 12), ("r", 24, 104, 44, 22, 11),
                 ("r", 152, 88, 24, 42, 12), ("r", 132, 110, 44, 22, 11)]
    f.union(parts, body, line, BODY_LINE)
    f.line("M84 62 L84 150 M116 62 L116 150", "#3a8a58", 3, 0.45)
    f.comment("spines")
    for x, y in ((70, 70), (132, 76), (66, 130), (134, 138), (36, 90 if f.jump else 88),
                 (164, 66 if f.jump else 100)):
        f.line("M%s %s l-4 -3 M%s %s l4 -3" % (x, y, x, y), "#f6ffe8", 2.5)
    f.gloss(76, 64, 10, 14, 20, 0.4)
    f.comment("flower")
    cy = 40 if f.jump else 44
    for px, py in ring(100, cy, 9, 5, -90):
        f.stroked(("c", px, py, 8), "#ff7fb0", "#b8407a", 2.5)
    f.fill(("c", 100, cy, 5.5), "#ffe07a")
    f.cheeks(100, 116, 30, "#ff7f9a", 9, 6)
    f.eyes(100, 98, 19, 0.8)
    f.mouth(100, 116, 18, 18, 14)
    f.comment("pot")
    pot = f.linear("pot", 60, 150, 140, 196, [(0, "#f29a66"), (1, "#c85a32")])
    f.stroked(("p", "M62 160 L138 160 L130 196 L70 196 Z"), pot, "#7a2e14", PART_LINE)
    f.stroked(("r", 54, 150, 92, 16, 6), "#f2a072", "#7a2e14", PART_LINE)
    f.fill(("r", 60, 153, 40, 4, 2), WHITE, 0.45)


def panda(f):
    line = "#2a2a3a"
    dark = "#3a3848"
    body = f.body_gradient(78, 86, 125, "#ffffff", "#f3f3f6", "#cdd0da")
    f.feet(dark, line, dx=28, y=188, rx=20, ry=9)
    f.arms(dark, line, y=142, x=38, up_y=96, up_x=38, rx=12, ry=17)
    f.comment("ears")
    f.stroked(("c", 56, 72, 19), dark, line, BODY_LINE)
    f.stroked(("c", 144, 72, 19), dark, line, BODY_LINE)
    f.comment("body")
    f.union([("e", 100, 128, 62, 60)], body, line, BODY_LINE)
    f.gloss(74, 90, 15, 8)
    f.comment("eye patches")
    f.fill(("e", 76, 116, 18, 22, 38), "#6a6578")
    f.fill(("e", 124, 116, 18, 22, -38), "#6a6578")
    f.cheeks(100, 142, 42, "#ff8fa8")
    f.eyes(100, 114, 24, 0.85)
    f.fill(("e", 100, 136, 7, 5), EYE)
    if f.jump:
        f.open_mouth(100, 143, 18, 14)
    else:
        f.cat_mouth(100, 145, 18)
    f.comment("bamboo sprig")
    f.line("M146 62 L160 40", "#6aa84a", 5)
    f.stroked(("e", 164, 44, 10, 4.5, -40), "#8fd46a", "#3a7a2a", 2.5)
    f.stroked(("e", 152, 40, 9, 4, -110), "#8fd46a", "#3a7a2a", 2.5)


def dragon(f):
    line = "#2e1f6a"
    body = f.body_gradient(78, 88, 125, "#dccbff", "#8c6cf0", "#5b3fc4")
    f.comment("wings")
    wy = -18 if f.jump else 0
    f.stroked(("p", "M62 112 Q34 %s 14 %s Q26 %s 22 %s Q36 %s 38 %s Q50 %s 64 %s Z" % (
        60 + wy, 76 + wy, 88 + wy, 102 + wy, 98 + wy, 114 + wy, 108 + wy, 124)), "#ff9ecf", line, PART_LINE)
    f.stroked(("p", "M138 112 Q166 %s 186 %s Q174 %s 178 %s Q164 %s 162 %s Q150 %s 136 %s Z" % (
        60 + wy, 76 + wy, 88 + wy, 102 + wy, 98 + wy, 114 + wy, 108 + wy, 124)), "#ff9ecf", line, PART_LINE)
    f.comment("tail")
    f.line("M140 170 Q176 176 184 150", line, 16)
    f.line("M140 170 Q176 176 184 150", "#7a5ae0", 8)
    f.stroked(("p", "M178 152 L196 136 L184 160 Z"), "#ff9ecf", line, 3)
    f.feet("#6a4ad0", line, dx=27, y=187, rx=19, ry=10)
    f.arms("#7a5ae0", line, y=150, x=44, up_y=100, up_x=40, rx=10, ry=15)
    f.comment("horns")
    f.stroked(("p", "M70 76 Q60 52 66 34 Q78 54 84 70 Z"), "#ffe6a8", "#8a6a2a", PART_LINE)
    f.stroked(("p", "M130 76 Q140 52 134 34 Q122 54 116 70 Z"), "#ffe6a8", "#8a6a2a", PART_LINE)
    f.comment("body with its crest")
    f.union([("e", 100, 130, 58, 58), ("p", "M92 74 L100 58 L108 74 Z")], body, line, BODY_LINE)
    f.fill(("e", 100, 162, 32, 22), "#ffe6a8")
    f.line("M78 156 L122 156 M82 168 L118 168", "#e8c070", 3)
    f.gloss(74, 96, 14, 8)
    f.cheeks(100, 136, 40, "#ff8fb6")
    f.eyes(100, 116, 24, 0.95)
    f.fill(("e", 94, 132, 2.5, 2), "#3a2a6a")
    f.fill(("e", 106, 132, 2.5, 2), "#3a2a6a")
    if f.jump:
        f.open_mouth(100, 138, 24, 16)
    else:
        f.smile(100, 139, 28, 10)
        f.stroked(("p", "M106 142 L109 150 L112 141 Z"), WHITE, EYE, 2)


def mushroom(f):
    line = "#6a1a1a"
    stem = f.linear("stem", 60, 100, 140, 190, [(0, "#fff6e6"), (1, "#efcfa2")])
    f.feet("#d9a674", "#6a3a1a", dx=20, y=190, rx=15, ry=7)
    f.comment("arms")
    if f.jump:
        f.stroked(("e", 48, 116, 9, 14, -40), "#f7e0c0", "#8a5a3a", PART_LINE)
        f.stroked(("e", 152, 116, 9, 14, 40), "#f7e0c0", "#8a5a3a", PART_LINE)
    else:
        f.stroked(("e", 52, 158, 9, 14, 25), "#f7e0c0", "#8a5a3a", PART_LINE)
        f.stroked(("e", 148, 158, 9, 14, -25), "#f7e0c0", "#8a5a3a", PART_LINE)
    f.comment("stem")
    f.union([("r", 56, 98, 88, 92, 36)], stem, "#8a5a3a", BODY_LINE)
    f.cheeks(100, 160, 32, "#ff7f8a", 9, 6)
    f.eyes(100, 142, 20, 0.8)
    f.mouth(100, 160, 18, 18, 14)
    f.comment("cap")
    cap = f.radial("cap", 70, 44, 130, [(0, "#ff9a88"), (0.55, "#e9473f"), (1, "#b52a2a")])
    f.group("rotate(%s 100 110)" % (-7 if f.jump else 0))
    f.union([("p", "M22 112 Q22 32 100 32 Q178 32 178 112 Q178 124 164 124 L36 124 Q22 124 22 112 Z")],
            cap, line, BODY_LINE)
    for x, y, r in ((58, 78, 12), (100, 54, 14), (144, 80, 11), (82, 104, 7), (124, 104, 7), (162, 106, 5)):
        f.fill(("c", x, y, r), "#fff4e6")
    f.gloss(60, 52, 16, 8, -25, 0.4)
    f.end_group()


def owl(f):
    line = "#3a2616"
    body = f.body_gradient(80, 86, 130, "#d2ac84", "#8a6a4f", "#5e4430")
    f.comment("feet")
    f.stroked(("e", 84, 190, 12, 6), "#ffb02e", "#b86a10", 3)
    f.stroked(("e", 116, 190, 12, 6), "#ffb02e", "#b86a10", 3)
    f.comment("wings")
    if f.jump:
        f.stroked(("e", 34, 108, 13, 32, -55), "#6e523a", line, PART_LINE)
        f.stroked(("e", 166, 108, 13, 32, 55), "#6e523a", line, PART_LINE)
    else:
        f.stroked(("e", 42, 138, 14, 32, 14), "#6e523a", line, PART_LINE)
        f.stroked(("e", 158, 138, 14, 32, -14), "#6e523a", line, PART_LINE)
    f.comment("body with its ear tufts")
    f.union([("e", 100, 124, 62, 66), ("p", "M46 86 L38 38 L80 66 Z"), ("p", "M154 86 L162 38 L120 66 Z")],
            body, line, BODY_LINE)
    f.comment("feathered belly")
    f.fill(("e", 100, 160, 38, 26), "#d8bb94", 0.9)
    for y in (150, 164):
        for x in range(80, 124, 12):
            f.line("M%s %s Q%s %s %s %s" % (x - 4, y, x, y + 5, x + 4, y), "#8a6a4f", 2.5, 0.7)
    f.comment("face disc")
    f.fill(("c", 78, 106, 28), "#f6e3c4")
    f.fill(("c", 122, 106, 28), "#f6e3c4")
    f.gloss(66, 76, 12, 7)
    f.cheeks(100, 126, 44, "#ff8f8f", 9, 6)
    f.eyes(100, 106, 22, 1.1)
    f.comment("beak")
    if f.jump:
        f.stroked(("p", "M92 122 L108 122 L100 128 Z"), "#ffb02e", "#b86a10", 3)
        f.stroked(("p", "M93 131 L107 131 L100 142 Z"), "#ff9a1e", "#b86a10", 3)
        f.fill(("e", 100, 129.5, 6, 2.5), MOUTH)
    else:
        f.stroked(("p", "M92 123 L108 123 L100 137 Z"), "#ffb02e", "#b86a10", 3)


def pig(f):
    line = "#8a3a52"
    body = f.body_gradient(78, 88, 125, "#ffe6ee", "#ffa6c0", "#ec789a")
    f.comment("curly tail")
    f.line("M158 150 Q182 148 178 134 Q174 122 164 130 Q158 138 170 142", line, 8)
    f.line("M158 150 Q182 148 178 134 Q174 122 164 130 Q158 138 170 142", "#ffa6c0", 3.5)
    f.feet("#ef8aa8", line, dx=28, y=189, rx=17, ry=9)
    f.line("M72 182 L72 196 M128 182 L128 196", line, 2.5)
    f.arms("#f59ab6", line, y=142, x=38, up_y=98, up_x=38, rx=11, ry=16)
    f.comment("head and body, with ears")
    f.union([("e", 100, 130, 64, 58), ("p", "M50 90 L44 50 L84 70 Z"), ("p", "M150 90 L156 50 L116 70 Z")],
            body, line, BODY_LINE)
    f.fill(("p", "M56 80 L54 60 L74 70 Z"), "#ff8fb0")
    f.fill(("p", "M144 80 L146 60 L126 70 Z"), "#ff8fb0")
    f.gloss(72, 92, 15, 8)
    f.cheeks(100, 140, 46, "#ff6f9a")
    f.eyes(100, 110, 27, 0.85)
    f.comment("snout")
    f.stroked(("e", 100, 138, 21, 15), "#ff8fb0", line, 3)
    f.fill(("e", 93, 138, 3.5, 5.5), line)
    f.fill(("e", 107, 138, 3.5, 5.5), line)
    if f.jump:
        f.open_mouth(100, 158, 20, 14)
    else:
        f.smile(100, 159, 18, 7, 4)


def bee(f):
    line = "#5a3a10"
    body = f.body_gradient(78, 86, 125, "#fff6b0", "#ffcf33", "#f0a818")
    f.comment("wings")
    turn = 20 if f.jump else 0
    f.stroked(("e", 56, 74, 24, 34, -30 - turn), "#e6f6ff", "#7aa0c0", 3, 0.92)
    f.stroked(("e", 144, 74, 24, 34, 30 + turn), "#e6f6ff", "#7aa0c0", 3, 0.92)
    f.line("M56 60 Q58 76 64 90 M144 60 Q142 76 136 90", "#a8c8e0", 2.5)
    f.comment("antennae")
    f.line("M86 72 Q80 48 70 36", line, 4)
    f.line("M114 72 Q120 48 130 36", line, 4)
    f.fill(("c", 69, 34, 6), "#3a2a20")
    f.fill(("c", 131, 34, 6), "#3a2a20")
    f.comment("stinger")
    f.stroked(("p", "M148 172 L170 184 L146 184 Z"), "#3a2a20", line, 3)
    f.feet("#3a2a20", line, dx=22, y=189, rx=15, ry=7)
    f.arms("#3a2a20", line, y=146, x=42, up_y=100, up_x=40, rx=9, ry=13)
    f.comment("body")
    f.union([("e", 100, 128, 60, 62)], body, line, BODY_LINE)
    f.comment("stripes")
    f.fill(("p", band(100, 128, 60, 62, 142, 158)), "#3a2a20")
    f.fill(("p", band(100, 128, 60, 62, 170, 182, 6)), "#3a2a20")
    f.gloss(74, 88, 15, 8)
    f.cheeks(100, 126, 40)
    f.eyes(100, 106, 24, 0.95)
    f.mouth(100, 126, 20, 20, 13)


def snowman(f):
    line = "#3a5278"
    snow = f.body_gradient(76, 60, 150, "#ffffff", "#eef6ff", "#bcd2ec")
    f.comment("twig arms")
    if f.jump:
        f.line("M62 142 L28 104 M40 118 L30 120 M36 112 L38 100", "#7a5032", 5)
        f.line("M138 142 L172 104 M160 118 L170 120 M164 112 L162 100", "#7a5032", 5)
    else:
        f.line("M62 150 L24 134 M38 140 L30 128 M34 138 L22 144", "#7a5032", 5)
        f.line("M138 150 L176 134 M162 140 L170 128 M166 138 L178 144", "#7a5032", 5)
    f.comment("two snowballs")
    f.union([("c", 100, 150, 46), ("c", 100, 88, 40)], snow, line, BODY_LINE)
    f.gloss(74, 70, 12, 7)
    f.gloss(72, 134, 12, 7, -30, 0.35)
    f.comment("buttons")
    f.fill(("c", 100, 158, 5), "#2b2b38")
    f.fill(("c", 100, 176, 5), "#2b2b38")
    f.comment("scarf")
    f.stroked(("p", "M60 118 Q100 138 140 118 L142 132 Q100 152 58 132 Z"), "#e8414a", "#7a1a22", PART_LINE)
    f.stroked(("r", 118, 130, 16, 34, 5, -12), "#e8414a", "#7a1a22", PART_LINE)
    f.line("M70 124 L70 136 M90 129 L90 142 M110 129 L110 142 M130 124 L130 136", "#ffd23f", 3)
    f.comment("knit hat")
    f.stroked(("p", "M62 70 Q62 30 100 30 Q138 30 138 70 Z"), "#3fc6b8", "#1f6a62", PART_LINE)
    f.stroked(("r", 58, 62, 84, 14, 7), "#2fa89c", "#1f6a62", PART_LINE)
    f.stroked(("c", 100, 28, 10), WHITE, "#1f6a62", 3)
    f.cheeks(100, 100, 24, "#ff8fa8", 8, 5)
    f.eyes(100, 88, 16, 0.72)
    f.comment("carrot nose")
    f.stroked(("p", "M98 95 L124 99 L98 104 Z"), "#ff8a2a", "#b85a10", 2.5)
    if f.jump:
        f.open_mouth(100, 108, 16, 11, tongue=False)
    else:
        f.smile(100, 110, 16, 6, 4)


def yeti(f):
    line = "#1f4f78"
    fur = f.body_gradient(76, 80, 135, "#f0fbff", "#9fd7f0", "#5aa4d2")
    f.feet("#7cc0e4", line, dx=30, y=188, rx=23, ry=10)
    f.comment("arms")
    if f.jump:
        f.stroked(("e", 34, 94, 14, 22, -40), "#8ccbec", line, PART_LINE)
        f.stroked(("e", 166, 94, 14, 22, 40), "#8ccbec", line, PART_LINE)
    else:
        f.stroked(("e", 32, 146, 14, 22, 20), "#8ccbec", line, PART_LINE)
        f.stroked(("e", 168, 146, 14, 22, -20), "#8ccbec", line, PART_LINE)
    f.comment("horns")
    f.stroked(("p", "M68 68 Q50 50 56 26 Q66 46 82 60 Z"), "#f3e6c8", "#7a6a4a", PART_LINE)
    f.stroked(("p", "M132 68 Q150 50 144 26 Q134 46 118 60 Z"), "#f3e6c8", "#7a6a4a", PART_LINE)
    f.comment("shaggy body")
    tufts = [("c", x, y, r) for x, y, r in ((72, 70, 15), (100, 64, 17), (128, 70, 15), (46, 96, 14),
                                              (154, 96, 14), (38, 128, 13), (162, 128, 13), (46, 162, 12),
                                              (154, 162, 12))]
    f.union([("e", 100, 128, 62, 60)] + tufts, fur, line, BODY_LINE)
    f.fill(("e", 100, 124, 38, 34), "#f4fbff")
    f.gloss(74, 78, 13, 7)
    f.cheeks(100, 132, 28, "#ff8fb6", 8, 5)
    f.eyes(100, 114, 17, 0.82)
    f.comment("toothy grin")
    if f.jump:
        f.add('<path d="M80 130 Q100 130 120 130 Q118 154 100 154 Q82 154 80 130 Z" fill="%s" stroke="%s" '
              'stroke-width="3.5" stroke-linejoin="round"/>' % (MOUTH, EYE))
        f.fill(("e", 100, 148, 8, 4), TONGUE)
        f.add('<path d="M86 131 L90 138 L94 131 Z M106 131 L110 138 L114 131 Z" fill="#ffffff"/>')
    else:
        f.add('<path d="M82 134 Q100 150 118 134 Z" fill="%s" stroke="%s" stroke-width="3.5" '
              'stroke-linejoin="round"/>' % (MOUTH, EYE))
        f.add('<path d="M87 136 L91 142 L95 137 Z M105 137 L109 142 L113 136 Z" fill="#ffffff"/>')


def strawberry(f):
    line = "#7a1426"
    body = f.body_gradient(74, 84, 130, "#ffa2b0", "#ff4d6a", "#d42a4a")
    f.feet("#b81e3a", line, dx=22, y=186, rx=15, ry=8)
    f.arms("#ee3f5e", line, y=132, x=40, up_y=94, up_x=36, rx=10, ry=15)
    f.comment("berry")
    berry = ("M100 188 Q44 172 36 116 Q32 70 72 64 Q90 62 100 74 Q110 62 128 64 Q168 70 164 116 "
             "Q156 172 100 188 Z")
    f.union([("p", berry)], body, line, BODY_LINE)
    f.comment("seeds")
    for x, y, t in ((58, 96, -20), (52, 130, -10), (68, 160, 10), (142, 96, 20), (148, 130, 10), (132, 160, -10),
                    (100, 172, 0), (84, 84, -10), (116, 84, 10)):
        f.fill(("e", x, y, 2.5, 4, t), "#ffe07a")
    f.gloss(66, 88, 13, 7)
    f.comment("leaves")
    for piece in (("e", 78, 66, 18, 7, -18), ("e", 122, 66, 18, 7, 18), ("e", 90, 56, 15, 6, -62),
                 ("e", 110, 56, 15, 6, 62)):
        f.stroked(piece, "#5fc86a", "#2f7a3a", 3)
    f.line("M100 58 Q100 44 108 34", "#2f7a3a", 5)
    f.cheeks(100, 132, 36, "#ffb0c0", 10, 6, 0.6)
    f.eyes(100, 114, 22, 0.85)
    f.mouth(100, 134, 20, 20, 15)


def whale(f):
    line = "#16286a"
    body = f.body_gradient(70, 100, 140, "#9ccaff", "#4a7be0", "#2f52b8")
    f.comment("water spout")
    spout = -10 if f.jump else 0
    f.line("M100 88 Q96 %s 84 %s M100 88 Q104 %s 116 %s" % (72 + spout, 64 + spout, 72 + spout, 64 + spout),
           "#5aa0d8", 5)
    f.line("M100 88 Q96 %s 84 %s M100 88 Q104 %s 116 %s" % (72 + spout, 64 + spout, 72 + spout, 64 + spout),
           "#bfe9ff", 2.5)
    for x, y, r in ((82, 60, 6), (118, 60, 6), (100, 54, 7), (70, 68, 4), (130, 68, 4)):
        f.stroked(("c", x, y + spout, r), "#bfe9ff", "#5aa0d8", 2)
    f.comment("body and tail")
    tail = "M150 136 Q174 130 176 104 Q166 92 170 80 Q184 88 190 96 Q196 84 194 72 Q204 96 186 118 Q170 140 150 150 Z"
    f.union([("e", 96, 142, 72, 48), ("p", tail)], body, line, BODY_LINE)
    f.comment("grooved belly")
    f.fill(("p", band(96, 142, 72, 48, 160, 190, 4, 4)), "#d6ecff")
    f.line("M60 172 Q96 180 132 172 M68 182 Q96 188 124 182", "#9cc4ec", 2.5)
    f.gloss(60, 112, 16, 8)
    f.comment("flipper")
    if f.jump:
        f.stroked(("e", 40, 136, 16, 8, -40), "#3a66cc", line, PART_LINE)
    else:
        f.stroked(("e", 46, 168, 16, 8, 30), "#3a66cc", line, PART_LINE)
    f.cheeks(92, 146, 36, "#ff9ab8", 10, 6)
    f.eyes(92, 126, 24, 0.85)
    if f.jump:
        f.open_mouth(92, 146, 30, 16)
    else:
        f.smile(92, 148, 40, 10)


def alien(f):
    line = "#1f6a4a"
    body = f.body_gradient(74, 70, 130, "#dcffec", "#7fe6b0", "#3fb886")
    f.comment("antennae")
    lean = 8 if f.jump else 0
    f.line("M80 50 Q72 30 %s 16" % (62 - lean), line, 4)
    f.line("M120 50 Q128 30 %s 16" % (138 + lean), line, 4)
    f.stroked(("c", 62 - lean, 16, 8), "#ff7fd0", "#8a2a6a", 3)
    f.stroked(("c", 138 + lean, 16, 8), "#ff7fd0", "#8a2a6a", 3)
    f.feet("#5fd09a", line, dx=16, y=189, rx=13, ry=7)
    f.comment("arms")
    if f.jump:
        f.stroked(("e", 58, 130, 7, 14, -40), "#6ad8a2", line, PART_LINE)
        f.stroked(("e", 142, 130, 7, 14, 40), "#6ad8a2", line, PART_LINE)
    else:
        f.stroked(("e", 62, 162, 7, 14, 25), "#6ad8a2", line, PART_LINE)
        f.stroked(("e", 138, 162, 7, 14, -25), "#6ad8a2", line, PART_LINE)
    f.comment("big head, small body")
    f.union([("e", 100, 96, 68, 54), ("e", 100, 160, 34, 30)], body, line, BODY_LINE)
    f.stroked(("e", 100, 140, 30, 8), "#b9a6ff", "#4a3a8a", 3)
    f.fill(("e", 100, 170, 22, 14), "#c8fbe0", 0.9)
    for x, y, r in ((60, 76, 6), (142, 72, 5), (150, 100, 4)):
        f.fill(("c", x, y, r), "#b6f5d2")
    f.gloss(66, 70, 16, 8)
    f.cheeks(100, 118, 48, "#ff8fc0", 10, 6)
    f.eyes(100, 98, 28, 1.15)
    if f.jump:
        f.open_mouth(100, 120, 16, 12)
    else:
        f.smile(100, 122, 14, 6, 4)


def raccoon(f):
    line = "#2e3040"
    body = f.body_gradient(78, 88, 125, "#dadde7", "#8c8fa3", "#5e6175")
    f.comment("striped tail")
    f.group("rotate(%s 150 160)" % (-14 if f.jump else 0))
    f.stroked(("e", 164, 134, 18, 40, 28), "#8c8fa3", line, BODY_LINE)
    f.fill(("e", 172, 116, 14, 6, 28), "#3e4050")
    f.fill(("e", 160, 138, 16, 6, 28), "#3e4050")
    f.fill(("e", 178, 104, 7, 6, 28), "#3e4050")
    f.end_group()
    f.feet("#3e4050", line, dx=26, y=189, rx=17, ry=9)
    f.arms("#3e4050", line, y=146, x=40, up_y=98, up_x=40, rx=10, ry=15)
    f.comment("head and body, with ears")
    f.union([("e", 100, 130, 60, 58), ("p", "M48 92 Q46 56 70 58 Q80 66 84 76 Z"),
             ("p", "M152 92 Q154 56 130 58 Q120 66 116 76 Z")], body, line, BODY_LINE)
    f.fill(("p", "M56 82 Q56 66 68 66 Q74 70 76 76 Z"), "#f6f6fa")
    f.fill(("p", "M144 82 Q144 66 132 66 Q126 70 124 76 Z"), "#f6f6fa")
    f.fill(("e", 100, 166, 30, 18), "#c6c9d6", 0.8)
    f.gloss(72, 90, 14, 7)
    f.comment("mask")
    f.fill(("p", "M42 116 Q56 94 100 108 Q144 94 158 116 Q148 134 122 128 Q100 122 78 128 Q52 134 42 116 Z"),
           "#585a6e")
    f.fill(("e", 100, 144, 24, 17), "#f6f6fa")
    f.cheeks(100, 142, 42, "#ff8fa8", 9, 6)
    f.eyes(100, 115, 25, 0.85)
    f.fill(("e", 100, 137, 6.5, 4.5), EYE)
    if f.jump:
        f.open_mouth(100, 144, 16, 12)
    else:
        f.cat_mouth(100, 145, 16, 3.5)


def hedgehog(f):
    line = "#3a2416"
    spikes_fill = f.radial("spikes", 80, 60, 140, [(0, "#b88a5e"), (1, "#6a4428")])
    face = f.body_gradient(84, 110, 100, "#fff0dc", "#f3c99a", "#d9a574", "face")
    f.comment("spiky back")
    f.union([("p", spikes(100, 124, 64, 60, 150, 390, 10, 22))], spikes_fill, line, BODY_LINE)
    f.comment("apple on a spike")
    f.stroked(("c", 150, 66, 12), "#ff4d4d", "#8a1a1a", 3)
    f.fill(("c", 146, 62, 3.5), WHITE, 0.6)
    f.stroked(("e", 156, 52, 6, 3, -30), "#6ac84a", "#2f7a2a", 2)
    f.feet("#d9a574", line, dx=24, y=189, rx=16, ry=8)
    f.arms("#efc08e", line, y=156, x=50, up_y=104, up_x=44, rx=9, ry=13)
    f.comment("face and belly")
    f.union([("e", 100, 142, 50, 46)], face, line, BODY_LINE)
    f.gloss(80, 118, 10, 6)
    f.cheeks(100, 146, 32, "#ff7f8a", 9, 6)
    f.eyes(100, 128, 19, 0.82)
    f.stroked(("c", 100, 144, 7), EYE, EYE, 1)
    f.fill(("c", 98, 142, 2), WHITE, 0.7)
    if f.jump:
        f.open_mouth(100, 154, 16, 12)
    else:
        f.smile(100, 155, 14, 6, 4)


def cupcake(f):
    line = "#2a6a5a"
    wrap_line = "#6a3a1a"
    f.feet("#b57446", wrap_line, dx=22, y=191, rx=14, ry=7)
    f.comment("arms")
    if f.jump:
        f.stroked(("e", 44, 114, 9, 14, -40), "#e6a878", wrap_line, PART_LINE)
        f.stroked(("e", 156, 114, 9, 14, 40), "#e6a878", wrap_line, PART_LINE)
    else:
        f.stroked(("e", 46, 154, 9, 14, 25), "#e6a878", wrap_line, PART_LINE)
        f.stroked(("e", 154, 154, 9, 14, -25), "#e6a878", wrap_line, PART_LINE)
    f.comment("wrapper")
    wrap = f.linear("wrap", 50, 110, 150, 190, [(0, "#f2be8e"), (1, "#c98a5a")])
    f.union([("p", "M46 112 L154 112 L140 190 L60 190 Z")], wrap, wrap_line, BODY_LINE)
    f.line("M68 118 L72 186 M88 118 L89 186 M112 118 L111 186 M132 118 L128 186", "#a8683e", 3, 0.6)
    f.cheeks(100, 162, 34, "#ff7f8a", 9, 6)
    f.eyes(100, 144, 22, 0.85)
    f.mouth(100, 164, 18, 20, 14)
    f.comment("frosting")
    frost = f.body_gradient(74, 60, 110, "#effff8", "#9ff0cf", "#5cc9a3", "frost")
    f.union([("e", 100, 110, 64, 18), ("e", 100, 90, 52, 20), ("e", 100, 70, 36, 17),
             ("p", "M84 60 Q100 30 110 44 Q118 54 116 62 Z")], frost, line, BODY_LINE)
    f.gloss(72, 78, 12, 6)
    f.comment("sprinkles")
    for x, y, t, c in ((70, 100, 30, "#ff7fb0"), (92, 84, -20, "#ffd23f"), (126, 96, 60, "#7fb3ff"),
                       (112, 70, 10, "#ff7fb0"), (80, 112, -50, "#7fb3ff"), (140, 110, 20, "#ffd23f"),
                       (100, 104, 80, "#ffffff")):
        f.fill(("r", x - 5, y - 2, 10, 4, 2, t), c)
    f.comment("cherry")
    f.line("M104 34 Q108 20 118 14", "#6a3a1a", 3)
    f.stroked(("c", 102, 38 if not f.jump else 34, 11), "#ff3f5a", "#8a1426", 3)
    f.fill(("c", 98, 34 if not f.jump else 30, 3), WHITE, 0.7)


def lion(f):
    line = "#7a4a10"
    face = f.body_gradient(82, 92, 100, "#fff4c0", "#ffc94a", "#eaa020")
    mane = f.radial("mane", 80, 80, 140, [(0, "#f49a50"), (0.6, "#d9712a"), (1, "#a8481a")])
    f.comment("tail")
    f.line("M136 176 Q176 182 180 150", line, 9)
    f.line("M136 176 Q176 182 180 150", "#ffc94a", 4)
    f.stroked(("e", 180, 146, 8, 11, 20), "#c8601e", line, 3)
    f.feet("#eaa020", line, dx=22, y=189, rx=16, ry=8)
    f.arms("#f5b83a", line, y=164, x=56, up_y=112, up_x=42, rx=10, ry=14)
    f.comment("body")
    f.union([("e", 100, 168, 40, 24)], face, line, BODY_LINE)
    f.comment("mane")
    puffs = [("c", x, y, 22) for x, y in ring(100, 110, 56, 12, -90)]
    f.union([("c", 100, 110, 58)] + puffs, mane, line, BODY_LINE)
    f.comment("ears and face")
    f.stroked(("c", 64, 74, 12), "#ffc94a", line, PART_LINE)
    f.stroked(("c", 136, 74, 12), "#ffc94a", line, PART_LINE)
    f.fill(("c", 64, 74, 6), "#f08a5a")
    f.fill(("c", 136, 74, 6), "#f08a5a")
    f.union([("c", 100, 114, 48)], face, line, BODY_LINE)
    f.gloss(80, 90, 12, 7)
    f.fill(("e", 90, 136, 15, 11), "#fff3d6")
    f.fill(("e", 110, 136, 15, 11), "#fff3d6")
    f.cheeks(100, 124, 34, "#ff8f7a", 9, 6)
    f.eyes(100, 108, 21, 0.85)
    f.add('<path d="M93 127 L107 127 L100 135 Z" fill="#7a3a2a" stroke="#7a3a2a" stroke-width="2" '
          'stroke-linejoin="round"/>')
    if f.jump:
        f.open_mouth(100, 142, 18, 12)
    else:
        f.cat_mouth(100, 140, 18, 3.5)


def unicorn(f):
    line = "#5a4a8a"
    body = f.body_gradient(78, 88, 125, "#ffffff", "#f6f0ff", "#d4c8f3")
    f.comment("rainbow tail")
    for i, c in enumerate(("#ff8fc8", "#ffe07a", "#8ff0c8", "#8fc8ff")):
        d = "M146 %s Q%s %s %s %s" % (164 + i * 4, 184 - i * 2, 170 + i * 4, 186 - i * 4, 134 + i * 8)
        f.line(d, line, 11)
    for i, c in enumerate(("#ff8fc8", "#ffe07a", "#8ff0c8", "#8fc8ff")):
        d = "M146 %s Q%s %s %s %s" % (164 + i * 4, 184 - i * 2, 170 + i * 4, 186 - i * 4, 134 + i * 8)
        f.line(d, c, 6)
    f.feet("#c8a8ff", line, dx=26, y=188, rx=17, ry=9)
    f.arms("#f2ecff", line, y=150, x=44, up_y=100, up_x=40, rx=10, ry=15)
    f.comment("mane")
    for x, y, r, c in ((58, 84, 17, "#ff8fc8"), (68, 62, 17, "#ffe07a"), (88, 50, 16, "#8ff0c8"),
                       (112, 48, 15, "#8fc8ff"), (134, 56, 14, "#c8a8ff")):
        f.stroked(("c", x, y, r), c, line, PART_LINE)
    f.comment("head and body, with ears")
    f.union([("e", 100, 128, 60, 60), ("p", "M66 84 L64 56 L86 72 Z"), ("p", "M134 84 L136 56 L114 72 Z")],
            body, line, BODY_LINE)
    f.comment("horn")
    horn = f.linear("horn", 92, 20, 108, 70, [(0, "#fff4b0"), (1, "#ffb83a")])
    f.stroked(("p", "M90 72 L100 22 L110 72 Z"), horn, "#a87a1a", PART_LINE)
    f.line("M93 60 L107 54 M95 46 L105 41", "#d99a2a", 2.5)
    f.comment("forelock")
    f.stroked(("c", 82, 80, 12), "#ff8fc8", line, PART_LINE)
    f.stroked(("c", 118, 78, 10), "#8fc8ff", line, PART_LINE)
    f.gloss(74, 100, 14, 8)
    f.cheeks(100, 140, 38, "#ff8fc8", 11, 7, 0.6)
    f.eyes(100, 120, 24, 0.92, lashes=EYE)
    f.mouth(100, 142, 18, 20, 14)
    f.comment("sparkles")
    for x, y, s in (((150, 30, 7), (40, 40, 5)) if not f.jump else ((150, 30, 8), (40, 40, 6), (170, 70, 5),
                                                                    (28, 80, 4))):
        f.add('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="#ffe07a"/>' % (
            x, y - s, x + s * 0.35, y, x, y + s, x - s * 0.35, y))
        f.add('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="#ffe07a"/>' % (
            x - s, y, x, y - s * 0.35, x + s, y, x, y + s * 0.35))


def astronaut(f):
    line = "#3a4260"
    suit = f.body_gradient(76, 70, 140, "#ffffff", "#eef1f7", "#bfc6d6")
    f.comment("backpack")
    f.stroked(("r", 30, 84, 140, 86, 22), "#aeb6c8", line, BODY_LINE)
    f.feet("#7a8296", line, dx=22, y=189, rx=18, ry=8)
    f.comment("legs")
    f.stroked(("r", 68, 168, 24, 20, 8), "#e4e8f0", line, PART_LINE)
    f.stroked(("r", 108, 168, 24, 20, 8), "#e4e8f0", line, PART_LINE)
    f.comment("arms and gloves")
    if f.jump:
        f.stroked(("e", 44, 110, 11, 19, -35), "#e4e8f0", line, PART_LINE)
        f.stroked(("e", 156, 110, 11, 19, 35), "#e4e8f0", line, PART_LINE)
        f.stroked(("c", 34, 94, 9), "#ff8a3a", line, PART_LINE)
        f.stroked(("c", 166, 94, 9), "#ff8a3a", line, PART_LINE)
    else:
        f.stroked(("e", 50, 156, 11, 19, 20), "#e4e8f0", line, PART_LINE)
        f.stroked(("e", 150, 156, 11, 19, -20), "#e4e8f0", line, PART_LINE)
        f.stroked(("c", 44, 172, 9), "#ff8a3a", line, PART_LINE)
        f.stroked(("c", 156, 172, 9), "#ff8a3a", line, PART_LINE)
    f.comment("suit")
    f.union([("r", 58, 130, 84, 50, 22)], suit, line, BODY_LINE)
    f.stroked(("r", 84, 146, 32, 20, 5), "#dfe4ee", line, 3)
    f.fill(("c", 93, 156, 3.5), "#ff5a5a")
    f.fill(("c", 107, 156, 3.5), "#49d6c8")
    f.comment("antenna")
    f.line("M132 48 L146 24", line, 4)
    f.stroked(("c", 147, 22, 6), "#ff5a5a", line, 3)
    f.comment("helmet")
    f.union([("c", 100, 88, 56)], suit, line, BODY_LINE)
    f.fill(("e", 100, 92, 44, 38), "#ffd6bc")
    f.comment("hair")
    f.fill(("p", "M60 84 Q62 56 100 54 Q138 56 140 84 Q124 70 108 74 Q96 64 84 74 Q72 70 60 84 Z"), "#8a4a2a")
    f.add('<ellipse cx="100" cy="92" rx="44" ry="38" fill="none" stroke="#ff8a3a" stroke-width="6"/>')
    f.line("M122 62 Q136 70 140 86", WHITE, 5, 0.7)
    f.gloss(68, 52, 14, 7)
    f.cheeks(100, 106, 28, "#ff7f8a", 8, 5)
    f.eyes(100, 92, 17, 0.75)
    if f.jump:
        f.open_mouth(100, 106, 14, 11)
    else:
        f.smile(100, 108, 14, 6, 4)


CHARACTERS = [frog, cat, penguin, bunny, fox, bear, ghost, robot, octopus, chick, slime, cactus, panda, dragon,
              mushroom, owl, pig, bee, snowman, yeti, strawberry, whale, alien, raccoon, hedgehog, cupcake, lion,
              unicorn, astronaut]


def main():
    os.makedirs(OUT, exist_ok=True)
    for number, draw in enumerate(CHARACTERS, start=2):
        for look, suffix in (("idle", ""), ("blink", "_blink"), ("jump", "_jump")):
            figure = Figure(look)
            figure.comment("%s, %s" % (draw.__name__, look))
            draw(figure)
            with open(os.path.join(OUT, "character_%d%s.svg" % (number, suffix)), "w") as out:
                out.write(figure.text())
    print("wrote %d characters" % len(CHARACTERS))


if __name__ == "__main__":
    main()
