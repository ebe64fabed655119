"""The eighteen Kelbo characters and their hands.

Every character shares one recipe so they read as a family: a body in a flat
colour with a darker crescent on the lower right, a soft gloss top left, the
same outline, the same eyes / blush / mouth parts, and a soft shadow under the
feet. The sides of the 512 canvas are kept clear for the separate hands.
"""

import math

from svgkit import (BLUSH, EYE, GOLD, OUTLINE, RED, WHITE, Picture, blob_d, circle, ellipse, group,
                    heart_d, outline_kw, path, rad_grad, lin_grad, rounded_polygon, sparkle,
                    star_points, tag, n)

SW = 7          # outline at the 512 canvas
CX = 256
FLOOR = 462     # centre of the floor shadow


# ------------------------------------------------------------ parts ----

def shaded(pic, d, fill, shade, shift=(-12, -14), gloss=None, sw=SW, extra=None):
    """Body shape with the family shading. `extra` items are clipped inside
    the shape and drawn under the outline (spots, stripes, clothes)."""
    cid = pic.uid("clip")
    pic.define(tag("clipPath", path(d), id=cid))
    inner = [path(d, fill=fill, transform="translate(%s %s)" % (n(shift[0]), n(shift[1])))]
    if gloss:
        gx, gy, grx, gry, rot = gloss
        inner.append(ellipse(gx, gy, grx, gry, fill=WHITE, fill_opacity=0.45,
                             transform="rotate(%s %s %s)" % (n(rot), n(gx), n(gy))))
    if extra:
        inner.extend(extra)
    return [path(d, fill=shade), group(inner, clip_path="url(#%s)" % cid),
            path(d, fill="none", **outline_kw(sw))]


def eyes(cx, cy, dx, rx=25, ry=31, color=EYE, shine=WHITE):
    out = []
    for x in (cx - dx, cx + dx):
        out.append(ellipse(x, cy, rx, ry, fill=color))
        out.append(ellipse(x - rx * 0.3, cy - ry * 0.36, rx * 0.36, ry * 0.3, fill=shine))
    return out


def eye(x, cy, rx=25, ry=31, color=EYE):
    return [ellipse(x, cy, rx, ry, fill=color), ellipse(x - rx * 0.3, cy - ry * 0.36, rx * 0.36, ry * 0.3, fill=WHITE)]


def wink(x, cy, w=22):
    return path("M%s,%s Q%s,%s %s,%s" % (n(x - w), n(cy + 4), n(x), n(cy - w), n(x + w), n(cy + 4)),
                fill="none", **outline_kw(7, EYE))


def smile(cx, cy, w=20, sw=6):
    return path("M%s,%s Q%s,%s %s,%s" % (n(cx - w), n(cy), n(cx), n(cy + w * 0.95), n(cx + w), n(cy)),
                fill="none", **outline_kw(sw, OUTLINE))


def open_mouth(cx, cy, w=22, h=22, tongue=True):
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ" % (n(cx - w), n(cy), n(cx), n(cy - 4), n(cx + w), n(cy),
                                              n(cx), n(cy + h * 1.6), n(cx - w), n(cy))
    out = [path(d, fill="#B8434E")]
    if tongue:
        out.append(ellipse(cx, cy + h * 0.62, w * 0.5, h * 0.28, fill="#FF8A9A"))
    out.append(path(d, fill="none", **outline_kw(5)))
    return out


def blush(cx, cy, dx, rx=22, ry=12):
    return [ellipse(cx - dx, cy, rx, ry, fill=BLUSH, fill_opacity=0.65),
            ellipse(cx + dx, cy, rx, ry, fill=BLUSH, fill_opacity=0.65)]


def floor_shadow(pic, cx=CX, cy=FLOOR, rx=134, ry=24, strength=0.3):
    gid = pic.uid("shadow")
    pic.define(rad_grad(gid, [(0, OUTLINE, strength), (0.7, OUTLINE, strength * 0.6), (1, OUTLINE, 0)]))
    return ellipse(cx, cy, rx, ry, fill="url(#%s)" % gid)


def feet(fill, dx=60, y=448, rx=40, ry=21, cx=CX):
    return [ellipse(cx - dx, y, rx, ry, fill=fill, **outline_kw(SW)),
            ellipse(cx + dx, y, rx, ry, fill=fill, **outline_kw(SW))]


def aura(pic, color, cx=CX, cy=260, r=250, strength=0.55):
    gid = pic.uid("aura")
    pic.define(rad_grad(gid, [(0, color, strength), (0.6, color, strength * 0.45), (1, color, 0)]))
    return circle(cx, cy, r, fill="url(#%s)" % gid)


def sparkles(spots, fill="#FFF7C8", edge="#F0B429"):
    return [sparkle(x, y, r, fill=fill, edge=edge, width=max(2.5, r * 0.14)) for x, y, r in spots]


RARE_SPARKLES = [(96, 118, 24), (420, 96, 18), (446, 176, 11)]
VERY_RARE_SPARKLES = [(84, 104, 28), (430, 84, 22), (458, 190, 13), (60, 200, 12), (404, 30, 11)]


def brows(cx, cy, dx, w=22, tilt=8, sw=7):
    """Short eyebrows; positive tilt = inner ends down (cheeky/tough)."""
    return [path("M%s,%s L%s,%s" % (n(cx - dx - w), n(cy - tilt), n(cx - dx + w), n(cy + tilt)), **outline_kw(sw)),
            path("M%s,%s L%s,%s" % (n(cx + dx - w), n(cy + tilt), n(cx + dx + w), n(cy - tilt)), **outline_kw(sw))]


def rrect_d(x, y, w, h, r):
    return rounded_polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], r)


def stitches(x0, y0, x1, y1, count, tick=10, sw=5):
    out = [path("M%s,%s L%s,%s" % (n(x0), n(y0), n(x1), n(y1)), **outline_kw(sw))]
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln * tick, dx / ln * tick
    for i in range(count):
        t = (i + 0.5) / count
        px, py = x0 + dx * t, y0 + dy * t
        out.append(path("M%s,%s L%s,%s" % (n(px - nx), n(py - ny), n(px + nx), n(py + ny)), **outline_kw(sw)))
    return out


# ------------------------------------------------------- characters ----

