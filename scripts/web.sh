#!/usr/bin/env bash
# The browser build: the game as build/web/driftjump.html with its .js, .wasm
# and .data, made with Debian's emscripten.
#
#   bash scripts/web.sh [build]     installs what is missing, builds the page
#   bash scripts/web.sh test        builds it and plays it in headless Chromium
#                                   and Firefox ESR
#   bash scripts/web.sh serve [PORT]  builds it and serves it on localhost
#                                   (default port 8080), compressed copies
#                                   to a browser that takes them
#   bash scripts/web.sh deps        only the libraries
#
# The libraries (SDL2 and its companions, FreeType, Box2D) are built once
# from Debian's source packages by scripts/web-deps.sh into a cache folder
# outside the clone, named after that script's content:
# ${XDG_CACHE_HOME:-~/.cache}/driftjump-web/<hash>/ (DRIFTJUMP_WEB_CACHE
# moves it). A fresh clone on the same machine reuses it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/apt.sh
root=$PWD
command=${1:-build}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

missing() {
  local wanted=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || wanted+=("$package")
  done
  if ((${#wanted[@]})); then
    echo "web: installing ${wanted[*]}"
    [[ -n $(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -print -quit 2>/dev/null) ]] || apt_get update -q
    apt_get install -y -q "${wanted[@]}" >/dev/null
  fi
}

# Source entries beside each binary entry of Debian's archive, so that
# apt-get source finds the libraries' source packages.
add_deb_src() {
  # Debian's archive with deb-src already: a one-line entry or a deb822 stanza.
  if grep -qsE '^deb-src .*debian\.org' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk 'BEGIN { RS = "" } /Types:[^\n]*deb-src/ && /URIs:[^\n]*debian\.org/ { found = 1 } END { exit !found }'; then
    return
  fi
  echo "web: adding source entries for Debian's archive to /etc/apt/sources.list.d/driftjump-deb-src.*" >&2
  local file out=/etc/apt/sources.list.d/driftjump-deb-src
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file && $file != "$out.sources" ]] || continue
    # The deb822 stanzas of Debian's archive, with deb-src for deb.
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /URIs:[^\n]*debian\.org/ && /Types:[^\n]*deb/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
  done >"$out.tmp"
  mv "$out.tmp" "$out.sources"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file && $file != "$out.list" ]] || continue
    sed -n -E 's/^deb (.*debian\.org.*)$/deb-src \1/p' "$file"
  done >"$out.tmp"
  mv "$out.tmp" "$out.list"
  apt_get update -q >/dev/null
}

toolchain() {
  missing emscripten cmake ninja-build dpkg-dev librsvg2-bin brotli
}

# The fonts the page packs (src/app/web/CMakeLists.txt).
fonts() {
  missing fonts-comfortaa fonts-noto-core
}

# Prints the prefix of the libraries, building them first if the cache has
# no finished copy for this recipe.
deps() {
  local key cache prefix
  key=$(sha256sum scripts/web-deps.sh | cut -c1-16)
  cache=${DRIFTJUMP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/driftjump-web}/$key
  prefix=$cache/prefix
  mkdir -p "$cache"
  (
    # One build of the libraries at a time per cache folder.
    flock 9
    if [[ ! -f $cache/done ]]; then
      toolchain
      add_deb_src
      echo "web: building the libraries into $prefix (once; see scripts/web-deps.sh)" >&2
      rm -rf "$prefix" "$cache/work"
      local start=$SECONDS
      bash scripts/web-deps.sh "$cache/work" "$prefix" >&2
      echo "web: libraries built in $((SECONDS - start)) s" >&2
      rm -rf "$cache/work"
      date -u +%FT%TZ >"$cache/done"
    fi
  ) 9>"$cache/lock"
  echo "$prefix"
}

build() {
  toolchain
  fonts
  local prefix
  prefix=$(deps)
  local start=$SECONDS
  DRIFTJUMP_WEB_PREFIX=$prefix cmake --preset web >/dev/null
  cmake --build --preset web
  echo "web: game built in $((SECONDS - start)) s"
  local out=build/web/src/app/web
  local raw=0 gz=0 br=0
  for file in "$out"/driftjump.{html,js,wasm,data}; do
    printf 'web: %-40s %9d bytes, %9d gzipped, %9d brotli\n' "$file" "$(stat -c %s "$file")" \
      "$(stat -c %s "$file.gz")" "$(stat -c %s "$file.br")"
    raw=$((raw + $(stat -c %s "$file"))) gz=$((gz + $(stat -c %s "$file.gz"))) br=$((br + $(stat -c %s "$file.br")))
  done
  printf 'web: the page %d bytes, %d gzipped, %d brotli\n' "$raw" "$gz" "$br"
}

browser_test() {
  missing chromium firefox-esr
  # Any node and npm will do (Debian's, or one installed otherwise).
  command -v node >/dev/null || missing nodejs
  command -v npm >/dev/null || missing npm
  local dir=web/test
  if [[ ! -d $dir/node_modules/puppeteer-core ]]; then
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
  node "$dir/browser-test.js" build/web/src/app/web
}

case $command in
  deps)
    toolchain
    deps
    ;;
  build) build ;;
  test)
    build
    browser_test
    ;;
  serve)
    build
    port=${2:-8080}
    exec python3 web/serve.py build/web/src/app/web "$port"
    ;;
  *)
    echo "usage: bash scripts/web.sh [build|test|serve [PORT]|deps]" >&2
    exit 2
    ;;
esac
