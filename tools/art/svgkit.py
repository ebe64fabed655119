"""Small helpers shared by Kelbo's picture generators.

Everything is plain SVG text so the committed files stay readable and
rsvg-convert renders them without surprises. Numbers are rounded to keep the
files diff-friendly.
"""

import math

OUTLINE = "#5A3A2E"
TEXT = "#4A2F25"
EYE = "#3A2420"
BLUSH = "#FF8FA3"
WHITE = "#FFFFFF"
CREAM = "#FFF6E5"
PEACH = "#FFE2C6"
PRIMARY = "#FF8A5B"
PRIMARY_DARK = "#E86E40"
SECONDARY = "#7CC6A4"
SECONDARY_DARK = "#5EA886"
FRIEND = "#FF7DA8"
FRIEND_TRACK = "#F3D9E1"
FOOD = "#FFC542"
FOOD_TRACK = "#F5E8C8"
SILVER = "#C9D3DD"
SILVER_RIM = "#8FA3B8"
GOLD = "#FFD24A"
GOLD_RIM = "#D39B1E"
RED = "#E8475A"
FONT = "IPAPGothic, IPAGothic, sans-serif"

# Long side of any raster is capped here; below the cap pictures get 2.25 px
# per stage unit, which is what a 1080 px wide phone shows.
MAX_PX = 512
STAGE_PX = 2.25


