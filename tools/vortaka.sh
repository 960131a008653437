#!/usr/bin/env bash
# Sets up and builds the program on Debian 12, then starts it ("start"), runs
# the whole test suite headless, again under the sanitizers, and the fuzz
# targets ("test"), builds and checks the Debian package ("package") or runs
# the speed benchmarks ("bench", headless unless DISPLAY is set; further
# arguments go to the benchmark program). Installs only the packages that are
# missing; "start" and "test" lay out the demo installation where it is
# missing.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VORTAKA_BUILD_DIR:-$ROOT/build}"
PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-5compat-dev libqt6test6 qt6-qpa-plugins
          libgtest-dev qt6-translations-l10n fonts-liberation libfontconfig-dev pkg-config dpkg-dev
          desktop-file-utils appstream shared-mime-info lintian clang libclang-rt-14-dev chromium poppler-utils
          libreoffice-calc-nogui)

install_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
    cmake -S "$ROOT" -B "$BUILD" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$BUILD" -j"$(nproc)"
}

# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks included) in a build folder of its own.
sanitize() {
    cmake -S "$ROOT" -B "$BUILD/sanitize" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug -DVORTAKA_SANITIZE=ON >/dev/null
    cmake --build "$BUILD/sanitize" -j"$(nproc)"
    (cd "$BUILD/sanitize" && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --output-on-failure -j"$(nproc)")
}

# The readers of outside input fuzzed: the corpus replayed, then a few seconds
# of fuzzing per target (clang, in a build folder of its own).
fuzz() {
    cmake -S "$ROOT" -B "$BUILD/fuzz" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DVORTAKA_FUZZ=ON >/dev/null
    cmake --build "$BUILD/fuzz" -j"$(nproc)"
    (cd "$BUILD/fuzz" && ctest --output-on-failure -j"$(nproc)")
}

case "${1:-start}" in
start)
    install_packages
    build
    "$BUILD/tools/vortaka-demo-install"
    exec "$BUILD/vortaka" "${@:2}"
    ;;
test)
    install_packages
    build
    "$BUILD/tools/vortaka-demo-install" >/dev/null
    (cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
    sanitize
    fuzz
    ;;
package)
    install_packages
    build
    cd "$BUILD"
    rm -f vortaka_*.deb
    cpack -G DEB
    # Debian's own verdict on the package, then the package's tests (contents,
    # lintian, desktop entry, metainfo, MIME type, every program's --help).
    lintian -EvIL +pedantic --fail-on error,warning vortaka_*.deb
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '^package_'
    echo "package: $(ls vortaka_*.deb), maintainer $(dpkg-deb -f vortaka_*.deb Maintainer)"
    ;;
bench)
    PACKAGES+=(libbenchmark-dev)
    install_packages
    build -DVORTAKA_BENCHMARKS=ON
    [ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
    exec "$BUILD/bench/vortaka_bench" "${@:2}"
    ;;
*)
    echo "usage: $0 [start|test|package|bench]" >&2
    exit 2
    ;;
esac
