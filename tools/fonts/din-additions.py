#!/usr/bin/env python3
"""Gives the bundled DIN face (src/resources/fonts/OSP-DIN.ttf) the characters
it lacks that the program's texts use, so that none of them is drawn from
another face at another size:

- the ampersand: the bundled Liberation Sans ampersand brought to the DIN
  face's proportions: scaled to its cap height and to the width of its O, its
  strokes thickened to the DIN stem, with the O's side bearings;
- the capital C cedilla (FRANÇAIS, CONÇU): the face's C with the cedilla
  placed under it as the face's own ç places it under the c;
- the capital Y dieresis: the face's Y with the dots of its Ü, centred as
  they are over the U;
- the typographic apostrophe (U+2019): the face's comma raised to the top of
  its straight apostrophe.

Both faces are under the SIL Open Font License 1.1; so is the result, which
carries in its name table the copyright notices of both and a version of its
own (the names stay OSP-DIN: that face reserves no name, and none of
Liberation Sans' reserved names is used). Keep OSP-DIN.copyright beside the
font in step.

usage: din-additions.py OSP-DIN.ttf LiberationSans-Regular.ttf OUTPUT.ttf
(run on the unmodified DIN face, as the tree first held it: git show
ceb92d1:src/resources/fonts/OSP-DIN.ttf; a face that has any of these
characters is refused). Plain Python 3, no font library needed."""
import struct, sys, math

def tables_of(d):
    n = struct.unpack('>H', d[4:6])[0]
    t = {}
    for i in range(n):
        tag, cs, off, ln = struct.unpack('>4sIII', d[12 + 16 * i:28 + 16 * i])
        t[tag.decode('latin1')] = d[off:off + ln]
    return d[:4], t

def cmap4(cmap):
    ver, n = struct.unpack('>HH', cmap[:4])
    res = {}
    for i in range(n):
        pid, eid, off = struct.unpack('>HHI', cmap[4 + 8 * i:12 + 8 * i])
        fmt = struct.unpack('>H', cmap[off:off + 2])[0]
        if fmt == 4 and (pid, eid) in ((3, 1), (0, 3), (0, 1)):
            seg = struct.unpack('>H', cmap[off + 6:off + 8])[0] // 2
            p = off + 14
            ends = struct.unpack('>%dH' % seg, cmap[p:p + 2 * seg]); p += 2 * seg + 2
            starts = struct.unpack('>%dH' % seg, cmap[p:p + 2 * seg]); p += 2 * seg
            deltas = struct.unpack('>%dh' % seg, cmap[p:p + 2 * seg]); p += 2 * seg
            roff_pos = p
            roffs = struct.unpack('>%dH' % seg, cmap[p:p + 2 * seg])
            for s in range(seg):
                for c in range(starts[s], ends[s] + 1):
                    if c == 0xFFFF: continue
                    if roffs[s] == 0:
                        g = (c + deltas[s]) & 0xFFFF
                    else:
                        gp = roff_pos + 2 * s + roffs[s] + 2 * (c - starts[s])
                        g = struct.unpack('>H', cmap[gp:gp + 2])[0]
                        if g: g = (g + deltas[s]) & 0xFFFF
                    if g: res[c] = g
            return res
    raise SystemExit('no format 4 cmap')

def glyph(t, gid):
    longloca = struct.unpack('>h', t['head'][50:52])[0]
    loca = t['loca']
    if longloca:
        a, b = struct.unpack('>II', loca[4 * gid:4 * gid + 8])
    else:
        a, b = [2 * x for x in struct.unpack('>HH', loca[2 * gid:2 * gid + 4])]
    return t['glyf'][a:b]

