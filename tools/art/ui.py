"""Kelbo's screens: backgrounds, buttons, gauges, panels, icons, effects,
foods, monsters, play-guide cards, adverts and logos.

Sizes are design units of the 480 x 720 portrait stage; svgkit turns them
into raster sizes (2.25 px per unit, long side capped at 512 px).
"""

import math

import characters as ch
from svgkit import (BLUSH, CREAM, EYE, FOOD, FOOD_TRACK, FRIEND, FRIEND_TRACK, GOLD, GOLD_RIM, OUTLINE,
                    PEACH, PRIMARY, PRIMARY_DARK, RED, SECONDARY, SECONDARY_DARK, SILVER, SILVER_RIM, TEXT,
                    WHITE, Picture, bold_text, circle, ellipse, group, heart_d, lin_grad, n, outline_kw, path,
                    rad_grad, rect, rounded_polygon, sparkle, sparkle_d, star, star_points, text)

SW = 3.5            # UI outline in stage units (about 8 px on a 1080 px wide screen)
GREEN = "#5CC36B"
GREEN_DARK = "#3FA352"
MINT_LIGHT = "#E4F5EC"


def rr(x, y, w, h, r, **kw):
    return rect(x, y, w, h, rx=r, **kw)


def embed(p, draw, transform):
    """Run a drawing function into `p` and wrap what it drew in a transform."""
    start = len(p.body)
    draw(p)
    items = p.body[start:]
    del p.body[start:]
    p.add(group(items, transform=transform))


def character(p, index, x, y, size):
    """Character `index` with its canvas centre at (x, y), drawn `size` wide."""
    fn = ch.CHARACTERS[index - 1][1]
    k = size / 512.0
    embed(p, fn, "translate(%s %s) scale(%s) translate(-256 -256)" % (n(x), n(y), n(k)))


def hand_at(p, index, x, y, size, mirror=False):
    _, _, fill, shade, extra = ch.CHARACTERS[index - 1]
    k = size / 160.0
    flip = " scale(-1 1)" if mirror else ""
    embed(p, lambda q: ch.hand(q, fill, shade, extra),
          "translate(%s %s)%s scale(%s) translate(-80 -80)" % (n(x), n(y), flip, n(k)))


def grad_bg(p, top, bottom, gid=None):
    gid = gid or p.uid("bg")
    p.define(lin_grad(gid, [(0, top), (1, bottom)]))
    p.add(rect(0, 0, p.w, p.h, fill="url(#%s)" % gid))


def soft_blobs(p, spots, color=WHITE, opacity=0.35):
    for x, y, r in spots:
        p.add(circle(x, y, r, fill=color, fill_opacity=opacity))


# ------------------------------------------------------- backgrounds ----

def bg_family(p, top=CREAM, bottom=PEACH):
    """Shared base: the cream-to-peach wash plus two big soft corner shapes."""
    grad_bg(p, top, bottom)
    p.add(circle(-40, 90, 170, fill=WHITE, fill_opacity=0.35),
          circle(520, 640, 200, fill="#FFD3B0", fill_opacity=0.35))


# A backdrop's bleed: what a screen shows around the 480 x 720 design area
# on other shapes (up to 9:21 tall and 21:9 wide). The backdrop is repeated
# mirrored on every side, so it continues without a seam; the design area
# itself stays covered by the backdrop, drawn at its own resolution on top.
BLEED_X, BLEED_Y = 600, 200
BLEED_PX = 0.45  # soft pictures: fewer pixels than the backdrop itself


def bleed(src):
    w, h = src.w + 2 * BLEED_X, src.h + 2 * BLEED_Y
    p = Picture(src.res + "_bleed", w, h, px_scale=BLEED_PX, max_px=800)
    tile, box = p.uid("tile"), p.uid("box")
    # Each copy keeps to its own box, so what overhangs the design area
    # never lands on a neighbour.
    p.define('<clipPath id="%s">%s</clipPath>' % (box, rect(0, 0, src.w, src.h)))
    p.define(group(src.body, id=tile, clip_path="url(#%s)" % box))
    for d in src.defs:
        p.define(d)
    uses = []
    for col in range(-2, 3):
        for row in range(-1, 2):
            sx, sy = (-1 if col % 2 else 1), (-1 if row % 2 else 1)
            x = col * src.w + (src.w if sx < 0 else 0)
            y = row * src.h + (src.h if sy < 0 else 0)
            uses.append('<use href="#%s" transform="translate(%s %s) scale(%d %d)"/>' % (tile, n(x), n(y), sx, sy))
    p.add(group(uses, transform="translate(%d %d)" % (BLEED_X, BLEED_Y)))
    return p


