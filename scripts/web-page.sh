#!/usr/bin/env bash
# The browser page's files beside driftjump.html, .js, .wasm and .data, for
# an app that installs and plays offline: the app's icons (rasterised from
# the game's own art), the web app manifest, the service worker with this
# build's hash, and gzip and brotli copies of every text and binary file for a
# server that sends them as they are (scripts/web.sh serve, README).
#
#   bash scripts/web-page.sh OUT_DIR    (the web build runs it after linking)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: web-page.sh OUT_DIR}
cd "$out"

for tool in rsvg-convert gzip brotli sha256sum; do
  command -v "$tool" >/dev/null || {
    echo "web-page: $tool is missing (bash scripts/web.sh installs it)" >&2
    exit 1
  }
done

# The page's own messages: each translation file's page_* texts, as a table
# of language code to key to text in place of the page's empty one.
texts=$(awk '
  FNR == 1 {
    code = FILENAME
    sub(/.*\//, "", code)
    sub(/\.txt$/, "", code)
    printf "%s\"%s\":{", (NR > 1 ? "}," : ""), code
    first = 1
  }
  { sub(/\r$/, "") }
  /^page_[a-z_]+=/ {
    at = index($0, "=")
    text = substr($0, at + 1)
    gsub(/"/, "\\\"", text)
    gsub(/</, "\\u003c", text)
    printf "%s\"%s\":\"%s\"", (first ? "" : ","), substr($0, 1, at - 1), text
    first = 0
  }
  END { print "}" }' "$root"/assets/Translations/*.txt)
grep -q '// @PAGE_TEXTS@' driftjump.html || {
  echo "web-page: driftjump.html has no table of texts to fill (web/shell.html)" >&2
  exit 1
}
TEXTS="{$texts}" awk -v mark="{}; // @PAGE_TEXTS@" '{
  at = index($0, mark)
  if (at) $0 = substr($0, 1, at - 1) ENVIRON["TEXTS"] ";"
  print
}' driftjump.html >driftjump.html.tmp
mv driftjump.html.tmp driftjump.html

# The launcher's icon as it is, and a maskable one: the art scaled into the
# middle 75 % on its own sky, which a launcher may cut to any shape.
icon=$root/assets/art/icons/app_icon_small.svg
sed -e 's|</defs>|</defs><rect width="512" height="512" fill="url(#sky)"/><g transform="translate(64 64) scale(0.75)">|' \
  -e 's|</svg>|</g></svg>|' "$icon" >icon-maskable.svg
grep -q 'scale(0.75)' icon-maskable.svg || {
  echo "web-page: $icon has no </defs> to build the maskable icon on" >&2
  exit 1
}
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$icon" -o "icon-$size.png"
  rsvg-convert -w "$size" -h "$size" icon-maskable.svg -o "icon-maskable-$size.png"
done
rm icon-maskable.svg
cp "$root/web/app/driftjump.webmanifest" .

# What the service worker keeps; its build name changes with any of them.
files=(driftjump.html driftjump.js driftjump.wasm driftjump.data driftjump.webmanifest
  icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
build=$(cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' "${files[@]}")
sed -e "s|@BUILD@|$build|" -e "s|@FILES@|[${list%, }]|" "$root/web/app/sw.js" >driftjump-sw.js.tmp
mv driftjump-sw.js.tmp driftjump-sw.js

# Precompressed copies, the larger files side by side.
compress() {
  gzip -9 -n -k -f "$1"
  brotli -q 11 -f -k "$1"
}
jobs=()
for file in driftjump.html driftjump.js driftjump.wasm driftjump.data driftjump.webmanifest driftjump-sw.js; do
  compress "$file" &
  jobs+=($!)
done
for job in "${jobs[@]}"; do wait "$job"; done
