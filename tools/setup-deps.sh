#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: only what is missing is installed, and it says what.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # libraries
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libfmt-dev
  libprotobuf-dev protobuf-compiler
  libluajit-5.1-dev lua-lpeg-dev
  libcurl4-openssl-dev libzip-dev zlib1g-dev libpugixml-dev
  libicu-dev libssl-dev libcpp-httplib-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libfixmath-dev
  # the fuzz targets: clang with libFuzzer and its sanitizer runtimes
  clang libclang-rt-14-dev
  # the Java bridge is tested against an embedded JVM
  default-jdk-headless
  # fonts and a virtual display for screenshots
  fonts-dejavu-core fonts-liberation fonts-droid-fallback fontconfig libfontconfig-dev
  # fallback faces for Korean, Thai, Devanagari and Arabic (small packages)
  fonts-alee fonts-tlwg-loma-otf fonts-lohit-deva fonts-kacst-one
  xvfb xauth
  # window tests drive the real game with synthetic clicks
  xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Several builds may install at once: wait for the package lock instead of failing.
APT_LOCK=(-o DPkg::Lock::Timeout=600)
$SUDO apt-get "${APT_LOCK[@]}" update -qq
$SUDO apt-get "${APT_LOCK[@]}" install -y -qq --no-install-recommends "${missing[@]}"