def parse_simple(g):
    nc = struct.unpack('>h', g[:2])[0]
    assert nc > 0, 'composite'
    ends = struct.unpack('>%dH' % nc, g[10:10 + 2 * nc])
    p = 10 + 2 * nc
    il = struct.unpack('>H', g[p:p + 2])[0]; p += 2 + il
    npts = ends[-1] + 1
    flags = []
    while len(flags) < npts:
        f = g[p]; p += 1; flags.append(f)
        if f & 8:
            r = g[p]; p += 1; flags.extend([f] * r)
    # x then y: a byte (its sign in a flag), the same as before, or a word.
    def coords(p, short_bit, same_bit):
        values = []; v = 0
        for f in flags:
            if f & short_bit:
                dv = g[p]; p += 1; v += dv if f & same_bit else -dv
            elif not f & same_bit:
                v += struct.unpack('>h', g[p:p + 2])[0]; p += 2
            values.append(v)
        return values, p
    xs, p = coords(p, 2, 16)
    ys, p = coords(p, 4, 32)
    contours = []; s = 0
    for e in ends:
        contours.append([(xs[i], ys[i], flags[i] & 1) for i in range(s, e + 1)]); s = e + 1
    return contours

def bbox(g):
    return struct.unpack('>hhhh', g[2:10])

def embolden(contour, d):
    n = len(contour); out = []
    for i in range(n):
        x0, y0, _ = contour[i - 1]; x1, y1, on = contour[i]; x2, y2, _ = contour[(i + 1) % n]
        def nrm(ax, ay):
            l = math.hypot(ax, ay) or 1.0
            return (-ay / l, ax / l)
        n1 = nrm(x1 - x0, y1 - y0); n2 = nrm(x2 - x1, y2 - y1)
        bx, by = n1[0] + n2[0], n1[1] + n2[1]
        l = math.hypot(bx, by)
        if l < 1e-6:
            bx, by = n1
        else:
            bx, by = bx / l, by / l
        c = max(0.5, bx * n1[0] + by * n1[1])
        out.append((x1 + bx * d / c, y1 + by * d / c, on))
    return out

def encode(contours):
    pts = [p for c in contours for p in c]
    xs = [int(round(p[0])) for p in pts]; ys = [int(round(p[1])) for p in pts]
    ends = []; k = -1
    for c in contours:
        k += len(c); ends.append(k)
    out = struct.pack('>hhhhh', len(contours), min(xs), min(ys), max(xs), max(ys))
    out += struct.pack('>%dH' % len(ends), *ends) + struct.pack('>H', 0)
    out += bytes([p[2] & 1 for p in pts])
    px = 0
    for x in xs: out += struct.pack('>h', x - px); px = x
    py = 0
    for y in ys: out += struct.pack('>h', y - py); py = y
    if len(out) % 2: out += b'\0'
    return out, (min(xs), min(ys), max(xs), max(ys))

# The licence asks every copy of a modified font to carry the copyright
# notices of what it is made from; the second and third lines are Liberation
# Sans' notice as its copyright file states it.
COPYRIGHT = ('Copyright (C) 2011 OSP, http://ospublish.constantvzw.org. Created by Harrisson, '
             'Ludi and Antoine Begon with FontForge 2.0 (http://fontforge.sf.net) - Brussels - 2011.\n'
             'The ampersand is drawn from Liberation Sans: Digitized data copyright (c) 2010 Google '
             'Corporation with Reserved Font Arimo, Tinos and Cousine.\n'
             'Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation.')
VERSION = 'Version 001.002; ampersand and French letters added'
REVISION = 0x00010083  # 1.002 in the head table's 16.16 form
NEW_NAMES = {0: COPYRIGHT, 3: 'OSP-DIN : Version 001.002 : ampersand and French letters added',
             5: VERSION}
# A modified font must not present a reserved font name as its own.
RESERVED = ('Liberation', 'Arimo', 'Tinos', 'Cousine')
PRIMARY_NAMES = (1, 4, 6, 16, 17, 21, 22)