def n(v):
    """Format a number compactly (ints stay ints, floats get 1-2 decimals)."""
    if isinstance(v, int):
        return str(v)
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (n(x), n(y)) for x, y in points)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, (int, float)):
            v = n(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def tag(name, content=None, **kw):
    a = attrs(**kw)
    head = "<%s%s" % (name, (" " + a) if a else "")
    if content is None:
        return head + "/>"
    return head + ">" + content + "</%s>" % name


def path(d, **kw):
    return tag("path", d=d, **kw)


def circle(cx, cy, r, **kw):
    return tag("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return tag("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, rx=0, **kw):
    return tag("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, **kw)


def group(items, **kw):
    return tag("g", "".join(items), **kw)


def outline_kw(width, color=OUTLINE):
    return dict(stroke=color, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


def text(x, y, s, size, fill=TEXT, anchor="middle", stroke=None, stroke_width=None, weight=None, spacing=None, **kw):
    """Text with its baseline placed so `y` is the visual middle of the glyphs."""
    extra = {}
    if stroke:
        extra = dict(stroke=stroke, stroke_width=stroke_width, stroke_linejoin="round", paint_order="stroke")
    esc = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return tag("text", esc, x=x, y=y + size * 0.36, font_family=FONT, font_size=size,
               text_anchor=anchor, fill=fill, font_weight=weight, letter_spacing=spacing, **extra, **kw)


def bold_text(x, y, s, size, fill=WHITE, edge=OUTLINE, edge_width=None, **kw):
    """Chunky label: the font has no bold face, so a stroke in the edge colour
    painted under the fill thickens and outlines it in one go."""
    if edge_width is None:
        edge_width = max(2.0, size * 0.16)
    return text(x, y, s, size, fill=fill, stroke=edge, stroke_width=edge_width, **kw)


def rounded_polygon(points, radius):
    """Path through `points` with each corner rounded by a quadratic curve.
    Works for concave corners too (star insides)."""
    m = len(points)
    segs = []
    for i in range(m):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % m]
        d0 = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        r = min(radius, d0 / 2, d2 / 2)
        a = (p1[0] + (p0[0] - p1[0]) * r / d0, p1[1] + (p0[1] - p1[1]) * r / d0)
        b = (p1[0] + (p2[0] - p1[0]) * r / d2, p1[1] + (p2[1] - p1[1]) * r / d2)
        segs.append((a, p1, b))
    d = "M%s,%s" % (n(segs[0][0][0]), n(segs[0][0][1]))
    for i, (a, c, b) in enumerate(segs):
        if i > 0:
            d += "L%s,%s" % (n(a[0]), n(a[1]))
        d += "Q%s,%s %s,%s" % (n(c[0]), n(c[1]), n(b[0]), n(b[1]))
    return d + "Z"


def star_points(cx, cy, r_out, r_in, count=5, rot=-90):
    out = []
    for i in range(count * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / count)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, r_out, r_in=None, count=5, round_=None, rot=-90, **kw):
    if r_in is None:
        r_in = r_out * 0.5
    if round_ is None:
        round_ = r_out * 0.12
    return path(rounded_polygon(star_points(cx, cy, r_out, r_in, count, rot), round_), **kw)


def heart_d(cx, cy, s):
    """Heart centred near (cx, cy); s = half width."""
    return ("M{0},{1} C{2},{3} {4},{5} {4},{6} C{4},{7} {8},{9} {0},{10} "
            "C{11},{9} {12},{7} {12},{6} C{12},{5} {13},{3} {0},{1}Z").format(
        n(cx), n(cy - s * 0.45), n(cx - s * 0.2), n(cy - s * 1.0), n(cx - s), n(cy - s * 0.95),
        n(cy - s * 0.35), n(cy + s * 0.2), n(cx - s * 0.45), n(cy + s * 0.55), n(cy + s * 0.95),
        n(cx + s * 0.45), n(cx + s), n(cx + s * 0.2))


def sparkle_d(cx, cy, r):
    """Four-point twinkle with pinched sides."""
    k = r * 0.18
    return ("M{0},{1} Q{2},{3} {4},{5} Q{2},{6} {0},{7} Q{8},{6} {9},{5} Q{8},{3} {0},{1}Z").format(
        n(cx), n(cy - r), n(cx + k), n(cy - k), n(cx + r), n(cy), n(cy + k), n(cy + r), n(cx - k), n(cx - r))


def sparkle(cx, cy, r, fill="#FFF4B8", edge="#F0B429", width=None):
    if width is None:
        width = max(1.5, r * 0.12)
    return path(sparkle_d(cx, cy, r), fill=fill, **outline_kw(width, edge))


def blob_d(cx, top, bottom, rx, mid_frac=0.55, flat=0.72):
    """Rounded creature body: full round top, slightly flatter bottom."""
    mid = top + (bottom - top) * mid_frac
    t = (mid - top) * 0.56
    b = (bottom - mid) * flat
    return ("M{cx},{top} C{a},{top} {r},{mt} {r},{mid} C{r},{mb} {c},{bot} {cx},{bot} "
            "C{c2},{bot} {l},{mb} {l},{mid} C{l},{mt} {a2},{top} {cx},{top}Z").format(
        cx=n(cx), top=n(top), a=n(cx + rx * 0.56), r=n(cx + rx), mt=n(mid - t), mid=n(mid), mb=n(mid + b),
        c=n(cx + rx * flat), bot=n(bottom), c2=n(cx - rx * flat), l=n(cx - rx), a2=n(cx - rx * 0.56))


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(tag("stop", offset=o, stop_color=c, stop_opacity=op if op != 1 else None)
                for o, c, op in [(st + (1,))[:3] for st in stops])
    return tag("linearGradient", s, id=gid, x1=x1, y1=y1, x2=x2, y2=y2)


def rad_grad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(tag("stop", offset=o, stop_color=c, stop_opacity=op if op != 1 else None)
                for o, c, op in [(st + (1,))[:3] for st in stops])
    return tag("radialGradient", s, id=gid, cx=cx, cy=cy, r=r, fx=fx, fy=fy)


def raster_size(w, h, px_scale=None, max_px=MAX_PX):
    """Pixel size for a picture designed at w x h units."""
    if px_scale is None:
        px_scale = min(STAGE_PX, max_px / max(w, h))
    pw, ph = int(round(w * px_scale)), int(round(h * px_scale))
    # Keep the cap exact even after rounding.
    if max(pw, ph) > max_px:
        k = max_px / max(pw, ph)
        pw, ph = int(round(pw * k)), int(round(ph * k))
    return max(1, pw), max(1, ph)


class Picture:
    """One SVG file: a design canvas (viewBox) rasterised at its own pixel size."""

    def __init__(self, res, w, h, px_scale=None, note=None, max_px=MAX_PX):
        self.res = res
        self.w, self.h = w, h
        self.px = raster_size(w, h, px_scale, max_px)
        self.defs = []
        self.body = []
        self.note = note
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.body.extend(it)
            elif it:
                self.body.append(it)
        return self

    def define(self, item):
        self.defs.append(item)

    def svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s">'
                % (self.px[0], self.px[1], n(self.w), n(self.h)))
        lines = ['<?xml version="1.0" encoding="UTF-8"?>']
        if self.note:
            lines.append("<!-- %s -->" % self.note)
        lines.append(head)
        if self.defs:
            lines.append("<defs>" + "".join(self.defs) + "</defs>")
        lines.extend(self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"
