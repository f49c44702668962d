#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pemmo need.
# Idempotent: asks apt only when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build clang-format
  clang libclang-rt-14-dev lld
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libcairo2-dev libpng-dev libimagequant-dev
  libvorbis-dev libogg-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-sil-andika xvfb xauth
  emscripten dpkg-dev chromium chromium-driver
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser build compiles its libraries from Debian's sources (scripts/web.sh), fetched here
# once, never at build time; they need a deb-src line of their own.
repo=$(cd "$(dirname "$0")/.." && pwd)
web_sources=${PEMMO_WEB_DEPS:-$repo/build/web-deps}/src
web_packages=(libsdl2 libsdl2-image libsdl2-ttf libpng1.6 zlib freetype libogg libvorbis box2d)
web_list=/etc/apt/sources.list.d/pemmo-web-src.sources
need_sources=false
for p in "${web_packages[@]}"; do
  ls "$web_sources/${p}"_*.dsc >/dev/null 2>&1 || need_sources=true
done

if [ ${#missing[@]} -eq 0 ] && [ "$need_sources" = false ]; then
  exit 0
fi

[ ${#missing[@]} -eq 0 ] || echo "setup: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if [ "$need_sources" = true ] && [ ! -f "$web_list" ]; then
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    "${sudo_cmd[@]}" tee "$web_list" >/dev/null
fi
if [ ${#missing[@]} -gt 0 ] || [ "$need_sources" = true ]; then
  if ! "${sudo_cmd[@]}" apt-get update -qq >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: apt-get update failed" >&2
    exit 1
  fi
fi
if [ ${#missing[@]} -gt 0 ] && \
   ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  echo "setup: installing packages failed" >&2
  exit 1
fi
if [ "$need_sources" = true ]; then
  echo "setup: fetching the browser build's library sources into $web_sources" >&2
  mkdir -p "$web_sources"
  if ! (cd "$web_sources" && apt-get source --download-only -qq "${web_packages[@]}") >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: fetching sources failed" >&2
    exit 1
  fi
fi
rm -f "$log"
echo "setup: done" >&2
