#!/usr/bin/env python3
"""Draws the SVG sources beside this script: python3 res/svg/draw.py

The SVG files are the committed sources the build renders; this script is how they were drawn,
so that the set keeps one grid, one stroke weight and one palette. Rerun it after a change here.
"""
import math, os
OUT=os.path.dirname(os.path.abspath(__file__))
N='#8f939b'   # neutral: plain icons, readable on the dark and the light theme
L='#e6e8eb'   # light: icons on dark buttons and the search field
G='#3fb96f'   # good state
A='#f5a623'   # warning
def svg(name, w, h, body, vb=None):
    vb = vb or f'0 0 {w} {h}'
    open(os.path.join(OUT, name + '.svg'), 'w').write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">\n{body}</svg>\n')
def f(x): return ('%.2f' % x).rstrip('0').rstrip('.')
def pt(x, y): return f'{f(x)} {f(y)}'
def polar(cx, cy, r, deg):
    a = math.radians(deg); return (cx + r*math.cos(a), cy + r*math.sin(a))

# ---- locks --------------------------------------------------------------
def lockbody(hole):
    return (f'  <path fill="COL" fill-rule="evenodd" d="M4 7h8a1.5 1.5 0 0 1 1.5 1.5v5A1.5 1.5 0 0 1 12 15H4'
            f'a1.5 1.5 0 0 1-1.5-1.5v-5A1.5 1.5 0 0 1 4 7z{hole}"/>\n')
keyhole = 'M8 9.2a1.3 1.3 0 0 0-.65 2.43V13h1.3v-1.37A1.3 1.3 0 0 0 8 9.2z'
diamond = 'M8 8.4l2.6 2.6L8 13.6 5.4 11z'
closed = '  <path d="M5 7.5V5a3 3 0 0 1 6 0v2.5" fill="none" stroke="COL" stroke-width="1.6"/>\n'
opened = '  <path d="M11 7.5V4a3 3 0 0 0-6 0v1" fill="none" stroke="COL" stroke-width="1.6"/>\n'
svg('lock_closed', 16, 16, (closed + lockbody(keyhole)).replace('COL', N))
svg('lock_open', 16, 16, (opened + lockbody(keyhole)).replace('COL', N))
svg('lock_open_mineronly', 16, 16, (opened + lockbody(diamond)).replace('COL', N))

# ---- key ----------------------------------------------------------------
svg('key', 16, 16,
    f'  <circle cx="5" cy="8" r="2.7" fill="none" stroke="{N}" stroke-width="1.8"/>\n'
    f'  <path fill="{N}" d="M7.4 7.1H15v1.8h-1v2.2h-1.6V8.9h-1v1.6H9.8V8.9H7.4z"/>\n')

