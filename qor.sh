#!/usr/bin/env bash
# The project's entry script: installs what a fresh Debian 12 machine lacks, configures, builds,
# and runs the tool, the tests, the sanitizer suite, the fuzzers or the benchmarks.
#
#   ./qor.sh tour        set up, build (dev) and run `qorut tour`
#   ./qor.sh test        set up, build (dev) and run the whole test suite
#   ./qor.sh asan        build with AddressSanitizer + UndefinedBehaviorSanitizer and run the suite
#   ./qor.sh fuzz [SECS] build the fuzz targets (clang) and run each for SECS seconds (default 30)
#   ./qor.sh bench       build (release) and run the benchmarks; prints `name: ratio` lines
#   ./qor.sh package     build (release) the Debian packages into build/release/packages
#   ./qor.sh docs        generate the API reference into build/docs/html (fails on warnings)
#   ./qor.sh format      rewrite every C++ file of the tree with clang-format
#   ./qor.sh format-check  list the C++ files that clang-format would change; fails if any
#   ./qor.sh deps        only install the missing Debian packages
set -euo pipefail

cd "$(dirname "$0")"
JOBS=${QORUT_JOBS:-$(nproc)}

PACKAGES=(
  cmake ninja-build g++ clang lld libclang-rt-14-dev pkg-config
  libicu-dev libpugixml-dev libfmt-dev libcurl4-openssl-dev libsqlite3-dev uuid-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev locales clang-format
  libcpp-httplib-dev libssl-dev openssl doxygen dpkg-dev
)

install_missing_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return
  fi
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$JOBS"
}

run_suite() {
  local preset=$1
  ctest --preset "$preset" -j "$JOBS"
}

command=${1:-help}
case "$command" in
  deps)
    install_missing_packages
    ;;
  tour)
    install_missing_packages
    build dev
    ./build/dev/tools/qorut/qorut tour
    ;;
  test)
    install_missing_packages
    ./cmake/ensure-test-locales.sh
    build dev
    run_suite dev
    ;;
  asan)
    install_missing_packages
    ./cmake/ensure-test-locales.sh
    build asan
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 run_suite asan
    ;;
  fuzz)
    install_missing_packages
    seconds=${2:-30}
    build fuzz
    for target in build/fuzz/fuzz/*Fuzz; do
      [ -x "$target" ] || continue
      name=$(basename "$target")
      corpus="build/fuzz/corpus/$name"
      mkdir -p "$corpus"
      # New inputs go to the build's corpus; the committed seeds under fuzz/corpus/ are read.
      seeds=()
      [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
      case "$name" in
        *XML*|*DebugVariable*|*Scrambling*) dictionary=(-dict=fuzz/dict/xml.dict) ;;
        QORUtFormatFuzz|QORUtSplitFuzz) dictionary=(-dict=fuzz/dict/format.dict) ;;
        PLXStringsFuzz|QORUtStringUtilsFuzz) dictionary=(-dict=fuzz/dict/strings.dict) ;;
        *) dictionary=() ;;
      esac
      echo "Fuzzing $name for ${seconds}s"
      "$target" -max_total_time="$seconds" -print_final_stats=1 "${dictionary[@]}" "$corpus" \
        "${seeds[@]}" 2>&1 | tail -n 3
    done
    ;;
  bench)
    install_missing_packages
    build release
    ./bench/run_benchmarks.sh build/release
    ;;
  package)
    install_missing_packages
    for tool in dpkg-deb dpkg-shlibdeps; do
      if ! command -v "$tool" >/dev/null; then
        echo "qor.sh package: $tool is missing (Debian package dpkg-dev)" >&2
        exit 1
      fi
    done
    build release
    rm -rf build/release/packages
    (cd build/release && cpack -G DEB -B packages)
    ls -1 build/release/packages/*.deb
    ;;
  docs)
    install_missing_packages
    mkdir -p build/docs
    ./cmake/doc-areas.sh docs/architecture.md > build/docs/areas.dox
    version=$(sed -n 's/^project(QORUtilities VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    if ! QORUT_VERSION="$version" doxygen docs/Doxyfile; then
      echo "qor.sh docs: Doxygen reported problems (build/docs/warnings.txt):" >&2
      cat build/docs/warnings.txt >&2
      exit 1
    fi
    echo "API reference: build/docs/html/index.html"
    ;;
  format)
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
    ;;
  format-check)
    install_missing_packages
    differing=()
    while IFS= read -r -d '' file; do
      if ! clang-format "$file" | cmp -s - "$file"; then
        differing+=("$file")
      fi
    done < <(git ls-files -z '*.cpp' '*.h')
    if [ ${#differing[@]} -ne 0 ]; then
      echo "These files differ from .clang-format (run ./qor.sh format):" >&2
      printf '  %s\n' "${differing[@]}" >&2
      exit 1
    fi
    echo "Formatting: every C++ file matches .clang-format"
    ;;
  help | --help | -h)
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
    ;;
  *)
    echo "qor.sh: unknown command '$command' (try ./qor.sh help)" >&2
    exit 2
    ;;
esac
