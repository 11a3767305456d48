#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from
# Debian's source packages with Debian's emscripten: SDL2, FreeType, SDL2_ttf,
# SDL2_image (stb's PNG decoder and nanosvg), SDL2_mixer (no codecs: the game
# makes its sounds) and Box2D, as static libraries in one prefix.
#
#   bash scripts/web-deps.sh WORKDIR PREFIX
#
# Sources and build trees go to WORKDIR, the installed libraries to PREFIX.
# scripts/web.sh calls it once and keeps PREFIX in a cache folder named after
# this file's content, so editing this file builds the libraries anew.
# Needs root for apt-get and deb-src entries (scripts/web.sh adds them).
set -euo pipefail
work=$(realpath -m "$1")
prefix=$(realpath -m "$2")
jobs=${DRIFTJUMP_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
mkdir -p "$work/src" "$work/build" "$work/logs" "$prefix"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The versions this recipe was made with (Debian 12); where the archive has
# moved on, the version it has, with a line saying so.
sources=(libsdl2=2.26.5+dfsg-1 libsdl2-ttf=2.20.1+dfsg-2 libsdl2-image=2.6.3+dfsg-1
  libsdl2-mixer=2.6.2+dfsg-2 box2d=2.4.1-3 freetype=2.12.1+dfsg-5+deb12u4)
cd "$work/src"
for pinned in "${sources[@]}"; do
  name=${pinned%%=*}
  if ! apt-get source -q "$pinned" >>"$work/logs/apt-source.log" 2>&1; then
    echo "web-deps: $pinned is not in the archive; taking its current version"
    apt-get source -q "$name" >>"$work/logs/apt-source.log" 2>&1
  fi
done
# The unpacked source folder of a package: <upstream name>-<version>.
folder() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1; }

cd "$work"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
  "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF)
lib() { # name source-folder cmake-arguments...
  local name=$1 dir=$2 start=$SECONDS
  shift 2
  if ! emcmake cmake -S "$dir" -B "build/$name" "${common[@]}" "$@" >"logs/$name-configure.log" 2>&1; then
    tail -n 40 "logs/$name-configure.log"
    return 1
  fi
  local configured=$SECONDS
  if ! cmake --build "build/$name" -j"$jobs" >"logs/$name-build.log" 2>&1; then
    tail -n 40 "logs/$name-build.log"
    return 1
  fi
  cmake --install "build/$name" >"logs/$name-install.log" 2>&1
  echo "web-deps: $name: configured in $((configured - start)) s, built in $((SECONDS - configured)) s"
}

lib sdl2 "$(folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
lib freetype "$(folder freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
lib ttf "$(folder libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
lib image "$(folder libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# The installed config of SDL2_image asks for libpng even with stb's decoder.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
lib mixer "$(folder libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=OFF
lib box2d "$(folder box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
ls -l "$prefix"/lib/*.a
