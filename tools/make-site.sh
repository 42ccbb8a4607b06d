#!/usr/bin/env bash
# Completes the browser site with what the native tool makes: the command
# reference, the example lessons with their pictures and the list of them,
# and the list of files an installed site keeps for use offline.
#   tools/make-site.sh NATIVE_CLI SITE_DIR
set -euo pipefail
cli=$(realpath "${1:?usage: make-site.sh NATIVE_CLI SITE_DIR}")
site=$(realpath "${2:?usage: make-site.sh NATIVE_CLI SITE_DIR}")
root="$(cd "$(dirname "$0")/.." && pwd)"

"$cli" help --html "$site/reference.html"
# The module with its WebAssembly inside: the editor builds one-file lessons from it.
mkdir -p "$site/single"
cp "$site/../single/talvex-player-single.js" "$site/single/"
mkdir -p "$site/lessons"
entries=()
while IFS=$'\t' read -r file title line moment; do
  [[ -z $file || $file == \#* ]] && continue
  cp "$root/examples/$file" "$site/lessons/$file"
  picture="${file%.vxw}.svg"
  options=(--width 480)
  [[ $moment != 0 ]] && options+=(--replay --at "$moment")
  "$cli" picture "$root/examples/$file" "$site/lessons/$picture" "${options[@]}" 2>/dev/null
  entries+=("$(python3 -c 'import json,sys; print(json.dumps(dict(zip(["file","title","line","picture"], sys.argv[1:]))))' \
    "$file" "$title" "$line" "$picture")")
done < "$root/web/lessons.tsv"
(IFS=,; echo "[${entries[*]}]") > "$site/lessons/index.json"

# The icons of an installed site, where a browser wants pictures of pixels.
for size in 192 512; do
  convert -background none -density 300 "$site/talvex.svg" -resize ${size}x${size} "$site/talvex-$size.png"
done

# What an installed site keeps: every file of it.
(cd "$site" && find . -type f ! -name 'precache.json' ! -name 'sw.js' | sed 's|^\./||' | sort \
  | python3 -c 'import json,sys; print(json.dumps([l.strip() for l in sys.stdin]))') > "$site/precache.json"
