#!/usr/bin/env bash
# hostile_pages.sh - `textreader-cli fetch` against pages too large to hold, served by a local
# server that makes them as it sends:
#   endless   a chunked body that never ends
#   bomb      a gzip stream of letters that never ends (10 GB and more once unpacked; a
#             stream of zero bytes would add nothing to the document, as the parser drops them)
#   big600    a 600 MB page with a Content-Length
# For each: the exit code and message, the whole time, the time from the moment the server
# had sent the page-size bound (64 Mi characters; plain pages only) to the process's end, and the
# peak memory of the whole process tree (summed Pss, sampled every 20 ms). The bound is the
# reader's own; the goal is an end within 5 s of passing it with the tree under 1.5 GB.
# Usage: bench/hostile_pages.sh     Env: TR_BIN (default build/release/bin)
# Results: bench/results/hostile-pages.txt
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$HERE")
TR_BIN=${TR_BIN:-$ROOT/build/release/bin}
OUT=$ROOT/bench/results/hostile-pages.txt
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
[ -x "$TR_BIN/textreader-cli" ] || { echo "no $TR_BIN/textreader-cli: build a Release first" >&2; exit 1; }

WORK=$(mktemp -d /tmp/hostile-pages.XXXXXX)
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 - "$PORT" "$WORK" <<'PYEOF' >"$WORK/server.log" 2>&1 &
import http.server, os, socketserver, sys, time, zlib
port, work = int(sys.argv[1]), sys.argv[2]
BOUND = 64 * 1024 * 1024
BLOCK = b'x' * (1 << 20)

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def log_message(self, *args):
        pass
    def passed(self, sent):
        # The moment the page passed the bound, for the time to the end.
        if sent >= BOUND and not getattr(self, 'marked', False):
            self.marked = True
            open(os.path.join(work, 'passed' + self.path.replace('/', '_')), 'w').write('%.3f' % time.time())
    def do_GET(self):
        head = b'<html><body><p>'
        try:
            if self.path == '/big600':
                size = 600 << 20
                self.send_response(200)
                self.send_header('Content-Type', 'text/html')
                self.send_header('Content-Length', str(size))
                self.end_headers()
                self.wfile.write(head)
                sent = len(head)
                while sent < size:
                    n = min(len(BLOCK), size - sent)
                    self.wfile.write(BLOCK[:n])
                    sent += n
                    self.passed(sent)
                return
            self.send_response(200)
            self.send_header('Content-Type', 'text/html')
            self.send_header('Transfer-Encoding', 'chunked')
            gzip = self.path == '/bomb'
            # A compressed stream runs far ahead of what the reader has unpacked (the socket
            # buffers hold gigabytes of it), so only the plain pages mark the bound.
            if gzip:
                self.send_header('Content-Encoding', 'gzip')
            self.end_headers()
            packer = zlib.compressobj(9, zlib.DEFLATED, 31) if gzip else None
            sent = 0
            while True:
                raw = (head if sent == 0 else b'') + BLOCK
                data = packer.compress(raw) + packer.flush(zlib.Z_SYNC_FLUSH) if gzip else raw
                self.wfile.write(b'%x\r\n%s\r\n' % (len(data), data))
                sent += len(raw)
                if not gzip:
                    self.passed(sent)
        except (BrokenPipeError, ConnectionResetError):
            pass

class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

Server(('127.0.0.1', port), Handler).serve_forever()
PYEOF
SERVER=$!
trap 'kill $SERVER 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 1

# Runs the fetch, sampling the process tree; prints "exit seconds end_epoch peak_MB".
measure() {
  HERE="$HERE" python3 - "$@" <<'PYEOF'
import os, subprocess, sys, time
sys.path.insert(0, os.environ['HERE'])
from process_tree import tree_kb
start = time.time()
err = open(sys.argv[1], 'w')
proc = subprocess.Popen(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=err)
peak = 0
while proc.poll() is None:
    peak = max(peak, tree_kb(proc.pid))
    time.sleep(0.02)
end = time.time()
print('%d %.2f %.3f %.0f' % (proc.returncode, end - start, end, peak / 1024))
PYEOF
}

: >"$WORK/rows.txt"
for page in endless bomb big600; do
  read -r code secs end peak < <(measure "$WORK/$page.err" "$TR_BIN/textreader-cli" fetch "http://127.0.0.1:$PORT/$page")
  passed=$(cat "$WORK/passed_$page" 2>/dev/null || echo "")
  after=$([ -n "$passed" ] && python3 -c "print('%.2f' % ($end - $passed))" || echo "-")
  message=$(grep -v '^\[' "$WORK/$page.err" | grep -v 'graphics backend\|Sandboxing\|sandbox' | tail -1)
  printf '%-8s %4s %8s %12s %8s  %s\n' "$page" "$code" "$secs" "$after" "$peak" "$message" >>"$WORK/rows.txt"
done

{
  echo "# hostile pages, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, textreader-cli fetch from $TR_BIN"
  echo "# page-size bound 64 Mi characters, renderer bound 1 GB; goal: end within 5 s of passing the bound, tree under 1.5 GB"
  printf '%-8s %4s %8s %12s %8s  %s\n' page exit total_s after_bound_s peak_MB message
  cat "$WORK/rows.txt"
} | tee "$OUT"
