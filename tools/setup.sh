#!/usr/bin/env bash
# One entry for a fresh Debian 12 machine: installs the packages the project
# needs, configures and builds, then plays the game or runs the tests.
#   bash tools/setup.sh play       build Tmb1, sampleio and the data folder
#                                  (no tests) and start Tmb1 on them
#   bash tools/setup.sh test       build once under AddressSanitizer and UBSan
#                                  (with LeakSanitizer) and run the whole test
#                                  suite headless, one process per test program
#                                  (the longest real-program cases apart)
set -euo pipefail

mode=${1:-test}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# What the game, sampleio and the data folder are built from.
play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libgl-dev libgl1-mesa-dri
  liblua5.1-0-dev libcal3d12-dev libtinyxml-dev
  libvorbis-dev libopenal-dev libalut-dev
  libimgui-dev libsqlite3-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
)
# The test and benchmark frameworks, the X server of the full-screen runs and
# the programs sampleio's files are checked against.
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth openbox x11-utils imagemagick sox sndfile-programs
)

install_packages() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
  fi
}

run_tests() {
  local dir=$1
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 3600)
}

case "$mode" in
  play)
    # Only what the game runs on: no test program, so no test framework either.
    install_packages "${play_packages[@]}"
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTMB_TESTS=OFF
    cmake --build "$root/build" -j "$jobs" --target Tmb1 sampleio
    cd "$root/build" && ./Tmb1
    ;;
  test)
    install_packages "${play_packages[@]}" "${test_packages[@]}"
    cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=Debug -DTMB_SANITIZE=ON \
      -DTMB_TESTS=ON -DTMB_BENCHMARKS=OFF -DTMB_WHOLE_PROGRAM_TESTS=ON
    cmake --build "$root/build-test" -j "$jobs"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_tests "$root/build-test"
    ;;
  *)
    echo "usage: bash tools/setup.sh play|test" >&2
    exit 2
    ;;
esac
