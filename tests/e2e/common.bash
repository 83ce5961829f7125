# The start every whole-program test shares (sourced, not run: ctest takes only *.sh):
# a virtual display of its own, so that key grabs and window searches never meet another
# test's; a temporary folder ($DIR) that goes away at the end with every process the test
# started ($PID and the others named in $HELPERS); and fail().
set -euo pipefail
BIN=${1:?bin folder}
# An X11 session of the test's own: the Wayland desktop (and its portal) of whoever runs
# the tests stays out; a test that plays a Wayland session sets this itself.
unset WAYLAND_DISPLAY

if [ -z "${TR_E2E_OWN_DISPLAY:-}" ]; then
  TR_E2E_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

DIR=$(mktemp -d)
HELPERS=""
trap 'kill ${PID:-} ${HELPERS} 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The reader as a user has it: the executable beside its help text and key names.
program_folder() { cp "$BIN/textreader" "$BIN/Howto.txt" "$BIN/KeyMap.tbl" "$DIR/"; }

# Waits up to 10 s for the reader ($PID) to end, failing with $1 if it does not; its exit
# status is left in STATUS. reader_end_ok also wants that status to be 0.
reader_end() {
  for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$PID" 2>/dev/null; then fail "$1"; fi
  STATUS=0
  wait "$PID" || STATUS=$?
  PID=
}
reader_end_ok() { reader_end "$1"; [ "$STATUS" -eq 0 ] || fail "the reader ended with status $STATUS"; }

# The window that has the keys, by its title, and a wait of up to 5 s for the one named.
focused() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
wait_focus() { for _ in $(seq 1 25); do [ "$(focused)" = "$1" ] && return 0; sleep 0.2; done; return 1; }

# Starts a window manager, then the reader once the manager runs the screen; WID is the
# viewer, and the main frame ("設定") has appeared when this returns.
start_under_window_manager() {
  openbox >/dev/null 2>&1 &
  HELPERS="$HELPERS $!"
  for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  "$DIR/textreader" >"$DIR/out.log" 2>&1 &
  PID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^テキストリーダ$' | head -1) \
    || fail "the viewer window did not appear"
  for _ in $(seq 1 50); do xdotool search --name '^設定$' >/dev/null 2>&1 && break; sleep 0.2; done
  xdotool search --name '^設定$' >/dev/null 2>&1 || fail "the main frame did not appear"
}
