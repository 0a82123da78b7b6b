#!/usr/bin/env python3
# Writes every sprite of the game as SVG text under assets/art/svg/<resource path>.svg,
# and the .sprite.json sidecars beside the PNGs under assets/resources/.
# Run through build.sh, which rasterises the SVGs; edit the drawing here, not the SVGs.
#
# One flat style: dark outline, flat fills, one highlight. Level sprites are drawn at one
# pixel per world unit (world units are level pixels), so their sidecars say so.
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.abspath(__file__))
SVG_DIR = os.path.join(ROOT, "svg")
RES_DIR = os.path.normpath(os.path.join(ROOT, "..", "resources"))

INK = "#2b2838"          # outline
RED, RED_D, RED_L = "#e8372f", "#a51d1a", "#ff8a70"
BLUE, BLUE_D, BLUE_L = "#2f7ff0", "#1a4aa8", "#8cc4ff"
BLACK_W, BLACK_WD = "#3a3650", "#1d1b2a"
GOLD, GOLD_D = "#ffc633", "#c78400"
WHITE = "#ffffff"
LAMP = "#d8ecf5"           # background lamps
CREAM, CREAM_D = "#fff3d6", "#e7cf9f"
WOOD, WOOD_D = "#b8834f", "#7a5230"
GREEN, GREEN_D = "#5cc449", "#2f8a2a"
ORANGE, ORANGE_D = "#ff9a2e", "#c75f0a"
GREY, GREY_D = "#9aa1b3", "#5d6477"
# Colour index 1..4 of numbered mechanisms: a switch and what it drives share one.
MECH = {1: ("#ffc633", "#c78400"), 2: ("#5cc449", "#2f8a2a"), 3: ("#a865e0", "#6c35a3"), 4: ("#e9edf5", "#8a93a8")}

written = []


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def put(path, w, h, body, sidecar=None):
    """path: resource path without extension."""
    f = os.path.join(SVG_DIR, path + ".svg")
    os.makedirs(os.path.dirname(f), exist_ok=True)
    with open(f, "w") as out:
        out.write(svg(w, h, body))
    if sidecar is not None:
        s = os.path.join(RES_DIR, path + ".sprite.json")
        os.makedirs(os.path.dirname(s), exist_ok=True)
        with open(s, "w") as out:
            out.write(json.dumps(sidecar) + "\n")
    written.append((path, w, h))


LEVEL = {"pixelsPerUnit": 1}


