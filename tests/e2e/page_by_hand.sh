#!/usr/bin/env bash
# Paging by hand through a text of long lines with tabs and headings after blank lines: the
# pages the reader shows start where textreader-cli paginate says they do.
source "$(dirname "$0")/common.bash"
program_folder
mkdir -p "$DIR/Save"
for i in $(seq 1 8); do
  printf '第%s章 見出し\r\n' "$i"
  for _ in $(seq 1 30); do printf '本文\tです\ttab\t'; done
  printf '\r\n\r\n\r\n'
done >"$DIR/Save/clip.txt"

"$DIR/textreader" >"$DIR/out.log" 2>&1 &
PID=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^テキストリーダ$' | head -1) \
  || fail "the viewer window did not appear"
xdotool windowfocus --sync "$WID" 2>/dev/null || true
sleep 1
TURNS=6
for _ in $(seq 1 "$TURNS"); do
  xdotool key --clearmodifiers Down
  sleep 0.8
done
xdotool key --clearmodifiers Escape
reader_end_ok "the reader did not end"

# Rireki is the page-start list, newest first.
SHOWN=$(grep -E '^Rireki=' "$DIR/Save/Setting.ini" | tr -d '\r' | cut -d= -f2 | tr ',' '\n' | tac | paste -sd,)
[ "$(echo "$SHOWN" | tr ',' '\n' | wc -l)" -eq $((TURNS + 1)) ] || fail "not every page turn was taken: $SHOWN"
PAGINATED=$("$BIN/textreader-cli" paginate "$DIR/Save/clip.txt" | head -n $((TURNS + 1)) | paste -sd,)
[ "$SHOWN" = "$PAGINATED" ] || fail "paging by hand showed $SHOWN, paginate gives $PAGINATED"
echo "ok"