def char_egg(p):
    d = "M256,84 C336,84 398,222 398,318 C398,408 334,458 256,458 C178,458 114,408 114,318 C114,222 176,84 256,84Z"
    spots = [ellipse(196, 160, 16, 11, fill="#FFD89C"), ellipse(326, 260, 13, 10, fill="#FFD89C"),
             ellipse(160, 392, 12, 9, fill="#FFD89C"), ellipse(344, 384, 18, 12, fill="#FFD89C"),
             ellipse(300, 128, 9, 7, fill="#FFD89C")]
    crack = [path("M118,236 L152,214 L182,246 L212,206 L244,242 L274,204 L304,240 L334,210 L362,240 L398,220",
                  fill="none", **outline_kw(6))]
    p.add(floor_shadow(p, rx=124))
    p.add(shaded(p, d, "#FFF4DC", "#EBCFA0", gloss=(196, 130, 30, 18, -30), extra=spots + crack))
    p.add(path("M244,242 L238,266", fill="none", **outline_kw(5)), path("M304,240 L314,262", fill="none", **outline_kw(5)))
    p.add(eyes(CX, 310, 56, 26, 32), blush(CX, 358, 102), smile(CX, 364, 16))


def char_baby(p):
    skin, skin_s = "#FFE3CC", "#F4C3A0"
    p.add(floor_shadow(p))
    p.add(shaded(p, blob_d(CX, 128, 452, 146), skin, skin_s, gloss=(190, 190, 26, 14, -30)))
    p.add(feet(skin, 62, 446))
    # Bonnet: a hood with the face showing through an oval opening.
    hood = ("M104,318 C94,170 168,96 256,96 C344,96 418,170 408,318 C410,340 388,348 372,334 "
            "C370,236 330,176 256,176 C182,176 142,236 140,334 C124,348 102,340 104,318Z")
    p.add(shaded(p, hood, "#A9DBF4", "#80BEE2", shift=(-8, -10), gloss=(190, 128, 34, 12, -18)))
    # Frill of scallops along the inside edge.
    frill = []
    for i in range(9):
        a = math.radians(200 + i * 17.5)
        x, y = 256 + 118 * math.cos(a), 300 + 126 * math.sin(a)
        frill.append(circle(x, y, 17, fill=WHITE, **outline_kw(5)))
    p.add(frill)
    # Little bow on the bonnet.
    p.add(path("M392,300 C420,278 432,312 408,322 Z", fill="#FF9EBB", **outline_kw(5)),
          path("M392,300 C368,322 392,346 404,324 Z", fill="#FF9EBB", **outline_kw(5)),
          circle(398, 312, 9, fill="#FF7DA8", **outline_kw(5)))
    p.add(eyes(CX, 268, 54, 24, 30), blush(CX, 318, 92))
    # Pacifier over the mouth.
    p.add(circle(CX, 372, 17, fill="none", stroke=OUTLINE, stroke_width=15),
          circle(CX, 372, 17, fill="none", stroke="#FF7DA8", stroke_width=6),
          ellipse(CX, 342, 38, 20, fill="#FFB7CB", **outline_kw(6)),
          circle(CX, 342, 9, fill="#FFE08A", **outline_kw(4)))


def char_nappy(p):
    skin, skin_s = "#FFCCA6", "#F0A97E"
    p.add(floor_shadow(p))
    body = blob_d(CX, 140, 452, 150)
    nappy = [path("M90,326 C170,352 342,352 422,326 L422,480 L90,480Z", fill="#FFFFFF"),
             path("M90,426 C170,450 342,450 422,426 L422,480 L90,480Z", fill="#E2EAF3"),
             path("M90,326 C170,352 342,352 422,326", fill="none", **outline_kw(6)),
             path("M96,346 C170,372 342,372 416,346", fill="none", stroke="#D5E0EC", stroke_width=6)]
    p.add(shaded(p, body, skin, skin_s, gloss=(186, 204, 28, 15, -30), extra=nappy))
    p.add(feet(skin, 64, 448))
    # Tape tabs and a pin.
    p.add(path(rrect_d(108, 346, 36, 28, 8), fill="#8FCBF2", **outline_kw(5)),
          path(rrect_d(368, 346, 36, 28, 8), fill="#8FCBF2", **outline_kw(5)))
    p.add(path("M228,386 L290,386", fill="none", **outline_kw(12)),
          path("M228,386 L290,386", fill="none", stroke="#D8E0EA", stroke_width=5, stroke_linecap="round"),
          path("M290,386 C304,386 304,400 290,400 L238,400", fill="none", **outline_kw(5)),
          circle(226, 392, 11, fill="#FFC542", **outline_kw(5)))
    # One curl of hair.
    p.add(path("M256,144 C246,108 282,96 290,116 C296,134 270,140 264,124", fill="none",
               stroke="#8A5A3C", stroke_width=9, stroke_linecap="round"))
    p.add(eyes(CX, 250, 56, 25, 31), blush(CX, 294, 100), open_mouth(CX, 294, 22, 18))


def pup_head(cx, cy, r, fur, fur_s, ear, mood, p, ear_out=0.9):
    d = ("M{0},{1} C{2},{1} {3},{4} {3},{5} C{3},{6} {7},{8} {0},{8} C{9},{8} {10},{6} {10},{5} "
         "C{10},{4} {11},{1} {0},{1}Z").format(
        n(cx), n(cy - r), n(cx + r * 0.62), n(cx + r * 1.05), n(cy - r * 0.55), n(cy), n(cy + r * 0.7),
        n(cx + r * 0.7), n(cy + r * 0.95), n(cx - r * 0.7), n(cx - r * 1.05), n(cx - r * 0.62))
    out = shaded(p, d, fur, fur_s, shift=(-r * 0.12, -r * 0.14), gloss=(cx - r * 0.45, cy - r * 0.55, r * 0.22, r * 0.12, -30))
    # Floppy ears hang over the sides of the head.
    for s in (-1, 1):
        ex, ey = cx + s * r * ear_out, cy - r * 0.18
        out.append(ellipse(ex, ey, r * 0.3, r * 0.56, fill=ear,
                           transform="rotate(%s %s %s)" % (n(s * -18), n(ex), n(ey - r * 0.4)), **outline_kw(SW)))
    my = cy + r * 0.42
    out.append(ellipse(cx, my, r * 0.5, r * 0.34, fill="#FFF1DC", **outline_kw(5)))
    ey, edx = cy - r * 0.12, r * 0.42
    erx, ery = r * 0.21, r * 0.26
    if mood == "wink":
        out += eye(cx - edx, ey, erx, ery)
        out.append(wink(cx + edx, ey, erx))
    else:
        out += eye(cx - edx, ey, erx, ery) + eye(cx + edx, ey, erx, ery)
    out.append(ellipse(cx, my - r * 0.16, r * 0.14, r * 0.1, fill=EYE))
    mw = r * 0.22
    if mood == "tongue":
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ" % (
            n(cx - mw * 0.6), n(my + r * 0.08), n(cx), n(my + r * 0.55), n(cx + mw * 0.6), n(my + r * 0.08),
            n(cx), n(my + r * 0.14), n(cx - mw * 0.6), n(my + r * 0.08)), fill="#FF8A9A", **outline_kw(4)))
    out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (
        n(cx - mw), n(my + r * 0.02), n(cx - mw * 0.5), n(my + r * 0.16), n(cx), n(my - r * 0.02),
        n(cx + mw * 0.5), n(my + r * 0.16), n(cx + mw), n(my + r * 0.02)), fill="none", **outline_kw(5)))
    if mood == "grin":
        out.append(path("M%s,%s l%s,%s l%s,%sZ" % (n(cx + mw * 0.35), n(my + r * 0.08), n(r * 0.07), n(r * 0.14),
                                               n(r * 0.07), n(-r * 0.12)), fill=WHITE, **outline_kw(3)))
    return out


