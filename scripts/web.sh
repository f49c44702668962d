#!/usr/bin/env bash
# Builds the browser version of Pemmo into build/web/ with Debian's emscripten.
#
# The libraries the game links (SDL2, SDL2_image with libpng and zlib, SDL2_ttf with freetype,
# libogg/libvorbis, Box2D) are built with emcc from the Debian source packages that
# scripts/setup.sh downloaded into build/web-deps/src, once: each is kept in build/web-deps/ under
# a stamp naming its version, so later runs only build the game. Nothing is downloaded here.
# The assets are the native bake (build/release/assets, baked first when missing; PEMMO_WEB_ASSETS
# names another baked folder).
#
#   scripts/web.sh            deps (when missing), game at -O2, assets, page
#   scripts/web.sh --deps     only the dependencies
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
deps=${PEMMO_WEB_DEPS:-$repo/build/web-deps}
out=$repo/build/web
# At most 4 jobs, fewer where fewer processors are ours (taskset, CI).
jobs=${PEMMO_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
src=$deps/src
prefix=$deps/prefix
work=$deps/work

command -v emcmake >/dev/null || { echo "web: emscripten is missing (scripts/setup.sh)" >&2; exit 1; }

# Emscripten's own cache (its system libraries) lives in the build tree too, so nothing is
# written outside it and a clean build/ starts afresh.
export EM_CACHE=$deps/em-cache
# Debian's emcc runs its JavaScript tools with node, which must find Debian's node-acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -d "$EM_CACHE" ]; then
  mkdir -p "$EM_CACHE"
  cp -r /usr/share/emscripten/cache/. "$EM_CACHE/" 2>/dev/null || true
fi

flags="-O2"
mkdir -p "$prefix" "$work"

# unpack <source package>: the Debian source, patched, into $work/<package>; echoes its folder.
unpack() {
  local pkg=$1 dsc
  dsc=$(ls "$src/${pkg}"_*.dsc 2>/dev/null | head -n1)
  [ -n "$dsc" ] || { echo "web: no source of $pkg in $src (run scripts/setup.sh)" >&2; exit 1; }
  rm -rf "$work/$pkg"
  dpkg-source --no-check -x "$dsc" "$work/$pkg" >/dev/null
  echo "$work/$pkg"
}

# dep <source package> <subfolder or .> <cmake options...>: builds and installs one library.
dep() {
  local pkg=$1 sub=$2
  shift 2
  local dsc version stamp
  dsc=$(ls "$src/${pkg}"_*.dsc 2>/dev/null | head -n1)
  [ -n "$dsc" ] || { echo "web: no source of $pkg in $src (run scripts/setup.sh)" >&2; exit 1; }
  version=$(basename "$dsc" .dsc)
  stamp=$prefix/.built-$version
  [ -f "$stamp" ] && return 0
  echo "web: building $version" >&2
  local dir
  dir=$(unpack "$pkg")
  emcmake cmake -S "$dir/$sub" -B "$work/$pkg-build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$pkg.log" 2>&1 ||
    { tail -n 40 "$work/$pkg.log" >&2; exit 1; }
  cmake --build "$work/$pkg-build" -j "$jobs" >>"$work/$pkg.log" 2>&1 &&
    cmake --install "$work/$pkg-build" >>"$work/$pkg.log" 2>&1 ||
    { tail -n 40 "$work/$pkg.log" >&2; exit 1; }
  rm -rf "$work/$pkg" "$work/$pkg-build"
  touch "$stamp"
}

build_deps() {
  # zlib's CMake wants a Windows resource file the Debian source leaves out: its own configure.
  local zdsc zstamp zdir
  zdsc=$(ls "$src"/zlib_*.dsc 2>/dev/null | head -n1)
  [ -n "$zdsc" ] || { echo "web: no source of zlib in $src (run scripts/setup.sh)" >&2; exit 1; }
  zstamp=$prefix/.built-$(basename "$zdsc" .dsc)
  if [ ! -f "$zstamp" ]; then
    echo "web: building $(basename "$zdsc" .dsc)" >&2
    zdir=$(unpack zlib)
    (cd "$zdir" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" &&
      emmake make -j "$jobs" libz.a && emmake make install-libs && mkdir -p "$prefix/include" && cp zlib.h zconf.h "$prefix/include/") \
      >"$work/zlib.log" 2>&1 || { tail -n 40 "$work/zlib.log" >&2; exit 1; }
    rm -rf "$zdir"
    touch "$zstamp"
  fi
  dep libpng1.6 . -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DM_LIBRARY=
  # Its gzip support links our zlib (with none, it builds a second copy of zlib inside).
  dep freetype . -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include"
  # libogg's type size checks cannot read a wasm object: the sizes of wasm32, given.
  local sizes=() t
  for t in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
  done
  dep libogg . -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
  dep libvorbis . -DOGG_ROOT="$prefix"
  # No threads in the browser: SDL's generic thread stubs, no pthreads.
  dep libsdl2 . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=ON
  dep libsdl2-image . -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  dep libsdl2-ttf . -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  dep box2d . -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # nlohmann-json is headers only: the Debian package's own copy.
  if [ ! -f "$prefix/include/nlohmann/json.hpp" ]; then
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/nlohmann "$prefix/include/"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  fi
}

build_deps
[ "${1:-}" = "--deps" ] && exit 0

# --- The game --------------------------------------------------------------------------------
assets=${PEMMO_WEB_ASSETS:-$repo/build/release/assets}
if [ ! -d "$assets/atlases" ]; then
  echo "web: baking the assets natively (release preset)" >&2
  (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release -j "$jobs" --target assets)
fi
game=$repo/build/web-build
emcmake cmake -S "$repo" -B "$game" -G Ninja -Wno-dev -C "$repo/cmake/Web.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DPEMMO_WEB_ASSETS="$assets" >"$deps/game-configure.log" 2>&1 ||
  { tail -n 40 "$deps/game-configure.log" >&2; exit 1; }
cmake --build "$game" -j "$jobs" --target pemmo

# --- The page ----------------------------------------------------------------------------------
rm -rf "$out"
mkdir -p "$out"
cp "$game"/src/app/pemmo.js "$game"/src/app/pemmo.wasm "$game"/src/app/pemmo.data "$out/"
cp "$repo"/web/index.html "$repo"/web/pemmo-page.js "$repo"/web/manifest.webmanifest "$out/"
# The icons are the game's own start-up picture, drawn by the native program from the baked art.
native=${PEMMO_WEB_NATIVE:-$repo/build/release/src/app/pemmo}
if [ ! -x "$native" ]; then
  (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release -j "$jobs" --target pemmo)
fi
for size in 192 512; do
  PEMMO_ASSET_DIR=$assets "$native" --headless --scene StartUp --frames 20 --seed 1 \
    --window "${size}x${size}" --data-dir "$deps/icon-data" --screenshot "$out/icon-$size.png"
done
# The offline copy: every file of the page, under a version that changes with any of them.
files=$(cd "$out" && ls | grep -v '^service-worker.js$' | sort)
version=$(cd "$out" && cat $files | sha256sum | cut -c1-16)
list=$(printf '"./",'; for f in $files; do printf '"%s",' "$f"; done)
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|[${list%,}]|" "$repo/web/service-worker.js" \
  >"$out/service-worker.js"
echo "web: built $out ($(du -sh "$out" | cut -f1))" >&2
