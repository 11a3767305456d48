#!/usr/bin/env bash
# The build a recording names follows the commit being built: a small project
# that writes the header as the game's build does, in a git repository of its
# own, built again after a commit, after no change and without git's history.
#   tests/game/replay/recording_build_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "recording build: $*" >&2
  exit 1
}

cd "$work"
# A tree without its .git must not find a repository above the work folder.
export GIT_CEILING_DIRECTORIES="$work"
mkdir project
cat >project/CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
include($source_dir/cmake/RecordingBuild.cmake)
driftjump_recording_build(name \${CMAKE_BINARY_DIR}/RecordingBuild.h 1.2.3)
add_custom_target(probe ALL)
add_dependencies(probe name)
CMAKE
git() { command git -C project -c user.name=probe -c user.email=probe@localhost "$@"; }
git init -q
git add CMakeLists.txt
git commit -q -m first
cmake -S project -B build >/dev/null

header=build/RecordingBuild.h
named() { # the commit the header names after a build
  cmake --build build >/dev/null
  sed -n -E 's/^#define DRIFTJUMP_RECORDING_BUILD "1\.2\.3\+(.*)"$/\1/p' "$header"
}
[[ $(named) == $(git rev-parse --short=12 HEAD) ]] || fail "the first build does not name its commit: $(cat "$header")"

# No new commit: the header keeps its time, so nothing that includes it rebuilds.
touch -d '2000-01-01' "$header"
named >/dev/null
[[ $(stat -c %Y "$header") == $(date -d '2000-01-01' +%s) ]] || fail "a build with no new commit rewrote the header"

git commit -q --allow-empty -m second
[[ $(named) == $(git rev-parse --short=12 HEAD) ]] || fail "a build after a commit names the old one: $(cat "$header")"

rm -rf project/.git
[[ $(named) == unknown ]] || fail "a tree without git names a commit: $(cat "$header")"
