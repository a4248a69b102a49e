#!/usr/bin/env bash
# Builds the suite's programs (not their tests) and starts its control centre on a demo configuration:
# drive C: is build/demo/C, the suite's home C:\GVN, sample mail in C:\MAIL.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${GVN_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" programs
demo=$build/demo/C
mkdir -p "$demo/GVN" "$demo/MAIL"
[ -e "$demo/MAIL/SAMPLE.TXT" ] || cp "$here/menu/demo/SAMPLE.TXT" "$demo/MAIL/"
(cd "$demo/GVN" && GVN_DRIVES="C=$demo" GVN_KEYS= "$build/bin/gvndemo")
cd "$demo/GVN"
GVN_DRIVES="C=$demo" exec "$build/bin/gvn"