def backgrounds(emit):
    plain = emit

    def emit(p):  # noqa: F811 - every backdrop comes with its bleed
        plain(p)
        plain(bleed(p))

    # Splash: plain warm glow behind the studio logo.
    p = Picture("Images/bg/bg_logo", 480, 720)
    bg_family(p)
    gid = p.uid("glow")
    p.define(rad_grad(gid, [(0, WHITE, 0.9), (1, WHITE, 0)]))
    p.add(circle(240, 340, 260, fill="url(#%s)" % gid))
    emit(p)

    # Title: clouds above, rolling hills below.
    p = Picture("Images/bg/bg_top", 480, 720)
    bg_family(p, "#FFF1DC", "#FFE0C4")
    for cx, cy, s in ((90, 120, 1.0), (380, 200, 0.8), (250, 60, 0.6)):
        p.add(group([ellipse(0, 0, 70, 34, fill=WHITE), circle(-30, -18, 32, fill=WHITE), circle(22, -26, 40, fill=WHITE)],
                    transform="translate(%s %s) scale(%s)" % (n(cx), n(cy), n(s)), fill_opacity=0.8, opacity=0.85))
    p.add(path("M0,560 C120,500 220,520 300,560 C380,600 440,570 480,540 L480,720 L0,720Z", fill="#FFD2A6"),
          path("M0,620 C100,580 200,600 280,630 C360,660 420,640 480,610 L480,720 L0,720Z", fill="#FFC493"))
    for x, y, r in ((60, 300, 10), (420, 330, 8), (120, 420, 6), (370, 450, 11), (240, 260, 5)):
        p.add(path(sparkle_d(x, y, r), fill=WHITE, fill_opacity=0.8))
    emit(p)

    # Raising room: dotted wall, soft floor with a rug where the creature stands.
    p = Picture("Images/bg/bg_kelbo", 480, 720)
    bg_family(p)
    for row in range(9):
        for col in range(7):
            x = 20 + col * 74 + (37 if row % 2 else 0)
            y = 40 + row * 52
            p.add(circle(x, y, 6, fill=WHITE, fill_opacity=0.5))
    # The creature's feet land near y 435 (stage y 285), so the rug sits there.
    p.add(path("M-20,400 C100,372 380,372 500,400 L500,740 L-20,740Z", fill="#FFD8B4"),
          path("M-20,400 C100,372 380,372 500,400", fill="none", stroke="#F4BE94", stroke_width=6))
    p.add(ellipse(240, 436, 170, 34, fill="#FFC89C"), ellipse(240, 436, 150, 26, fill="none", stroke=WHITE,
                                                             stroke_width=3, stroke_dasharray="10 8", stroke_opacity=0.8))
    for x, y in ((40, 560), (130, 640), (360, 600), (450, 680), (250, 690)):
        p.add(circle(x, y, 8, fill=WHITE, fill_opacity=0.35))
    emit(p)

    # Collection: scattered little stars and hearts.
    p = Picture("Images/bg/bg_collection", 480, 720)
    bg_family(p, "#FFF4E0", "#FFE6CC")
    spots = [(40, 60), (150, 130), (300, 80), (430, 150), (80, 260), (360, 300), (200, 380), (450, 420),
             (60, 500), (260, 540), (400, 620), (120, 660), (320, 700)]
    for i, (x, y) in enumerate(spots):
        if i % 2:
            p.add(path(heart_d(x, y, 12), fill="#FFC2D2", fill_opacity=0.7))
        else:
            p.add(star(x, y, 14, 7, fill="#FFE08A", fill_opacity=0.8))
    emit(p)

    # Character info: soft diagonal stripes.
    p = Picture("Images/bg/bg_info", 480, 720)
    bg_family(p)
    for k in range(-6, 12):
        x = k * 80
        p.add(path("M%d,0 L%d,0 L%d,720 L%d,720Z" % (x, x + 34, x + 34 - 300, x - 300), fill=WHITE, fill_opacity=0.22))
    emit(p)

    # Settings: a calm grid of mint dots.
    p = Picture("Images/bg/bg_config", 480, 720)
    bg_family(p, "#FFF6E8", "#F4EBD8")
    for row in range(15):
        for col in range(10):
            p.add(circle(24 + col * 48, 24 + row * 48, 4, fill=SECONDARY, fill_opacity=0.25))
    emit(p)

    # Play guide: big floating bubbles.
    p = Picture("Images/bg/bg_guide", 480, 720)
    bg_family(p, "#FFF3E2", "#FFDDBF")
    for x, y, r in ((70, 160, 60), (410, 90, 40), (430, 420, 80), (90, 560, 44), (250, 690, 70), (260, 300, 26)):
        p.add(circle(x, y, r, fill=WHITE, fill_opacity=0.3), circle(x - r * 0.35, y - r * 0.35, r * 0.18, fill=WHITE, fill_opacity=0.6))
    emit(p)

    # Story stage: a little theatre meadow under a spotlight.
    p = Picture("Images/bg/bg_stage", 480, 720)
    bg_family(p, "#FFF0DA", "#FFD9B8")
    gid = p.uid("spot")
    p.define(lin_grad(gid, [(0, WHITE, 0.7), (1, WHITE, 0)]))
    p.add(path("M180,0 L300,0 L420,420 L60,420Z", fill="url(#%s)" % gid))
    p.add(path("M0,380 C140,350 340,350 480,380 L480,720 L0,720Z", fill="#CFE9B8"),
          path("M0,380 C140,350 340,350 480,380", fill="none", stroke="#A9D48E", stroke_width=6),
          ellipse(240, 420, 150, 30, fill="#BCE0A2"))
    for x, y in ((60, 430), (420, 450), (110, 520), (380, 540), (240, 600)):
        p.add(circle(x, y, 7, fill=WHITE), circle(x, y, 3, fill=FOOD))
    # Curtains at the sides.
    p.add(path("M0,0 L90,0 C70,120 60,260 40,340 C30,360 0,360 0,360Z", fill="#FF8A8A", fill_opacity=0.85),
          path("M480,0 L390,0 C410,120 420,260 440,340 C450,360 480,360 480,360Z", fill="#FF8A8A", fill_opacity=0.85),
          path("M0,0 L480,0 L480,40 Q240,70 0,40Z", fill="#E86A6A"))
    emit(p)

    # Monster stories: dusk purple, a big moon and jagged rocks.
    p = Picture("Images/bg/bg_monster", 480, 720)
    grad_bg(p, "#3B2850", "#6A3F5E")
    p.add(circle(360, 150, 80, fill="#FFE9B0", fill_opacity=0.9), circle(330, 130, 14, fill="#F3D28E"),
          circle(385, 180, 10, fill="#F3D28E"))
    gid = p.uid("glow")
    p.define(rad_grad(gid, [(0, "#FF7A5A", 0.55), (1, "#FF7A5A", 0)]))
    p.add(ellipse(240, 420, 320, 120, fill="url(#%s)" % gid))
    p.add(path("M0,380 L60,300 L100,350 L160,260 L220,340 L280,280 L330,350 L390,290 L440,340 L480,310 L480,720 L0,720Z",
               fill="#2E2140"),
          path("M0,470 C140,440 340,440 480,470 L480,720 L0,720Z", fill="#3F2C52"),
          ellipse(240, 480, 160, 30, fill="#4E3866"))
    for x, y, r in ((60, 80, 3), (140, 40, 2), (230, 110, 2.5), (90, 200, 2), (440, 60, 2), (200, 200, 1.8)):
        p.add(circle(x, y, r, fill=WHITE, fill_opacity=0.8))
    emit(p)


# ------------------------------------------------------------ buttons ----

BUTTONS = [
    # res, label, w, h, kind
    ("btn_start", "スタート", 260, 88, "primary"),
    ("btn_food", "ごはん", 200, 72, "primary"),
    ("btn_collect", "ずかん", 200, 72, "secondary"),
    ("btn_guide", "あそびかた", 200, 72, "secondary"),
    ("btn_reset", "リセット", 200, 72, "primary"),
    ("btn_top", "タイトルへ", 200, 72, "secondary"),
    ("btn_config", "せってい", 200, 72, "secondary"),
    ("btn_privacy", "プライバシー", 200, 72, "secondary"),
    ("btn_records", "きろく", 200, 72, "secondary"),
    ("btn_close", "とじる", 200, 72, "secondary"),
    ("btn_tutorial", "チュートリアル", 240, 72, "primary"),
    ("btn_home", "もどる", 200, 72, "secondary"),
    ("btn_back", "もどる", 220, 72, "secondary"),
    ("btn_main", "ホームへ", 200, 72, "primary"),
    ("btn_watch", "どうがをみる", 260, 80, "primary"),
    ("btn_get", "うけとる", 260, 80, "primary"),
    ("btn_info", "くわしく", 140, 56, "secondary"),
    ("btn_story", "モンスター", 200, 72, "dev"),
    ("btn_restore", "バックアップから つづける", 360, 80, "primary"),
    ("btn_newgame", "はじめから あそぶ", 300, 72, "secondary"),
    ("btn_yes", "はい", 160, 64, "primary"),
    ("btn_no", "やめる", 160, 64, "secondary"),
]

KIND = {
    "primary": (PRIMARY, PRIMARY_DARK),
    "secondary": (SECONDARY, SECONDARY_DARK),
    "dev": ("#9C8AD6", "#7C69B8"),
    "grey": ("#A9B4C0", "#87929E"),
    "pink": (FRIEND, "#E35E8B"),
}


def button_plate(p, w, h, fill, dark, r=None, lip=None):
    """Rounded button with a darker lip underneath and a gloss on top."""
    if r is None:
        r = min(h * 0.42, 30)
    if lip is None:
        lip = max(4, h * 0.08)
    m = SW / 2 + 0.5
    p.add(rr(m, m + lip, w - 2 * m, h - 2 * m - lip, r, fill=dark, **outline_kw(SW)))
    p.add(rr(m, m, w - 2 * m, h - 2 * m - lip, r, fill=fill, **outline_kw(SW)))
    p.add(rr(m + r * 0.5, m + 4, w - 2 * m - r, (h - lip) * 0.28, (h - lip) * 0.14, fill=WHITE, fill_opacity=0.35))
    return (h - lip) / 2 + m * 0.3


