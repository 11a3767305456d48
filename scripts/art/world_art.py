#!/usr/bin/env python3
"""Writes the SVG art of the world's pick-ups, platforms, enemies, markers,
fireworks, decorations and background layers under assets/art.

    python3 scripts/art/world_art.py [ASSETS_ART_DIR]

The drawings follow the rest of the art: 100 pixels to a world unit, soft
gradients, a dark outline of 3 to 5 pixels on what the player meets, a white
highlight along the top, and faces where something is alive. Decorations have
no outline and are drawn a little see-through, so they stay behind play.
"""
import math
import os
import random
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")


def write(path, width, height, body, defs=""):
    full = os.path.join(OUT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}">\n')
        if defs:
            f.write("  <defs>\n" + defs + "  </defs>\n")
        f.write(body)
        f.write("</svg>\n")


def linear(id_, stops, vertical=True):
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    s = "".join(f'      <stop offset="{o}" stop-color="{c}"/>\n' for o, c in stops)
    return f'    <linearGradient id="{id_}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">\n{s}    </linearGradient>\n'


def radial(id_, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(
        f'      <stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>\n' for o, c, a in stops)
    return f'    <radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">\n{s}    </radialGradient>\n'


def star_points(cx, cy, outer, inner, points=5, turn=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def face(cx, cy, scale, ink="#2b1a3a", mood="happy"):
    """Two eyes with a shine and a mouth, the characters' way."""
    ex, ey, rx, ry = 11 * scale, 3 * scale, 5 * scale, 6.5 * scale
    out = ""
    for side in (-1, 1):
        out += f'  <ellipse cx="{cx + side * ex:.1f}" cy="{cy - ey:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{ink}"/>\n'
        out += f'  <circle cx="{cx + side * ex + 1.6 * scale:.1f}" cy="{cy - ey - 2.2 * scale:.1f}" r="{2.0 * scale:.1f}" fill="#ffffff"/>\n'
    if mood == "happy":
        out += (f'  <path d="M{cx - 6 * scale:.1f} {cy + 5 * scale:.1f} Q{cx:.1f} {cy + 10 * scale:.1f} '
                f'{cx + 6 * scale:.1f} {cy + 5 * scale:.1f}" fill="none" stroke="{ink}" '
                f'stroke-width="{2.4 * scale:.1f}" stroke-linecap="round"/>\n')
    else:
        out += (f'  <path d="M{cx - 5 * scale:.1f} {cy + 7 * scale:.1f} Q{cx:.1f} {cy + 4 * scale:.1f} '
                f'{cx + 5 * scale:.1f} {cy + 7 * scale:.1f}" fill="none" stroke="{ink}" '
                f'stroke-width="{2.2 * scale:.1f}" stroke-linecap="round"/>\n')
    return out


# ---------------------------------------------------------------- markers and fireworks

def score_line():
    defs = linear("gold", [("0%", "#fff3b0"), ("100%", "#ffc533")])
    body = '  <rect x="0" y="12" width="900" height="12" rx="6" fill="#ffd23f" opacity="0.25"/>\n'
    for x in range(10, 890, 36):
        body += f'  <rect x="{x}" y="15" width="22" height="6" rx="3" fill="url(#gold)"/>\n'
    body += '  <rect x="0" y="17" width="900" height="2" fill="#fff8d6" opacity="0.7"/>\n'
    write("markers/score_line", 900, 36, body, defs)


def firework(name, colors):
    rnd = random.Random(name)
    cx = cy = 160
    body = ""
    defs = radial("core", [("0", "#ffffff", 1), ("0.35", colors[0], 0.8), ("1", colors[1], 0)])
    body += '  <circle cx="160" cy="160" r="60" fill="url(#core)"/>\n'
    rays = 18
    for i in range(rays):
        a = 2 * math.pi * i / rays + rnd.uniform(-0.06, 0.06)
        r0, r1 = 40, rnd.uniform(118, 150)
        c = colors[i % 3]
        x0, y0 = cx + r0 * math.cos(a), cy + r0 * math.sin(a)
        x1, y1 = cx + r1 * math.cos(a), cy + r1 * math.sin(a)
        body += (f'  <path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}" stroke="{c}" stroke-width="5" '
                 f'stroke-linecap="round" opacity="0.9"/>\n')
        body += f'  <circle cx="{x1:.1f}" cy="{y1:.1f}" r="7" fill="#ffffff"/>\n'
        body += f'  <circle cx="{x1:.1f}" cy="{y1:.1f}" r="4.5" fill="{c}"/>\n'
        xm, ym = cx + (r1 * 0.7) * math.cos(a + 0.09), cy + (r1 * 0.7) * math.sin(a + 0.09)
        body += f'  <circle cx="{xm:.1f}" cy="{ym:.1f}" r="3" fill="{colors[(i + 1) % 3]}" opacity="0.9"/>\n'
    for i in range(8):
        a = 2 * math.pi * (i + 0.5) / 8
        x, y = cx + 88 * math.cos(a), cy + 88 * math.sin(a)
        body += f'  <path d="{star_points(x, y, 10, 4, 4, 0)}" fill="#fffbe0" opacity="0.95"/>\n'
    write("effects/" + name, 320, 320, body, defs)


# ---------------------------------------------------------------- pick-ups

def star_pickup():
    defs = radial("glow", [("0", "#fff7c2", 0.9), ("0.5", "#ffd84a", 0.35), ("1", "#ffb300", 0)])
    defs += linear("gold", [("0%", "#fffbd0"), ("45%", "#ffd23f"), ("100%", "#ff9d1b")])
    body = '  <circle cx="50" cy="50" r="50" fill="url(#glow)"/>\n'
    body += (f'  <path d="{star_points(50, 53, 36, 16)}" fill="url(#gold)" stroke="#c86a00" stroke-width="4" '
             'stroke-linejoin="round"/>\n')
    # facets: lines from the middle to the points
    for i in range(5):
        a = math.radians(-90 + i * 72)
        body += (f'  <path d="M50 53 L{50 + 30 * math.cos(a):.1f} {53 + 30 * math.sin(a):.1f}" '
                 'stroke="#ffffff" stroke-width="2" opacity="0.35"/>\n')
    body += '  <path d="M40 40 Q44 30 50 24 Q48 34 45 43 Z" fill="#ffffff" opacity="0.85"/>\n'
    body += '  <circle cx="68" cy="36" r="3" fill="#ffffff" opacity="0.9"/>\n'
    write("pickups/star", 100, 100, body, defs)

    # The collection: a ring of sparkles and a soft flash, drawn large.
    defs = radial("flash", [("0", "#ffffff", 0.9), ("0.4", "#fff1a0", 0.5), ("1", "#ffd23f", 0)])
    body = '  <circle cx="80" cy="80" r="80" fill="url(#flash)"/>\n'
    body += '  <circle cx="80" cy="80" r="58" fill="none" stroke="#fff3b0" stroke-width="5" opacity="0.8"/>\n'
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 80 + 62 * math.cos(a), 80 + 62 * math.sin(a)
        body += f'  <path d="{star_points(x, y, 12, 5, 4, 0)}" fill="#ffffff"/>\n'
    write("pickups/star_burst", 160, 160, body, defs)


def jetpack():
    defs = linear("tank", [("0%", "#ff8a8a"), ("50%", "#ff4d5e"), ("100%", "#c8263f")], vertical=False)
    defs += linear("metal", [("0%", "#f4f7ff"), ("100%", "#a9b4d6")], vertical=False)
    body = ""
    # two tanks side by side, a strap plate between them, nozzles below
    for x in (22, 58):
        body += f'  <rect x="{x}" y="14" width="30" height="62" rx="15" fill="url(#tank)" stroke="#5a1424" stroke-width="4"/>\n'
        body += f'  <rect x="{x + 6}" y="20" width="7" height="44" rx="3.5" fill="#ffffff" opacity="0.5"/>\n'
        body += f'  <path d="M{x + 5} 74 L{x + 25} 74 L{x + 21} 88 L{x + 9} 88 Z" fill="url(#metal)" stroke="#3a3f5c" stroke-width="3.5" stroke-linejoin="round"/>\n'
        body += f'  <circle cx="{x + 15}" cy="16" r="6" fill="url(#metal)" stroke="#3a3f5c" stroke-width="3"/>\n'
    body += '  <rect x="46" y="28" width="18" height="36" rx="5" fill="#ffd23f" stroke="#5a1424" stroke-width="3.5"/>\n'
    body += '  <path d="M50 40 L60 40 M50 48 L60 48" stroke="#b36b00" stroke-width="3" stroke-linecap="round"/>\n'
    # the strap toward the wearer
    body += '  <path d="M8 30 Q2 46 10 62" fill="none" stroke="#3a3f5c" stroke-width="6" stroke-linecap="round"/>\n'
    write("pickups/jetpack", 110, 100, body, defs)

    defs = linear("fire", [("0%", "#fffbe0"), ("35%", "#ffe066"), ("70%", "#ff9a2e"), ("100%", "#ff4d3a")])
    body = ('  <path d="M30 4 Q44 30 42 54 Q40 80 30 96 Q20 80 18 54 Q16 30 30 4 Z" fill="url(#fire)" '
            'opacity="0.95"/>\n')
    body += '  <path d="M30 16 Q37 36 36 52 Q34 68 30 76 Q26 68 24 52 Q23 36 30 16 Z" fill="#ffffff" opacity="0.75"/>\n'
    write("pickups/jetpack_flame", 60, 100, body, defs)


# ---------------------------------------------------------------- typed platforms

def typed_bounce():
    # A cushion with a domed top and trampoline bands: plain and bouncy.
    defs = linear("cushion", [("0%", "#c9f0ff"), ("45%", "#6fd0ff"), ("100%", "#2f9fe0")])
    body = ('  <path d="M14 46 Q14 16 95 12 Q176 16 176 46 Q176 58 160 58 L30 58 Q14 58 14 46 Z" '
            'fill="url(#cushion)" stroke="#1d5f9a" stroke-width="4" stroke-linejoin="round"/>\n')
    for x in (52, 95, 138):
        body += f'  <path d="M{x} 16 Q{x + 2} 36 {x} 57" fill="none" stroke="#1d5f9a" stroke-width="3" opacity="0.45"/>\n'
    body += '  <path d="M34 26 Q95 12 156 26" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>\n'
    body += '  <rect x="22" y="56" width="146" height="8" rx="4" fill="#1d5f9a"/>\n'
    for x in (36, 154):
        body += f'  <rect x="{x - 4}" y="60" width="8" height="12" rx="3" fill="#1d5f9a"/>\n'
    write("platforms/typed_bounce", 190, 75, body, defs)


def typed_showhide():
    # Four separate tiles with a dashed rim: a platform that comes and goes.
    defs = linear("tile", [("0%", "#f0e4ff"), ("50%", "#c3a0ff"), ("100%", "#8c5ee6")])
    body = ('  <rect x="10" y="12" width="170" height="40" rx="14" fill="none" stroke="#ffffff" stroke-width="3" '
            'stroke-dasharray="9 7" opacity="0.7"/>\n')
    for i in range(4):
        x = 16 + i * 40
        body += f'  <rect x="{x}" y="17" width="34" height="30" rx="9" fill="url(#tile)" stroke="#5a3596" stroke-width="3.5"/>\n'
        body += f'  <rect x="{x + 5}" y="21" width="24" height="6" rx="3" fill="#ffffff" opacity="0.6"/>\n'
    # an eye that blinks, in the middle
    body += '  <ellipse cx="95" cy="62" rx="13" ry="8" fill="#ffffff" stroke="#5a3596" stroke-width="3"/>\n'
    body += '  <circle cx="95" cy="62" r="4.5" fill="#5a3596"/>\n'
    write("platforms/typed_showhide", 190, 75, body, defs)


BREAK_TOP = "M14 16 Q14 12 20 12 L170 12 Q176 12 176 18 L176 40"
BREAK_ZIG = [(176, 40), (162, 52), (150, 42), (136, 56), (122, 44), (108, 58), (95, 46), (82, 58), (68, 44),
             (54, 56), (40, 42), (26, 54), (14, 40)]


def break_outline(x_from, x_to, crack):
    """The biscuit between two x values, cut along the crack line."""
    zig = [(x, y) for x, y in BREAK_ZIG if x_from <= x <= x_to]
    top_left = max(14, x_from)
    top_right = min(176, x_to)
    d = f"M{top_left} 12 L{top_right} 12 "
    if top_right == 176:
        d += "L176 40 "
    else:
        d += " ".join(f"L{x} {y}" for x, y in crack) + " "
    for x, y in zig:
        d += f"L{x} {y} "
    if top_left == 14:
        d += "L14 40 Z"
    else:
        d += " ".join(f"L{x} {y}" for x, y in reversed(crack)) + " Z"
    return d


def typed_break():
    # A biscuit slab with a zigzag underside and a crack across it.
    defs = linear("biscuit", [("0%", "#ffd9a8"), ("50%", "#f0a55a"), ("100%", "#c8702e")])
    crack = [(95, 12), (88, 24), (100, 33), (92, 46)]
    whole = "M14 12 L176 12 L176 40 " + " ".join(f"L{x} {y}" for x, y in BREAK_ZIG) + " L14 12 Z"
    dots = ""
    for x, y in ((36, 28), (58, 34), (128, 26), (150, 34), (116, 40)):
        dots += f'  <circle cx="{x}" cy="{y}" r="3" fill="#8a4a1e" opacity="0.6"/>\n'
    crack_path = "M" + " L".join(f"{x} {y}" for x, y in crack)
    body = f'  <path d="{whole}" fill="url(#biscuit)" stroke="#6e3a16" stroke-width="4" stroke-linejoin="round"/>\n'
    body += '  <rect x="22" y="16" width="146" height="6" rx="3" fill="#ffffff" opacity="0.45"/>\n'
    body += dots
    body += f'  <path d="{crack_path}" fill="none" stroke="#6e3a16" stroke-width="3.5" stroke-linejoin="round"/>\n'
    body += '  <path d="M60 12 L64 22 L58 28 M140 12 L136 20" fill="none" stroke="#6e3a16" stroke-width="2.5"/>\n'
    write("platforms/typed_break", 190, 75, body, defs)
    # The two halves, exactly as they lie in the whole, for the break.
    for name, lo, hi in (("typed_break_left", 0, 95), ("typed_break_right", 95, 190)):
        d = break_outline(lo, hi, crack)
        half = f'  <path d="{d}" fill="url(#biscuit)" stroke="#6e3a16" stroke-width="4" stroke-linejoin="round"/>\n'
        half += "".join(l for l in dots.splitlines(True) if lo < float(l.split('cx="')[1].split('"')[0]) < hi)
        write("platforms/" + name, 190, 75, half, defs)


def typed_move():
    # A slab with arrow-pointed ends and arrows on it: it slides.
    defs = linear("slab", [("0%", "#c8ffd9"), ("50%", "#62e08f"), ("100%", "#2ea864")])
    body = ('  <path d="M8 32 L30 12 L160 12 L182 32 L160 52 L30 52 Z" fill="url(#slab)" stroke="#17623a" '
            'stroke-width="4" stroke-linejoin="round"/>\n')
    body += '  <path d="M34 19 L156 19" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.55"/>\n'
    for x, s in ((62, -1), (128, 1)):
        body += (f'  <path d="M{x - 10 * s} 24 L{x + 8 * s} 32 L{x - 10 * s} 40 Z" fill="#17623a" '
                 'opacity="0.75"/>\n')
    body += '  <circle cx="95" cy="32" r="7" fill="#ffffff" stroke="#17623a" stroke-width="3"/>\n'
    for x in (40, 150):
        body += f'  <rect x="{x - 9}" y="52" width="18" height="9" rx="4" fill="#9aa5c8" stroke="#3a3f5c" stroke-width="3"/>\n'
    write("platforms/typed_move", 190, 75, body, defs)


def coil(x0, x1, y0, y1, turns, stroke="#3a3f5c"):
    pts = [(x0 + (x1 - x0) * (0 if i % 2 == 0 else 1), y0 + (y1 - y0) * i / (turns * 2)) for i in range(turns * 2 + 1)]
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)
    return (f'  <path d="{d}" fill="none" stroke="{stroke}" stroke-width="9" stroke-linejoin="round" stroke-linecap="round"/>\n'
            f'  <path d="{d}" fill="none" stroke="#e8eeff" stroke-width="4.5" stroke-linejoin="round" stroke-linecap="round"/>\n')


def spring_board():
    # A red plate on a coil: the board is the top, the coil stands under it.
    defs = linear("plate", [("0%", "#ffc2c9"), ("50%", "#ff5a6e"), ("100%", "#d12b48")])
    defs += linear("base", [("0%", "#b9c3e6"), ("100%", "#6f7aa6")])
    for name, height, coil_top in (("spring_board", 90, 28), ("spring_board_stretched", 130, 28)):
        plate_y = 8
        bottom = height - 14
        body = coil(60, 100, coil_top, bottom - 4, 4 if height < 100 else 5)
        body += f'  <rect x="30" y="{bottom}" width="100" height="12" rx="6" fill="url(#base)" stroke="#3a3f5c" stroke-width="3.5"/>\n'
        body += (f'  <rect x="10" y="{plate_y}" width="140" height="22" rx="11" fill="url(#plate)" stroke="#7a1426" '
                 'stroke-width="4"/>\n')
        body += f'  <rect x="22" y="{plate_y + 4}" width="116" height="6" rx="3" fill="#ffffff" opacity="0.6"/>\n'
        body += f'  <path d="M64 {plate_y + 14} L80 {plate_y + 6} L96 {plate_y + 14}" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>\n'
        write("platforms/" + name, 160, height, body, defs)
    # The stretched coil for the spring board's child 1: the plate high over a long coil.
    defs = linear("plate", [("0%", "#ffc2c9"), ("50%", "#ff5a6e"), ("100%", "#d12b48")])
    defs += linear("base", [("0%", "#b9c3e6"), ("100%", "#6f7aa6")])


def spring_coil():
    # A plain spring: a golden cap on a short fat coil, no board.
    defs = linear("cap", [("0%", "#fff3b0"), ("50%", "#ffd23f"), ("100%", "#e09a12")])
    body = coil(34, 86, 26, 66, 3, "#5a3a00")
    body += '  <rect x="24" y="64" width="72" height="10" rx="5" fill="#9aa5c8" stroke="#3a3f5c" stroke-width="3"/>\n'
    body += '  <path d="M14 26 Q14 8 60 8 Q106 8 106 26 Z" fill="url(#cap)" stroke="#7a4a00" stroke-width="4" stroke-linejoin="round"/>\n'
    body += '  <path d="M30 18 Q60 8 90 18" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>\n'
    write("platforms/spring_coil", 120, 80, body, defs)


# ---------------------------------------------------------------- enemies

HALO = 'stroke="#ffffff" stroke-opacity="0.75"'


def angry_eyes(cx, cy, s):
    out = ""
    for side in (-1, 1):
        x = cx + side * 12 * s
        out += f'  <ellipse cx="{x:.1f}" cy="{cy:.1f}" rx="{8 * s:.1f}" ry="{9 * s:.1f}" fill="#ffffff" stroke="#12061c" stroke-width="{2.5 * s:.1f}"/>\n'
        out += f'  <circle cx="{x + side * -1.5 * s:.1f}" cy="{cy + 2 * s:.1f}" r="{4.2 * s:.1f}" fill="#e0102c"/>\n'
        out += f'  <circle cx="{x + side * -1.5 * s:.1f}" cy="{cy + 2 * s:.1f}" r="{1.8 * s:.1f}" fill="#12061c"/>\n'
        out += (f'  <path d="M{cx + side * 4 * s:.1f} {cy - 8 * s:.1f} L{cx + side * 21 * s:.1f} {cy - 14 * s:.1f}" '
                f'stroke="#12061c" stroke-width="{4.5 * s:.1f}" stroke-linecap="round"/>\n')
    return out


def enemy_spiky():
    # A dark urchin with red spikes: a ball of danger.
    defs = radial("ball", [("0", "#6a2a88", 1), ("0.7", "#3a1250", 1), ("1", "#22082f", 1)], cx="40%", cy="35%",
                  r="70%")
    defs += radial("aura", [("0", "#ff2a4a", 0.0), ("0.6", "#ff2a4a", 0.0), ("0.8", "#ff3a5a", 0.35),
                            ("1", "#ff3a5a", 0.0)])
    for frame, turn in (("spiky_1", 0.0), ("spiky_2", 15.0)):
        body = '  <circle cx="70" cy="70" r="70" fill="url(#aura)"/>\n'
        spikes = star_points(70, 70, 62, 38, 12, turn - 90)
        body += f'  <path d="{spikes}" fill="#ff3a4e" {HALO} stroke-width="10" stroke-linejoin="round"/>\n'
        body += f'  <path d="{spikes}" fill="#ff3a4e" stroke="#12061c" stroke-width="4.5" stroke-linejoin="round"/>\n'
        body += '  <circle cx="70" cy="70" r="38" fill="url(#ball)" stroke="#12061c" stroke-width="4.5"/>\n'
        body += angry_eyes(70, 66, 1.05)
        body += '  <path d="M56 88 L62 83 L68 88 L74 83 L80 88 L86 83" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linejoin="round"/>\n'
        body += '  <ellipse cx="56" cy="50" rx="10" ry="5" transform="rotate(-30 56 50)" fill="#ffffff" opacity="0.35"/>\n'
        write("enemies/" + frame, 140, 140, body, defs)


def enemy_bat():
    # A night bat with yellow eyes and fangs, wings up and wings down.
    defs = radial("fur", [("0", "#4a3a6a", 1), ("1", "#1a1030", 1)], cx="45%", cy="35%", r="70%")
    wings = {
        "bat_1": "M70 62 Q46 20 8 30 Q20 44 16 58 Q30 52 36 66 Q46 58 56 72 Z",
        "bat_2": "M70 66 Q44 86 8 96 Q24 80 18 70 Q32 74 38 62 Q48 70 56 60 Z",
    }
    for frame, wing in wings.items():
        body = ""
        for mirror in (False, True):
            t = ' transform="translate(140 0) scale(-1 1)"' if mirror else ""
            body += f'  <path d="{wing}" fill="#2a1840" {HALO} stroke-width="9" stroke-linejoin="round"{t}/>\n'
            body += f'  <path d="{wing}" fill="#2a1840" stroke="#0c0616" stroke-width="4" stroke-linejoin="round"{t}/>\n'
            body += f'  <path d="M64 64 Q40 46 20 40" fill="none" stroke="#7a3aa8" stroke-width="3" opacity="0.8"{t}/>\n'
        body += '  <path d="M52 44 L46 24 L62 38 Z M88 44 L94 24 L78 38 Z" fill="#2a1840" stroke="#0c0616" stroke-width="4" stroke-linejoin="round"/>\n'
        body += f'  <ellipse cx="70" cy="62" rx="26" ry="24" fill="url(#fur)" {HALO} stroke-width="9"/>\n'
        body += '  <ellipse cx="70" cy="62" rx="26" ry="24" fill="url(#fur)" stroke="#0c0616" stroke-width="4"/>\n'
        for side in (-1, 1):
            x = 70 + side * 10
            body += f'  <ellipse cx="{x}" cy="57" rx="7" ry="6" fill="#ffe24a" stroke="#0c0616" stroke-width="2.5"/>\n'
            body += f'  <ellipse cx="{x}" cy="58" rx="2" ry="4" fill="#0c0616"/>\n'
            body += f'  <path d="M{70 + side * 3} 70 L{70 + side * 6} 79 L{70 + side * 9} 70 Z" fill="#ffffff" stroke="#0c0616" stroke-width="1.5"/>\n'
        body += '  <path d="M60 70 L80 70" stroke="#0c0616" stroke-width="3" stroke-linecap="round"/>\n'
        write("enemies/" + frame, 140, 110, body, defs)


def enemy_saucer():
    # A grumpy saucer with a red dome and warning lights.
    defs = linear("hull", [("0%", "#e6ecff"), ("50%", "#9aa6cc"), ("100%", "#545f88")])
    defs += radial("dome", [("0", "#ffd0d8", 1), ("0.6", "#ff3a5a", 1), ("1", "#a0102a", 1)], cx="40%", cy="30%",
                   r="70%")
    for frame, lit in (("saucer_1", (0, 2, 4)), ("saucer_2", (1, 3))):
        body = f'  <ellipse cx="75" cy="66" rx="66" ry="20" fill="url(#hull)" {HALO} stroke-width="9"/>\n'
        body += '  <path d="M36 58 Q38 18 75 16 Q112 18 114 58 Z" fill="url(#dome)" stroke="#12061c" stroke-width="4.5"/>\n'
        body += '  <ellipse cx="75" cy="66" rx="66" ry="20" fill="url(#hull)" stroke="#12061c" stroke-width="4.5"/>\n'
        body += '  <path d="M18 64 Q75 80 132 64" fill="none" stroke="#12061c" stroke-width="2.5" opacity="0.6"/>\n'
        for i in range(5):
            x = 27 + i * 24
            y = 70 + (4 if i in (1, 2, 3) else 0)
            color = "#ffe24a" if i in lit else "#7a6a20"
            body += f'  <circle cx="{x}" cy="{y}" r="6" fill="{color}" stroke="#12061c" stroke-width="2.5"/>\n'
        body += angry_eyes(75, 38, 0.95)
        body += '  <ellipse cx="60" cy="26" rx="9" ry="4" transform="rotate(-25 60 26)" fill="#ffffff" opacity="0.5"/>\n'
        write("enemies/" + frame, 150, 100, body, defs)


# ---------------------------------------------------------------- decorations

def decor_alien():
    defs = linear("skin", [("0%", "#c6ffb8"), ("100%", "#62c86a")])
    body = '  <g opacity="0.85">\n'
    body += '  <path d="M70 20 L62 4 M110 20 L118 4" stroke="#3a8a4a" stroke-width="5" stroke-linecap="round"/>\n'
    body += '  <circle cx="62" cy="4" r="6" fill="#ff9ad0"/><circle cx="118" cy="4" r="6" fill="#ff9ad0"/>\n'
    body += '  <ellipse cx="90" cy="56" rx="44" ry="40" fill="url(#skin)"/>\n'
    body += '  <ellipse cx="90" cy="110" rx="30" ry="26" fill="url(#skin)"/>\n'
    body += '  <ellipse cx="72" cy="54" rx="13" ry="17" fill="#1f3a2a"/><ellipse cx="108" cy="54" rx="13" ry="17" fill="#1f3a2a"/>\n'
    body += '  <circle cx="76" cy="48" r="5" fill="#ffffff"/><circle cx="112" cy="48" r="5" fill="#ffffff"/>\n'
    body += '  <path d="M80 78 Q90 86 100 78" fill="none" stroke="#1f3a2a" stroke-width="4" stroke-linecap="round"/>\n'
    body += '  <path d="M60 104 Q40 94 34 110 M120 104 Q140 94 146 110" fill="none" stroke="#62c86a" stroke-width="9" stroke-linecap="round"/>\n'
    body += '  </g>\n'
    write("decor/alien", 180, 140, body, defs)


def decor_rocket():
    defs = linear("body", [("0%", "#ffffff"), ("100%", "#c9d2f0")], vertical=False)
    body = '  <g opacity="0.85" transform="rotate(20 60 90)">\n'
    body += '  <path d="M60 6 Q90 40 88 110 L32 110 Q30 40 60 6 Z" fill="url(#body)"/>\n'
    body += '  <path d="M60 6 Q74 22 80 40 L40 40 Q46 22 60 6 Z" fill="#ff6f8a"/>\n'
    body += '  <circle cx="60" cy="66" r="14" fill="#7fd0ff" stroke="#5a6a9a" stroke-width="5"/>\n'
    body += '  <path d="M32 88 L12 122 L34 112 Z M88 88 L108 122 L86 112 Z" fill="#ff6f8a"/>\n'
    body += '  <path d="M42 112 Q60 160 78 112 Z" fill="#ffb84a"/><path d="M50 112 Q60 140 70 112 Z" fill="#fff3b0"/>\n'
    body += '  </g>\n'
    write("decor/rocket", 120, 180, body, defs)


def decor_circle(i):
    palettes = [("#ffd6f0", "#ff8ad0"), ("#d6f0ff", "#7ab8ff"), ("#fff3c4", "#ffc860")]
    inner, outer = palettes[i - 1]
    defs = radial("ring", [("0", inner, 0.0), ("0.55", inner, 0.15), ("0.8", outer, 0.55), ("1", outer, 0.0)])
    body = '  <circle cx="120" cy="120" r="120" fill="url(#ring)"/>\n'
    body += f'  <circle cx="120" cy="120" r="{60 + 10 * i}" fill="none" stroke="{inner}" stroke-width="3" opacity="0.5"/>\n'
    write(f"decor/circle_{i}", 240, 240, body, defs)


def decor_cloud(i):
    rnd = random.Random(f"cloud{i}")
    colors = ["#ffffff", "#f6e6ff", "#e6f0ff", "#ffe6f0"]
    c = colors[i - 1]
    w = [260, 220, 300, 200][i - 1]
    body = f'  <g opacity="{[0.55, 0.5, 0.45, 0.6][i - 1]}" fill="{c}">\n'
    x = 30
    while x < w - 30:
        r = rnd.uniform(26, 46)
        body += f'    <circle cx="{x:.0f}" cy="{70 - r * 0.6:.0f}" r="{r:.0f}"/>\n'
        x += r * 0.9
    body += f'    <rect x="10" y="52" width="{w - 20}" height="34" rx="17"/>\n'
    body += '  </g>\n'
    write(f"decor/cloud_{i}", w, 100, body)


def decor_stars(i):
    rnd = random.Random(f"stars{i}")
    body = ""
    n = 14 + 3 * i
    for _ in range(n):
        x, y = rnd.uniform(10, 290), rnd.uniform(10, 290)
        r = rnd.choice([1.5, 2, 2.5, 3])
        body += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="#fff6c9" opacity="{rnd.choice([0.5, 0.7, 0.9])}"/>\n'
    for _ in range(2 + i % 3):
        x, y = rnd.uniform(30, 270), rnd.uniform(30, 270)
        body += f'  <path d="{star_points(x, y, rnd.uniform(7, 11), 2.5, 4, 0)}" fill="#ffffff" opacity="0.85"/>\n'
    if i in (3, 6):  # a little constellation
        pts = [(rnd.uniform(40, 260), rnd.uniform(40, 260)) for _ in range(4)]
        d = "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in pts)
        body += f'  <path d="{d}" fill="none" stroke="#fff6c9" stroke-width="1.5" opacity="0.4"/>\n'
        for x, y in pts:
            body += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="3.5" fill="#ffffff" opacity="0.9"/>\n'
    write(f"decor/stars_{i}", 300, 300, body)


def decor_astro(i):
    body = '  <g opacity="0.8">\n'
    if i == 1:  # comet
        body += '  <path d="M20 20 Q120 60 168 96" stroke="#bfe6ff" stroke-width="14" stroke-linecap="round" opacity="0.35"/>\n'
        body += '  <path d="M60 44 Q130 72 168 96" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.6"/>\n'
        body += '  <circle cx="170" cy="98" r="14" fill="#e6f6ff"/><circle cx="166" cy="94" r="5" fill="#ffffff"/>\n'
        size = (200, 130)
    elif i == 2:  # satellite
        body += '  <rect x="10" y="40" width="50" height="30" fill="#7ab8ff" stroke="#4a6a9a" stroke-width="3"/>\n'
        body += '  <rect x="120" y="40" width="50" height="30" fill="#7ab8ff" stroke="#4a6a9a" stroke-width="3"/>\n'
        body += '  <path d="M10 55 L60 55 M35 40 L35 70 M120 55 L170 55 M145 40 L145 70" stroke="#4a6a9a" stroke-width="2"/>\n'
        body += '  <rect x="66" y="34" width="48" height="42" rx="6" fill="#e6ecff"/><path d="M60 55 L66 55 M114 55 L120 55" stroke="#9aa6cc" stroke-width="4"/>\n'
        body += '  <path d="M90 34 L90 14 M82 14 L98 14" stroke="#9aa6cc" stroke-width="3"/>\n'
        size = (180, 90)
    elif i == 3:  # asteroid
        body += '  <path d="M30 70 Q20 30 60 20 Q100 6 124 40 Q140 76 104 100 Q60 118 30 70 Z" fill="#a89cc8"/>\n'
        body += '  <circle cx="70" cy="52" r="12" fill="#8a7eb0"/><circle cx="100" cy="76" r="8" fill="#8a7eb0"/><circle cx="54" cy="84" r="6" fill="#8a7eb0"/>\n'
        size = (150, 120)
    elif i == 4:  # crescent moon
        body += '  <path d="M90 10 A60 60 0 1 0 150 100 A48 48 0 1 1 90 10 Z" fill="#fff3c4"/>\n'
        size = (160, 140)
    elif i == 5:  # space station ring
        body += '  <ellipse cx="100" cy="60" rx="88" ry="26" fill="none" stroke="#e6ecff" stroke-width="10"/>\n'
        body += '  <ellipse cx="100" cy="60" rx="88" ry="26" fill="none" stroke="#9aa6cc" stroke-width="3"/>\n'
        body += '  <rect x="84" y="36" width="32" height="48" rx="8" fill="#e6ecff"/><circle cx="100" cy="60" r="8" fill="#7ab8ff"/>\n'
        size = (200, 120)
    elif i == 6:  # shooting star
        body += '  <path d="M14 90 L130 30" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.5"/>\n'
        body += f'  <path d="{star_points(134, 28, 20, 8)}" fill="#fff3b0"/>\n'
        size = (170, 110)
    elif i == 7:  # telescope-like probe
        body += '  <rect x="40" y="40" width="90" height="30" rx="6" fill="#d0d8f0" transform="rotate(-20 85 55)"/>\n'
        body += '  <circle cx="130" cy="38" r="16" fill="#7ab8ff" opacity="0.8"/>\n'
        body += '  <path d="M70 70 L50 110 M90 66 L110 110" stroke="#9aa6cc" stroke-width="5" stroke-linecap="round"/>\n'
        size = (170, 120)
    elif i == 8:  # nebula swirl
        defs_n = True
        body += '  <path d="M30 80 Q40 20 100 30 Q160 40 150 90 Q140 130 90 120 Q50 110 60 80 Q70 56 100 64" fill="none" stroke="#ffb3e6" stroke-width="16" stroke-linecap="round" opacity="0.4"/>\n'
        body += '  <path d="M60 80 Q70 56 100 64 Q122 70 116 90" fill="none" stroke="#d6b3ff" stroke-width="10" stroke-linecap="round" opacity="0.5"/>\n'
        size = (180, 150)
    elif i == 9:  # twin small moons
        body += '  <circle cx="50" cy="60" r="34" fill="#d6e6ff"/><circle cx="40" cy="50" r="8" fill="#b8c8ec"/>\n'
        body += '  <circle cx="120" cy="36" r="18" fill="#ffd6e6"/><circle cx="116" cy="32" r="4" fill="#f0b8cc"/>\n'
        size = (160, 110)
    else:  # the big dipper of dots
        pts = [(20, 80), (56, 72), (90, 78), (118, 60), (150, 66), (160, 30), (128, 24)]
        body += '  <path d="M' + " L".join(f"{x} {y}" for x, y in pts) + '" fill="none" stroke="#fff6c9" stroke-width="2" opacity="0.5"/>\n'
        for x, y in pts:
            body += f'  <path d="{star_points(x, y, 8, 3, 4, 0)}" fill="#ffffff"/>\n'
        size = (180, 110)
    body += '  </g>\n'
    write(f"decor/astro_{i}", size[0], size[1], body)


def decor_planet(i):
    palettes = [("#ffd9a0", "#e0904a"), ("#b8e6ff", "#4a8ad0"), ("#e6c8ff", "#9050d0"), ("#c8ffd6", "#40b070"),
                ("#ffc8d6", "#d0506a"), ("#fff3b0", "#d0a030")]
    light, dark = palettes[i - 1]
    defs = radial("ball", [("0", light, 1), ("0.7", dark, 1), ("1", dark, 1)], cx="35%", cy="30%", r="75%")
    body = '  <g opacity="0.8">\n'
    ringed = i in (1, 3, 6)
    if ringed:
        body += f'  <ellipse cx="110" cy="80" rx="100" ry="22" fill="none" stroke="{light}" stroke-width="9" opacity="0.7" transform="rotate(-15 110 80)"/>\n'
    body += '  <circle cx="110" cy="80" r="56" fill="url(#ball)"/>\n'
    if i in (2, 5):
        body += f'  <path d="M60 68 Q110 56 162 70 M58 92 Q110 104 162 90" fill="none" stroke="{light}" stroke-width="7" opacity="0.5"/>\n'
    if i == 4:
        body += f'  <circle cx="94" cy="64" r="10" fill="{dark}" opacity="0.7"/><circle cx="130" cy="96" r="7" fill="{dark}" opacity="0.7"/>\n'
    if ringed:
        body += f'  <path d="M12 106 Q110 118 208 54" fill="none" stroke="{light}" stroke-width="9" opacity="0.75" transform="rotate(-3 110 80)"/>\n'
    body += '  <ellipse cx="88" cy="56" rx="16" ry="9" transform="rotate(-30 88 56)" fill="#ffffff" opacity="0.35"/>\n'
    body += '  </g>\n'
    write(f"decor/planet_{i}", 220, 160, body, defs)


def decor_star():
    defs = radial("glow", [("0", "#fffbe0", 0.9), ("0.4", "#ffe08a", 0.4), ("1", "#ffd23f", 0)])
    body = '  <circle cx="90" cy="90" r="90" fill="url(#glow)"/>\n'
    body += f'  <path d="{star_points(90, 90, 58, 14, 4, -90)}" fill="#fffbe0" opacity="0.9"/>\n'
    body += f'  <path d="{star_points(90, 90, 30, 10, 4, -45)}" fill="#ffffff" opacity="0.8"/>\n'
    write("decor/star", 180, 180, body, defs)


# ---------------------------------------------------------------- background layers

def layer(name, shapes, width=900, height=1000):
    write("levels/" + name, width, height, shapes)


def level_layers():
    # Level 1, the dusk meadow: far floating islands, mid cloud banks, near lanterns.
    rnd = random.Random("level1")
    far = ""
    for x, y, w in ((80, 300, 140), (620, 220, 120), (360, 620, 170), (760, 760, 130), (140, 880, 110)):
        far += (f'  <path d="M{x - w / 2:.0f} {y} Q{x:.0f} {y - 22} {x + w / 2:.0f} {y} Q{x + w / 3:.0f} {y + 40} '
                f'{x:.0f} {y + 56} Q{x - w / 3:.0f} {y + 40} {x - w / 2:.0f} {y} Z" fill="#8a78d8" opacity="0.45"/>\n')
        far += f'  <rect x="{x - w / 2 + 10:.0f}" y="{y - 14}" width="{w - 20}" height="14" rx="7" fill="#a898ee" opacity="0.5"/>\n'
    layer("level_1_layer_far", far)
    mid = ""
    for x, y, w in ((-40, 420, 320), (640, 560, 360), (200, 860, 300)):
        for k in range(5):
            r = rnd.uniform(34, 52)
            mid += f'  <circle cx="{x + 30 + k * w / 5:.0f}" cy="{y - r * 0.5:.0f}" r="{r:.0f}" fill="#c0b0f4" opacity="0.38"/>\n'
        mid += f'  <rect x="{x}" y="{y - 20}" width="{w}" height="44" rx="22" fill="#c0b0f4" opacity="0.38"/>\n'
    layer("level_1_layer_mid", mid)
    near = ""
    for _ in range(9):
        x, y = rnd.uniform(20, 880), rnd.uniform(40, 960)
        near += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="16" fill="#ffe9a8" opacity="0.18"/>\n'
        near += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="5" fill="#fff6d0" opacity="0.75"/>\n'
    layer("level_1_layer_near", near)
    # Any world without layers of its own: soft shapes in white, which the
    # scene tints with the world's sky.
    generic_far = ""
    for x, y, r in ((120, 260, 70), (700, 180, 90), (420, 640, 110), (80, 860, 60), (800, 820, 80)):
        generic_far += f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.18"/>\n'
    layer("layer_far", generic_far)
    generic_mid = ""
    for x, y, w in ((-20, 480, 300), (600, 700, 340)):
        for k in range(4):
            generic_mid += f'  <circle cx="{x + 40 + k * w / 4:.0f}" cy="{y - 18}" r="{40 + 6 * (k % 2)}" fill="#ffffff" opacity="0.2"/>\n'
        generic_mid += f'  <rect x="{x}" y="{y - 20}" width="{w}" height="44" rx="22" fill="#ffffff" opacity="0.2"/>\n'
    layer("layer_mid", generic_mid)
    generic_near = ""
    for _ in range(8):
        x, y = rnd.uniform(20, 880), rnd.uniform(40, 960)
        generic_near += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="4" fill="#ffffff" opacity="0.6"/>\n'
    layer("layer_near", generic_near)


def main():
    score_line()
    firework("firework_gold", ["#ffd23f", "#ff9a2e", "#fff3b0"])
    firework("firework_pink", ["#ff6fb1", "#ff3a6a", "#ffd0e6"])
    firework("firework_cyan", ["#5ee0ff", "#3a8aff", "#d0f6ff"])
    star_pickup()
    jetpack()
    typed_bounce()
    typed_showhide()
    typed_break()
    typed_move()
    spring_board()
    spring_coil()
    enemy_spiky()
    enemy_bat()
    enemy_saucer()
    decor_alien()
    decor_rocket()
    for i in range(1, 4):
        decor_circle(i)
    for i in range(1, 5):
        decor_cloud(i)
    for i in range(1, 8):
        decor_stars(i)
    for i in range(1, 11):
        decor_astro(i)
    for i in range(1, 7):
        decor_planet(i)
    decor_star()
    level_layers()


if __name__ == "__main__":
    main()
