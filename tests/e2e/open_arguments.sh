#!/usr/bin/env bash
# Files handed to the reader on its command line: a Shift_JIS text opens at start-up; a
# second start hands its file (a relative path, UTF-16) to the running reader and ends at
# once; a missing file changes nothing; a page file goes through the browser's fetch; a
# start with nothing to open is refused with a failure status.
source "$(dirname "$0")/common.bash"
program_folder
cp "$BIN/libtextreader-webengine.so" "$BIN/textreader-fetcher" "$DIR/" # the fetch server and its engine
CLIP="$DIR/Save/clip.txt"
wait_clip() { # the expected bytes of clip.txt, waited for
  for _ in $(seq 1 ${2:-50}); do cmp -s "$1" "$CLIP" && return 0; sleep 0.2; done; return 1
}

# Half-width kana and a 932-only circled number, CR LF line ends: clip.txt keeps it as 932.
printf '\xB1\xB2\xB3 \x87\x40 \x93\xFA\x96\x7B\x8C\xEA\r\n\x82\xA0\r\n' >"$DIR/first.txt"
"$DIR/textreader" "$DIR/first.txt" >"$DIR/out.log" 2>&1 &
PID=$!
wait_clip "$DIR/first.txt" 100 || fail "the file on the command line did not become the text"

# A later start, in a folder of its own, names its file relative to it.
mkdir "$DIR/elsewhere"
printf '\xFF\xFE' >"$DIR/elsewhere/second.txt"
printf '二番目の文\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$DIR/elsewhere/second.txt"
printf '二番目の文\r\n' | iconv -f UTF-8 -t CP932 >"$DIR/second.932"
(cd "$DIR/elsewhere" && timeout 20 "$DIR/textreader" second.txt) || fail "the second start did not end by itself ($?)"
wait_clip "$DIR/second.932" || fail "the running reader did not open the second start's file"
kill -0 "$PID" || fail "the running reader ended"

timeout 20 "$DIR/textreader" "$DIR/missing.txt" || fail "a start naming a missing file did not end ($?)"
sleep 1
cmp -s "$DIR/second.932" "$CLIP" || fail "a missing file changed the text"

# A page file: fetched by the browser window, converted, typed.
printf '<html><head><title>t</title></head><body><p>頁の本文</p><a href="next.html">次</a></body></html>' >"$DIR/page.html"
timeout 20 "$DIR/textreader" "$DIR/page.html" || fail "the page file's start did not end ($?)"
for _ in $(seq 1 300); do
  iconv -f CP932 -t UTF-8 "$CLIP" 2>/dev/null | grep -q '頁の本文' && break
  sleep 0.2
done
iconv -f CP932 -t UTF-8 "$CLIP" | grep -q '頁の本文' || fail "the page file was not fetched and typed"
iconv -f CP932 -t UTF-8 "$CLIP" | grep -q "file://$DIR/next.html" || fail "the page's relative link lost its folder"

# With nothing to open, a later start is refused: its message, then a failure status.
"$DIR/textreader" >"$DIR/third.log" 2>&1 &
THIRD=$!; HELPERS="$THIRD"
BOX=
for _ in $(seq 1 50); do
  BOX=$(xdotool search --onlyvisible --pid "$THIRD" --name '^テキストリーダ$' 2>/dev/null | head -1) && [ -n "$BOX" ] && break
  sleep 0.2
done
[ -n "$BOX" ] || fail "the refused start showed no message"
# Return on its OK button, again until it ends (a busy machine may map the box late).
for _ in $(seq 1 50); do
  kill -0 "$THIRD" 2>/dev/null || break
  xdotool windowfocus "$BOX" 2>/dev/null || true
  xdotool key --window "$BOX" Return 2>/dev/null || true
  sleep 0.4
done
kill -0 "$THIRD" 2>/dev/null && fail "the refused start did not end"
STATUS=0
wait "$THIRD" || STATUS=$?
[ "$STATUS" -eq 1 ] || fail "the refused start ended with status $STATUS, not 1"
HELPERS=

kill "$PID"
wait "$PID" || fail "the reader ended with status $?"
PID=
echo "ok"
