#!/usr/bin/env bash
# The reader started in a Wayland session with XWayland beside it (Xvfb standing in for
# XWayland; no compositor and no portal on the bus): its windows come up on X11, where T
# keeps the viewer above the others as on an X11 desktop.
source "$(dirname "$0")/common.bash"
program_folder

openbox >/dev/null 2>&1 &
HELPERS="$!"
for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
# A desktop other than GNOME: Qt alone would pick its Wayland platform here.
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-stand-in XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$DIR/no-bus" "$DIR/textreader" >"$DIR/out.log" 2>&1 &
PID=$!
# Looked for again and again: a window that goes away mid-search fails one search only.
viewer() { xdotool search --onlyvisible --name '^テキストリーダ$' 2>/dev/null | head -1; }
WID=""
for _ in $(seq 1 100); do WID=$(viewer) && [ -n "$WID" ] && break; sleep 0.2; done
[ -n "$WID" ] || { cat "$DIR/out.log"; fail "the viewer window did not appear on the X display"; }
# X11 was the reader's first choice, not Qt's fallback after a failed Wayland start.
grep -q 'platform plugin "wayland"' "$DIR/out.log" && fail "Qt tried Wayland first: $(cat "$DIR/out.log")"
sleep 1
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key --clearmodifiers t
# The flag change makes a new X window: look it up each time.
above() {
  for w in $(xdotool search --onlyvisible --name '^テキストリーダ$' 2>/dev/null || true); do
    xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE && return 0
  done
  return 1
}
for _ in $(seq 1 25); do above && break; sleep 0.2; done
above || fail "T did not keep the viewer above the others"

WID=$(viewer) || true
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key --clearmodifiers Escape
reader_end_ok "Esc did not end the reader"
echo "ok"
