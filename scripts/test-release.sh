#!/usr/bin/env bash
# Builds the configuration that ships (Release with g++, as run.sh and the .deb build it) with
# the tests, and runs them through ctest under a virtual X server: what the sanitizer build
# cannot show (optimiser, compiler and timing differences) shows here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD=${BUILD_DIR:-build/release-test}
JOBS=${JOBS:-2}
CC=gcc CXX=g++ cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DTEXTREADER_TESTS=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"

cd "$BUILD"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$JOBS" "$@"
