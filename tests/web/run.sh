#!/usr/bin/env bash
# The browser build's tests:
#  1. every example, test and bench document gives, under Node, the fingerprint
#     the native tool gives (stepped, and for the lessons replayed), also with
#     glibc's FMA code paths turned off on the native side;
#  2. the page in headless Chromium (tests/web/page_test.js).
#   tests/web/run.sh NATIVE_CLI WEB_BUILD_DIR
set -euo pipefail
cli=$(realpath "${1:?usage: run.sh NATIVE_CLI WEB_BUILD_DIR}")
web=$(realpath "${2:?usage: run.sh NATIVE_CLI WEB_BUILD_DIR}")
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
export NODE_PATH=/usr/share/nodejs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

documents=(examples/*.vxw tests/data/*.vxw bench/worlds/*.vxw)
failed=0
compare() {  # compare NAME ARGS...
  local name=$1
  shift
  node --no-experimental-fetch tests/web/fingerprint.js "$web/site/talvex-player.js" "$@" \
    > "$work/$name.web"
  local native_args=("$@")
  local docs=() options=()
  for arg in "${native_args[@]}"; do
    if [[ $arg == *.vxw ]]; then docs+=("$arg"); else options+=("$arg"); fi
  done
  local before=$failed
  for tunables in "" "glibc.cpu.hwcaps=-FMA,-AVX2"; do
    for doc in "${docs[@]}"; do
      echo "$doc: $(GLIBC_TUNABLES=$tunables "$cli" fingerprint "$doc" "${options[@]}" 2>/dev/null \
        | paste -sd' ')"
    done > "$work/$name.native"
    if ! diff "$work/$name.native" "$work/$name.web"; then
      echo "FAILED: $name fingerprints differ between native (GLIBC_TUNABLES=$tunables) and browser"
      failed=1
    fi
  done
  if [ "$failed" = "$before" ]; then
    echo "$name: all $(wc -l < "$work/$name.web") documents agree, with and without FMA"
  fi
}
compare stepped --steps 300 "${documents[@]}"
compare replayed --replay examples/*.vxw

node tests/web/page_test.js "$cli" "$web" || failed=1
node tests/web/editor_test.js "$cli" "$web" || failed=1
exit $failed
