#!/usr/bin/env bash
# A window of the main frame closed by the user (Ctrl+W, its close box's shortcut) comes back
# with its key, and the program still ends cleanly and saves: the library window closed and
# asked for again takes a name in its name box, and the name is in Setting.ini after Esc.
source "$(dirname "$0")/common.bash"
program_folder
focused() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
wait_focus() { for _ in $(seq 1 25); do [ "$(focused)" = "$1" ] && return 0; sleep 0.2; done; return 1; }

openbox >/dev/null 2>&1 &
HELPERS="$!"
for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
"$DIR/textreader" >"$DIR/out.log" 2>&1 &
PID=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^テキストリーダ$' | head -1) \
  || fail "the viewer window did not appear"
for _ in $(seq 1 50); do xdotool search --name '^設定$' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1
wait_focus "テキストリーダ" || fail "the viewer did not have the keys at start: $(focused)"

# Each window is asked for, closed, and asked for again; the viewer takes the keys between.
for key in w s f w; do
  xdotool windowactivate --sync "$WID" 2>/dev/null || true
  wait_focus "テキストリーダ" || fail "the viewer did not take the keys back: $(focused)"
  xdotool key --clearmodifiers "$key"
  wait_focus "設定" || fail "$key did not bring the main frame forward: $(focused)"
  sleep 0.3
  xdotool key --clearmodifiers ctrl+w
  sleep 0.3
  kill -0 "$PID" 2>/dev/null || fail "the reader ended after its window $key was closed"
done
# The last W showed the library again (closed once more by Ctrl+W): ask for it and type.
xdotool windowactivate --sync "$WID" 2>/dev/null || true
wait_focus "テキストリーダ" || fail "the viewer did not take the keys back: $(focused)"
xdotool key --clearmodifiers w
wait_focus "設定" || fail "W did not bring the main frame forward: $(focused)"
sleep 0.3
xdotool type --delay 30 "closedchild"

xdotool windowactivate --sync "$WID" 2>/dev/null || true
wait_focus "テキストリーダ" || fail "the viewer did not take the keys back: $(focused)"
xdotool key --clearmodifiers Escape
for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.2; done
kill -0 "$PID" 2>/dev/null && fail "Esc did not end the reader"
status=0
wait "$PID" || status=$?
PID=
[ "$status" -eq 0 ] || fail "the reader ended with status $status: $(tail -5 "$DIR/out.log")"
grep -qE $'^FavKey=closedchild\r?$' "$DIR/Save/Setting.ini" \
  || fail "the name typed in the library did not reach Setting.ini: $(grep FavKey= "$DIR/Save/Setting.ini" || true)"
echo "ok"