def char_pup(p):
    fur, fur_s, ear = "#EBB677", "#CD9256", "#9E6438"
    p.add(floor_shadow(p))
    # Wagging tail peeking out behind.
    p.add(path("M330,392 C372,380 392,340 376,312 C396,318 408,352 396,378 C384,404 356,414 336,412Z",
               fill=fur, **outline_kw(SW)))
    p.add(shaded(p, blob_d(CX, 262, 452, 136), fur, fur_s, gloss=(200, 318, 22, 12, -30),
                 extra=[ellipse(CX, 410, 70, 56, fill="#FFF1DC")]))
    p.add(feet(fur, 58, 448))
    p.add(pup_head(136, 252, 56, fur, fur_s, ear, "tongue", p))
    p.add(pup_head(376, 252, 56, fur, fur_s, ear, "wink", p))
    # Spiked collar at the neck.
    for x in (196, 226, 286, 316):
        p.add(path("M%s,290 L%s,312 L%s,290Z" % (x - 9, x, x + 9), fill="#F2F2F2", **outline_kw(4)))
    p.add(path(rrect_d(176, 268, 160, 26, 13), fill=RED, **outline_kw(6)))
    p.add(pup_head(CX, 188, 76, fur, fur_s, ear, "grin", p, ear_out=0.8))
    p.add(circle(CX, 306, 15, fill=GOLD, **outline_kw(5)), circle(CX - 4, 302, 4, fill=WHITE))
    p.add(brows(CX, 148, 33, 13, 5, 6))


def char_dice(p):
    # Soft cube in three-quarter view: front face carries the face.
    sil = rounded_polygon([(116, 186), (160, 138), (396, 138), (396, 378), (352, 422), (116, 422)], 34)
    top = rounded_polygon([(116, 186), (160, 138), (396, 138), (352, 186)], 22)
    side = rounded_polygon([(352, 186), (396, 138), (396, 378), (352, 422)], 20)
    front = rrect_d(116, 186, 236, 236, 40)
    p.add(floor_shadow(p, rx=138))
    p.add(feet("#FFFFFF", 56, 440, cx=234))
    p.add(path(sil, fill="#DDE3EC"))
    p.add(path(side, fill="#D3DAE5"), path(top, fill="#F2F5FA"))
    p.add(shaded(p, front, "#FFFFFF", "#E7ECF3", shift=(-10, -12), gloss=(160, 222, 22, 12, -30)))
    p.add(path(sil, fill="none", **outline_kw(SW)), path(top, fill="none", **outline_kw(5)),
          path(side, fill="none", **outline_kw(5)))
    for (x, y) in ((196, 172), (256, 162), (316, 152)):
        p.add(ellipse(x, y, 14, 7, fill=EYE, transform="rotate(-8 %d %d)" % (x, y)))
    for (x, y) in ((374, 222), (374, 336)):
        p.add(ellipse(x, y, 7, 14, fill=EYE))
    p.add(eyes(234, 276, 50, 24, 30))
    for x in (160, 308):
        p.add(circle(x, 336, 19, fill=RED), circle(x - 6, 330, 5, fill=WHITE, fill_opacity=0.8))
    p.add(smile(234, 344, 18))


def char_genie(p):
    blue, blue_s = "#90CCF6", "#68A9E0"
    gold, gold_s = "#FFC542", "#DE9A2A"
    p.add(floor_shadow(p, rx=130))
    # Smoke body first so the lamp sits in front of its tail.
    body = ("M256,102 C332,102 370,152 370,216 C370,282 334,318 304,340 C280,358 304,380 282,400 "
            "L232,400 C222,378 248,356 222,340 C188,318 142,282 142,216 C142,152 180,102 256,102Z")
    p.add(shaded(p, body, blue, blue_s, gloss=(194, 170, 26, 14, -30)))
    p.add(circle(170, 360, 14, fill="#CFE8FB", **outline_kw(5)), circle(150, 334, 9, fill="#CFE8FB", **outline_kw(4)),
          circle(346, 352, 11, fill="#CFE8FB", **outline_kw(4)))
    # Lamp: handle, spout, bowl, rim, foot.
    p.add(path("M154,404 C100,396 100,444 166,436", fill="none", stroke=OUTLINE, stroke_width=26, stroke_linecap="round"),
          path("M154,404 C100,396 100,444 166,436", fill="none", stroke=gold, stroke_width=12, stroke_linecap="round"))
    spout = "M352,404 C394,406 404,380 434,364 C444,358 452,370 444,378 C420,402 398,434 342,432Z"
    p.add(path(spout, fill=gold, **outline_kw(SW)))
    p.add(path("M204,438 L308,438 L322,460 L190,460Z", fill=gold_s, **outline_kw(SW)))
    bowl = "M144,396 C148,452 364,452 368,396Z"
    p.add(shaded(p, bowl, gold, gold_s, shift=(-8, -10), gloss=(190, 414, 24, 8, -10)))
    p.add(ellipse(CX, 396, 112, 16, fill="#FFE08A", **outline_kw(SW)), ellipse(CX, 396, 40, 7, fill=gold_s))
    p.add(path("M232,400 C226,386 240,372 256,366 C268,376 284,386 282,400Z", fill=blue))
    # Turban with a jewel and a feather.
    turban = "M156,176 C144,104 200,78 256,80 C312,78 368,104 356,176 C318,154 194,154 156,176Z"
    p.add(path("M262,92 C250,50 276,30 300,36 C286,52 282,72 276,94Z", fill="#FFF1D2", **outline_kw(5)))
    p.add(shaded(p, turban, "#A983E2", "#8360C6", shift=(-8, -8), gloss=(200, 110, 22, 10, -20),
                 extra=[path("M160,150 C210,120 300,120 352,150", fill="none", stroke="#8360C6", stroke_width=6),
                        path("M176,118 C220,100 292,100 336,118", fill="none", stroke="#8360C6", stroke_width=6)]))
    p.add(circle(CX, 128, 16, fill="#FF5A7A", **outline_kw(5)), circle(CX - 5, 122, 5, fill=WHITE))
    p.add(eyes(CX, 222, 52, 24, 29), blush(CX, 266, 90), smile(CX, 272, 20))


