#!/usr/bin/env python3
"""Fills French translations from src/resources/translations/pending/*.tsv
into orbik_fr.ts (after `cmake --build build --target orbik-lupdate` has added
the new source texts), then removes the consumed lines.

A pending line is: Context<TAB>source<TAB>French, with \\n for a line break.
Lines whose text is not (yet) in the .ts file are kept for a later run."""
import glob
import html
import os
import re
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
tdir = os.path.join(root, 'src', 'resources', 'translations')
fr_path = os.path.join(tdir, 'orbik_fr.ts')


def unescape_tsv(text):
    return text.replace('\\n', '\n').replace('\\t', '\t')


def xml_escape(text):
    return (text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            .replace('"', '&quot;').replace("'", '&apos;'))


pending = {}
for path in sorted(glob.glob(os.path.join(tdir, 'pending', '*.tsv'))):
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip():
                continue
            parts = line.split('\t')
            if len(parts) != 3:
                print(f'{path}:{number}: expected three tab-separated fields', file=sys.stderr)
                continue
            context, source, french = parts
            pending[(context, unescape_tsv(source))] = (unescape_tsv(french), path, line)

with open(fr_path, encoding='utf-8') as f:
    ts = f.read()

used = set()


def fill_context(match):
    name = html.unescape(match.group(1))
    body = match.group(2)

    def fill_message(m):
        message = m.group(0)
        src = re.search(r'<source>(.*?)</source>', message, re.S)
        if not src:
            return message
        key = (name, html.unescape(src.group(1)))
        if key not in pending:
            return message
        if not re.search(r'<translation type="unfinished">\s*</translation>|<translation type="unfinished"/>', message):
            used.add(key)  # already translated: consume the line
            return message
        used.add(key)
        return re.sub(r'<translation type="unfinished">\s*</translation>|<translation type="unfinished"/>',
                      '<translation>' + xml_escape(pending[key][0]) + '</translation>', message)

    body = re.sub(r'<message[^>]*>.*?</message>', fill_message, body, flags=re.S)
    return match.group(0)[:match.start(2) - match.start(0)] + body + match.group(0)[match.end(2) - match.start(0):]


ts = re.sub(r'<context>\s*<name>(.*?)</name>(.*?)</context>', fill_context, ts, flags=re.S)
with open(fr_path, 'w', encoding='utf-8') as f:
    f.write(ts)

# Keep only the lines not consumed.
for path in sorted(glob.glob(os.path.join(tdir, 'pending', '*.tsv'))):
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    keep = []
    for line in lines:
        parts = line.split('\t')
        if len(parts) == 3 and (parts[0], unescape_tsv(parts[1])) in used:
            continue
        if line.strip():
            keep.append(line)
    if keep:
        with open(path, 'w', encoding='utf-8') as f:
            f.write('\n'.join(keep) + '\n')
    else:
        os.remove(path)
print(f'{len(used)} translations applied, {len(pending) - len(used)} left pending')
