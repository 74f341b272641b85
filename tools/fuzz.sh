#!/usr/bin/env bash
# Fuzzes the loader harnesses of tests/fuzz with libFuzzer (clang).
#   bash tools/fuzz.sh TARGET [MINUTES]   one harness, 5 minutes by default (0.5: 30 s)
#   bash tools/fuzz.sh all MINUTES        each harness in turn
#   bash tools/fuzz.sh list               the harness names
#   bash tools/fuzz.sh coverage TARGET [SOURCE...]
#                                         what the committed seeds reach: the
#                                         functions, regions and lines of each
#                                         source file (from the top folder on;
#                                         all by default) that replaying them runs
# TARGET is the part after "fuzz_" of tests/fuzz/fuzz_<TARGET>.cpp (Mdl3,
# CalMesh, ...). The first run configures build-fuzz (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage) beside build; builds
# use at most FUZZ_BUILD_JOBS (3) jobs and each run one core; runs started side
# by side take turns to build.
#
# A run grows the working corpus build-fuzz/corpus/TARGET from the committed
# seeds tests/fuzz/corpus/TARGET and leaves its log in build-fuzz/logs and any
# crash, leak or time-out input in build-fuzz/findings/TARGET. For a finding:
# mend the loader, then commit the input (minimised with
# build-fuzz/tests/fuzz_TARGET -minimize_crash=1 -runs=10000 INPUT) as
# tests/fuzz/corpus/TARGET/regress-<what-it-was>, so test_fuzz replays it.
# The harnesses write their files under TMPDIR, /dev/shm by default: on a disk
# file system closing a rewritten file waits for its write-back.
#
# Coverage is measured in build-cov (clang's source-based coverage, no
# sanitizers; llvm-cov and llvm-profdata from Debian's llvm package) by the
# replay test of test_fuzz, so it counts what every build replays.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_BUILD_JOBS:-3}

targets() {
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do
    basename "$f" .cpp | sed 's/^fuzz_//'
  done
}

configure() {
  [ -f "$build/CMakeCache.txt" ] && return
  command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (apt-get install clang)" >&2; exit 2; }
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTMB_FUZZ=ON \
    -DTMB_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
}

run() {
  local target=$1 minutes=$2
  [ -f "$root/tests/fuzz/fuzz_$target.cpp" ] || { echo "fuzz.sh: no harness $target" >&2; exit 2; }
  # Runs side by side share the build folder: one configures or builds at a time.
  mkdir -p "$build"
  exec 8>"$build/.build-lock"
  flock 8
  configure
  cmake --build "$build" -j "$jobs" --target "fuzz_$target" >/dev/null
  flock -u 8
  local corpus=$build/corpus/$target findings=$build/findings/$target log=$build/logs/$target.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  echo "fuzz.sh: $target for $minutes minute(s); log $log"
  local status=0
  local tmp=${TMPDIR:-/dev/shm}
  [ -w "$tmp" ] || tmp=/tmp
  (cd "$findings" && TMPDIR=$tmp ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 \
    LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz_$target" -max_total_time="$(awk "BEGIN { print int($minutes * 60) }")" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/corpus/$target" \
    >"$log" 2>&1) || status=$?
  local runs edges
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || true)
  echo "fuzz.sh: $target: ${runs:-?} executions, ${edges:-?} coverage edges, $(ls "$findings" | wc -l) finding(s), exit $status"
  return $status
}

coverage() {
  local target=$1
  shift
  [ -f "$root/tests/fuzz/fuzz_$target.cpp" ] || { echo "fuzz.sh: no harness $target" >&2; exit 2; }
  command -v llvm-cov >/dev/null && command -v llvm-profdata >/dev/null ||
    { echo "fuzz.sh: llvm-cov or llvm-profdata is missing (apt-get install llvm)" >&2; exit 2; }
  local cov=${FUZZ_COVERAGE_DIR:-$root/build-cov} flags="-fprofile-instr-generate -fcoverage-mapping"
  mkdir -p "$cov"
  exec 8>"$cov/.build-lock"
  flock 8
  if [ ! -f "$cov/CMakeCache.txt" ]; then
    command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (apt-get install clang)" >&2; exit 2; }
    CC=clang CXX=clang++ cmake -S "$root" -B "$cov" -DCMAKE_BUILD_TYPE=Debug -DTMB_TESTS=ON -DTMB_BENCHMARKS=OFF \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate >/dev/null
  fi
  cmake --build "$cov" -j "$jobs" --target test_fuzz >/dev/null
  flock -u 8
  local tmp=${TMPDIR:-/dev/shm}
  [ -w "$tmp" ] || tmp=/tmp
  rm -f "$cov/$target.profraw"
  TMPDIR=$tmp LLVM_PROFILE_FILE="$cov/$target.profraw" "$cov/tests/test_fuzz" \
    --gtest_filter="Targets/FuzzReplay.CorpusLoadsOrIsRefusedCleanly/$target" >"$cov/$target.replay.log" 2>&1 ||
    { echo "fuzz.sh: the replay of $target failed; log $cov/$target.replay.log" >&2; exit 1; }
  llvm-profdata merge -sparse "$cov/$target.profraw" -o "$cov/$target.profdata"
  local sources=()
  for source in "$@"; do sources+=("$root/$source"); done
  llvm-cov report "$cov/tests/test_fuzz" -instr-profile="$cov/$target.profdata" "${sources[@]}"
}

case "${1:-}" in
  list) targets ;;
  coverage)
    [ -n "${2:-}" ] || { echo "fuzz.sh: coverage of which harness?" >&2; exit 2; }
    coverage "${@:2}"
    ;;
  all)
    failed=0
    for t in $(targets); do run "$t" "${2:-5}" || failed=1; done
    exit $failed
    ;;
  "") awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  *) run "$1" "${2:-5}" ;;
esac