def renamed(name):
    fmt, count, store_at = struct.unpack('>HHH', name[:6])
    assert fmt == 0, 'name table format %d' % fmt
    records = []
    for i in range(count):
        pid, eid, lid, nid, ln, off = struct.unpack('>6H', name[6 + 12 * i:18 + 12 * i])
        s = name[store_at + off:store_at + off + ln]
        if pid in (0, 3):
            text = s.decode('utf-16-be')
        elif (pid, eid) == (1, 0):
            text = s.decode('mac_roman')
        else:
            raise SystemExit('name record in an unknown encoding: %d/%d' % (pid, eid))
        text = NEW_NAMES.get(nid, text)
        for word in RESERVED:
            if nid in PRIMARY_NAMES and word.lower() in text.lower():
                raise SystemExit('name %d uses the reserved name %s: %r' % (nid, word, text))
        records.append((pid, eid, lid, nid, text.encode('utf-16-be' if pid in (0, 3) else 'mac_roman')))
    out = struct.pack('>HHH', 0, len(records), 6 + 12 * len(records))
    store = b''
    for pid, eid, lid, nid, s in records:
        out += struct.pack('>6H', pid, eid, lid, nid, len(s), len(store))
        store += s
    return out + store

def checksum(b):
    b = b + b'\0' * ((4 - len(b) % 4) % 4)
    return sum(struct.unpack('>%dI' % (len(b) // 4), b)) & 0xFFFFFFFF

def components(g):
    """The (glyph, x, y) of a composite glyph whose offsets are x, y values."""
    assert struct.unpack('>h', g[:2])[0] < 0, 'simple'
    p = 10; out = []
    while True:
        flags, gid = struct.unpack('>HH', g[p:p + 4]); p += 4
        assert flags & 2, 'component placed by points'
        if flags & 1:
            x, y = struct.unpack('>hh', g[p:p + 4]); p += 4
        else:
            x, y = struct.unpack('>bb', g[p:p + 2]); p += 2
        assert not flags & (8 | 0x40 | 0x80), 'scaled component'
        out.append((gid, x, y))
        if not flags & 0x20:
            return out

def moved(contours, dx, dy):
    return [[(x + dx, y + dy, on) for x, y, on in c] for c in contours]

def centre(box):
    return (box[0] + box[2]) / 2

din_path, lib_path, out_path = sys.argv[1:4]
dd = open(din_path, 'rb').read(); ld = open(lib_path, 'rb').read()
sfnt, dt = tables_of(dd); _, lt = tables_of(ld)
dmap = cmap4(dt['cmap']); lmap = cmap4(lt['cmap'])
ADDED = (0x26, 0xC7, 0x178, 0x2019)
for code in ADDED:
    assert code not in dmap, 'the face already has U+%04X' % code
nh = struct.unpack('>H', dt['hhea'][34:36])[0]
def metrics(gid):
    if gid < nh:
        return struct.unpack('>Hh', dt['hmtx'][4 * gid:4 * gid + 4])
    adv = struct.unpack('>H', dt['hmtx'][4 * (nh - 1):4 * (nh - 1) + 2])[0]
    lsb = struct.unpack('>h', dt['hmtx'][4 * nh + 2 * (gid - nh):4 * nh + 2 * (gid - nh) + 2])[0]
    return adv, lsb
def din(char):
    return glyph(dt, dmap[ord(char)])

# Each new glyph: (code point, contours, advance or None for the O's right
# side bearing, standard Macintosh glyph name index for the post table).
new_glyphs = []

# The ampersand.
amp = parse_simple(glyph(lt, lmap[0x26]))
dH = bbox(din('H')); lH = bbox(glyph(lt, lmap[ord('H')]))
dO = bbox(din('O')); lO = bbox(glyph(lt, lmap[ord('O')]))
dI = bbox(din('I')); lI = bbox(glyph(lt, lmap[ord('I')]))
sy = dH[3] / lH[3]
sx = (dO[2] - dO[0]) / (lO[2] - lO[0])
stem_d = dI[2] - dI[0]; stem_l = (lI[2] - lI[0]) * sx
d = max(0.0, (stem_d - stem_l) / 2)
print('scale', sx, sy, 'din stem', stem_d, 'lib stem scaled', stem_l, 'embolden', d)
amp = [[(x * sx, y * sy, on) for x, y, on in c] for c in amp]
amp = [embolden(c, d) for c in amp]
# Side bearings as the DIN 'O' has them.
oadv, olsb = metrics(dmap[ord('O')])
orsb = oadv - olsb - (dO[2] - dO[0])
minx = min(p[0] for c in amp for p in c)
amp = [[(x - minx + olsb, y, on) for x, y, on in c] for c in amp]
new_glyphs.append((0x26, amp, None, 9))

# C cedilla: the cedilla of the face's c cedilla, as far from the C's middle
# as it is from the c's.
c_parts = components(din('ç'))
base = [part for part in c_parts if part[0] == dmap[ord('c')]]
mark = [part for part in c_parts if part[0] != dmap[ord('c')]]
assert len(base) == 1 and len(mark) == 1 and base[0][1:] == (0, 0), c_parts
cedilla_gid, cedilla_x, cedilla_y = mark[0]
dx = cedilla_x + round(centre(bbox(din('C'))) - centre(bbox(din('c'))))
ccedilla = parse_simple(din('C')) + moved(parse_simple(glyph(dt, cedilla_gid)), dx, cedilla_y)
new_glyphs.append((0xC7, ccedilla, metrics(dmap[ord('C')])[0], 100))

# Y dieresis: the contours of the U dieresis above the U, centred over the Y
# as they are over the U.
u_top = bbox(din('U'))[3]
dots = [c for c in parse_simple(din('Ü')) if min(y for _, y, _ in c) > u_top]
assert len(dots) == 2, 'the U dieresis has %d dots' % len(dots)
dx = round(centre(bbox(din('Y'))) - centre(bbox(din('U'))))
ydieresis = parse_simple(din('Y')) + moved(dots, dx, 0)
new_glyphs.append((0x178, ydieresis, metrics(dmap[ord('Y')])[0], 187))

# The typographic apostrophe: the comma, its top at the straight
# apostrophe's.
dy = bbox(din("'"))[3] - bbox(din(','))[3]
new_glyphs.append((0x2019, moved(parse_simple(din(',')), 0, dy), metrics(dmap[ord(',')])[0], 183))

numg = struct.unpack('>H', dt['maxp'][4:6])[0]
longloca = struct.unpack('>h', dt['head'][50:52])[0]
glyf = dt['glyf']
if len(glyf) % 2: glyf += b'\0'
loca = dt['loca']
if longloca:
    offs = list(struct.unpack('>%dI' % (numg + 1), loca[:4 * (numg + 1)]))
else:
    offs = [2 * x for x in struct.unpack('>%dH' % (numg + 1), loca[:2 * (numg + 1)])]
offs[-1] = len(glyf)
longs = [metrics(g) for g in range(numg)]
mp = bytearray(dt['maxp'])
post = dt['post']
post_indexes = []
maxadv = struct.unpack('>H', dt['hhea'][10:12])[0]
for code, contours, adv, post_index in new_glyphs:
    gdata, bb = encode(contours)
    if adv is None:
        adv = bb[2] + orsb
    gid = numg + len(post_indexes)
    glyf += gdata
    offs.append(len(glyf))
    longs.append((adv, bb[0]))
    maxadv = max(maxadv, adv)
    if len(mp) >= 32:
        mpts, mcont = struct.unpack('>HH', mp[6:10])
        npts = sum(len(c) for c in contours)
        struct.pack_into('>HH', mp, 6, max(mpts, npts), max(mcont, len(contours)))
    post_indexes.append(post_index)
    dmap[code] = gid
    print('glyph', gid, 'U+%04X' % code, 'advance', adv, 'bbox', bb)
total = numg + len(new_glyphs)
if longloca:
    loca = struct.pack('>%dI' % len(offs), *offs)
else:
    assert len(glyf) // 2 < 65536
    loca = struct.pack('>%dH' % len(offs), *[o // 2 for o in offs])
dt['glyf'] = glyf; dt['loca'] = loca
# hmtx: every glyph with a full metric of its own.
dt['hmtx'] = b''.join(struct.pack('>Hh', a, l) for a, l in longs)
dt['hhea'] = (dt['hhea'][:10] + struct.pack('>H', maxadv) + dt['hhea'][12:34]
              + struct.pack('>H', len(longs)) + dt['hhea'][36:])
struct.pack_into('>H', mp, 4, total)
dt['maxp'] = bytes(mp)
# post format 2: the standard names (ampersand, Ccedilla, Ydieresis, quoteright).
ver = struct.unpack('>I', post[:4])[0]
if ver == 0x20000:
    ng = struct.unpack('>H', post[32:34])[0]
    idx = post[34:34 + 2 * ng]
    post = (post[:32] + struct.pack('>H', ng + len(post_indexes)) + idx
            + struct.pack('>%dH' % len(post_indexes), *post_indexes) + post[34 + 2 * ng:])
    dt['post'] = post
# OS/2: the highest character the face maps now.
os2 = bytearray(dt['OS/2'])
struct.pack_into('>H', os2, 66, min(0xFFFF, max(c for c in dmap if c < 0xFFFF)))
dt['OS/2'] = bytes(os2)
# cmap: rebuild a single format 4 (3,1) subtable with the new mapping
codes = sorted(c for c in dmap if c < 0xFFFF)
segs = []
for c in codes:
    if segs and c == segs[-1][1] + 1 and dmap[c] == dmap[segs[-1][1]] + 1:
        segs[-1][1] = c
    else:
        segs.append([c, c])
segs.append([0xFFFF, 0xFFFF])
n = len(segs)
ends = [s[1] for s in segs]; startc = [s[0] for s in segs]
deltas = [((dmap[s[0]] - s[0]) & 0xFFFF) if s[0] != 0xFFFF else 1 for s in segs]
es = 2 ** int(math.floor(math.log2(n))); sr = 2 * es
body = struct.pack('>HHHH', 2 * n, sr, int(math.log2(es)), 2 * n - sr)
body += struct.pack('>%dH' % n, *ends) + b'\0\0' + struct.pack('>%dH' % n, *startc)
body += struct.pack('>%dH' % n, *deltas) + struct.pack('>%dH' % n, *([0] * n))
sub = struct.pack('>HHH', 4, 6 + len(body), 0) + body
# The same Unicode table for the Unicode and the Windows platform.
cm = struct.pack('>HH', 0, 2) + struct.pack('>HHI', 0, 3, 20) + struct.pack('>HHI', 3, 1, 20) + sub
dt['cmap'] = cm
dt['name'] = renamed(dt['name'])
# head: the new revision, checkSumAdjustment zeroed; write file
head = bytearray(dt['head']); struct.pack_into('>II', head, 4, REVISION, 0); dt['head'] = bytes(head)
tags = sorted(dt)
numt = len(tags)
es = 2 ** int(math.floor(math.log2(numt)))
hdr = sfnt + struct.pack('>HHHH', numt, es * 16, int(math.log2(es)), numt * 16 - es * 16)
off = 12 + 16 * numt
dirs = b''; blob = b''
for tg in tags:
    data = dt[tg]
    dirs += struct.pack('>4sIII', tg.encode('latin1'), checksum(data), off + len(blob), len(data))
    blob += data + b'\0' * ((4 - len(data) % 4) % 4)
font = bytearray(hdr + dirs + blob)
adj = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
for i, tg in enumerate(tags):
    if tg == 'head':
        ho = struct.unpack('>I', dirs[16 * i + 8:16 * i + 12])[0]
struct.pack_into('>I', font, ho + 8, adj)
open(out_path, 'wb').write(bytes(font))
print('wrote', out_path)