def rrect(x, y, w, h, r, fill, stroke=INK, sw=3, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" {extra}/>')


def circle(cx, cy, r, fill, stroke=INK, sw=3):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def poly(points, fill, stroke=INK, sw=3, join="round"):
    p = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{p}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="{join}"/>'


def path(d, fill, stroke=INK, sw=3, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round" {extra}/>'


def limb(x1, y1, x2, y2, w, fill):
    # An outlined round-capped stroke: the ink line under a narrower fill line.
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{INK}" stroke-width="{w + 5}" stroke-linecap="round"/>'
            f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{fill}" stroke-width="{w}" stroke-linecap="round"/>')


def polar(x, y, length, deg):
    # 0 degrees points straight down, positive turns towards the facing (right).
    a = math.radians(deg)
    return x + length * math.sin(a), y + length * math.cos(a)


# ---------------------------------------------------------------- characters
# Red: tall and slim, a flame of hair that points up. Blue: short and round, a drop-shaped
# head with a curl. Both face right; the game flips them for left.
CW, CH = 64, 96


def character(kind, pose):
    red = kind == "red"
    c, d, l = (RED, RED_D, RED_L) if red else (BLUE, BLUE_D, BLUE_L)
    dy = pose.get("dy", 0)          # whole body up (negative) or down
    lean = pose.get("lean", 0)      # degrees, forward positive
    legs = pose.get("legs", (0, 0))
    knees = pose.get("knees", (0, 0))
    arms = pose.get("arms", (20, -20))
    eyes = pose.get("eyes", "open")
    mouth = pose.get("mouth", "smile")
    squash = pose.get("squash", 1.0)
    cx = 32 + pose.get("dx", 0)
    hip_y = 76 + dy
    leg_len = 16 if red else 13
    ground = 76 + leg_len
    out = []
    # shadow on the ground stays put
    out.append(f'<ellipse cx="32" cy="{ground + 1}" rx="{16 - min(8, abs(min(dy, 0)) / 2):.1f}" ry="3" fill="#000" opacity="0.18"/>')
    g = [f'<g transform="rotate({lean} {cx} {hip_y})">']
    # back leg and arm first (darker)
    for i, (ang, kn, col) in enumerate(((legs[1], knees[1], d), (legs[0], knees[0], c))):
        hx = cx + (-4 if i == 0 else 4)
        kx, ky = polar(hx, hip_y, leg_len * 0.55, ang)
        fx, fy = polar(kx, ky, leg_len * 0.55, ang - kn)
        g.append(limb(hx, hip_y, kx, ky, 8, col))
        g.append(limb(kx, ky, fx, fy, 8, col))
        g.append(f'<ellipse cx="{fx + 3:.1f}" cy="{fy + 1:.1f}" rx="6" ry="3.5" fill="{INK}"/>')
        if i == 0:
            sx, sy = cx - (6 if red else 10), hip_y - (25 if red else 19)
            ex, ey = polar(sx, sy, 16, arms[1])
            g.append(limb(sx, sy, ex, ey, 7, d))
    # body
    if red:
        bw, bh = 22 * squash, 30 / squash
        g.append(rrect(cx - bw / 2, hip_y - bh + 2, bw, bh, 10, c))
        g.append(f'<rect x="{cx - bw / 2 + 4:.1f}" y="{hip_y - bh + 6:.1f}" width="5" height="{bh - 14:.1f}" rx="2.5" fill="{l}" opacity="0.8"/>')
        hy = hip_y - bh - 12
        # flame hair behind the head
        g.append(path(f"M{cx - 14},{hy + 2} Q{cx - 12},{hy - 22} {cx - 2},{hy - 30} Q{cx},{hy - 18} {cx + 6},{hy - 22} "
                      f"Q{cx + 6},{hy - 12} {cx + 16},{hy - 14} Q{cx + 14},{hy - 4} {cx + 14},{hy + 2} Z", d))
        g.append(circle(cx, hy, 14, c))
    else:
        bw, bh = 30 * squash, 24 / squash
        g.append(rrect(cx - bw / 2, hip_y - bh + 2, bw, bh, 12, c))
        g.append(f'<rect x="{cx - bw / 2 + 5:.1f}" y="{hip_y - bh + 6:.1f}" width="6" height="{bh - 12:.1f}" rx="3" fill="{l}" opacity="0.8"/>')
        hy = hip_y - bh - 12
        # drop-shaped head: round below, a point that curls back on top
        g.append(path(f"M{cx - 16},{hy + 1} A16,16 0 0 0 {cx + 16},{hy + 1} Q{cx + 15},{hy - 12} {cx + 2},{hy - 22} "
                      f"Q{cx - 6},{hy - 28} {cx - 12},{hy - 24} Q{cx - 4},{hy - 20} {cx - 6},{hy - 14} Q{cx - 15},{hy - 8} {cx - 16},{hy + 1} Z", c))
    # face, looking towards the facing side
    ex = cx + 4
    if eyes == "open":
        for ox in (0, 8):
            g.append(f'<ellipse cx="{ex + ox - 3}" cy="{hy - 1}" rx="3.6" ry="4.6" fill="{WHITE}" stroke="{INK}" stroke-width="1.5"/>')
            g.append(f'<circle cx="{ex + ox - 2}" cy="{hy - 0.5}" r="2" fill="{INK}"/>')
    elif eyes == "happy":
        for ox in (0, 8):
            g.append(path(f"M{ex + ox - 6},{hy} Q{ex + ox - 3},{hy - 5} {ex + ox},{hy}", "none", INK, 2.2))
    else:  # closed / blink
        for ox in (0, 8):
            g.append(path(f"M{ex + ox - 6},{hy - 1} L{ex + ox},{hy - 1}", "none", INK, 2.2))
    if mouth == "smile":
        g.append(path(f"M{ex - 2},{hy + 6} Q{ex + 2},{hy + 9} {ex + 6},{hy + 6}", "none", INK, 2))
    elif mouth == "open":
        g.append(f'<ellipse cx="{ex + 2}" cy="{hy + 7}" rx="3.5" ry="3" fill="{INK}"/>')
    elif mouth == "grit":
        g.append(path(f"M{ex - 2},{hy + 7} L{ex + 6},{hy + 7}", "none", INK, 2.2))
    # front arm
    sx, sy = cx + (6 if red else 10), hip_y - (25 if red else 19)
    ax, ay = polar(sx, sy, 16, arms[0])
    g.append(limb(sx, sy, ax, ay, 7, c))
    g.append("</g>")
    out.extend(g)
    return "\n".join(out)


POSES = {
    "idle": [dict(dy=0, arms=(10, -10)), dict(dy=1, arms=(12, -12), squash=1.04),
             dict(dy=1, arms=(12, -12), squash=1.04, eyes="closed"), dict(dy=0, arms=(10, -10))],
    "run": [dict(legs=(40, -35), knees=(10, 50), arms=(-45, 45), lean=8, dy=-1),
            dict(legs=(20, -15), knees=(40, 60), arms=(-20, 25), lean=8, dy=-3),
            dict(legs=(-5, 5), knees=(60, 30), arms=(10, -5), lean=8, dy=-2),
            dict(legs=(-35, 40), knees=(50, 10), arms=(45, -45), lean=8, dy=-1),
            dict(legs=(-15, 20), knees=(60, 40), arms=(25, -20), lean=8, dy=-3),
            dict(legs=(5, -5), knees=(30, 60), arms=(-5, 10), lean=8, dy=-2)],
    "push": [dict(legs=(-30, -5), knees=(-20, 10), arms=(85, 78), lean=14, dx=-7, mouth="grit"),
             dict(legs=(-20, -15), knees=(-10, 20), arms=(85, 80), lean=16, dx=-7, mouth="grit"),
             dict(legs=(-5, -30), knees=(10, -20), arms=(85, 78), lean=14, dx=-7, mouth="grit"),
             dict(legs=(-15, -20), knees=(20, -10), arms=(85, 80), lean=16, dx=-7, mouth="grit")],
    "jump": [dict(dy=2, squash=1.12, legs=(25, -25), knees=(70, 50), arms=(-40, 40), mouth="grit"),
             dict(dy=-6, squash=0.92, legs=(10, -10), knees=(0, 0), arms=(132, -140), mouth="open")],
    "fall": [dict(dy=-4, legs=(25, -10), knees=(30, 10), arms=(118, -125), mouth="open"),
             dict(dy=-4, legs=(10, -25), knees=(10, 30), arms=(132, -105), mouth="open")],
    # the back arm waves, so the face stays clear
    "wave": [dict(arms=(10, -130), mouth="smile"), dict(arms=(12, -150), mouth="open"),
             dict(arms=(10, -130), mouth="smile"), dict(arms=(12, -110), mouth="open")],
    "success": [dict(dy=2, squash=1.1, arms=(120, -120), eyes="happy", mouth="open", knees=(40, 40), legs=(20, -20)),
                dict(dy=-6, arms=(132, -140), eyes="happy", mouth="open"),
                dict(dy=-8, arms=(128, -135), eyes="happy", mouth="open", legs=(25, -25), knees=(40, 40)),
                dict(dy=-4, arms=(135, -145), eyes="happy", mouth="open")],
}


def characters():
    for kind in ("red", "blue"):
        for state, frames in POSES.items():
            for i, pose in enumerate(frames):
                put(f"Sprites/Player/{kind}_{state}_{i}", CW, CH, character(kind, pose),
                    dict(LEVEL, pivot=[0.5, 0]))  # the character stands on its origin
        # selection marker above the chosen character
        c = RED if kind == "red" else BLUE
        put(f"Sprites/Player/{kind}_select", 28, 24, poly([(4, 4), (24, 4), (14, 20)], c, INK, 3), LEVEL)


# ---------------------------------------------------------------- level objects
def key_body(c, d, w=40, h=40):
    return "\n".join([
        circle(13, 14, 9, c), circle(13, 14, 3.5, WHITE, INK, 2),
        path("M21,14 L36,14 L36,22 M30,14 L30,20", "none", INK, 7),
        path("M21,14 L36,14 L36,22 M30,14 L30,20", "none", c, 3.5),
        circle(10, 11, 2.2, WHITE, "none", 0),
    ])


def doors():
    for kind, c, d, l in (("red", RED, RED_D, RED_L), ("blue", BLUE, BLUE_D, BLUE_L)):
        # the frame stays in front, the leaf slides up behind it, cut off at the top of the
        # opening, and the dark opening behind both shows as it goes
        opening = path("M16,124 L16,38 A24,24 0 0 1 64,38 L64,124 Z", "#1d1b2a", INK, 2)
        ring = path("M6,124 L6,34 A34,34 0 0 1 74,34 L74,124 Z M16,124 L16,38 A24,24 0 0 1 64,38 L64,124 Z", d,
                    extra='fill-rule="evenodd"')
        sill = rrect(0, 118, 80, 10, 3, GREY, INK, 3)
        frame = [opening, ring, sill]
        put(f"Sprites/Level/door_{kind}_frame", 80, 128, "\n".join([ring, sill]), LEVEL)
        put(f"Sprites/Level/door_{kind}_back", 80, 128, opening, LEVEL)
        sym = (path("M24,40 Q24,26 30,18 Q32,28 38,24 Q38,34 44,32 Q44,44 34,46 Q24,46 24,40 Z", l, INK, 2)
               if kind == "red" else
               path("M34,16 Q44,30 44,38 A10,10 0 0 1 24,38 Q24,30 34,16 Z", l, INK, 2))
        leaf = [
            path("M1.5,104 L1.5,24 A22.5,22.5 0 0 1 46.5,24 L46.5,104 Z", c),
            f'<rect x="8" y="36" width="32" height="2.5" fill="{d}"/>',
            f'<rect x="8" y="66" width="32" height="2.5" fill="{d}"/>',
            f'<g transform="translate(-10,12)">{sym}</g>',
            circle(38, 78, 3.5, GOLD, INK, 2),
        ]
        # pivot at the bottom: the mask shortens the leaf from the top as it rises
        put(f"Sprites/Level/door_{kind}_leaf", 48, 104, "\n".join(leaf), {"pixelsPerUnit": 1, "pivot": [0.5, 0]})
        # whole closed door, for previews and simple templates
        put(f"Sprites/Level/door_{kind}", 80, 128, "\n".join(frame) + f'\n<g transform="translate(16,14)">{"".join(leaf)}</g>', LEVEL)
        put(f"ComponentUI/key_{kind}", 40, 30, key_body(c, d), LEVEL)


def water():
    # tileable sideways: the texture scrolls, so the wave period divides the width
    for kind, top, body, deep in (("red", "#ff7a5c", RED, RED_D), ("blue", "#7cc0ff", BLUE, BLUE_D),
                                  ("black", "#6a6585", BLACK_W, BLACK_WD)):
        w, h = 64, 64
        wave = "M0,8 Q8,2 16,8 T32,8 T48,8 T64,8 L64,64 L0,64 Z"
        body_s = [
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="none"/>',
            path(wave, body, "none", 0),
            f'<rect x="0" y="40" width="64" height="24" fill="{deep}" opacity="0.55"/>',
            path("M0,8 Q8,2 16,8 T32,8 T48,8 T64,8", "none", top, 4),
            f'<circle cx="14" cy="26" r="2.5" fill="{top}" opacity="0.8"/>',
            f'<circle cx="44" cy="34" r="2" fill="{top}" opacity="0.7"/>',
            f'<rect x="24" y="18" width="12" height="3" rx="1.5" fill="{top}" opacity="0.6"/>',
        ]
        if kind == "black":
            body_s.append(path("M50,20 l4,-4 M50,16 l4,4", "none", "#c9c4e0", 2))
        put(f"ComponentUI/water_{kind}", w, h, "\n".join(body_s), LEVEL)


def mechanisms():
    for n, (c, d) in MECH.items():
        # elevator platform: stretched to its drawn size, so the caps are the border
        e = [rrect(2, 2, 124, 28, 6, c),
             f'<rect x="10" y="8" width="108" height="5" rx="2.5" fill="{WHITE}" opacity="0.5"/>',
             f'<path d="M16,22 L112,22" stroke="{d}" stroke-width="3" stroke-dasharray="10 8"/>',
             circle(10, 16, 3, d, INK, 1.5), circle(118, 16, 3, d, INK, 1.5)]
        put(f"ComponentUI/elevator_{n}", 128, 32, "\n".join(e), dict(LEVEL, border=[14, 8, 14, 8]))
        # switch plate: a pressable cap with a down arrow
        s = [rrect(2, 2, 60, 14, 5, c),
             poly([(26, 6), (38, 6), (32, 13)], d, "none", 0)]
        put(f"ComponentUI/Elevator_controlStick_{n}", 64, 18, "\n".join(s), dict(LEVEL, border=[10, 4, 10, 4]))
        # gate block: a barred slab drawn lying, stretched on its length (a standing gate
        # turns it)
        gb = [rrect(2, 2, 124, 36, 5, c),
              f'<rect x="8" y="8" width="112" height="5" rx="2" fill="{WHITE}" opacity="0.45"/>']
        for x in range(18, 120, 24):
            gb.append(f'<path d="M{x},34 L{x + 10},6" stroke="{d}" stroke-width="4"/>')
        put(f"ComponentUI/dangban_{n}", 128, 40, "\n".join(gb), dict(LEVEL, border=[10, 8, 10, 8]))
        # lever stand (half dome) and handle (a stick with a knob: the part that swings)
        t = [path("M4,30 L4,22 A24,20 0 0 1 52,22 L52,30 Z", GREY), rrect(0, 26, 56, 8, 3, GREY_D),
             circle(28, 22, 5, c, INK, 2.5)]
        put(f"ComponentUI/dangban_{n}_tai_{n}", 56, 34, "\n".join(t), LEVEL)
        b = [limb(10, 44, 10, 10, 6, WOOD), circle(10, 8, 7, c)]
        put(f"ComponentUI/dangban_{n}_ba_{n}", 20, 50, "\n".join(b), dict(LEVEL, pivot=[0.5, 0.1]))
    # switch base that the plate sits in
    put("Sprites/Level/switch_base", 72, 16, rrect(2, 2, 68, 12, 4, GREY_D), dict(LEVEL, border=[10, 4, 10, 4]))

    # coin
    put("Sprites/Level/coin", 32, 32, "\n".join([
        circle(16, 16, 13, GOLD), circle(16, 16, 8, "none", GOLD_D, 2.5),
        f'<rect x="14" y="10" width="4" height="12" rx="2" fill="{GOLD_D}"/>',
        path("M8,11 A9,9 0 0 1 13,6", "none", WHITE, 2.5)]), LEVEL)
    # magnet: a red-and-grey horseshoe with pull lines
    put("Sprites/Level/magnet", 48, 48, "\n".join([
        path("M10,8 L10,26 A14,14 0 0 0 38,26 L38,8 L28,8 L28,26 A4,4 0 0 1 20,26 L20,8 Z", "#e0474c"),
        rrect(9, 4, 12, 9, 2, GREY, INK, 2.5), rrect(27, 4, 12, 9, 2, GREY, INK, 2.5),
        path("M4,16 L0,16 M4,24 L0,24 M44,16 L48,16 M44,24 L48,24", "none", GOLD_D, 2.5)]), LEVEL)
    # stone: a heavy rounded boulder
    put("Sprites/Level/stone", 64, 64, "\n".join([
        path("M8,52 Q2,30 14,16 Q28,2 46,8 Q62,16 60,36 Q60,56 44,60 L18,60 Q10,58 8,52 Z", "#8c8f9e"),
        path("M16,44 Q14,28 24,20", "none", "#c3c6d3", 4),
        path("M36,40 L44,34 M40,50 L50,46", "none", "#5d6070", 3),
        circle(26, 48, 3, "#5d6070", "none", 0)]), LEVEL)

    # pulley: wheel (turns), top bar, rope and board (what sinks and rises)
    spokes = "".join(f'<line x1="24" y1="24" x2="{24 + 15 * math.cos(a):.1f}" y2="{24 + 15 * math.sin(a):.1f}" stroke="{INK}" stroke-width="3"/>'
                     for a in (0, math.pi / 3, 2 * math.pi / 3, math.pi, 4 * math.pi / 3, 5 * math.pi / 3))
    put("Sprites/Level/wheel", 48, 48, "\n".join([circle(24, 24, 21, WOOD), circle(24, 24, 15, WOOD_D, INK, 2),
                                                  spokes, circle(24, 24, 5, GREY), circle(24, 8, 2.5, GOLD, "none", 0)]), LEVEL)
    put("Sprites/Level/pulley_bar", 128, 16, rrect(2, 2, 124, 12, 5, GREY_D) +
        f'<rect x="8" y="5" width="112" height="3" rx="1.5" fill="{GREY}"/>', dict(LEVEL, border=[8, 4, 8, 4]))
    put("Sprites/Level/rope", 8, 32, f'<rect x="1.5" y="0" width="5" height="32" fill="{WOOD}" stroke="{INK}" stroke-width="1.5"/>'
        f'<path d="M2,4 L6,10 M2,14 L6,20 M2,24 L6,30" stroke="{WOOD_D}" stroke-width="1.5"/>',
        dict(LEVEL, border=[0, 4, 0, 4], pivot=[0.5, 1]))
    # the bar again, standing: the pulley lays it down from the left wheel, its length the height
    put("Sprites/Level/pulley_bar_v", 16, 128, rrect(2, 2, 12, 124, 5, GREY_D) +
        f'<rect x="5" y="8" width="3" height="112" rx="1.5" fill="{GREY}"/>', dict(LEVEL, border=[4, 8, 4, 8], pivot=[0.5, 0]))
    put("Sprites/Level/board", 128, 20, "\n".join([rrect(2, 4, 124, 14, 4, WOOD),
                                                  f'<path d="M34,6 L34,16 M64,6 L64,16 M94,6 L94,16" stroke="{WOOD_D}" stroke-width="2"/>',
                                                  circle(10, 4, 4, GREY, INK, 2), circle(118, 4, 4, GREY, INK, 2)]),
        dict(LEVEL, border=[12, 6, 12, 6]))


def effects():
    put("Sprites/Effect/dust", 24, 24, circle(12, 12, 9, "#ffffff", "#c8c3b5", 2), LEVEL)
    put("Sprites/Effect/star", 32, 32, poly([(16 + 14 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
                                              16 - 14 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)) for i in range(10)],
                                             GOLD, GOLD_D, 2), LEVEL)
    for kind, c, l in (("red", RED, RED_L), ("blue", BLUE, BLUE_L)):
        put(f"Sprites/Effect/ring_{kind}", 64, 64, circle(32, 32, 26, "none", c, 6) +
            f'<circle cx="32" cy="32" r="18" fill="none" stroke="{l}" stroke-width="3" stroke-dasharray="10 8"/>', LEVEL)
        put(f"Sprites/Effect/spark_{kind}", 16, 16, circle(8, 8, 6, l, c, 2), LEVEL)


# ---------------------------------------------------------------- tiles
T = 32
TILE_NAMES = [
    # row 0: ground with grass on top
    "ground_top_left", "ground_top", "ground_top_right", "ground_single", "slope_up_right", "slope_up_left",
    "oneway_left", "oneway_mid",
    # row 1: ground body and ceilings
    "ground_left", "ground_fill", "ground_right", "oneway_right", "ceiling_left", "ceiling", "ceiling_right",
    "oneway_single",
    # row 2: inner corners, slope feet and pillars
    "inner_top_left", "inner_top_right", "slope_fill_right", "slope_fill_left", "pillar_top", "pillar", "pillar_bottom",
    "ground_bottom",
    # row 3: background
    "back_plain", "back_brick", "back_window", "back_vine", "back_dark", "back_brick_dark", "back_lamp", "empty",
]


def tileset():
    GF, GD, GT, GTD = "#c48a55", "#8e5c33", "#6fcf4f", "#3a9a31"   # ground fill, dark, grass, dark grass
    tiles = []

    def at(i, body):
        x, y = (i % 8) * T, (i // 8) * T
        tiles.append(f'<g transform="translate({x},{y})">{body}</g>')

    speck = f'<circle cx="9" cy="20" r="2" fill="{GD}"/><circle cx="23" cy="11" r="1.6" fill="{GD}"/><circle cx="20" cy="27" r="1.4" fill="{GD}"/>'
    fill = f'<rect width="32" height="32" fill="{GF}"/>'
    grass = f'<rect width="32" height="9" fill="{GT}"/><path d="M0,9 Q4,13 8,9 T16,9 T24,9 T32,9" fill="{GT}"/><rect y="0" width="32" height="2.5" fill="{GTD}"/>'
    edge_l = f'<rect width="3" height="32" fill="{INK}"/>'
    edge_r = f'<rect x="29" width="3" height="32" fill="{INK}"/>'
    edge_b = f'<rect y="29" width="32" height="3" fill="{INK}"/>'
    edge_t = f'<rect width="32" height="2.5" fill="{INK}"/>'
    names = {n: i for i, n in enumerate(TILE_NAMES)}
    at(names["ground_top_left"], fill + speck + grass + edge_l)
    at(names["ground_top"], fill + speck + grass)
    at(names["ground_top_right"], fill + speck + grass + edge_r)
    at(names["ground_single"], fill + speck + grass + edge_l + edge_r)
    # slopes at 45 degrees: solid below the diagonal, grass along it
    at(names["slope_up_right"], f'<polygon points="0,32 32,0 32,32" fill="{GF}"/><circle cx="24" cy="24" r="2" fill="{GD}"/>'
                                f'<path d="M0,32 L32,0" stroke="{GT}" stroke-width="12"/><path d="M-2,30 L30,-2" stroke="{GTD}" stroke-width="3"/>')
    at(names["slope_up_left"], f'<polygon points="0,0 32,32 0,32" fill="{GF}"/><circle cx="8" cy="24" r="2" fill="{GD}"/>'
                               f'<path d="M0,0 L32,32" stroke="{GT}" stroke-width="12"/><path d="M2,-2 L34,30" stroke="{GTD}" stroke-width="3"/>')
    plank = lambda l, r: (f'<rect x="{0 if not l else 2}" y="2" width="{32 - (2 if l else 0) - (2 if r else 0)}" height="12" rx="{3 if (l or r) else 0}" fill="{WOOD}" stroke="{INK}" stroke-width="2.5"/>'
                          f'<rect x="{4 if l else 0}" y="5" width="{32 - (4 if l else 0) - (4 if r else 0)}" height="2.5" fill="#e0b07a"/>'
                          + (f'<path d="M6,14 L10,22 M26,14 L22,22" stroke="{WOOD_D}" stroke-width="3"/>' if l and r else
                             f'<path d="M6,14 L10,22" stroke="{WOOD_D}" stroke-width="3"/>' if l else
                             f'<path d="M26,14 L22,22" stroke="{WOOD_D}" stroke-width="3"/>' if r else ""))
    at(names["oneway_left"], plank(True, False))
    at(names["oneway_mid"], plank(False, False))
    at(names["oneway_right"], plank(False, True))
    at(names["oneway_single"], plank(True, True))
    at(names["ground_left"], fill + speck + edge_l)
    at(names["ground_fill"], fill + speck)
    at(names["ground_right"], fill + speck + edge_r)
    under = f'<rect y="24" width="32" height="8" fill="{GD}"/>'
    at(names["ceiling_left"], fill + speck + under + edge_b + edge_l)
    at(names["ceiling"], fill + speck + under + edge_b)
    at(names["ceiling_right"], fill + speck + under + edge_b + edge_r)
    at(names["inner_top_left"], fill + speck + f'<rect width="9" height="9" fill="{GT}"/><rect width="9" height="2.5" fill="{GTD}"/>')
    at(names["inner_top_right"], fill + speck + f'<rect x="23" width="9" height="9" fill="{GT}"/><rect x="23" width="9" height="2.5" fill="{GTD}"/>')
    at(names["slope_fill_right"], fill + speck)
    at(names["slope_fill_left"], fill + speck)
    stone_c, stone_d = "#a3a8b8", "#6c7286"
    at(names["pillar_top"], f'<rect x="4" y="0" width="24" height="32" fill="{stone_c}"/><rect x="0" y="0" width="32" height="8" fill="{stone_d}" stroke="{INK}" stroke-width="2"/>'
                            f'<rect x="4" width="3" height="32" fill="{INK}"/><rect x="25" width="3" height="32" fill="{INK}"/>')
    at(names["pillar"], f'<rect x="4" y="0" width="24" height="32" fill="{stone_c}"/><rect x="10" y="0" width="4" height="32" fill="#c8ccd8"/>'
                        f'<rect x="4" width="3" height="32" fill="{INK}"/><rect x="25" width="3" height="32" fill="{INK}"/>')
    at(names["pillar_bottom"], f'<rect x="4" y="0" width="24" height="32" fill="{stone_c}"/><rect x="0" y="24" width="32" height="8" fill="{stone_d}" stroke="{INK}" stroke-width="2"/>'
                               f'<rect x="4" width="3" height="32" fill="{INK}"/><rect x="25" width="3" height="32" fill="{INK}"/>')
    at(names["ground_bottom"], fill + speck + edge_b)
    B, BD, BL = "#3f4766", "#363d59", "#4a5378"
    back = f'<rect width="32" height="32" fill="{B}"/>'
    at(names["back_plain"], back)
    bricks = (f'<rect width="32" height="32" fill="{B}"/><path d="M0,0.5 L32,0.5 M0,16.5 L32,16.5 M16,0 L16,16 M4,16 L4,32 M28,16 L28,32" stroke="{BD}" stroke-width="2"/>'
              f'<rect x="2" y="3" width="11" height="2" fill="{BL}"/><rect x="7" y="19" width="15" height="2" fill="{BL}"/>')
    at(names["back_brick"], bricks)
    at(names["back_window"], back + f'<rect x="6" y="5" width="20" height="22" rx="10" fill="#2a304a" stroke="{BD}" stroke-width="2"/>'
                             f'<path d="M16,6 L16,27 M6,18 L26,18" stroke="{BD}" stroke-width="2"/>')
    at(names["back_vine"], bricks + f'<path d="M8,0 Q14,8 8,16 Q2,24 8,32" fill="none" stroke="#3f8a4c" stroke-width="3"/>'
                                    f'<ellipse cx="12" cy="9" rx="4" ry="2.5" fill="#4fa65c"/><ellipse cx="4" cy="24" rx="4" ry="2.5" fill="#4fa65c"/>')
    at(names["back_dark"], f'<rect width="32" height="32" fill="{BD}"/>')
    at(names["back_brick_dark"], f'<rect width="32" height="32" fill="{BD}"/><path d="M0,0.5 L32,0.5 M0,16.5 L32,16.5 M16,0 L16,16 M4,16 L4,32 M28,16 L28,32" stroke="#2d3349" stroke-width="2"/>')
    # A cool white lamp: a gold one reads as a coin from across the level.
    at(names["back_lamp"], bricks + f'<rect x="14" y="4" width="4" height="8" fill="{GREY_D}"/><circle cx="16" cy="17" r="6" fill="{LAMP}" stroke="{INK}" stroke-width="2"/>'
                                    f'<circle cx="16" cy="17" r="11" fill="{LAMP}" opacity="0.15"/>')
    put("Tiles/tileset", 8 * T, 4 * T, "\n".join(tiles))


def backgrounds():
    # behind everything in levels and the menus: a calm dusk sky with hills
    w, h = 1334, 750
    b = [f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3b4f8c"/>'
         f'<stop offset="1" stop-color="#8aa6d8"/></linearGradient></defs>',
         f'<rect width="{w}" height="{h}" fill="url(#sky)"/>',
         path("M0,520 Q200,420 420,500 T860,480 T1334,470 L1334,750 L0,750 Z", "#5b73b0", "none", 0),
         path("M0,600 Q260,530 520,600 T1040,590 T1334,580 L1334,750 L0,750 Z", "#47609e", "none", 0),
         circle(1120, 140, 46, "#fff1c2", "none", 0)]
    for x, y, r in ((180, 120, 2.5), (320, 70, 2), (560, 150, 2.5), (760, 60, 2), (930, 200, 2), (1260, 90, 2.5), (80, 260, 2)):
        b.append(circle(x, y, r, "#ffffff", "none", 0))
    put("Sprites/Level/background", w, h, "\n".join(b))


# ---------------------------------------------------------------- UI
def icon(name, c=WHITE, s=1.0):
    """Icons drawn in a 64x64 box."""
    k = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
    I = {
        "left": f'<polygon points="40,12 16,32 40,52" fill="{c}" {k}/>',
        "right": f'<polygon points="24,12 48,32 24,52" fill="{c}" {k}/>',
        "jump": f'<polygon points="32,10 52,34 40,34 40,52 24,52 24,34 12,34" fill="{c}" {k}/>',
        "scale": f'<path d="M10,24 L10,10 L24,10 M40,10 L54,10 L54,24 M54,40 L54,54 L40,54 M24,54 L10,54 L10,40" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                 f'<path d="M10,24 L10,10 L24,10 M40,10 L54,10 L54,24 M54,40 L54,54 L40,54 M24,54 L10,54 L10,40" fill="none" stroke="{c}" stroke-width="5" stroke-linecap="round"/>'
                 f'<circle cx="32" cy="32" r="7" fill="{c}" {k}/>',
        "turn": f'<path d="M14,28 A18,18 0 0 1 48,22" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M14,28 A18,18 0 0 1 48,22" fill="none" stroke="{c}" stroke-width="5" stroke-linecap="round"/>'
                f'<polygon points="54,12 54,30 38,26" fill="{c}" {k}/>'
                f'<path d="M50,36 A18,18 0 0 1 16,42" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M50,36 A18,18 0 0 1 16,42" fill="none" stroke="{c}" stroke-width="5" stroke-linecap="round"/>'
                f'<polygon points="10,52 10,34 26,38" fill="{c}" {k}/>',
        "pause": f'<rect x="18" y="14" width="10" height="36" rx="3" fill="{c}" {k}/><rect x="36" y="14" width="10" height="36" rx="3" fill="{c}" {k}/>',
        "play": f'<polygon points="22,12 50,32 22,52" fill="{c}" {k}/>',
        "home": f'<polygon points="32,10 54,30 48,30 48,52 16,52 16,30 10,30" fill="{c}" {k}/><rect x="27" y="38" width="10" height="14" fill="{INK}"/>',
        "restart": f'<path d="M48,34 A16,16 0 1 1 40,18" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
                   f'<path d="M48,34 A16,16 0 1 1 40,18" fill="none" stroke="{c}" stroke-width="6" stroke-linecap="round"/>'
                   f'<polygon points="34,8 52,14 38,28" fill="{c}" {k}/>',
        "next": f'<polygon points="14,14 34,32 14,50" fill="{c}" {k}/><polygon points="32,14 52,32 32,50" fill="{c}" {k}/>',
        "prev": f'<polygon points="50,14 30,32 50,50" fill="{c}" {k}/><polygon points="32,14 12,32 32,50" fill="{c}" {k}/>',
        "close": f'<path d="M18,18 L46,46 M46,18 L18,46" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>'
                 f'<path d="M18,18 L46,46 M46,18 L18,46" stroke="{c}" stroke-width="7" stroke-linecap="round"/>',
        "shop": f'<path d="M12,24 L52,24 L48,52 L16,52 Z" fill="{c}" {k}/><path d="M22,24 Q22,10 32,10 Q42,10 42,24" fill="none" {k}/>',
        "video": f'<rect x="8" y="16" width="36" height="32" rx="6" fill="{c}" {k}/><polygon points="44,28 56,20 56,44 44,36" fill="{c}" {k}/>'
                 f'<polygon points="20,24 32,32 20,40" fill="{INK}"/>',
        "music": f'<path d="M24,46 L24,14 L50,10 L50,40" fill="none" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>'
                 f'<path d="M24,46 L24,14 L50,10 L50,40" fill="none" stroke="{c}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<ellipse cx="18" cy="46" rx="8" ry="6" fill="{c}" {k}/><ellipse cx="44" cy="40" rx="8" ry="6" fill="{c}" {k}/>',
        "sound": f'<polygon points="10,24 22,24 36,12 36,52 22,40 10,40" fill="{c}" {k}/>'
                 f'<path d="M44,22 Q50,32 44,42 M50,16 Q60,32 50,48" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                 f'<path d="M44,22 Q50,32 44,42 M50,16 Q60,32 50,48" fill="none" stroke="{c}" stroke-width="3.5" stroke-linecap="round"/>',
        "gold": f'<circle cx="32" cy="32" r="22" fill="{GOLD}" {k}/><circle cx="32" cy="32" r="14" fill="none" stroke="{GOLD_D}" stroke-width="3"/>'
                f'<rect x="29" y="22" width="6" height="20" rx="3" fill="{GOLD_D}"/>',
        "strength": f'<polygon points="36,6 14,36 30,36 26,58 50,26 34,26" fill="{GOLD}" {k}/>',
        "magnet": f'<path d="M14,12 L14,34 A18,18 0 0 0 50,34 L50,12 L38,12 L38,34 A6,6 0 0 1 26,34 L26,12 Z" fill="#e0474c" {k}/>'
                  f'<rect x="12" y="8" width="16" height="10" rx="2" fill="{GREY}" {k}/><rect x="36" y="8" width="16" height="10" rx="2" fill="{GREY}" {k}/>',
        "lock": f'<path d="M22,30 L22,22 A10,10 0 0 1 42,22 L42,30" fill="none" stroke="{INK}" stroke-width="9"/>'
                f'<path d="M22,30 L22,22 A10,10 0 0 1 42,22 L42,30" fill="none" stroke="{GREY}" stroke-width="4"/>'
                f'<rect x="14" y="28" width="36" height="26" rx="5" fill="{GOLD}" {k}/><circle cx="32" cy="39" r="4" fill="{INK}"/><rect x="30" y="40" width="4" height="8" fill="{INK}"/>',
        "star": poly([(32 + 24 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
                       34 - 24 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)) for i in range(10)], GOLD, INK, 3),
        "player": f'<circle cx="24" cy="26" r="12" fill="{RED}" {k}/><circle cx="42" cy="30" r="12" fill="{BLUE}" {k}/>'
                  f'<path d="M12,54 Q24,38 34,54 Z" fill="{RED}" {k}/><path d="M30,56 Q42,42 54,56 Z" fill="{BLUE}" {k}/>',
        "ok": f'<path d="M14,34 L28,48 L52,18" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>'
              f'<path d="M14,34 L28,48 L52,18" fill="none" stroke="{c}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>',
    }
    body = I[name]
    if s != 1.0:
        return f'<g transform="scale({s})">{body}</g>'
    return body


def round_button(c, d, ic, size=120):
    r = size / 2
    return "\n".join([
        f'<circle cx="{r}" cy="{r + 4}" r="{r - 6}" fill="{d}" stroke="{INK}" stroke-width="4"/>',
        f'<circle cx="{r}" cy="{r - 2}" r="{r - 8}" fill="{c}" stroke="{INK}" stroke-width="4"/>',
        f'<ellipse cx="{r * 0.62:.1f}" cy="{r * 0.5:.1f}" rx="{r * 0.26:.1f}" ry="{r * 0.11:.1f}" transform="rotate(-35 {r * 0.62:.1f} {r * 0.5:.1f})" fill="{WHITE}" opacity="0.45"/>',
        f'<g transform="translate({r - 32},{r - 34})">{ic}</g>'])


def ui():
    # in-level control buttons: the chosen character's colour
    for kind, c, d in (("red", RED, RED_D), ("blue", BLUE, BLUE_D)):
        for name, ic in (("left", "left"), ("right", "right"), ("jump", "jump"), ("turn", "turn")):
            put(f"UI/{name}_{kind}", 120, 120, round_button(c, d, icon(ic)))
        # the whole-map view button; the blue one keeps its established resource name
        put("UI/quanjing_" + ("red" if kind == "red" else "bule"), 120, 120, round_button(c, d, icon("scale")))
    # key slots of the in-level form
    slot = lambda inner: (rrect(3, 3, 58, 58, 14, "#2b2838", INK, 3, 'fill-opacity="0.55"') + inner)
    put("UI/key_empty", 64, 64, slot(f'<g transform="translate(12,17)" opacity="0.35">{key_body("#ffffff", "#ffffff")}</g>'))
    put("UI/key_red", 64, 64, slot(f'<g transform="translate(12,17)">{key_body(RED, RED_D)}</g>'))
    put("UI/key_blue", 64, 64, slot(f'<g transform="translate(12,17)">{key_body(BLUE, BLUE_D)}</g>'))
    # on and off switches of the pause form
    put("UI/on", 120, 60, rrect(3, 3, 114, 54, 27, GREEN, INK, 4) + circle(88, 30, 21, WHITE, INK, 3) +
        path("M24,30 L34,40 L50,20", "none", WHITE, 6))
    put("UI/off", 120, 60, rrect(3, 3, 114, 54, 27, GREY, INK, 4) + circle(32, 30, 21, WHITE, INK, 3) +
        path("M72,20 L92,40 M92,20 L72,40", "none", WHITE, 6))
    # shop offers: one, two and three bolts of strength on a card
    for i in (1, 2, 3):
        b = [rrect(4, 4, 152, 152, 20, "#fff8e6", INK, 4)]
        xs = {1: [48], 2: [26, 70], 3: [14, 48, 82]}[i]
        for j, x in enumerate(xs):
            b.append(f'<g transform="translate({x},{36 - (8 if i == 3 and j == 1 else 0)})">{icon("strength")}</g>')
        for k in range(i):
            b.append(circle(80 - (i - 1) * 12 + k * 24, 130, 7, GOLD, INK, 2.5))
        put(f"UI/shop_{i}", 160, 160, "\n".join(b))

    # form pieces, sliced on their borders
    for name, c, d in (("green", GREEN, GREEN_D), ("orange", ORANGE, ORANGE_D), ("blue", BLUE, BLUE_D),
                       ("red", RED, RED_D), ("grey", GREY, GREY_D)):
        put(f"UI/btn_{name}", 96, 72, "\n".join([
            rrect(3, 9, 90, 60, 20, d, INK, 4), rrect(3, 3, 90, 58, 20, c, INK, 4),
            f'<rect x="14" y="10" width="68" height="8" rx="4" fill="{WHITE}" opacity="0.35"/>']),
            {"border": [24, 24, 24, 24]})
    for name, ic, c, d in (("pause", "pause", ORANGE, ORANGE_D), ("home", "home", GREEN, GREEN_D),
                           ("restart", "restart", ORANGE, ORANGE_D), ("next", "next", GREEN, GREEN_D),
                           ("prev", "prev", GREEN, GREEN_D), ("close", "close", RED, RED_D),
                           ("play", "play", GREEN, GREEN_D), ("shop", "shop", ORANGE, ORANGE_D),
                           ("video", "video", BLUE, BLUE_D), ("player", "player", "#ffe9a8", GOLD_D),
                           ("music", "music", BLUE, BLUE_D), ("sound", "sound", BLUE, BLUE_D),
                           ("ok", "ok", GREEN, GREEN_D)):
        put(f"UI/btn_{name}_round", 96, 96, round_button(c, d, f'<g transform="translate(6,6) scale(0.82)">{icon(ic)}</g>', 96))
    for name in ("pause", "home", "restart", "next", "prev", "close", "play", "shop", "video", "music", "sound",
                 "gold", "strength", "magnet", "lock", "star", "player", "ok"):
        put(f"UI/icon_{name}", 64, 64, icon(name))
    put("UI/panel", 128, 128, "\n".join([
        rrect(4, 10, 120, 114, 28, CREAM_D, INK, 5), rrect(4, 4, 120, 114, 28, CREAM, INK, 5),
        rrect(14, 14, 100, 94, 18, "none", "#f0dcae", 3)]), {"border": [40, 40, 40, 40]})
    put("UI/panel_title", 128, 64, "\n".join([
        rrect(4, 8, 120, 52, 22, ORANGE_D, INK, 4), rrect(4, 4, 120, 50, 22, ORANGE, INK, 4),
        f'<rect x="18" y="12" width="92" height="7" rx="3.5" fill="{WHITE}" opacity="0.35"/>']), {"border": [30, 28, 30, 28]})
    put("UI/plate", 64, 64, rrect(3, 3, 58, 58, 18, "#2b2838", INK, 3, 'fill-opacity="0.55"'), {"border": [22, 22, 22, 22]})
    put("UI/toast", 96, 64, rrect(2, 2, 92, 60, 28, "#1d1b2a", "none", 0, 'fill-opacity="0.8"'), {"border": [30, 30, 30, 30]})
    put("UI/bar_bg", 96, 40, rrect(3, 3, 90, 34, 17, "#3a3650", INK, 4), {"border": [20, 18, 20, 18]})
    put("UI/bar_fill", 96, 40, rrect(5, 5, 86, 30, 15, GOLD, "none", 0) +
        f'<rect x="14" y="9" width="68" height="7" rx="3.5" fill="{WHITE}" opacity="0.5"/>', {"border": [20, 18, 20, 18]})
    put("UI/dim", 8, 8, '<rect width="8" height="8" fill="#000000" fill-opacity="0.6"/>')
    # level select buttons: open, and the frontier or beyond
    put("UI/level_open", 120, 120, "\n".join([
        rrect(6, 14, 108, 100, 24, GREEN_D, INK, 4), rrect(6, 6, 108, 100, 24, GREEN, INK, 4),
        f'<rect x="20" y="14" width="80" height="10" rx="5" fill="{WHITE}" opacity="0.35"/>']))
    put("UI/level_locked", 120, 120, "\n".join([
        rrect(6, 14, 108, 100, 24, GREY_D, INK, 4), rrect(6, 6, 108, 100, 24, GREY, INK, 4),
        f'<g transform="translate(28,22)">{icon("lock")}</g>']))
    put("UI/level_current", 120, 120, "\n".join([
        rrect(6, 14, 108, 100, 24, ORANGE_D, INK, 4), rrect(6, 6, 108, 100, 24, ORANGE, INK, 4),
        f'<rect x="20" y="14" width="80" height="10" rx="5" fill="{WHITE}" opacity="0.35"/>']))
    # title art of the main form: the two heroes side by side
    logo = [rrect(6, 20, 508, 174, 44, CREAM, INK, 6),
            f'<g transform="translate(40,28) scale(1.65)">{character("red", POSES["wave"][1])}</g>',
            f'<g transform="translate(374,28) scale(1.65)">{character("blue", POSES["success"][1])}</g>',
            # a heart, half red and half blue: the two only win together
            path("M260,160 C200,120 190,70 225,62 C245,58 256,72 260,84 Z", RED),
            path("M260,160 C320,120 330,70 295,62 C275,58 264,72 260,84 Z", BLUE),
            path("M226,80 Q232,72 242,74", "none", WHITE, 5)]
    put("UI/logo", 520, 200, "\n".join(logo))


def main():
    characters()
    doors()
    water()
    mechanisms()
    effects()
    tileset()
    backgrounds()
    ui()
    with open(os.path.join(SVG_DIR, "index.txt"), "w") as out:
        for p, w, h in written:
            out.write(f"{p} {w} {h}\n")
    print(f"draw: {len(written)} sprites", file=sys.stderr)


if __name__ == "__main__":
    main()
