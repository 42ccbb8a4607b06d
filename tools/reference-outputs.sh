#!/usr/bin/env bash
# Runs every reference world in bench/worlds/ and every test world in
# tests/data/ (one of them reacting constantly) for 0.02 ns with the given
# talvex-cli and saves each result into OUTDIR. Run it with the build before
# and after a change that must not alter results, then `diff -r` the folders:
# a restructuring has to leave every saved byte as it was.
#   tools/reference-outputs.sh build/cli/talvex-cli /tmp/after
set -euo pipefail
cli=${1:?usage: reference-outputs.sh CLI OUTDIR}
out=${2:?usage: reference-outputs.sh CLI OUTDIR}
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$out"
for world in "$root"/bench/worlds/*.vxw "$root"/tests/data/*.vxw; do
  name=$(basename "$world" .vxw)
  "$cli" run "$world" --for 0.02 --every 0.005 --save "$out/$name.vxw" > "$out/$name.csv"
done
echo "reference outputs written to $out"
