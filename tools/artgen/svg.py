"""Tiny SVG writer shared by the art generators: flat shapes, one outline colour, palette fills."""
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")

# The icon palette (resources/README.md).
OUT = "#2B2D42"
WHITE = "#FFFFFF"
GOLD, GOLD_L, GOLD_D = "#FFC93C", "#FFE79A", "#F29E02"
GEM, GEM_L, GEM_D = "#4CC9F0", "#B8EEFF", "#4361EE"
RED, GREEN, PURPLE, ORANGE = "#E63946", "#2EC4B6", "#9D4EDD", "#FF9F1C"
GREY, PINK, TEAL, STEEL = "#8D99AE", "#FF70A6", "#0F9D8F", "#4A6FA5"
BROWN, CREAM, MINT, MAGENTA, INDIGO, DEEP_ORANGE = "#A0522D", "#F4F1DE", "#57CC99", "#B5179E", "#3A0CA3", "#F77F00"
SILVER = "#C0C0C0"
# Dark space shades, for backgrounds only.
SPACE = ["#0B0D1F", "#12152E", "#1B1F42", "#241A45", "#0D2436", "#2A1530"]


def f(v):
    """A number written short."""
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def style(fill=None, stroke=OUT, sw=3.0, opacity=None, join="round", cap=None):
    a = ' fill="%s"' % (fill if fill else "none")
    if stroke and sw > 0:
        a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        if join:
            a += ' stroke-linejoin="%s"' % join
        if cap:
            a += ' stroke-linecap="%s"' % cap
    if opacity is not None:
        a += ' opacity="%s"' % ("%.2f" % opacity).rstrip("0").rstrip(".")
    return a


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.items = []

    def add(self, text):
        self.items.append(text)
        return self

    def poly(self, points, fill, **kw):
        return self.add('<polygon points="%s"%s/>' % (pts(points), style(fill, **kw)))

    def path(self, d, fill, **kw):
        return self.add('<path d="%s"%s/>' % (d, style(fill, **kw)))

    def circle(self, cx, cy, r, fill, **kw):
        return self.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), style(fill, **kw)))

    def ellipse(self, cx, cy, rx, ry, fill, **kw):
        return self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry), style(fill, **kw)))

    def rect(self, x, y, w, h, fill, rx=0, **kw):
        r = ' rx="%s"' % f(rx) if rx else ""
        return self.add('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (f(x), f(y), f(w), f(h), r, style(fill, **kw)))

    def line(self, x1, y1, x2, y2, stroke=OUT, sw=3.0, opacity=None):
        op = ' opacity="%s"' % f(opacity) if opacity is not None else ""
        return self.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>'
                        % (f(x1), f(y1), f(x2), f(y2), stroke, f(sw), op))

    def polyline(self, points, stroke=OUT, sw=3.0, opacity=None):
        op = ' opacity="%s"' % f(opacity) if opacity is not None else ""
        return self.add('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                        'stroke-linecap="round"%s/>' % (pts(points), stroke, f(sw), op))

    def group(self, transform, build):
        self.add('<g transform="%s">' % transform)
        build(self)
        return self.add("</g>")

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (
            f(self.w), f(self.h), f(self.w), f(self.h))
        return "\n".join([head] + self.items + ["</svg>"]) + "\n"

    def save(self, resource_path):
        """resource_path without extension, e.g. "Sprites/Pickups/drumstick"."""
        file = os.path.join(RES, resource_path + ".svg")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w") as out:
            out.write(self.text())
        return resource_path


def mirror_x(points, w):
    return [(w - x, y) for x, y in points]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def pip_row(svg, cx, cy, count, spacing, r, fill=WHITE, sw=1.6):
    x0 = cx - spacing * (count - 1) / 2.0
    for i in range(count):
        svg.circle(x0 + i * spacing, cy, r, fill, sw=sw)