def char_mayo(p):
    mayo, cream, cream_s = "#FFEA8A", "#FFFDF6", "#EADFC6"
    p.add(floor_shadow(p, rx=142))
    # One piped dollop: whipped cream with a ribbon of mayonnaise spiralling up.
    d = ("M118,446 C100,440 94,380 118,330 C140,282 184,240 206,206 C226,176 244,140 262,100 "
         "C272,134 290,166 312,196 C342,236 392,286 404,336 C418,392 410,440 394,446 "
         "C340,462 172,462 118,446Z")
    ridges = []
    for x in (150, 200, 306, 358):
        ridges.append(path("M%d,452 Q%d,260 262,104" % (x, (x + 262) // 2 + (30 if x < 256 else -30)),
                           fill="none", stroke=cream_s, stroke_width=5, stroke_linecap="round"))
    bands = [path("M60,300 Q240,250 460,150", fill="none", stroke=mayo, stroke_width=40),
             path("M40,452 Q240,396 470,320", fill="none", stroke=mayo, stroke_width=38),
             path("M60,300 Q240,250 460,150 M40,452 Q240,396 470,320", fill="none", stroke="#F2CE58",
                  stroke_width=4, transform="translate(0 20)")]
    p.add(shaded(p, d, cream, cream_s, shift=(-12, -12), gloss=(196, 236, 16, 26, 30), extra=ridges + bands))
    # Cherry on the peak.
    p.add(path("M300,118 C304,90 322,72 342,66", fill="none", **outline_kw(6)))
    p.add(circle(296, 130, 24, fill="#E8475A", **outline_kw(SW)), circle(288, 122, 7, fill=WHITE))
    p.add(path("M338,68 C356,56 374,64 378,76 C360,82 346,80 338,68Z", fill="#7CC66A", **outline_kw(4)))
    p.add(eyes(CX, 318, 48, 23, 28), blush(CX, 356, 88, 19, 10), smile(CX, 354, 15))
    p.add(sparkles(RARE_SPARKLES))
    p.add(sparkle(210, 196, 11, fill=WHITE, edge="#F0B429"))


def char_franken(p):
    green, green_s = "#A8DB80", "#84BC5E"
    p.add(floor_shadow(p))
    for s in (-1, 1):
        x = CX + s * 126
        p.add(path(rrect_d(min(x, x + s * 40), 336, 40, 26, 6), fill="#BAC3CD", **outline_kw(6)))
        nx = CX + s * 166 - 9
        p.add(path(rrect_d(nx, 324, 18, 50, 6), fill="#9AA5B1", **outline_kw(6)))
    body = rounded_polygon([(150, 118), (362, 118), (374, 446), (138, 446)], 62)
    hair = path("M120,90 L392,90 L392,176 L362,160 L338,188 L310,160 L284,190 L256,162 L228,190 L200,160 "
                "L174,188 L150,160 L120,178Z", fill="#3F3B4D")
    edge = path("M120,178 L150,160 L174,188 L200,160 L228,190 L256,162 L284,190 L310,160 L338,188 L362,160 L392,176",
                fill="none", **outline_kw(6))
    suit = [path("M110,396 L210,396 L256,446 L302,396 L402,396 L402,480 L110,480Z", fill="#5B5470"),
            path("M110,396 L210,396 L256,446 L302,396 L402,396", fill="none", **outline_kw(6)),
            path("M210,396 L256,446 L302,396Z", fill="#F2F2F2"),
            path("M232,420 L256,446 L280,420", fill="none", **outline_kw(5))]
    p.add(shaded(p, body, green, green_s, gloss=(196, 214, 26, 12, -30), extra=[hair, edge] + suit))
    p.add(feet("#4A4458", 62, 450))
    p.add(stitches(276, 216, 336, 208, 4, 9))
    p.add(stitches(170, 300, 176, 348, 3, 9))
    p.add(path("M190,236 L238,236", **outline_kw(8)), path("M274,236 L322,236", **outline_kw(8)))
    p.add(eyes(CX, 272, 52, 24, 29), blush(CX, 322, 92))
    p.add(path("M228,334 Q256,352 284,334", fill="none", **outline_kw(6)),
          path("M244,340 L248,352 L256,342Z", fill=WHITE, **outline_kw(3)))


def char_zombie(p):
    skin, skin_s = "#BDB6DB", "#9C94C4"
    p.add(floor_shadow(p))
    # Messy hair tufts behind the head.
    p.add(path("M176,156 L170,104 L206,136 L222,92 L246,134 L276,88 L290,134 L330,100 L330,152Z",
               fill="#5F7E5C", **outline_kw(SW)))
    body = blob_d(CX, 124, 452, 146)
    shirt = [path("M90,386 L130,402 L160,386 L196,406 L228,388 L262,408 L294,388 L326,406 L360,388 L392,404 L430,388 L430,480 L90,480Z",
                  fill="#8FB0D6"),
             path("M90,386 L130,402 L160,386 L196,406 L228,388 L262,408 L294,388 L326,406 L360,388 L392,404 L430,388",
                  fill="none", **outline_kw(6))]
    band = [path("M90,150 L430,228 L420,276 L80,198Z", fill="#FFFBF0"),
            path("M90,150 L430,228 M80,198 L420,276", fill="none", **outline_kw(6))]
    for x in range(140, 400, 42):
        y = 150 + (x - 90) * 78 / 340
        band.append(path("M%d,%s L%d,%s" % (x, n(y + 8), x - 4, n(y + 42)), stroke="#E6DCC6", stroke_width=5))
    p.add(shaded(p, body, skin, skin_s, gloss=(186, 170, 24, 12, -30), extra=shirt + band))
    p.add(path("M374,238 C402,236 414,252 440,244 C436,262 416,272 392,266Z", fill="#FFFBF0", **outline_kw(5)))
    p.add(feet(skin, 60, 448))
    # Left eye wide, right eye droopy.
    p.add(eye(202, 300, 25, 31))
    p.add(eye(310, 302, 25, 29))
    p.add(path("M282,288 Q310,262 338,288 L338,276 Q310,246 282,276Z", fill=skin),
          path("M283,290 Q310,268 337,290", fill="none", **outline_kw(6)))
    p.add(blush(CX, 348, 96))
    p.add(path("M226,364 Q256,356 288,366", fill="none", **outline_kw(6)),
          path("M262,362 L266,376 L274,364Z", fill=WHITE, **outline_kw(3)))
    p.add(stitches(150, 250, 168, 274, 2, 8, 4))
    p.add(sparkles(RARE_SPARKLES))


def char_sumo(p):
    skin, skin_s = "#FFD8BA", "#F0B28C"
    navy, navy_s = "#3E55A0", "#2F4385"
    p.add(floor_shadow(p, rx=150))
    body = blob_d(CX, 128, 452, 156, mid_frac=0.6)
    hair = [path("M80,60 L432,60 L432,168 C370,140 142,140 80,168Z", fill="#3E3A4A"),
            path("M80,168 C142,140 370,140 432,168", fill="none", **outline_kw(6))]
    belt = [path("M80,356 C170,376 342,376 432,356 L432,404 C342,424 170,424 80,404Z", fill=navy),
            path("M80,404 C170,424 342,424 432,404 L432,480 L80,480Z", fill=skin_s),
            path("M226,380 L286,380 L292,480 L220,480Z", fill=navy_s),
            path("M80,356 C170,376 342,376 432,356 M80,404 C170,424 342,424 432,404 M226,380 L220,480 M286,380 L292,480",
                 fill="none", **outline_kw(6))]
    p.add(shaded(p, body, skin, skin_s, gloss=(178, 196, 28, 14, -30), extra=hair + belt))
    for x in (178, 204, 308, 334):
        p.add(path(rrect_d(x - 6, 410, 12, 36, 5), fill=navy, **outline_kw(4)))
    p.add(feet(skin, 72, 450, rx=44))
    # Topknot folded on top of the head.
    p.add(ellipse(CX, 116, 34, 18, fill="#3E3A4A", **outline_kw(SW)),
          path("M240,132 L272,132", **outline_kw(6)))
    p.add(circle(CX, 338, 5, fill=OUTLINE))
    p.add(path("M188,214 L232,226", **outline_kw(9)), path("M324,214 L280,226", **outline_kw(9)))
    p.add(eyes(CX, 252, 52, 23, 28), blush(CX, 294, 100, 24, 13))
    p.add(path("M226,296 Q256,322 286,296", fill="none", **outline_kw(7)))


def char_lovely(p):
    pink, pink_s = "#FFA9CB", "#F07FAA"
    p.add(floor_shadow(p, rx=120))
    p.add(feet(pink, 34, 446, rx=30, ry=18))
    d = "M256,192 C232,120 110,112 108,224 C106,318 196,382 256,442 C316,382 406,318 404,224 C402,112 280,120 256,192Z"
    p.add(shaded(p, d, pink, pink_s, gloss=(166, 188, 26, 16, -40)))
    # Big bow in the dip of the heart.
    for s in (-1, 1):
        loop = "M256,178 C%s,130 %s,134 %s,176 C%s,222 %s,214 256,178Z" % (
            n(256 + s * 30), n(256 + s * 82), n(256 + s * 80), n(256 + s * 82), n(256 + s * 30))
        p.add(path(loop, fill="#FF5A8A", **outline_kw(6)))
        p.add(circle(256 + s * 56, 164, 6, fill=WHITE), circle(256 + s * 66, 190, 5, fill=WHITE))
    p.add(ellipse(CX, 178, 20, 18, fill="#FF3F78", **outline_kw(6)))
    for x, s in ((200, -1), (312, 1)):
        p.add(path("M%s,%s L%s,%s" % (n(x + s * 22), 252, n(x + s * 36), 238), **outline_kw(5)),
              path("M%s,%s L%s,%s" % (n(x + s * 24), 266, n(x + s * 40), 260), **outline_kw(5)))
    p.add(eyes(CX, 272, 56, 25, 31))
    p.add(path(heart_d(160, 320, 17), fill="#FF6F9C"), path(heart_d(352, 320, 17), fill="#FF6F9C"))
    p.add(smile(CX, 324, 16))
    p.add(path(heart_d(104, 136, 24), fill="#FF7DA8", **outline_kw(5)),
          path(heart_d(414, 140, 18), fill="#FF5A8A", **outline_kw(5)),
          path(heart_d(446, 246, 11), fill="#FF9EC4", **outline_kw(4)))
    p.add(sparkles([(70, 220, 16), (400, 62, 20), (150, 64, 12)]))


def char_knight(p):
    steel, steel_s, rim = "#50556C", "#3A3E52", "#8A90A8"
    p.add(floor_shadow(p))
    plume = ("M240,132 C226,72 276,32 342,44 C384,52 410,82 416,116 C396,100 374,98 358,104 "
             "C378,114 388,134 390,156 C368,138 344,128 320,132 C302,124 274,124 258,142Z")
    p.add(shaded(p, plume, RED, "#BE3046", shift=(-8, -8), gloss=(300, 70, 20, 8, -10)))
    p.add(path("M300,60 C330,70 358,92 366,118", fill="none", stroke="#BE3046", stroke_width=6, stroke_linecap="round"))
    p.add(shaded(p, blob_d(CX, 330, 452, 122), steel, steel_s, shift=(-8, -10)))
    p.add(feet("#30333F", 58, 450))
    # Shoulder plates.
    for s in (-1, 1):
        p.add(ellipse(CX + s * 106, 372, 46, 34, fill=steel, **outline_kw(SW)),
              path("M%s,360 Q%s,350 %s,364" % (n(CX + s * 80), n(CX + s * 106), n(CX + s * 132)), fill="none", stroke=rim, stroke_width=5))
    p.add(path("M256,400 L236,384 L236,362 L276,362 L276,384Z", fill=GOLD, **outline_kw(5)))
    helm = ("M256,112 C340,112 372,170 372,240 L372,328 C372,360 330,392 256,402 "
            "C182,392 140,360 140,328 L140,240 C140,170 172,112 256,112Z")
    window = ("M178,228 L334,228 C344,228 350,236 350,246 L350,300 C350,314 340,322 326,322 "
              "L186,322 C172,322 162,314 162,300 L162,246 C162,236 168,228 178,228Z")
    p.add(shaded(p, helm, steel, steel_s, gloss=(196, 160, 28, 12, -30),
                 extra=[path("M256,116 L256,196", stroke=rim, stroke_width=10, stroke_linecap="round")]))
    p.add(path(window, fill="#FFE6CF", **outline_kw(SW)))
    p.add(path("M162,226 L350,226", **outline_kw(9)), path("M178,196 L334,196", fill="none", stroke=rim, stroke_width=5))
    for x in (184, 328):
        p.add(circle(x, 212, 6, fill=rim, **outline_kw(3)))
    for s in (-1, 1):
        for k in range(3):
            x = CX + s * (40 + k * 20)
            p.add(path("M%s,344 L%s,370" % (n(x), n(x - s * 4)), **outline_kw(6)))
    p.add(eyes(CX, 274, 48, 20, 25), blush(CX, 302, 84, 18, 10))
    p.add(path("M194,250 L222,258", **outline_kw(6)), path("M318,250 L290,258", **outline_kw(6)))
    p.add(smile(CX, 300, 12, 5))
    p.add(circle(CX, 126, 12, fill=GOLD, **outline_kw(5)))


def char_robot(p):
    metal, metal_s, dark = "#C8D6E6", "#9DB1C8", "#5D6F88"
    p.add(floor_shadow(p))
    p.add(path("M256,136 L256,80", fill="none", **outline_kw(16)), path("M256,136 L256,80", stroke=dark, stroke_width=6))
    p.add(circle(CX, 68, 18, fill="#FF5A6A", **outline_kw(6)), circle(CX - 6, 62, 6, fill=WHITE))
    p.add(path("M220,54 Q210,68 220,82", fill="none", **outline_kw(5)), path("M292,54 Q302,68 292,82", fill="none", **outline_kw(5)))
    for s in (-1, 1):
        p.add(circle(CX + s * 116, 214, 26, fill=dark, **outline_kw(SW)), circle(CX + s * 116, 214, 9, fill=metal, **outline_kw(4)))
    p.add(path(rrect_d(226, 290, 60, 30, 6), fill=dark, **outline_kw(SW)))
    body = rrect_d(168, 308, 176, 134, 40)
    p.add(shaded(p, body, metal, metal_s, shift=(-8, -10), gloss=(200, 330, 18, 8, -20)))
    p.add(path(rrect_d(206, 330, 100, 72, 16), fill="#E8EFF8", **outline_kw(5)))
    p.add(path("M232,346 L280,346 L234,386 L282,386", fill="none", stroke="#F0B429", stroke_width=14, stroke_linejoin="round", stroke_linecap="round"),
          path("M232,346 L280,346 L234,386 L282,386", fill="none", stroke=GOLD, stroke_width=8, stroke_linejoin="round", stroke_linecap="round"))
    p.add(circle(216, 416, 7, fill="#FF5A6A", **outline_kw(3)), circle(238, 416, 7, fill="#6FE08A", **outline_kw(3)))
    for x in (178, 274):
        p.add(path(rrect_d(x, 432, 60, 26, 10), fill=dark, **outline_kw(SW)))
    head = rrect_d(146, 130, 220, 170, 50)
    p.add(shaded(p, head, metal, metal_s, gloss=(186, 156, 26, 10, -20)))
    p.add(path(rrect_d(170, 174, 172, 88, 38), fill="#2D3B58", **outline_kw(6)))
    p.add(path(rrect_d(180, 182, 60, 10, 5), fill="#4E6284"))
    p.add(eyes(CX, 218, 42, 21, 27, color="#7CF0FF"))
    p.add(blush(CX, 278, 86, 18, 10))
    p.add(path("M238,276 Q256,290 274,276", fill="none", **outline_kw(5)))
    for x, y in ((160, 146), (352, 146), (160, 284), (352, 284)):
        p.add(circle(x, y, 4, fill=dark))
    p.add(sparkles(RARE_SPARKLES))


def char_skull(p):
    bone, bone_s = "#F8F2E0", "#DCCDAA"
    p.add(floor_shadow(p))
    p.add(feet(bone, 50, 448, rx=36, ry=19))
    d = ("M256,108 C352,108 406,170 406,250 C406,300 382,332 352,346 L352,398 C352,426 330,442 300,442 "
         "L212,442 C182,442 160,426 160,398 L160,346 C130,332 106,300 106,250 C106,170 160,108 256,108Z")
    p.add(shaded(p, d, bone, bone_s, gloss=(176, 164, 28, 14, -35)))
    p.add(path("M334,140 L322,164 L338,178 L328,202", fill="none", **outline_kw(5)))
    # Little flower clip.
    for k in range(5):
        a = math.radians(-90 + k * 72)
        p.add(circle(168 + 16 * math.cos(a), 158 + 16 * math.sin(a), 12, fill="#FF9EC4", **outline_kw(4)))
    p.add(circle(168, 158, 9, fill="#FFD24A", **outline_kw(4)))
    p.add(eyes(CX, 258, 62, 44, 46))
    p.add(path("M256,328 C246,310 230,318 240,304 C246,298 254,302 256,308 C258,302 266,298 272,304 C282,318 266,310 256,328Z",
               fill=EYE))
    p.add(blush(CX, 324, 118, 20, 11))
    teeth = "M184,362 Q256,396 328,362 Q322,410 256,414 Q190,410 184,362Z"
    p.add(path(teeth, fill="#FFFDF5", **outline_kw(6)))
    for x in (214, 240, 272, 298):
        p.add(path("M%d,376 L%d,406" % (x, x), **outline_kw(4)))
    p.add(path("M188,380 Q256,408 324,380", fill="none", **outline_kw(4)))
    p.add(sparkles(RARE_SPARKLES))


def char_demon(p):
    purple, purple_s = "#A27CDA", "#7E58BC"
    p.add(aura(p, "#C8A6FF"))
    p.add(floor_shadow(p, rx=150))
    cape = ("M178,300 L104,142 C132,170 152,198 166,228 C152,300 114,380 90,452 Q136,432 174,454 "
            "Q214,432 256,454 Q298,432 338,454 Q376,432 422,452 C398,380 360,300 346,228 "
            "C360,198 380,170 408,142 L334,300Z")
    p.add(shaded(p, cape, "#C8374B", "#A02638", shift=(-10, -6)))
    p.add(path("M104,142 C132,170 152,198 166,228 L190,260Z", fill="#FFD24A", **outline_kw(5)),
          path("M408,142 C380,170 360,198 346,228 L322,260Z", fill="#FFD24A", **outline_kw(5)))
    for s in (-1, 1):
        horn = "M%s,196 C%s,180 %s,150 %s,84 C%s,116 %s,140 %s,158Z" % (
            n(256 + s * 78), n(256 + s * 110), n(256 + s * 146), n(256 + s * 146), n(256 + s * 118),
            n(256 + s * 86), n(256 + s * 52))
        p.add(shaded(p, horn, "#FFF1D2", "#E3CB9C", shift=(-4, -4)))
    p.add(shaded(p, blob_d(CX, 136, 452, 124), purple, purple_s, gloss=(198, 196, 24, 12, -30)))
    p.add(feet(purple, 54, 448))
    crown = rounded_polygon([(194, 162), (194, 104), (224, 130), (256, 88), (288, 130), (318, 104), (318, 162)], 8)
    p.add(shaded(p, crown, GOLD, "#E3A92A", shift=(-5, -5)))
    for x, y in ((194, 100), (256, 84), (318, 100)):
        p.add(circle(x, y, 9, fill="#FFF1A8", **outline_kw(4)))
    p.add(circle(CX, 144, 11, fill="#FF4F6A", **outline_kw(4)), circle(214, 148, 7, fill="#5AB4FF", **outline_kw(3)),
          circle(298, 148, 7, fill="#5AB4FF", **outline_kw(3)))
    p.add(brows(CX, 220, 52, 20, 9, 7))
    p.add(eyes(CX, 258, 52, 24, 29), blush(CX, 304, 92))
    p.add(path("M222,306 Q256,330 290,306", fill="none", **outline_kw(6)),
          path("M232,312 L238,330 L246,316Z", fill=WHITE, **outline_kw(3)),
          path("M280,312 L274,330 L266,316Z", fill=WHITE, **outline_kw(3)))
    # Cape clasp with a chain across the chest.
    p.add(path("M176,328 Q216,350 256,352 Q296,350 336,328", fill="none", stroke="#E3A92A", stroke_width=6, stroke_dasharray="10 6"))
    p.add(circle(CX, 356, 17, fill=GOLD, **outline_kw(5)), circle(CX, 356, 7, fill="#FF4F6A"))
    p.add(sparkles(VERY_RARE_SPARKLES))


def char_star(p):
    cx, cy = CX, 272
    p.add(aura(p, "#FFE58A", cy=cy, strength=0.7))
    rays = []
    for k in range(10):
        a = math.radians(-90 + 18 + k * 36)
        a0, a1 = a - 0.1, a + 0.1
        rays.append("M%s,%s L%s,%s L%s,%sZ" % (n(cx), n(cy), n(cx + 250 * math.cos(a0)), n(cy + 250 * math.sin(a0)),
                                              n(cx + 250 * math.cos(a1)), n(cy + 250 * math.sin(a1))))
    gid = p.uid("ray")
    p.define(rad_grad(gid, [(0, "#FFF2B0", 0.9), (1, "#FFF2B0", 0)]))
    p.add(path(" ".join(rays), fill="url(#%s)" % gid))
    p.add(floor_shadow(p, cy=452, rx=130))
    gg = p.uid("gold")
    p.define(lin_grad(gg, [(0, "#FFE888"), (1, "#FFBE2E")]))
    d = rounded_polygon(star_points(cx, cy, 184, 98), 30)
    p.add(shaded(p, d, "url(#%s)" % gg, "#E39A1A", shift=(-10, -12),
                 extra=[path("M150,210 L200,196 L236,112 L246,96 Z", fill=WHITE, fill_opacity=0.55),
                        ellipse(176, 228, 16, 8, fill=WHITE, fill_opacity=0.5, transform="rotate(-18 176 228)")]))
    p.add(sparkle(cx + 2, cy - 168, 20, fill=WHITE, edge="#F0B429"))
    p.add(eyes(cx, cy - 4, 46, 23, 29), blush(cx, cy + 40, 82, 20, 11), open_mouth(cx, cy + 38, 17, 14))
    p.add(sparkles(VERY_RARE_SPARKLES))


def char_dragon(p):
    red, red_s = "#F47E5E", "#D45C40"
    wing, wing_s = "#FFB86B", "#EE9548"
    p.add(aura(p, "#FFC98A", strength=0.5))
    p.add(floor_shadow(p, rx=146))
    tail = "M320,420 C380,440 430,420 432,374 C434,350 452,340 466,336 C456,356 470,372 484,368 C470,390 452,388 446,382 C444,438 380,470 320,452Z"
    p.add(path(tail, fill=red, **outline_kw(SW)))
    p.add(path("M466,336 C456,356 470,372 484,368 C478,354 474,346 466,336Z", fill="#FFC542", **outline_kw(5)))
    for s in (-1, 1):
        pts_ = [(256 + s * 70, 210), (256 + s * 120, 150), (256 + s * 176, 140), (256 + s * 164, 176),
                (256 + s * 182, 200), (256 + s * 154, 214), (256 + s * 160, 244), (256 + s * 118, 246)]
        d = "M%s,%s C%s,%s %s,%s %s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ" % (
            n(pts_[0][0]), n(pts_[0][1]), n(256 + s * 96), n(170), n(256 + s * 130), n(136), n(pts_[2][0]), n(pts_[2][1]),
            n(pts_[3][0]), n(pts_[3][1]), n(256 + s * 160), n(196), n(pts_[4][0]), n(pts_[4][1]),
            n(256 + s * 150), n(226), n(pts_[6][0]), n(pts_[6][1]), n(256 + s * 130), n(236), n(pts_[7][0]), n(pts_[7][1]))
        p.add(shaded(p, d, wing, wing_s, shift=(-5, -5)))
        p.add(path("M%s,%s L%s,%s M%s,%s L%s,%s" % (n(256 + s * 98), n(214), n(pts_[2][0]), n(pts_[2][1]),
                                                  n(256 + s * 104), n(226), n(pts_[4][0]), n(pts_[4][1])),
                   fill="none", **outline_kw(5)))
    for x, y in ((214, 132), (256, 112), (298, 132)):
        p.add(path(rounded_polygon([(x - 20, y + 28), (x, y - 14), (x + 20, y + 28)], 6), fill="#FFC542", **outline_kw(6)))
    for s in (-1, 1):
        horn = "M%s,150 C%s,126 %s,100 %s,84 C%s,104 %s,130 %s,164Z" % (
            n(256 + s * 56), n(256 + s * 74), n(256 + s * 84), n(256 + s * 102), n(256 + s * 106), n(256 + s * 100), n(256 + s * 86))
        p.add(path(horn, fill="#FFF1D2", **outline_kw(6)))
    belly = [ellipse(CX, 404, 94, 100, fill="#FFE7B8")]
    for y in (356, 390, 424):
        belly.append(path("M%d,%d Q256,%d %d,%d" % (180, y, y + 12, 332, y), fill="none", stroke="#F2CF8E", stroke_width=6))
    p.add(shaded(p, blob_d(CX, 120, 452, 140), red, red_s, gloss=(186, 180, 26, 13, -30), extra=belly))
    p.add(feet(red, 62, 448))
    for s in (-1, 1):
        for k in (-1, 0, 1):
            p.add(ellipse(CX + s * 62 + k * 14, 434, 5, 7, fill="#FFF1D2", **outline_kw(3)))
    p.add(eyes(CX, 232, 54, 24, 30), blush(CX, 284, 100))
    p.add(ellipse(238, 270, 6, 4, fill=EYE), ellipse(274, 270, 6, 4, fill=EYE))
    p.add(path("M220,290 Q256,314 292,290", fill="none", **outline_kw(6)),
          path("M272,296 L276,312 L284,298Z", fill=WHITE, **outline_kw(3)))
    p.add(sparkles(VERY_RARE_SPARKLES))


def char_ghost(p):
    pale, pale_s = "#F7F5FF", "#D9D4F0"
    p.add(aura(p, "#E6E0FF", cy=260, r=230, strength=0.6))
    p.add(floor_shadow(p, cy=474, rx=96, ry=16, strength=0.18))
    d = ("M256,96 C346,96 390,160 390,248 C390,330 400,378 444,398 C414,420 370,414 350,396 "
         "C338,422 306,428 290,406 C276,432 240,432 228,406 C210,430 176,428 166,402 "
         "C150,420 124,414 122,390 C118,350 122,300 122,248 C122,160 166,96 256,96Z")
    p.add(shaded(p, d, pale, pale_s, shift=(-12, -12), gloss=(186, 160, 28, 16, -30)))
    p.add(eyes(CX, 236, 54, 24, 30), blush(CX, 282, 94, 22, 12))
    p.add(ellipse(CX, 296, 14, 17, fill="#B8434E", **outline_kw(5)))
    # Will-o'-the-wisp drifting beside it.
    p.add(path("M420,150 C404,132 412,112 430,96 C428,116 446,122 444,142 C442,160 424,162 420,150Z",
               fill="#CFE6FF", **outline_kw(5)))


CHARACTERS = [
    ("タマゴポン", char_egg, "#FFF4DC", "#EBCFA0", None),
    ("ベビーポン", char_baby, "#FFE3CC", "#F4C3A0", None),
    ("オムツポン", char_nappy, "#FFCCA6", "#F0A97E", None),
    ("ケルボポン", char_pup, "#EBB677", "#CD9256", None),
    ("サイコロポン", char_dice, "#FFFFFF", "#DDE3EC", "pip"),
    ("マジーンポン", char_genie, "#90CCF6", "#68A9E0", "bracelet"),
    ("マヨホイップポン", char_mayo, "#FFF6C4", "#EFD064", None),
    ("フランケンポン", char_franken, "#A8DB80", "#84BC5E", "stitch"),
    ("ゾンビポン", char_zombie, "#BDB6DB", "#9C94C4", "bandage"),
    ("ドッコイポン", char_sumo, "#FFD8BA", "#F0B28C", None),
    ("ラブリーポン", char_lovely, "#FFA9CB", "#F07FAA", "heart"),
    ("ブラックナイトポン", char_knight, "#50556C", "#3A3E52", "gauntlet"),
    ("メカゼットポン", char_robot, "#C8D6E6", "#9DB1C8", "bolt"),
    ("スカルポン", char_skull, "#F8F2E0", "#DCCDAA", None),
    ("マオウポン", char_demon, "#A27CDA", "#7E58BC", "ring"),
    ("ゴールドスターポン", char_star, "#FFD24A", "#E39A1A", "shine"),
    ("ドラゴンポン", char_dragon, "#F47E5E", "#D45C40", "claws"),
    ("オバケポン", char_ghost, "#F7F5FF", "#D9D4F0", None),
]


def hand(p, fill, shade, extra):
    """Left mitten, thumb up-left; the engine mirrors it for the right hand."""
    thumb = "M66,126 C36,126 14,100 14,72 C14,46 30,32 46,36 C62,40 68,62 76,84Z"
    palm = "M100,26 C136,26 150,60 150,94 C150,132 130,152 100,152 C70,152 50,132 50,94 C50,60 64,26 100,26Z"
    p.add(shaded(p, thumb, fill, shade, shift=(-4, -6), gloss=(32, 56, 7, 10, -30)))
    extras = []
    if extra == "pip":
        extras.append(circle(96, 96, 14, fill=RED))
    elif extra == "bracelet":
        extras.append(path("M40,126 Q94,152 150,122 L150,150 L40,150Z", fill="#FFC542"))
        extras.append(path("M40,126 Q94,152 150,122", fill="none", **outline_kw(5)))
    elif extra == "stitch":
        extras += stitches(84, 72, 118, 118, 3, 7, 4)
    elif extra == "bandage":
        extras.append(path("M40,92 L150,70 L150,100 L40,122Z", fill="#FFFBF0"))
        extras.append(path("M40,92 L150,70 M40,122 L150,100", fill="none", **outline_kw(4)))
    elif extra == "heart":
        extras.append(path(heart_d(98, 98, 18), fill="#FF5A8A"))
    elif extra == "gauntlet":
        extras.append(path("M40,118 Q94,134 150,112", fill="none", stroke="#8A90A8", stroke_width=6))
        extras.append(path("M48,84 Q94,98 150,80", fill="none", stroke="#8A90A8", stroke_width=6))
        extras.append(circle(114, 58, 6, fill="#8A90A8"))
    elif extra == "bolt":
        extras.append(circle(96, 98, 12, fill="#9DB1C8"))
        extras.append(path("M90,98 L102,98", **outline_kw(4)))
    elif extra == "ring":
        extras.append(path("M40,128 Q94,150 150,124 L150,150 L40,150Z", fill=GOLD))
        extras.append(path("M40,128 Q94,150 150,124", fill="none", **outline_kw(5)))
        extras.append(circle(96, 140, 7, fill="#FF4F6A"))
    elif extra == "shine":
        extras.append(path("M64,96 L84,56 L98,52 L76,104Z", fill=WHITE, fill_opacity=0.6))
    elif extra == "claws":
        pass
    p.add(shaded(p, palm, fill, shade, shift=(-8, -9), gloss=(82, 54, 14, 8, -30), extra=extras))
    p.add(path("M66,98 Q74,110 74,124", fill="none", stroke=shade, stroke_width=5, stroke_linecap="round"))
    if extra == "claws":
        for x, y in ((100, 36), (122, 44), (138, 62)):
            p.add(ellipse(x, y, 7, 10, fill="#FFF1D2", transform="rotate(%d %d %d)" % ((x - 100) * 2, x, y), **outline_kw(4)))


def build(emit):
    for i, (name, fn, fill, shade, extra) in enumerate(CHARACTERS, start=1):
        p = Picture("Images/kelbo/char%d" % i, 512, 512, px_scale=1.0, note="Kelbo character %d: %s" % (i, name))
        fn(p)
        emit(p)
        h = Picture("Images/kelbo/hand%d" % i, 160, 160, px_scale=1.6,
                    note="Left hand of %s (mirror for the right hand)" % name)
        hand(h, fill, shade, extra)
        emit(h)