# ---- clock repair: a clock whose rim is a turning arrow -------------------
def clock(col, filled):
    cx, cy, r = 8, 8.4, 5.6
    s = polar(cx, cy, r, -10); e = polar(cx, cy, r, -70)
    tang = (-math.sin(math.radians(-70)), math.cos(math.radians(-70)))  # clockwise tangent at end
    nrm = (math.cos(math.radians(-70)), math.sin(math.radians(-70)))
    tip = (e[0] + 2.6*tang[0], e[1] + 2.6*tang[1])
    b1 = (e[0] + 2.0*nrm[0], e[1] + 2.0*nrm[1]); b2 = (e[0] - 2.0*nrm[0], e[1] - 2.0*nrm[1])
    body = (f'  <path d="M{pt(*s)}A{r} {r} 0 1 1 {pt(*e)}" fill="none" stroke="{col}" stroke-width="1.6"/>\n'
            f'  <path fill="{col}" d="M{pt(*tip)}L{pt(*b1)} {pt(*b2)}z"/>\n')
    if filled:
        body += f'  <circle cx="{cx}" cy="{cy}" r="3.7" fill="{col}" opacity="0.35"/>\n'
    body += (f'  <path d="M{cx} 5.6V{cy}l2 1.3" fill="none" stroke="{col}" stroke-width="1.5" '
             f'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return body
svg('RepairTime_closed', 16, 16, clock(N, False))
svg('RepairTime_open', 16, 16, clock(N, False))

# ---- tickets: staking and automatic buying ---------------------------------
def ticket_path(x0, y0, x1, y1, notch):
    my = (y0 + y1) / 2
    return (f'M{pt(x0, y0)}H{f(x1)}V{f(my - notch)}a{notch} {notch} 0 0 0 0 {f(2*notch)}V{f(y1)}H{f(x0)}'
            f'V{f(my + notch)}a{notch} {notch} 0 0 0 0 {f(-2*notch)}z')
def perforation(x, y0, y1):
    d = ''; y = y0
    while y < y1 - 0.1:
        d += f'M{pt(x - 0.6, y)}h1.2v1.2h-1.2z'; y += 2.2
    return d
t = ticket_path(1.5, 4, 14.5, 12, 1.6)
svg('staking_on', 16, 16, f'  <path fill="{G}" fill-rule="evenodd" d="{t}{perforation(10.5, 5.1, 11.2)}"/>\n')
svg('staking_off', 16, 16, f'  <path fill="none" stroke="{N}" stroke-width="1.2" d="{ticket_path(2, 4.5, 14, 11.5, 1.4)}"/>\n'
                           f'  <path fill="{N}" d="{perforation(10.5, 5.6, 10.6)}"/>\n')
def plus(cx, cy, a, w):
    h = w / 2
    return (f'M{pt(cx - h, cy - a)}h{f(w)}v{f(a - h)}h{f(a - h)}v{f(w)}h{f(h - a)}v{f(a - h)}h{f(-w)}'
            f'v{f(h - a)}h{f(h - a)}v{f(-w)}h{f(a - h)}z')
def stack(col, filled):
    if filled:
        return f'  <path fill="{col}" fill-rule="evenodd" d="{ticket_path(1.5, 3.5, 14.5, 12.5, 1.6)}{plus(8, 8, 2.8, 1.6)}"/>\n'
    return (f'  <path fill="none" stroke="{col}" stroke-width="1.2" d="{ticket_path(2, 4, 14, 12, 1.4)}"/>\n'
            f'  <path fill="{col}" d="{plus(8, 8, 2.6, 1.4)}"/>\n')
svg('mining_closed', 16, 16, stack(N, False))
svg('mining_open', 16, 16, stack(N, True))

# ---- folders -------------------------------------------------------------
folder = 'M1.5 3.5A1 1 0 0 1 2.5 2.5h3.6l1.5 1.5h5.9a1 1 0 0 1 1 1V13a1 1 0 0 1-1 1h-11a1 1 0 0 1-1-1z'
svg('open_walletdir', 16, 16,
    f'  <path fill="{N}" opacity="0.55" d="{folder}"/>\n'
    f'  <path fill="{N}" d="M3.4 7h11.4a.6.6 0 0 1 .58.76L13.8 13.3a1 1 0 0 1-.96.7H1.6l1.3-6.4A.7.7 0 0 1 3.4 7z"/>\n')
svg('change_datadir', 16, 16,
    f'  <path fill="{N}" fill-rule="evenodd" d="{folder}M7.2 7.2v1.6H4.5v1.8h2.7v1.6l3.3-2.5z"/>\n')

# ---- mnemonic check: shield with a tick ------------------------------------
shield = 'M8 1.2l5.8 2.2v4.1c0 3.6-2.4 6.2-5.8 7.3-3.4-1.1-5.8-3.7-5.8-7.3V3.4z'
tick = 'M5.1 7.9l1.2-1.2 1.3 1.3 2.9-2.9 1.2 1.2-4.1 4.1z'
svg('veify_seed', 16, 16, f'  <path fill="{N}" fill-rule="evenodd" d="{shield}{tick}"/>\n')

# ---- offline mining: document with a seal ----------------------------------
svg('offline_mining', 16, 16,
    f'  <path fill="none" stroke="{N}" stroke-width="1.2" stroke-linejoin="round" d="M9.5 1.6H3.6a1 1 0 0 0-1 1v10.8a1 1 0 0 0 1 1H8"/>\n'
    f'  <path fill="none" stroke="{N}" stroke-width="1.2" stroke-linejoin="round" d="M9.5 1.6l2.9 2.9V7"/>\n'
    f'  <path fill="{N}" d="M4.6 5h4.6v1.2H4.6zM4.6 7.5h3.4v1.2H4.6z"/>\n'
    f'  <path fill="{N}" fill-rule="evenodd" d="M12 8.6a3.4 3.4 0 1 1 0 6.8 3.4 3.4 0 0 1 0-6.8z'
    f'M10.2 12l.8-.8.8.8 1.7-1.7.8.8-2.5 2.5z"/>\n')

# ---- console and quit ------------------------------------------------------
svg('debugwindow', 16, 16,
    f'  <path fill="{N}" fill-rule="evenodd" d="M2.5 2h11A1.5 1.5 0 0 1 15 3.5v9a1.5 1.5 0 0 1-1.5 1.5h-11A1.5 1.5 0 0 1 1 12.5v-9A1.5 1.5 0 0 1 2.5 2z'
    f'M2.4 5v7.1c0 .3.2.5.5.5h10.2c.3 0 .5-.2.5-.5V5z"/>\n'
    f'  <path fill="none" stroke="{N}" stroke-width="1.4" stroke-linecap="round" stroke-linejoin="round" d="M4.3 7.2l1.9 1.6-1.9 1.6M7.6 10.6h3.6"/>\n')
s = polar(8, 8.6, 5.6, -55); e = polar(8, 8.6, 5.6, -125)
svg('quit', 16, 16,
    f'  <path d="M{pt(*s)}A5.6 5.6 0 1 1 {pt(*e)}" fill="none" stroke="{N}" stroke-width="1.7" stroke-linecap="round"/>\n'
    f'  <path d="M8 1.6v6" fill="none" stroke="{N}" stroke-width="1.7" stroke-linecap="round"/>\n')

# ---- network ---------------------------------------------------------------
for n in range(5):
    bars = ''
    for i in range(4):
        h = 4 + 3*i; x = 1.5 + 3.5*i
        op = '' if i < n else ' opacity="0.3"'
        bars += f'  <rect x="{f(x)}" y="{f(14.5 - h)}" width="2.5" height="{h}" rx="0.6" fill="{N}"{op}/>\n'
    svg(f'connect_{n}', 16, 16, bars)
nodes = [(8, 3), (3.2, 12.2), (12.8, 12.2)]
def net(col, slashed):
    body = (f'  <path fill="none" stroke="{col}" stroke-width="1.3" d="M{pt(*nodes[0])}L{pt(*nodes[1])}H{f(nodes[2][0])}z"/>\n')
    for (x, y) in nodes:
        body += f'  <circle cx="{f(x)}" cy="{f(y)}" r="2.3" fill="{col}"/>\n'
    if slashed:
        body = body.replace(f'"{col}"', f'"{col}" opacity="0.55"', 1)
        body += f'  <path d="M2 2l12 12" fill="none" stroke="{col}" stroke-width="1.7" stroke-linecap="round"/>\n'
    return body
svg('netinfo_ok', 16, 16, net(N, False))
svg('netinfo_not', 16, 16, net(N, True))

svg('synced', 16, 16, f'  <path fill="{G}" fill-rule="evenodd" d="M8 1.2a6.8 6.8 0 1 1 0 13.6A6.8 6.8 0 0 1 8 1.2z'
                      f'M4.5 8.1l1.2-1.2 1.6 1.6 3.3-3.3 1.2 1.2-4.5 4.5z"/>\n')

# ---- spinner: eight dots, the renderer turns it 10 degrees a frame --------------
dots = ''
for i in range(8):
    x, y = polar(8, 8, 5.4, -90 + 45*i)
    op = 1.0 - i * 0.11
    dots += f'  <circle cx="{f(x)}" cy="{f(y)}" r="{f(1.55 - i*0.08)}" fill="{N}" opacity="{f(op)}"/>\n'
svg('spinner', 16, 16, dots)

# ---- console rows (24) -------------------------------------------------------
def arrow_in(col):
    return (f'  <path fill="none" stroke="{col}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round" '
            f'd="M17.5 6.5l-10 10M7.5 9.5v7h7"/>\n'
            f'  <path fill="none" stroke="{col}" stroke-width="2" stroke-linecap="round" opacity="0.5" d="M4 20.5h16"/>\n')
svg('tx_input', 24, 24, arrow_in(G))
svg('tx_output', 24, 24,
    f'  <path fill="none" stroke="{N}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round" d="M6.5 16.5l10-10M9.5 6.5h7v7"/>\n'
    f'  <path fill="none" stroke="{N}" stroke-width="2" stroke-linecap="round" opacity="0.5" d="M4 20.5h16"/>\n')
svg('tx_inout', 24, 24,
    f'  <path fill="none" stroke="{N}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round" '
    f'd="M4.5 8.5h14M15 5l3.5 3.5L15 12M19.5 15.5h-14M9 12l-3.5 3.5L9 19"/>\n')

# ---- buttons -----------------------------------------------------------------
svg('send', 16, 16, f'  <path fill="{L}" fill-rule="evenodd" d="M1.2 7.4L14.8 1.6 11.6 14.6 7.7 10.6 5 13.2V9.4zM6.3 9l5.6-5.2-7.3 4.1z"/>\n')
svg('remove', 16, 16,
    f'  <path fill="{L}" d="M6 1.5h4l.6 1.3H14v1.6H2V2.8h3.4z"/>\n'
    f'  <path fill="{L}" fill-rule="evenodd" d="M3.1 5.4h9.8l-.8 8.4a1.2 1.2 0 0 1-1.2 1.1H5.1a1.2 1.2 0 0 1-1.2-1.1z'
    f'M6 7v6h1.2V7zM8.8 7v6H10V7z"/>\n')
svg('address_book', 16, 16,
    f'  <path fill="{N}" fill-rule="evenodd" d="M3.5 1h9A1.5 1.5 0 0 1 14 2.5v11a1.5 1.5 0 0 1-1.5 1.5h-9A1.5 1.5 0 0 1 2 13.5v-11A1.5 1.5 0 0 1 3.5 1z'
    f'M9 4.2a1.9 1.9 0 1 0 0 3.8 1.9 1.9 0 0 0 0-3.8zM5.6 11.8h6.8c0-1.9-1.5-3-3.4-3s-3.4 1.1-3.4 3z"/>\n'
    f'  <path fill="{N}" d="M1 3.5h2.4v1.4H1zM1 7.3h2.4v1.4H1zM1 11.1h2.4v1.4H1z"/>\n')
svg('search', 16, 16,
    f'  <circle cx="6.8" cy="6.8" r="4.4" fill="none" stroke="{L}" stroke-width="1.7"/>\n'
    f'  <path d="M10.2 10.2l4 4" fill="none" stroke="{L}" stroke-width="2" stroke-linecap="round"/>\n')
svg('warn', 48, 48,
    f'  <path fill="{A}" fill-rule="evenodd" d="M21.4 5.5a3 3 0 0 1 5.2 0l18 31.5A3 3 0 0 1 42 41.5H6A3 3 0 0 1 3.4 37z'
    f'M22 16.5h4l-.6 12.5h-2.8zM24 31.5a2.3 2.3 0 1 1 0 4.6 2.3 2.3 0 0 1 0-4.6z"/>\n')

# ---- style-sheet images ---------------------------------------------------------
for theme, accent, idle in (('yellow', '#ffba26', '#808080'), ('blue', '#2241C7', '#9A9FB6')):
    svg(f'{theme}_radio_checked', 14, 14,
        f'  <circle cx="7" cy="7" r="6.1" fill="none" stroke="{accent}" stroke-width="1.3"/>\n'
        f'  <circle cx="7" cy="7" r="3.3" fill="{accent}"/>\n')
    svg(f'{theme}_radio_unchecked', 14, 14,
        f'  <circle cx="7" cy="7" r="6.1" fill="none" stroke="{idle}" stroke-width="1.3"/>\n')
svg('downarrow', 12, 12, f'  <path d="M2.8 4.6L6 7.8l3.2-3.2" fill="none" stroke="#9a9ea6" stroke-width="1.6" '
                         f'stroke-linecap="round" stroke-linejoin="round"/>\n')

# ---- application emblem: a hexagonal block with a K cut out ---------------------
def hexagon(cx, cy, r, rc):
    # rounded pointy-top hexagon
    pts = [polar(cx, cy, r, -90 + 60*i) for i in range(6)]
    d = ''
    for i in range(6):
        p0 = pts[i - 1]; p1 = pts[i]; p2 = pts[(i + 1) % 6]
        a = (p1[0] + (p0[0]-p1[0]) * rc, p1[1] + (p0[1]-p1[1]) * rc)
        b = (p1[0] + (p2[0]-p1[0]) * rc, p1[1] + (p2[1]-p1[1]) * rc)
        d += ('M' if i == 0 else 'L') + pt(*a) + 'Q' + pt(*p1) + ' ' + pt(*b)
    return d + 'z'
def kmark(cx, cy, s):
    # K drawn as three bars; coordinates on a 100 grid centred on (50,50)
    def P(x, y): return pt(cx + (x - 50) * s, cy + (y - 50) * s)
    d = f'M{P(31,24)}L{P(43,24)}L{P(43,76)}L{P(31,76)}z'
    d += f'M{P(47,50)}L{P(63,24)}L{P(77,24)}L{P(61,50)}L{P(77,76)}L{P(63,76)}z'
    return d
def emblem(c1, c2, cx, cy, r, gid):
    return (f'  <defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient></defs>\n'
            f'  <path fill="url(#{gid})" fill-rule="evenodd" d="{hexagon(cx, cy, r, 0.14)}{kmark(cx, cy, r / 68)}"/>\n')
themes = {'yellow': ('#ffc94d', '#f0a30a'), 'blue': ('#4d8df5', '#2241C7')}
for theme, (c1, c2) in themes.items():
    svg(f'{theme}_icon', 256, 256, emblem(c1, c2, 128, 128, 122, 'g'))
    svg(f'{theme}_small_icon', 32, 32, emblem(c1, c2, 16, 16, 15.6, 'g'))
    # About picture: the emblem on a chain of blocks
    body = ''
    big_r, small_r, gap = 64, 21, 22
    big_hw, small_hw = big_r * math.cos(math.radians(30)), small_r * math.cos(math.radians(30))
    for side in (-1, 1):
        edge = 240 + side * big_hw
        for i, op in enumerate((0.85, 0.55, 0.3)):
            cx = edge + side * (gap + small_hw)
            body += f'  <path fill="none" stroke="{c2}" stroke-width="3" opacity="{op}" d="M{f(edge)} 80H{f(cx - side * small_hw)}"/>\n'
            body += f'  <path fill="none" stroke="{c2}" stroke-width="3" opacity="{op}" d="{hexagon(cx, 80, small_r, 0.16)}"/>\n'
            edge = cx + side * small_hw
    body += emblem(c1, c2, 240, 80, big_r, 'g')
    svg(f'{theme}_about', 480, 160, body)
print('ok')
