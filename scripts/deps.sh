#!/usr/bin/env bash
# Installs the Debian packages the suite builds and tests with, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite
  libeigen3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  fonts-liberation2          # the windows' font (Liberation Sans: the original's widths)
  chromium                   # the browser check of the plot collection
  xvfb                       # the real-screen check (label screen): an X server of its own
  libxau-dev libxcb1-dev     # its authority file (libXau), and a client of its own that checks the cookie (libxcb)
  clang libclang-rt-14-dev   # the sanitizer build and its fuzz targets (libFuzzer)
  locales                    # the decimal-comma locale some tests run under (compiled by scripts/make_test_locale.sh)
  python3                    # the include scan of the desktop's floors and the long-function scan (label layout)
  acl                        # setfacl: lets nobody reach a clone under a closed folder (scripts/test-as-nobody.sh)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
