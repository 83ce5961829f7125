#!/bin/bash
# glued_words.sh - how many words of `textreader-cli convert --plain` are two words glued
# together where the page source ended a line, counted against the words that `lynx -dump`
# (a peer of bench/convert_peers.sh) finds in the same page, and, with BASE_CLI set to an
# earlier build, whether the output differs from that build's in anything but blanks (its
# input's XHTML line breaks written as <br>, which it reads) and how
# many blanks now stand between two East Asian wide characters.
#
# Usage: bench/glued_words.sh [CORPUS_DIR]
# Env: TR_CLI (default build/release/bin/textreader-cli), BASE_CLI (optional).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$HERE")
CORPUS=${1:-$ROOT/../shared/bench/corpus}
TR_CLI=${TR_CLI:-$ROOT/build/release/bin/textreader-cli}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
OUT=$(mktemp -d /tmp/glued-words.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

for f in "$CORPUS"/*.html; do
  b=$(basename "$f")
  "$TR_CLI" convert "$f" --plain > "$OUT/$b.ours"
  # The earlier build gets the page with its XHTML line breaks written "<br>", which it reads.
  [ -z "${BASE_CLI:-}" ] || { sed -E 's#<([bB][rR]) */>#<\1>#g' "$f" > "$OUT/$b.br.html"
    "$BASE_CLI" convert "$OUT/$b.br.html" --plain > "$OUT/$b.base"; }
  lynx -dump -nolist -display_charset=utf-8 -width=80 "$f" > "$OUT/$b.lynx" 2>/dev/null || true
done

python3 - "$OUT" <<'PYEOF'
import os, re, sys, unicodedata
out = sys.argv[1]
strip = re.compile(r'^[^\w]+|[^\w]+$')
def words(text):
    return [w for w in (strip.sub('', t) for t in text.split()) if w]
def wide(c):
    return unicodedata.east_asian_width(c) in 'WF'
print('%-30s %8s %8s %8s %12s %12s' % ('file', 'words', 'glued', 'glued_%', 'same_glyphs', 'blank_in_ja'))
for name in sorted(n[:-5] for n in os.listdir(out) if n.endswith('.ours')):
    ours = open(os.path.join(out, name + '.ours'), encoding='utf-8', errors='replace').read()
    ref = set(words(open(os.path.join(out, name + '.lynx'), encoding='utf-8', errors='replace').read()))
    mine = words(ours)
    glued = 0
    for w in mine:
        if w in ref or not any(c.isalpha() for c in w):
            continue
        if any(w[:i] in ref and w[i:] in ref and w[:i][-1].isalpha() and w[i:][0].isalpha()
               for i in range(2, len(w) - 1)):
            glued += 1
    same, ja_blanks = '-', '-'
    base_path = os.path.join(out, name + '.base')
    if os.path.exists(base_path):
        base = open(base_path, encoding='utf-8', errors='replace').read()
        same = 'yes' if ours.replace(' ', '') == base.replace(' ', '') else 'NO'
        ja_blanks = sum(1 for i in range(1, len(ours) - 1)
                        if ours[i] == ' ' and wide(ours[i - 1]) and wide(ours[i + 1]))
        ja_blanks -= sum(1 for i in range(1, len(base) - 1)
                         if base[i] == ' ' and wide(base[i - 1]) and wide(base[i + 1]))
    print('%-30s %8d %8d %8.3f %12s %12s' % (name, len(mine), glued, 100.0 * glued / max(len(mine), 1), same, ja_blanks))
print('# glued: a word of ours that lynx -dump does not have but that splits into two of its words;')
print('# same_glyphs: our output equals BASE_CLI\'s once blanks are removed; blank_in_ja: blanks between')
print('# two wide characters, ours minus BASE_CLI\'s.')
PYEOF
