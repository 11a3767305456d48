#!/usr/bin/env bash
# `cmake --install` into a folder of its own: the files a Linux desktop looks
# for, in their standard places, a valid menu entry, and an installed game
# that finds its assets from where it was installed and runs on them.
#   tests/app/install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "install: $*" >&2
  exit 1
}
for file in bin/driftjump \
  share/applications/driftjump.desktop \
  share/icons/hicolor/scalable/apps/driftjump.svg \
  share/driftjump/assets/Translations/en.txt \
  share/driftjump/assets/fonts/fonts.conf \
  share/driftjump/assets/art/icons/app_icon_small.svg \
  share/driftjump/assets/art/icons/app_icon_large_trampoline.svg \
  share/driftjump/assets/art/icons/app_icon_large_character.svg \
  share/driftjump/assets/art/icons/app_icon_large_reminder.svg; do
  [[ -s "$prefix/$file" ]] || fail "no $file"
done
[[ -x "$prefix/bin/driftjump" ]] || fail "bin/driftjump is not executable"
cmp -s "$prefix/share/icons/hicolor/scalable/apps/driftjump.svg" \
  "$prefix/share/driftjump/assets/art/icons/app_icon_small.svg" || fail "the app icon is not the notification icon's art"

entry="$prefix/share/applications/driftjump.desktop"
grep -qx 'Exec=driftjump' "$entry" || fail "the menu entry does not start driftjump"
grep -qx 'Icon=driftjump' "$entry" || fail "the menu entry does not name the icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "invalid menu entry"; fi

# Run from elsewhere, with no assets folder named: the installed ones are used.
cd /
version="$(env -u DRIFTJUMP_ASSETS "$prefix/bin/driftjump" --version)"
grep -qx "assets: $prefix/share/driftjump/assets" <<<"$version" || fail "the game looks for its assets elsewhere: $version"
env -u DRIFTJUMP_ASSETS "$prefix/bin/driftjump" --headless --frames 30 --data-dir "$prefix/data" \
  --screenshot "$prefix/shot.png" >/dev/null 2>"$prefix/log" || fail "the installed game did not run: $(cat "$prefix/log")"
[[ -s "$prefix/shot.png" ]] || fail "the installed game drew nothing"
if grep -q '\[error\]' "$prefix/log"; then fail "the installed game logged errors: $(cat "$prefix/log")"; fi
echo "install: 1 passed, 0 failed"
