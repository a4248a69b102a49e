#!/usr/bin/env bash
# Builds the suite and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${GVN_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
