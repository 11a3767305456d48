"""Small helpers for writing the game's SVG art by code.

The art is drawn for SDL2_image's SVG rasteriser (nanosvg): plain shapes,
paths, groups with transforms, linear and radial gradients and opacity. No
clip paths, masks, filters or text.
"""

import math


def fmt(v):
    """A number as short as it can be written."""
    if isinstance(v, str):
        return v
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        out.append('%s="%s"' % (key.rstrip("_").replace("_", "-"), fmt(value)))
    return " ".join(out)


# Shapes are tuples, drawn with whatever paint is given:
#   ("e", cx, cy, rx, ry[, degrees])   ellipse, turned about its centre
#   ("c", cx, cy, r)                   circle
#   ("r", x, y, w, h, radius[, degrees])
#   ("p", d)                           path
def shape(piece, paint):
    kind = piece[0]
    if kind == "e":
        cx, cy, rx, ry = piece[1:5]
        turn = piece[5] if len(piece) > 5 else 0
        t = ' transform="rotate(%s %s %s)"' % (fmt(turn), fmt(cx), fmt(cy)) if turn else ""
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), t, paint)
    if kind == "c":
        cx, cy, r = piece[1:4]
        return '<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), paint)
    if kind == "r":
        x, y, w, h, rad = piece[1:6]
        turn = piece[6] if len(piece) > 6 else 0
        t = ""
        if turn:
            t = ' transform="rotate(%s %s %s)"' % (fmt(turn), fmt(x + w / 2), fmt(y + h / 2))
        return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s"%s %s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), fmt(rad), fmt(rad), t, paint)
    if kind == "p":
        return '<path d="%s" %s/>' % (piece[1], paint)
    raise ValueError(kind)


class Svg:
    """One drawing: its gradients and its elements, back to front."""

    def __init__(self, width, height, prefix=""):
        self.width = width
        self.height = height
        self.prefix = prefix
        self.defs = []
        self.items = []

    def add(self, text):
        self.items.append(text)

    def comment(self, text):
        self.items.append("<!-- %s -->" % text)

    # ---- gradients, in the drawing's own units so that shapes sharing one
    # blend without seams
    def radial(self, name, cx, cy, r, stops):
        gid = self.prefix + name
        body = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a is not None else "")
            for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
                         '</radialGradient>' % (gid, fmt(cx), fmt(cy), fmt(r), body))
        return "url(#%s)" % gid

    def linear(self, name, x1, y1, x2, y2, stops):
        gid = self.prefix + name
        body = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a is not None else "")
            for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
                         '%s</linearGradient>' % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), body))
        return "url(#%s)" % gid

    # ---- painting
    def fill(self, piece, color, opacity=None):
        self.add(shape(piece, attrs(fill=color, opacity=opacity)))

    def stroked(self, piece, color, line, width, opacity=None):
        self.add(shape(piece, attrs(fill=color, stroke=line, stroke_width=width, stroke_linejoin="round",
                                   opacity=opacity)))

    def line(self, d, color, width, opacity=None, cap="round"):
        self.add(shape(("p", d), attrs(fill="none", stroke=color, stroke_width=width, stroke_linecap=cap,
                                       stroke_linejoin="round", opacity=opacity)))

    def union(self, specs, color, line, width):
        """The shapes as one silhouette, outlined only along its outside: each
        shape with a stroke twice the width, then each again without, so that
        the inner halves and the strokes inside the others are covered."""
        for piece in specs:
            self.stroked(piece, color, line, width * 2)
        for piece in specs:
            self.fill(piece, color)

    def group(self, transform):
        self.items.append('<g transform="%s">' % transform)

    def end_group(self):
        self.items.append("</g>")

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (
            fmt(self.width), fmt(self.height), fmt(self.width), fmt(self.height))
        lines = [head]
        if self.defs:
            lines.append("  <defs>")
            lines.extend("    " + d for d in self.defs)
            lines.append("  </defs>")
        lines.extend("  " + i for i in self.items)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], None
        else:
            yield s


def ellipse_half_width(y, cy, rx, ry):
    t = (y - cy) / ry
    return rx * math.sqrt(max(0.0, 1.0 - t * t))


def band(cx, cy, rx, ry, y1, y2, sag=8.0, inset=1.0):
    """A band across an ellipse between heights y1 and y2, its edges sagging
    like a smile, its sides following the ellipse (as near as a quadratic can)."""
    def side(sign):
        ya, yb = y1, y2
        ym = (ya + yb) / 2
        xa = cx + sign * (ellipse_half_width(ya, cy, rx, ry) - inset)
        xb = cx + sign * (ellipse_half_width(yb, cy, rx, ry) - inset)
        xm = cx + sign * (ellipse_half_width(ym, cy, rx, ry) - inset)
        ctrl = 2 * xm - (xa + xb) / 2
        return xa, xb, ctrl, ym
    lxa, lxb, lc, ym = side(-1)
    rxa, rxb, rc, _ = side(1)
    return ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(lxa), fmt(y1), fmt(cx), fmt(y1 + sag), fmt(rxa), fmt(y1),
        fmt(rc), fmt(ym), fmt(rxb), fmt(y2),
        fmt(cx), fmt(y2 + sag), fmt(lxb), fmt(y2),
        fmt(lc), fmt(ym), fmt(lxa), fmt(y1)))


def spikes(cx, cy, rx, ry, start, end, count, length):
    """A zigzag along an ellipse from angle `start` to `end` (degrees, 0 to
    the right, clockwise on screen): `count` points reaching `length` out."""
    pts = []
    for i in range(count * 2 + 1):
        a = math.radians(start + (end - start) * i / (count * 2))
        out = length if i % 2 == 1 else 0
        pts.append((cx + (rx + out) * math.cos(a), cy + (ry + out) * math.sin(a)))
    d = "M%s %s " % (fmt(cx), fmt(cy)) + " ".join("L%s %s" % (fmt(x), fmt(y)) for x, y in pts) + " Z"
    return d


def ring(cx, cy, radius, count, start=0.0):
    """Points evenly on a circle."""
    return [(cx + radius * math.cos(math.radians(start + 360.0 * i / count)),
             cy + radius * math.sin(math.radians(start + 360.0 * i / count))) for i in range(count)]
