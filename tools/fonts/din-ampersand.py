#!/usr/bin/env python3
"""Gives the bundled DIN face (src/resources/fonts/OSP-DIN.ttf) the ampersand
it lacks, so that an "&" in a DIN text is not drawn from another face.

The glyph is the bundled Liberation Sans ampersand brought to the DIN face's
proportions: scaled to its cap height and to the width of its O, its strokes
thickened to the DIN stem, with the O's side bearings. Both faces are under
the SIL Open Font License 1.1; so is the result, which carries in its name
table the copyright notices of both and a version of its own (the names
stay OSP-DIN: that face reserves no name, and none of Liberation Sans'
reserved names is used). Keep OSP-DIN.copyright beside the font in step.

usage: din-ampersand.py OSP-DIN.ttf LiberationSans-Regular.ttf OUTPUT.ttf
(run on the unmodified DIN face, as the tree first held it: git show
ceb92d1:src/resources/fonts/OSP-DIN.ttf; a face that has an ampersand is
refused). Plain Python 3, no font library needed."""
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
VERSION = 'Version 001.001; ampersand added'
REVISION = 0x00010042  # 1.001 in the head table's 16.16 form
NEW_NAMES = {0: COPYRIGHT, 3: 'OSP-DIN : Version 001.001 : ampersand added', 5: VERSION}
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

din_path, lib_path, out_path = sys.argv[1:4]
dd = open(din_path, 'rb').read(); ld = open(lib_path, 'rb').read()
sfnt, dt = tables_of(dd); _, lt = tables_of(ld)
dmap = cmap4(dt['cmap']); lmap = cmap4(lt['cmap'])
assert 0x26 not in dmap
amp = parse_simple(glyph(lt, lmap[0x26]))
dH = bbox(glyph(dt, dmap[ord('H')])); lH = bbox(glyph(lt, lmap[ord('H')]))
dO = bbox(glyph(dt, dmap[ord('O')])); lO = bbox(glyph(lt, lmap[ord('O')]))
dI = bbox(glyph(dt, dmap[ord('I')])); lI = bbox(glyph(lt, lmap[ord('I')]))
sy = dH[3] / lH[3]
sx = (dO[2] - dO[0]) / (lO[2] - lO[0])
stem_d = dI[2] - dI[0]; stem_l = (lI[2] - lI[0]) * sx
d = max(0.0, (stem_d - stem_l) / 2)
print('scale', sx, sy, 'din stem', stem_d, 'lib stem scaled', stem_l, 'embolden', d)
amp = [[(x * sx, y * sy, on) for x, y, on in c] for c in amp]
amp = [embolden(c, d) for c in amp]
# Side bearings as the DIN 'O' has them.
nh = struct.unpack('>H', dt['hhea'][34:36])[0]
def metrics(gid):
    if gid < nh:
        return struct.unpack('>Hh', dt['hmtx'][4 * gid:4 * gid + 4])
    adv = struct.unpack('>H', dt['hmtx'][4 * (nh - 1):4 * (nh - 1) + 2])[0]
    lsb = struct.unpack('>h', dt['hmtx'][4 * nh + 2 * (gid - nh):4 * nh + 2 * (gid - nh) + 2])[0]
    return adv, lsb
oadv, olsb = metrics(dmap[ord('O')])
orsb = oadv - olsb - (dO[2] - dO[0])
minx = min(p[0] for c in amp for p in c)
amp = [[(x - minx + olsb, y, on) for x, y, on in c] for c in amp]
gdata, bb = encode(amp)
adv = bb[2] + orsb
numg = struct.unpack('>H', dt['maxp'][4:6])[0]
newgid = numg
# glyf/loca
longloca = struct.unpack('>h', dt['head'][50:52])[0]
glyf = dt['glyf']
if len(glyf) % 2: glyf += b'\0'
loca = dt['loca']
if longloca:
    offs = list(struct.unpack('>%dI' % (numg + 1), loca[:4 * (numg + 1)]))
else:
    offs = [2 * x for x in struct.unpack('>%dH' % (numg + 1), loca[:2 * (numg + 1)])]
offs[-1] = len(glyf)
glyf += gdata
offs.append(len(glyf))
if longloca:
    loca = struct.pack('>%dI' % len(offs), *offs)
else:
    assert len(glyf) // 2 < 65536
    loca = struct.pack('>%dH' % len(offs), *[o // 2 for o in offs])
dt['glyf'] = glyf; dt['loca'] = loca
# hmtx: append a full metric after the long metrics? Only possible if nh == numg.
hm = dt['hmtx']
if nh == numg:
    hm = hm[:4 * nh] + struct.pack('>Hh', adv, bb[0]) + hm[4 * nh:]
    dt['hhea'] = dt['hhea'][:34] + struct.pack('>H', nh + 1) + dt['hhea'][36:]
else:
    # Expand every short metric into a long one, then append.
    longs = [metrics(g) for g in range(numg)] + [(adv, bb[0])]
    hm = b''.join(struct.pack('>Hh', a, l) for a, l in longs)
    dt['hhea'] = dt['hhea'][:34] + struct.pack('>H', len(longs)) + dt['hhea'][36:]
dt['hmtx'] = hm
maxadv = struct.unpack('>H', dt['hhea'][10:12])[0]
if adv > maxadv:
    dt['hhea'] = dt['hhea'][:10] + struct.pack('>H', adv) + dt['hhea'][12:]
# maxp
mp = bytearray(dt['maxp']); struct.pack_into('>H', mp, 4, numg + 1)
if len(mp) >= 32:
    npts = sum(len(c) for c in amp)
    mpts, mcont = struct.unpack('>HH', mp[6:10])
    struct.pack_into('>HH', mp, 6, max(mpts, npts), max(mcont, len(amp)))
dt['maxp'] = bytes(mp)
# post format 2: add the standard name 'ampersand' (index 9)
post = dt['post']
ver = struct.unpack('>I', post[:4])[0]
if ver == 0x20000:
    ng = struct.unpack('>H', post[32:34])[0]
    idx = post[34:34 + 2 * ng]
    post = post[:32] + struct.pack('>H', ng + 1) + idx + struct.pack('>H', 9) + post[34 + 2 * ng:]
    dt['post'] = post
# cmap: rebuild a single format 4 (3,1) subtable with the new mapping
dmap[0x26] = newgid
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
print('wrote', out_path, 'glyph', newgid, 'advance', adv, 'bbox', bb)