def buttons(emit):
    for res, label, w, h, kind in BUTTONS:
        fill, dark = KIND[kind]
        p = Picture("Images/ui/" + res, w, h, note="Button: " + label)
        cy = button_plate(p, w, h, fill, dark)
        size = min(h * 0.42, 34)
        # The font's glyphs are about one em wide; shrink long labels to fit.
        size = min(size, (w - 44) / (len(label) * 0.98))
        p.add(bold_text(w / 2, cy, label, size))
        if kind == "dev":
            p.add(rr(w - 52, 2, 48, 20, 10, fill="#FFE066", **outline_kw(2)),
                  text(w - 28, 12, "DEV", 12, fill=TEXT))
        emit(p)

    # Blank switch plate; the engine writes ON / OFF over it and may tint it.
    p = Picture("Images/ui/btn_switch", 160, 64, note="Switch plate, drawn white so tinting colours it")
    button_plate(p, 160, 64, WHITE, "#DCCFC2", r=28)
    p.add(rr(16, 14, 128, 28, 14, fill="#F4EEE8"))
    emit(p)

    def icon_button(res, kind, draw, note):
        fill, dark = KIND[kind]
        q = Picture("Images/ui/" + res, 72, 72, note=note)
        m = SW / 2 + 0.5
        q.add(circle(36, 38.5, 36 - m - 1, fill=dark, **outline_kw(SW)))
        q.add(circle(36, 35, 36 - m - 2.5, fill=fill, **outline_kw(SW)))
        q.add(ellipse(28, 20, 14, 7, fill=WHITE, fill_opacity=0.35, transform="rotate(-20 28 20)"))
        draw(q)
        emit(q)

    def menu_lines(q):
        for y in (24, 35, 46):
            q.add(path("M22,%d L50,%d" % (y, y), **outline_kw(10)), path("M22,%d L50,%d" % (y, y), stroke=WHITE,
                                                                       stroke_width=5, stroke_linecap="round"))

    def cross(q):
        d = "M25,24 L47,46 M47,24 L25,46"
        q.add(path(d, **outline_kw(13)), path(d, stroke=WHITE, stroke_width=7, stroke_linecap="round"))

    def dev_arrow(direction):
        def draw(q):
            if direction < 0:
                pts_ = [(44, 16), (44, 42), (22, 29)]
            else:
                pts_ = [(28, 16), (28, 42), (50, 29)]
            q.add(path(rounded_polygon(pts_, 3), fill=WHITE, **outline_kw(3)))
            q.add(bold_text(36, 53, "DEV", 12, edge_width=2.5))
        return draw

    icon_button("btn_menu", "secondary", menu_lines, "Menu button")
    icon_button("btn_help", "primary", lambda q: q.add(bold_text(36, 35, "?", 40, edge_width=5)), "Help button")
    icon_button("btn_x", "primary", cross, "Close (x) button")
    icon_button("btn_dev_prev", "grey", dev_arrow(-1), "Developer: previous character")
    icon_button("btn_dev_next", "grey", dev_arrow(1), "Developer: next character")

    # Round previous / next buttons.
    for res, direction in (("arrow_left", -1), ("arrow_right", 1)):
        def chevron(q, d=direction):
            pts_ = "M42,22 L28,35 L42,48" if d < 0 else "M30,22 L44,35 L30,48"
            q.add(path(pts_, fill="none", **outline_kw(14)),
                  path(pts_, fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round", stroke_linejoin="round"))
        icon_button(res, "primary", chevron, "Round %s button" % ("previous" if direction < 0 else "next"))

    # Small up / down arrows for likes and dislikes.
    for res, fill, dark, up in (("arrow_up", GREEN, GREEN_DARK, True), ("arrow_down", RED, "#C23448", False)):
        q = Picture("Images/ui/" + res, 48, 48)
        pts_ = [(24, 4), (44, 24), (32, 24), (32, 44), (16, 44), (16, 24), (4, 24)]
        if not up:
            pts_ = [(x, 48 - y) for x, y in pts_]
        d = rounded_polygon(pts_, 3)
        q.add(path(d, fill=fill, **outline_kw(SW)))
        hl = "M18,%d L18,%d" % ((28, 40) if up else (8, 20))
        q.add(path(hl, stroke=WHITE, stroke_opacity=0.5, stroke_width=3, stroke_linecap="round"))
        emit(q)


# ------------------------------------------------------------- gauges ----

def gauges(emit):
    p = Picture("Images/ui/gauge_frame", 300, 30, note="Frame drawn over a 290x22 bar; inside is transparent")
    outer = "M15,1 L285,1 A14,14 0 0 1 285,29 L15,29 A14,14 0 0 1 15,1Z"
    inner = "M16,4 L284,4 A11,11 0 0 1 284,26 L16,26 A11,11 0 0 1 16,4Z"
    p.add(path(outer + " " + inner, fill=OUTLINE, fill_rule="evenodd"))
    p.add(path("M18,6.5 L282,6.5", stroke=WHITE, stroke_opacity=0.35, stroke_width=2, stroke_linecap="round"))
    emit(p)
    for res, fill, note in (("bar_friend", FRIEND, "Friendship bar"), ("bar_food", FOOD, "Food bar"),
                            ("gauge_track_friend", FRIEND_TRACK, "Friendship track"),
                            ("gauge_track_food", FOOD_TRACK, "Food track")):
        p = Picture("Images/ui/" + res, 290, 22, note=note)
        p.add(rr(0, 0, 290, 22, 11, fill=fill))
        if res.startswith("bar"):
            p.add(rr(8, 3, 274, 6, 3, fill=WHITE, fill_opacity=0.4))
        else:
            p.add(rr(0, 14, 290, 8, 4, fill=WHITE, fill_opacity=0.35))
        emit(p)

    p = Picture("Images/ui/icon_heart", 40, 40)
    p.add(path(heart_d(20, 21, 17), fill=FRIEND, **outline_kw(SW)))
    p.add(ellipse(13, 13, 4, 2.5, fill=WHITE, fill_opacity=0.7, transform="rotate(-30 13 13)"))
    emit(p)

    p = Picture("Images/ui/icon_food", 40, 40)
    p.add(path("M8,18 C8,6 32,6 32,18Z", fill=WHITE, **outline_kw(SW)))
    p.add(path("M4,18 L36,18 C36,30 28,36 20,36 C12,36 4,30 4,18Z", fill=FOOD, **outline_kw(SW)))
    p.add(path("M10,24 Q20,28 30,24", fill="none", stroke=WHITE, stroke_opacity=0.5, stroke_width=2.5, stroke_linecap="round"))
    emit(p)


# ------------------------------------------------------------- panels ----

def panel_base(p, w, h, r=28, fill="#FFF9EE"):
    m = SW / 2 + 0.5
    p.add(rr(m, m + 6, w - 2 * m, h - 2 * m - 6, r, fill="#E9D6C2", **outline_kw(SW)))
    p.add(rr(m, m, w - 2 * m, h - 2 * m - 6, r, fill=fill, **outline_kw(SW)))
    p.add(rr(12, 12, w - 24, h - 30, r - 10, fill="none", stroke="#F1DFCB", stroke_width=2.5, stroke_dasharray="8 6"))


def title_strip(p, w, label, fill, dark):
    x, y, sw, sh = 24, 18, w - 48, 58
    p.add(rr(x, y + 5, sw, sh, 24, fill=dark, **outline_kw(SW)))
    p.add(rr(x, y, sw, sh, 24, fill=fill, **outline_kw(SW)))
    p.add(rr(x + 16, y + 5, sw - 32, 12, 6, fill=WHITE, fill_opacity=0.35))
    p.add(bold_text(w / 2, y + sh / 2, label, 30))
    for sx in (x + 26, x + sw - 26):
        p.add(path(sparkle_d(sx, y + sh / 2, 8), fill=WHITE, fill_opacity=0.9))


def panels(emit):
    for res, w, h, label, kind in (("panel_menu", 400, 600, "メニュー", "primary"),
                                   ("panel_transfer", 450, 640, "データひきつぎ", "secondary"),
                                   ("panel_records", 440, 580, "きろく", "primary"),
                                   ("panel_config", 440, 520, "せってい", "secondary"),
                                   ("panel_reward", 440, 560, "リセット", "primary"),
                                   ("panel_help", 460, 640, "ヘルプ", "secondary")):
        p = Picture("Images/ui/" + res, w, h, note="Panel titled " + label)
        panel_base(p, w, h)
        title_strip(p, w, label, *KIND[kind])
        emit(p)

    p = Picture("Images/ui/panel_plain", 400, 300)
    panel_base(p, 400, 300)
    emit(p)

    # A plain panel for portrait dialogs (the import confirmation).
    p = Picture("Images/ui/panel_tall", 390, 555)
    panel_base(p, 390, 555)
    emit(p)

    # Collection cell: portrait window on top, room for the name below.
    p = Picture("Images/ui/cell", 220, 260, note="Collection cell")
    panel_base(p, 220, 260, r=22, fill="#FFFDF8")
    p.add(rr(16, 16, 188, 160, 18, fill="#FFF0DE"))
    p.add(ellipse(110, 158, 60, 10, fill="#F7DCC0"))
    p.add(path("M30,196 L190,196", stroke="#F1DFCB", stroke_width=2.5, stroke_linecap="round"))
    emit(p)

    p = Picture("Images/ui/cell_help", 440, 150, note="Help list cell")
    panel_base(p, 440, 150, r=22, fill="#FFFDF8")
    p.add(rr(16, 16, 110, 112, 16, fill="#FFF0DE"))
    emit(p)

    p = Picture("Images/ui/sheet_cell", 150, 180, note="Contact sheet card")
    panel_base(p, 150, 180, r=18, fill="#FFFDF8")
    p.add(rr(12, 12, 126, 118, 14, fill="#FFF0DE"))
    emit(p)

    p = Picture("Images/ui/plate_food", 104, 104, note="Food plate")
    p.add(ellipse(52, 56, 48, 46, fill="#E9D6C2", **outline_kw(SW)))
    p.add(circle(52, 50, 47, fill=WHITE, **outline_kw(SW)))
    p.add(circle(52, 50, 35, fill="#F6F2EE", stroke="#DDE6EE", stroke_width=3))
    p.add(path("M22,34 A34,34 0 0 1 40,18", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round"))
    emit(p)

    p = Picture("Images/ui/icon_check", 44, 44)
    p.add(circle(22, 22, 19.5, fill=GREEN, **outline_kw(SW)))
    d = "M12,23 L19,30 L32,14"
    p.add(path(d, fill="none", **outline_kw(9)), path(d, fill="none", stroke=WHITE, stroke_width=5,
                                                   stroke_linecap="round", stroke_linejoin="round"))
    emit(p)

    # The box the check mark sits in: what a switch that is off shows.
    p = Picture("Images/ui/icon_check_box", 44, 44, note="Empty check box")
    p.add(rr(SW / 2 + 1, SW / 2 + 1, 44 - SW - 2, 44 - SW - 2, 10, fill=WHITE, **outline_kw(SW)))
    emit(p)

    p = Picture("Images/ui/icon_new", 120, 52, note="NEW! badge")
    p.add(path(rounded_polygon([(6, 10), (114, 4), (110, 44), (10, 48)], 14), fill="#FF5A7A", **outline_kw(SW)))
    p.add(bold_text(60, 25, "NEW!", 28, edge_width=4.5, transform="rotate(-3 60 25)"))
    p.add(path(sparkle_d(108, 8, 7), fill="#FFF4B8", **outline_kw(1.5, "#F0B429")))
    emit(p)

    p = Picture("Images/ui/plate_name", 440, 110, note="Name plate on the raising screen")
    panel_base(p, 440, 110, r=30, fill="#FFFDF8")
    p.add(rr(18, 14, 404, 22, 11, fill="#FFF0DE"))
    emit(p)

    for res, w, h in (("bottom_bar", 480, 140), ("ui_bottom", 480, 90)):
        p = Picture("Images/ui/" + res, w, h, note="Bottom bar, full stage width")
        p.add(path("M0,14 Q240,-4 480,14 L480,%d L0,%dZ" % (h, h), fill="#FFF1DE"))
        p.add(path("M0,22 Q240,4 480,22 L480,%d L0,%dZ" % (h, h), fill="#FFE7CC"))
        p.add(path("M0,24 Q240,6 480,24", fill="none", stroke=PRIMARY, stroke_width=3, stroke_opacity=0.5))
        p.add(path("M0,14 Q240,-4 480,14", fill="none", stroke=OUTLINE, stroke_width=SW))
        for x in range(20, 480, 40):
            p.add(circle(x, h - 14, 3, fill=WHITE, fill_opacity=0.6))
        emit(p)

    p = Picture("Images/ui/mes_window", 460, 200, note="Story message window")
    # Opaque: the story text is read over the raising screen and its buttons.
    m = SW / 2 + 0.5
    p.add(rr(m, m, 460 - 2 * m, 200 - 2 * m, 24, fill=WHITE, **outline_kw(SW + 0.5)))
    p.add(rr(10, 10, 440, 180, 16, fill="none", stroke="#F0DCC8", stroke_width=2.5))
    emit(p)

    p = Picture("Images/ui/head_plate", 200, 48, note="Speaker name plate")
    m = SW / 2 + 0.5
    p.add(rr(m, m, 200 - 2 * m, 48 - 2 * m, 22, fill=PRIMARY, **outline_kw(SW)))
    p.add(rr(16, 6, 168, 9, 4.5, fill=WHITE, fill_opacity=0.35))
    emit(p)

    p = Picture("Images/ui/white", 16, 16, note="Plain white for veils and tints")
    p.add(rect(0, 0, 16, 16, fill=WHITE))
    emit(p)


# -------------------------------------------------------------- icons ----

def icons(emit):
    p = Picture("Images/icon/r2", 64, 64, note="Rarity 2 badge")
    p.add(circle(32, 33, 28, fill=SILVER_RIM, **outline_kw(SW)))
    p.add(circle(32, 31, 21, fill=SILVER, stroke="#E8EEF4", stroke_width=2.5))
    p.add(path(rounded_polygon([(32, 17), (44, 31), (32, 45), (20, 31)], 3), fill=WHITE, stroke=SILVER_RIM, stroke_width=2.5))
    p.add(path(sparkle_d(47, 16, 6), fill=WHITE))
    emit(p)

    p = Picture("Images/icon/r3", 64, 64, note="Rarity 3 badge")
    p.add(circle(32, 33, 28, fill=GOLD_RIM, **outline_kw(SW)))
    p.add(circle(32, 31, 21, fill=GOLD, stroke="#FFE89A", stroke_width=2.5))
    p.add(star(32, 32, 15, 7, fill=WHITE, stroke=GOLD_RIM, stroke_width=2.5, stroke_linejoin="round"))
    p.add(path(sparkle_d(48, 14, 7), fill=WHITE))
    emit(p)

    for res in ("Images/icon/IconNull", "Images/item/Null"):
        emit(Picture(res, 8, 8, note="Intentionally empty (fully transparent)"))


# -------------------------------------------------------------- foods ----

def foods(emit):
    # Rice ball.
    p = Picture("Images/item/food1_1", 128, 128, note="Rice ball")
    d = rounded_polygon([(64, 14), (116, 104), (12, 104)], 26)
    p.add(ellipse(64, 114, 46, 7, fill=OUTLINE, fill_opacity=0.15))
    p.add(path(d, fill=WHITE, **outline_kw(SW)))
    p.add(path("M34,106 L36,76 L92,76 L94,106Z", fill="#2F4A3A", **outline_kw(SW)))
    p.add(ellipse(48, 44, 8, 5, fill="#EEF2F6", transform="rotate(-50 48 44)"))
    for x, y in ((58, 58), (74, 52), (70, 66)):
        p.add(ellipse(x, y, 2.5, 1.6, fill="#E8DCC0"))
    emit(p)

    # Apple.
    p = Picture("Images/item/food2_1", 128, 128, note="Apple")
    p.add(ellipse(64, 116, 44, 7, fill=OUTLINE, fill_opacity=0.15))
    d = "M64,36 C84,22 116,30 114,66 C112,98 90,114 76,112 C70,111 68,108 64,108 C60,108 58,111 52,112 C38,114 16,98 14,66 C12,30 44,22 64,36Z"
    p.add(path(d, fill="#F0524F", **outline_kw(SW)))
    p.add(path("M64,36 C80,28 104,34 106,62 C108,88 92,104 80,106 C96,90 100,60 64,36Z", fill="#D23E41"))
    p.add(path(d, fill="none", **outline_kw(SW)))
    p.add(path("M64,38 C64,26 66,18 72,12", fill="none", **outline_kw(5)))
    p.add(path("M70,22 C78,8 96,8 100,16 C92,26 78,28 70,22Z", fill="#7CC66A", **outline_kw(SW - 0.5)))
    p.add(ellipse(36, 54, 9, 6, fill=WHITE, fill_opacity=0.6, transform="rotate(-40 36 54)"))
    emit(p)

    # Strawberry shortcake slice.
    p = Picture("Images/item/food3_1", 128, 128, note="Cake slice")
    p.add(ellipse(64, 114, 50, 7, fill=OUTLINE, fill_opacity=0.15))
    p.add(path("M14,62 L96,40 L116,58 L116,104 L14,108Z", fill="#FFE3A8", **outline_kw(SW)))
    p.add(path("M14,62 L116,58 L116,104 L14,108Z", fill="#FFE9B8"))
    p.add(path("M14,80 L116,78 L116,88 L14,92Z", fill=WHITE))
    p.add(path("M14,84 L116,82", stroke="#FF8A9A", stroke_width=5))
    p.add(path("M14,62 C30,56 40,68 56,60 C72,54 82,66 96,58 C104,56 112,60 116,58 L96,40Z", fill=WHITE, **outline_kw(SW - 0.5)))
    p.add(path("M14,62 L116,58 L116,104 L14,108Z M14,62 L96,40 L116,58", fill="none", **outline_kw(SW)))
    p.add(path("M74,44 C66,26 84,14 94,26 C100,32 94,46 74,44Z", fill="#F0524F", **outline_kw(SW - 0.5)))
    p.add(path("M86,20 L84,14 M88,22 L94,16", fill="none", stroke="#5FA84F", stroke_width=3.5, stroke_linecap="round"))
    for x, y in ((80, 30), (86, 36), (90, 28)):
        p.add(circle(x, y, 1.3, fill="#FFE3A8"))
    emit(p)

    # Hot pepper.
    p = Picture("Images/item/food4_1", 128, 128, note="Hot pepper")
    p.add(ellipse(64, 114, 44, 7, fill=OUTLINE, fill_opacity=0.15))
    d = "M88,34 C104,44 104,70 88,86 C72,102 44,110 18,104 C40,96 58,82 68,66 C76,52 76,40 88,34Z"
    p.add(path(d, fill="#E83C3C", **outline_kw(SW)))
    p.add(path("M92,44 C98,60 92,78 76,90 C90,72 92,56 92,44Z", fill="#C42A30"))
    p.add(path("M76,50 C72,62 62,74 48,84", fill="none", stroke=WHITE, stroke_opacity=0.55, stroke_width=4, stroke_linecap="round"))
    p.add(path("M80,38 C82,28 94,26 100,34 C96,42 86,44 80,38Z", fill="#5FA84F", **outline_kw(SW - 0.5)))
    p.add(path("M92,30 C94,20 100,14 108,12", fill="none", **outline_kw(5)))
    # Heat wiggles: it's the spicy one.
    for x, y in ((24, 50), (40, 34), (58, 22)):
        p.add(path("M%d,%d q-6,-6 0,-12 q6,-6 0,-12" % (x, y), fill="none", stroke="#FF6A3A", stroke_width=3.5, stroke_linecap="round"))
    emit(p)


# ------------------------------------------------------------ effects ----

def effects(emit):
    p = Picture("Images/effect/uzu", 256, 256, note="Swirl")
    for k, (color, width) in enumerate((("#B89AF0", 14), (WHITE, 6))):
        pts_ = []
        for i in range(0, 181):
            a = i / 180.0 * 3.2 * 2 * math.pi
            r = 6 + i / 180.0 * 110
            pts_.append((128 + r * math.cos(a), 128 + r * math.sin(a)))
        d = "M" + " L".join("%s,%s" % (n(x), n(y)) for x, y in pts_)
        if k == 0:
            p.add(path(d, fill="none", stroke=OUTLINE, stroke_width=width + 6, stroke_linecap="round", stroke_linejoin="round",
                       stroke_opacity=0.6))
        p.add(path(d, fill="none", stroke=color, stroke_width=width, stroke_linecap="round", stroke_linejoin="round"))
    emit(p)

    def burst(res, size, spikes, note):
        q = Picture("Images/effect/" + res, 256, 256, note=note)
        c = 128
        outer = star_points(c, c, size, size * 0.62, spikes, rot=-90)
        inner = star_points(c, c, size * 0.7, size * 0.42, spikes, rot=-90 + 180.0 / spikes)
        q.add(path(rounded_polygon(outer, 4), fill="#FFD24A", **outline_kw(SW + 1)))
        q.add(path(rounded_polygon(inner, 3), fill="#FFF6C8"))
        q.add(circle(c, c, size * 0.28, fill=WHITE))
        for k in range(5):
            a = math.radians(-90 + k * 72 + 20)
            q.add(star(c + size * 1.05 * math.cos(a), c + size * 1.05 * math.sin(a), size * 0.16, size * 0.07,
                       fill="#FFE066", **outline_kw(2.5)))
        emit(q)

    burst("out", 100, 12, "Knock-out burst")
    burst("out2", 66, 9, "Small knock-out burst")

    p = Picture("Images/effect/slash", 320, 160, note="Diagonal slash streak")
    gid = p.uid("slash")
    p.define(lin_grad(gid, [(0, "#9FE8FF", 0), (0.3, "#BDEFFF", 0.9), (0.65, WHITE, 1), (1, WHITE, 0.2)], 0, 1, 1, 0))
    p.add(path("M8,154 C100,96 196,40 312,6 C230,70 130,124 8,154Z", fill="#7FD6FF", fill_opacity=0.45,
               transform="translate(0 8)"))
    p.add(path("M8,154 C100,96 196,40 312,6 C230,70 130,124 8,154Z", fill="url(#%s)" % gid))
    p.add(path("M40,146 C130,98 210,52 300,16", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round"))
    for (x0, y0, x1, y1) in ((40, 100, 110, 66), (190, 134, 250, 104), (110, 36, 170, 12)):
        p.add(path("M%d,%d L%d,%d" % (x0, y0, x1, y1), stroke=WHITE, stroke_opacity=0.8, stroke_width=4, stroke_linecap="round"))
    emit(p)

    p = Picture("Images/effect/magic", 256, 256, note="Magic circle")
    gold, pink = "#FFD24A", "#FF9ED2"
    p.add(circle(128, 128, 118, fill="none", stroke=gold, stroke_width=6),
          circle(128, 128, 104, fill="none", stroke=pink, stroke_width=3),
          circle(128, 128, 64, fill="none", stroke=gold, stroke_width=4))
    for k in range(24):
        a = math.radians(k * 15)
        x, y = 128 + 111 * math.cos(a), 128 + 111 * math.sin(a)
        p.add(circle(x, y, 3 if k % 2 else 4.5, fill=WHITE if k % 2 else gold))
    tri1 = star_points(128, 128, 100, 100, 3, -90)[0::2]
    tri2 = star_points(128, 128, 100, 100, 3, 90)[0::2]
    for tri in (tri1, tri2):
        p.add(path("M%s,%s L%s,%s L%s,%sZ" % (n(tri[0][0]), n(tri[0][1]), n(tri[1][0]), n(tri[1][1]), n(tri[2][0]), n(tri[2][1])),
                   fill="none", stroke=gold, stroke_width=4, stroke_linejoin="round"))
    p.add(star(128, 128, 30, 13, fill="#FFF4B8", stroke=gold, stroke_width=3, stroke_linejoin="round"))
    emit(p)

    p = Picture("Images/effect/magic2", 256, 256, note="Sparkle burst")
    for k in range(12):
        a = math.radians(k * 30)
        p.add(path("M%s,%s L%s,%s" % (n(128 + 40 * math.cos(a)), n(128 + 40 * math.sin(a)),
                                      n(128 + 112 * math.cos(a)), n(128 + 112 * math.sin(a))),
                   stroke="#FFF4B8", stroke_width=5, stroke_linecap="round"))
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        r = 84 if k % 2 else 60
        p.add(sparkle(128 + r * math.cos(a), 128 + r * math.sin(a), 18 if k % 2 else 12, fill=WHITE, edge="#FFC542"))
    p.add(sparkle(128, 128, 40, fill="#FFFBE6", edge="#FFC542", width=3))
    emit(p)

    p = Picture("Images/effect/show1", 256, 256, note="White flash ring")
    gid = p.uid("ring")
    p.define(rad_grad(gid, [(0, WHITE, 0), (0.55, WHITE, 0), (0.78, WHITE, 1), (0.86, WHITE, 0.9), (1, WHITE, 0)]))
    p.add(circle(128, 128, 126, fill="url(#%s)" % gid))
    emit(p)

    p = Picture("Images/effect/particle", 48, 48, note="Tap particle: star")
    p.add(star(24, 25, 20, 9.5, fill="#FFE066", **outline_kw(3)))
    p.add(ellipse(19, 17, 3, 2, fill=WHITE, fill_opacity=0.8, transform="rotate(-30 19 17)"))
    emit(p)

    p = Picture("Images/effect/particle2", 48, 48, note="Tap particle: heart")
    p.add(path(heart_d(24, 25, 19), fill=FRIEND, **outline_kw(3)))
    p.add(ellipse(16, 16, 4, 2.5, fill=WHITE, fill_opacity=0.8, transform="rotate(-30 16 16)"))
    emit(p)


# ----------------------------------------------------------- monsters ----

def mon_slime(p):
    p.add(ch.floor_shadow(p, rx=170))
    d = ("M256,120 C336,120 376,190 392,260 C404,316 440,360 446,404 C450,440 420,456 380,452 "
         "C360,470 330,470 312,452 C290,466 262,466 246,452 C226,470 190,470 176,452 C140,460 76,452 70,416 "
         "C66,372 108,316 120,262 C136,190 176,120 256,120Z")
    bubbles = [circle(180, 380, 14, fill=WHITE, fill_opacity=0.35), circle(330, 400, 9, fill=WHITE, fill_opacity=0.35),
               circle(360, 300, 6, fill=WHITE, fill_opacity=0.35)]
    p.add(ch.shaded(p, d, "#7ED8A8", "#52B483", shift=(-14, -14), gloss=(190, 180, 30, 16, -30), extra=bubbles))
    crown = rounded_polygon([(196, 146), (188, 82), (222, 110), (256, 64), (290, 110), (324, 82), (316, 146)], 8)
    p.add(group(ch.shaded(p, crown, GOLD, "#E3A92A", shift=(-5, -5)), transform="rotate(10 256 120)"))
    p.add(circle(262, 124, 10, fill="#FF4F6A", **outline_kw(4), transform="rotate(10 256 120)"))
    p.add(ch.brows(256, 226, 58, 24, 12, 8))
    p.add(ch.eyes(256, 272, 58, 26, 30))
    p.add(path("M196,330 Q256,372 316,330 Q256,350 196,330Z", fill="#B8434E", **outline_kw(6)))
    p.add(path("M222,338 L230,356 L240,343Z M290,338 L282,356 L272,343Z", fill=WHITE, **outline_kw(3)))
    p.add(ch.blush(256, 322, 112))


def mon_bat(p):
    body, body_s = "#7A55A8", "#5C3C8A"
    p.add(ch.floor_shadow(p, cy=470, rx=110, strength=0.22))
    for s in (-1, 1):
        w = [(256 + s * 80, 220), (256 + s * 170, 120), (256 + s * 236, 150), (256 + s * 210, 210),
             (256 + s * 236, 260), (256 + s * 180, 270), (256 + s * 180, 330), (256 + s * 110, 300)]
        d = "M%s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ" % (
            n(w[0][0]), n(w[0][1]), n(256 + s * 120), n(170), n(256 + s * 150), n(110), n(w[2][0]), n(w[2][1]),
            n(256 + s * 200), n(180), n(w[4][0]), n(w[4][1]), n(256 + s * 196), n(240), n(w[5][0]), n(w[5][1]),
            n(256 + s * 160), n(290), n(w[6][0]), n(w[6][1]), n(256 + s * 140), n(300), n(w[7][0]), n(w[7][1]))
        p.add(ch.shaded(p, d, "#4E3470", "#3A2456", shift=(-6, -6)))
        p.add(path("M%s,%s L%s,%s M%s,%s L%s,%s" % (n(256 + s * 100), n(232), n(w[2][0]), n(w[2][1]),
                                                  n(256 + s * 110), n(260), n(w[4][0]), n(w[4][1])),
                   fill="none", **outline_kw(5)))
    # Tail with an arrow tip.
    p.add(path("M300,400 C350,430 380,410 390,380", fill="none", **outline_kw(12)),
          path("M300,400 C350,430 380,410 390,380", fill="none", stroke=body, stroke_width=5, stroke_linecap="round"),
          path(rounded_polygon([(376, 384), (398, 350), (410, 392)], 4), fill="#FF5A7A", **outline_kw(5)))
    for s in (-1, 1):
        ear = "M%s,190 L%s,96 L%s,170Z" % (n(256 + s * 40), n(256 + s * 96), n(256 + s * 100))
        p.add(path(rounded_polygon([(256 + s * 40, 190), (256 + s * 96, 96), (256 + s * 104, 176)], 8), fill=body, **outline_kw(ch.SW)))
    p.add(ch.shaded(p, ch.blob_d(256, 140, 430, 112), body, body_s, gloss=(208, 190, 22, 12, -30),
                    extra=[ellipse(256, 380, 64, 50, fill="#A889CF")]))
    for s in (-1, 1):
        p.add(path(rounded_polygon([(256 + s * 24, 150), (256 + s * 40, 110), (256 + s * 52, 154)], 5), fill="#FFF1D2", **outline_kw(5)))
    p.add(ch.feet(body, 40, 430, rx=30, ry=16))
    p.add(ch.brows(256, 222, 44, 20, 10, 7))
    p.add(ch.eyes(256, 262, 44, 22, 27))
    p.add(path("M218,310 Q256,332 294,310", fill="none", **outline_kw(6)),
          path("M228,314 L234,332 L242,318Z M284,314 L278,332 L270,318Z", fill=WHITE, **outline_kw(3)))
    p.add(ch.blush(256, 302, 80, 18, 10))


def mon_golem(p):
    rock, rock_s = "#B3A89A", "#8E8375"
    p.add(ch.floor_shadow(p, rx=180))
    for s in (-1, 1):
        fist = rounded_polygon([(256 + s * 150, 300), (256 + s * 226, 290), (256 + s * 236, 370), (256 + s * 160, 390)], 22)
        p.add(ch.shaded(p, fist, rock, rock_s, shift=(-6, -8)))
        p.add(path("M%s,330 L%s,330 M%s,352 L%s,352" % (n(256 + s * 196), n(256 + s * 230), n(256 + s * 196), n(256 + s * 232)),
                   fill="none", **outline_kw(5)))
    body = rounded_polygon([(150, 150), (230, 110), (340, 118), (380, 200), (392, 330), (360, 440), (152, 444), (120, 330), (124, 210)], 40)
    moss = [path("M140,170 C170,130 230,100 300,116 C330,124 356,140 372,170 C340,160 320,176 300,164 "
                 "C270,150 250,174 220,160 C190,148 170,176 140,170Z", fill="#8CCB6A")]
    cracks = [path("M320,220 L300,250 L318,270 L304,300", fill="none", **outline_kw(5)),
              path("M170,360 L196,380 L186,410", fill="none", **outline_kw(5))]
    p.add(ch.shaded(p, body, rock, rock_s, shift=(-14, -14), gloss=(196, 210, 24, 12, -30), extra=moss + cracks))
    p.add(path("M140,170 C170,176 190,148 220,160 C250,174 270,150 300,164 C320,176 340,160 372,170", fill="none", **outline_kw(5)))
    p.add(ch.feet("#9C9184", 70, 448, rx=48, ry=22))
    p.add(path("M176,214 L236,238", **outline_kw(12)), path("M336,214 L276,238", **outline_kw(12)))
    p.add(ch.eyes(256, 272, 54, 24, 28, color="#3A2420"))
    p.add(circle(202, 272, 32, fill="#FFB347", fill_opacity=0.25), circle(310, 272, 32, fill="#FFB347", fill_opacity=0.25))
    p.add(path("M206,338 L230,328 L256,340 L282,328 L306,338", fill="none", **outline_kw(7)))
    p.add(ch.blush(256, 320, 100))


def monsters(emit):
    for i, (fn, note) in enumerate(((mon_slime, "Monster: slime king"), (mon_bat, "Monster: bat imp"),
                                    (mon_golem, "Monster: rock golem")), start=1):
        p = Picture("Images/enemy/mon%d" % i, 512, 512, px_scale=1.0, note=note)
        fn(p)
        emit(p)


# ------------------------------------------------------- play guide ----

def guide_card(p, page, title):
    w, h = p.w, p.h
    panel_base(p, w, h, r=30)
    p.add(rr(22, 20, w - 44, 64, 26, fill=PRIMARY, **outline_kw(SW)))
    p.add(rr(38, 26, w - 76, 12, 6, fill=WHITE, fill_opacity=0.35))
    p.add(circle(62, 52, 22, fill=WHITE, **outline_kw(SW)))
    p.add(text(62, 52, str(page), 28, fill=PRIMARY_DARK, stroke=PRIMARY_DARK, stroke_width=1))
    p.add(bold_text(w / 2 + 20, 52, title, 32))
    # Page dots.
    for k in range(5):
        x = w / 2 - 48 + k * 24
        p.add(circle(x, h - 34, 7 if k == page - 1 else 5, fill=PRIMARY if k == page - 1 else "#EBD3BC"))


def guide_lines(p, lines, y0, size=25, gap=1.5):
    for k, line in enumerate(lines):
        p.add(text(p.w / 2, y0 + k * size * gap, line, size, fill=TEXT, stroke=TEXT, stroke_width=0.6))


def tap_finger(p, x, y, scale=1.0):
    """A pointing finger with tap rings, for the guide pictures."""
    items = [circle(0, 0, 26, fill="none", stroke=PRIMARY, stroke_width=4, stroke_opacity=0.8),
             circle(0, 0, 42, fill="none", stroke=PRIMARY, stroke_width=3, stroke_opacity=0.45),
             path("M0,6 C-6,-8 8,-12 12,0 L20,28 C34,24 44,34 40,50 C36,66 22,74 8,72 C-8,70 -16,56 -18,44 "
                  "C-20,34 -12,30 -6,34Z", fill="#FFE3CC", **outline_kw(3.5)),
             path("M14,30 L18,44 M26,30 L28,42", fill="none", stroke="#E9B99A", stroke_width=3, stroke_linecap="round")]
    p.add(group(items, transform="translate(%s %s) scale(%s)" % (n(x), n(y), n(scale))))


def mini_gauge(p, x, y, w, frac, fill, track, label):
    p.add(text(x - 12, y, label, 20, fill=TEXT, anchor="end", stroke=TEXT, stroke_width=0.5))
    p.add(rr(x, y - 11, w, 22, 11, fill=track))
    p.add(rr(x, y - 11, w * frac, 22, 11, fill=fill))
    p.add(rr(x, y - 11, w, 22, 11, fill="none", **outline_kw(SW)))


def guides(emit):
    W, H = 440, 620

    p = Picture("Images/ui/playGuide1", W, H, note="Play guide 1: tapping the hands")
    guide_card(p, 1, "てをタップ")
    p.add(ellipse(220, 250, 170, 120, fill="#FFF0DE"))
    character(p, 1, 220, 236, 220)
    hand_at(p, 1, 96, 260, 80)
    hand_at(p, 1, 344, 260, 80, mirror=True)
    tap_finger(p, 100, 262, 1.05)
    p.add(bold_text(330, 178, "+1", 30, fill=FRIEND))
    p.add(path(heart_d(300, 150, 14), fill=FRIEND, **outline_kw(3)))
    guide_lines(p, ["ケルボの てを タップしよう！", "タップするたびに", "なかよしが すこしずつ ふえるよ。"], 420)
    emit(p)

    p = Picture("Images/ui/playGuide2", W, H, note="Play guide 2: combos bring out extra hands")
    guide_card(p, 2, "れんだでコンボ")
    p.add(ellipse(220, 250, 180, 124, fill="#FFF0DE"))
    character(p, 2, 220, 240, 200)
    for (x, y, m, s) in ((84, 240, False, 74), (356, 240, True, 74), (110, 160, False, 56), (330, 160, True, 56),
                         (120, 330, False, 56), (320, 330, True, 56)):
        hand_at(p, 2, x, y, s, mirror=m)
    p.add(group([path(rounded_polygon([(0, 0), (150, -8), (146, 44), (4, 50)], 14), fill=FOOD, **outline_kw(SW)),
                 bold_text(76, 22, "コンボ！", 30, edge_width=5)], transform="translate(146 110) rotate(-4)"))
    tap_finger(p, 360, 250, 0.9)
    guide_lines(p, ["はやく つづけて タップすると", "コンボ！ てが ふえて", "もっと たくさん タップできる！"], 420)
    emit(p)

    p = Picture("Images/ui/playGuide3", W, H, note="Play guide 3: feeding and the gauges")
    guide_card(p, 3, "ごはんとゲージ")
    p.add(rr(40, 112, 360, 96, 20, fill="#FFF0DE"))
    mini_gauge(p, 150, 140, 220, 0.65, FRIEND, FRIEND_TRACK, "なかよし")
    mini_gauge(p, 150, 180, 220, 0.3, FOOD, FOOD_TRACK, "おなか")
    character(p, 3, 150, 300, 150)
    # Plate with a rice ball being offered.
    p.add(circle(310, 300, 52, fill=WHITE, **outline_kw(SW)), circle(310, 300, 38, fill="#F6F2EE", stroke="#DDE6EE", stroke_width=3))
    p.add(group([path(rounded_polygon([(0, -34), (34, 26), (-34, 26)], 14), fill=WHITE, **outline_kw(SW)),
                 path("M-18,27 L-17,10 L17,10 L18,27Z", fill="#2F4A3A", **outline_kw(SW))], transform="translate(310 296)"))
    p.add(bold_text(310, 236, "すき！", 22, fill=FRIEND))
    p.add(path("M210,300 L250,300", fill="none", **outline_kw(6)), path("M240,290 L252,300 L240,310", fill="none", **outline_kw(6)))
    guide_lines(p, ["おなかが へったら", "ごはんを あげよう。", "すきな ごはんだと", "なかよしが ぐんと アップ！"], 396, size=24, gap=1.45)
    emit(p)

    p = Picture("Images/ui/playGuide4", W, H, note="Play guide 4: evolution and reincarnation")
    guide_card(p, 4, "しんか・てんせい")
    p.add(circle(220, 250, 140, fill="#FFF0DE"))
    p.add(circle(220, 250, 104, fill="none", stroke="#F4BE94", stroke_width=8, stroke_dasharray="18 14"))
    for idx, ang in ((1, -90), (2, 30), (10, 150)):
        a = math.radians(ang)
        character(p, idx, 220 + 104 * math.cos(a), 250 + 104 * math.sin(a), 120)
    for ang in (-30, 90, 210):
        a = math.radians(ang)
        x, y = 220 + 104 * math.cos(a), 250 + 104 * math.sin(a)
        rot = ang + 90
        p.add(path(rounded_polygon([(-12, -10), (12, 0), (-12, 10)], 3), fill=PRIMARY, **outline_kw(3),
                   transform="translate(%s %s) rotate(%s)" % (n(x), n(y), n(rot))))
    p.add(bold_text(220, 236, "しんか", 24, fill=SECONDARY))
    p.add(bold_text(220, 268, "てんせい", 20, fill=PRIMARY))
    guide_lines(p, ["タップを かさねると しんか！", "さいごまで そだつと てんせいして", "また タマゴから はじまるよ。"], 432, size=23)
    emit(p)

    p = Picture("Images/ui/playGuide5", W, H, note="Play guide 5: the collection book")
    guide_card(p, 5, "ずかん")
    for k in range(6):
        x, y = 70 + (k % 3) * 104, 116 + (k // 3) * 134
        p.add(rr(x, y, 92, 118, 14, fill="#FFFDF8", **outline_kw(SW)))
        p.add(rr(x + 8, y + 8, 76, 72, 10, fill="#FFF0DE"))
        if k in (0, 1, 4):
            idx = {0: 1, 1: 5, 4: 16}[k]
            character(p, idx, x + 46, y + 46, 84)
            p.add(text(x + 46, y + 98, "No.%d" % idx, 15, fill=TEXT))
        else:
            p.add(bold_text(x + 46, y + 44, "？", 36, fill="#E9D6C2", edge="#E9D6C2", edge_width=1))
            p.add(text(x + 46, y + 98, "？？？", 15, fill=TEXT))
    guide_lines(p, ["であった ケルボは ずかんに のるよ。", "ぜんぶで 18しゅるい。", "レアな ケルボも さがしてみよう！"], 440, size=23)
    emit(p)


# ------------------------------------------------------------ adverts ----

def ad_tag(p, x, y):
    p.add(rr(x, y, 74, 26, 8, fill="#FFFFFF", fill_opacity=0.9, **outline_kw(2)))
    p.add(text(x + 37, y + 13, "こうこく", 15, fill=TEXT))


def pon_ball(p, x, y, r, color):
    p.add(circle(x, y, r, fill=color, **outline_kw(max(2.5, r * 0.1))))
    p.add(ellipse(x - r * 0.4, y - r * 0.45, r * 0.25, r * 0.14, fill=WHITE, fill_opacity=0.6,
                  transform="rotate(-30 %s %s)" % (n(x - r * 0.4), n(y - r * 0.45))))
    for s in (-1, 1):
        p.add(ellipse(x + s * r * 0.3, y - r * 0.05, r * 0.12, r * 0.16, fill=EYE))
    p.add(path("M%s,%s Q%s,%s %s,%s" % (n(x - r * 0.18), n(y + r * 0.25), n(x), n(y + r * 0.42), n(x + r * 0.18), n(y + r * 0.25)),
               fill="none", **outline_kw(max(1.5, r * 0.07))))


PON_COLOURS = ["#FF8A5B", "#7CC6A4", "#FF7DA8", "#FFC542", "#90CCF6", "#A27CDA"]


def ads(emit):
    p = Picture("Images/ads/ad_video", 400, 600, note="Stand-in video advert for our own puzzle game")
    grad_bg(p, "#8FD3FF", "#C9B3FF")
    for k in range(7):
        p.add(circle(40 + k * 60, 560 - (k % 2) * 30, 50, fill=WHITE, fill_opacity=0.25))
    p.add(bold_text(200, 70, "ケルボスタジオの あたらしいゲーム", 20, fill=WHITE, edge=OUTLINE, edge_width=3))
    for k, t in enumerate("ポンポン"):
        p.add(bold_text(92 + k * 72, 140 + (k % 2) * 8, t, 58, fill=PON_COLOURS[k], edge_width=8, transform=None))
    p.add(bold_text(200, 212, "パズル", 54, fill=WHITE, edge_width=8))
    p.add(rr(60, 250, 280, 230, 24, fill="#FFFDF8", fill_opacity=0.9, **outline_kw(SW)))
    for row in range(4):
        for col in range(5):
            pon_ball(p, 94 + col * 53, 284 + row * 54, 22, PON_COLOURS[(row * 2 + col * 3) % 6])
    p.add(circle(200, 366, 42, fill="#000000", fill_opacity=0.35), path("M186,344 L186,388 L222,366Z", fill=WHITE))
    p.add(rr(90, 506, 220, 56, 28, fill=PRIMARY, **outline_kw(SW)))
    p.add(bold_text(200, 534, "いますぐ あそぼう！", 24))
    ad_tag(p, 12, 12)
    emit(p)

    p = Picture("Images/ads/ad_interstitial", 440, 660, note="Stand-in full-screen advert for our own garden game")
    grad_bg(p, "#FFF3C4", "#C8EFC0")
    p.add(path("M0,470 C120,440 320,440 440,470 L440,660 L0,660Z", fill="#9ED98A"))
    p.add(bold_text(220, 90, "ポンポンガーデン", 46, fill="#FF7DA8", edge_width=8))
    p.add(bold_text(220, 148, "はなを そだてて さかせよう！", 24, fill=WHITE, edge_width=4))
    for k, (x, color) in enumerate(((90, "#FF8A5B"), (220, "#FF7DA8"), (350, "#A27CDA"))):
        y = 420 - (k % 2) * 40
        p.add(path("M%d,%d C%d,%d %d,%d %d,%d" % (x, y + 40, x - 6, y + 100, x + 6, y + 130, x, 480), fill="none",
                   stroke="#5FA84F", stroke_width=10, stroke_linecap="round"))
        p.add(path("M%d,%d C%d,%d %d,%d %d,%dZ" % (x, y + 90, x + 40, y + 60, x + 60, y + 90, x, y + 100), fill="#7CC66A", **outline_kw(3)))
        for j in range(6):
            a = math.radians(j * 60)
            p.add(circle(x + 44 * math.cos(a), y + 44 * math.sin(a), 28, fill=color, **outline_kw(SW)))
        pon_ball(p, x, y, 34, "#FFE066")
    p.add(rr(100, 560, 240, 60, 30, fill=SECONDARY, **outline_kw(SW)))
    p.add(bold_text(220, 590, "あそんでみる", 26))
    ad_tag(p, 12, 12)
    emit(p)

    banners = [
        ("banner1", "ポンポンパズル あそんでね！", "#8FD3FF", "#C9B3FF"),
        ("banner2", "ケルボスタジオの しんさく でたよ！", "#FFD6A8", "#FFB3C8"),
        ("banner3", "ポンポンガーデン はなを さかせよう！", "#FFF3C4", "#C8EFC0"),
    ]
    for k, (res, msg, c0, c1) in enumerate(banners):
        p = Picture("Images/ads/" + res, 320, 50, note="Stand-in banner advert")
        gid = p.uid("bn")
        p.define(lin_grad(gid, [(0, c0), (1, c1)], 0, 0, 1, 0))
        p.add(rect(0, 0, 320, 50, fill="url(#%s)" % gid))
        p.add(rect(1, 1, 318, 48, fill="none", stroke=OUTLINE, stroke_width=2))
        pon_ball(p, 28, 25, 16, PON_COLOURS[k])
        size = min(17, 244 / (len(msg) * 0.95))
        p.add(bold_text(178, 25, msg, size, fill=WHITE, edge_width=3))
        p.add(rr(290, 4, 26, 14, 4, fill=WHITE, fill_opacity=0.85))
        p.add(text(303, 11, "AD", 10, fill=TEXT))
        emit(p)


# ------------------------------------------------------ logo & title ----

def logo_title(emit):
    p = Picture("Images/ui/logo", 360, 200, note="Studio logo for the splash")
    # Paw mark: a round pad and four toes.
    p.add(group([ellipse(0, 20, 34, 28, fill=PRIMARY, **outline_kw(SW)),
                 ellipse(-34, -16, 12, 15, fill=PRIMARY, **outline_kw(SW)),
                 ellipse(-12, -34, 12, 15, fill=PRIMARY, **outline_kw(SW)),
                 ellipse(14, -34, 12, 15, fill=PRIMARY, **outline_kw(SW)),
                 ellipse(36, -16, 12, 15, fill=PRIMARY, **outline_kw(SW)),
                 ellipse(-8, 26, 4, 5, fill=EYE), ellipse(8, 26, 4, 5, fill=EYE),
                 ellipse(-18, 32, 6, 3.5, fill=BLUSH), ellipse(18, 32, 6, 3.5, fill=BLUSH)],
                transform="translate(74 98)"))
    p.add(bold_text(232, 84, "KELBO", 60, fill=PRIMARY, edge_width=7, spacing=2))
    p.add(bold_text(232, 138, "STUDIO", 32, fill=SECONDARY, edge_width=5, spacing=8))
    p.add(path("M150,170 Q232,184 320,170", fill="none", stroke="#F4BE94", stroke_width=4, stroke_linecap="round"))
    emit(p)

    p = Picture("Images/ui/title", 440, 320, note="Game title with the egg peeking")
    # Egg peeking from behind the letters.
    character(p, 1, 220, 118, 220)
    p.add(path(sparkle_d(86, 70, 16), fill="#FFF4B8", **outline_kw(2, "#F0B429")),
          path(sparkle_d(360, 54, 12), fill="#FFF4B8", **outline_kw(2, "#F0B429")))
    letters = [("ケ", PRIMARY, -8, 92), ("ル", FRIEND, 4, 220), ("ボ", SECONDARY, 8, 348)]
    for t, color, rot, x in letters:
        y = 226 if t != "ル" else 236
        p.add(group([bold_text(0, 0, t, 132, fill=WHITE, edge=OUTLINE, edge_width=30),
                     bold_text(0, 0, t, 132, fill=color, edge=WHITE, edge_width=12)],
                    transform="translate(%d %d) rotate(%d)" % (x, y, rot)))
    p.add(rr(120, 286, 200, 24, 12, fill=PEACH, **outline_kw(2.5)))
    p.add(text(220, 298, "そだてて しんか！", 16, fill=TEXT))
    emit(p)


def build(emit):
    backgrounds(emit)
    buttons(emit)
    gauges(emit)
    panels(emit)
    icons(emit)
    foods(emit)
    effects(emit)
    monsters(emit)
    guides(emit)
    ads(emit)
    logo_title(emit)
