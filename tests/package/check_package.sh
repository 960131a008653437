#!/usr/bin/env bash
# Checks the Debian package.
#   check_package.sh build BUILD WORK VERSION      builds the package into WORK and unpacks it
#   check_package.sh contents BUILD WORK VERSION   its file list, dependencies, icons, desktop entry
#   check_package.sh desktop-entry BUILD WORK VERSION   desktop-file-validate on its entry
set -euo pipefail

mode=$1 build=$2 work=$3 version=$4
deb="$work/out/vortaka_${version}_$(dpkg --print-architecture).deb"
root="$work/root"
entry="$root/usr/share/applications/vortaka.desktop"
icon_sizes=(16 22 24 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every file the package holds (folders aside), and nothing else.
expected_files() {
    printf '%s\n' \
        usr/bin/vortaka \
        usr/bin/vortaka-archive \
        usr/bin/vortaka-demo-install \
        usr/bin/vortaka-password \
        usr/share/applications/vortaka.desktop \
        usr/share/doc/vortaka/README.md \
        usr/share/vortaka/demo/meridon/fejlec.gif \
        usr/share/vortaka/demo/meridon/pulmar/help/instr.txt \
        usr/share/vortaka/demo/meridon/pulmar/help/szemad.txt \
        usr/share/vortaka/demo/meridon/pulmar/isk.txt \
        usr/share/vortaka/demo/meridon/pulmar/vv.txt
    for size in "${icon_sizes[@]}"; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/vortaka.png"
    done
}

# Width and height of a PNG file, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'
}

entry_value() {
    sed -n "s/^$1=//p" "$entry"
}

check_files() {
    local listed
    listed=$(dpkg-deb -c "$deb" | awk '$6 !~ /\/$/ { sub(/^\.\//, "", $6); print $6 }' | sort)
    diff <(expected_files | sort) <(echo "$listed") || fail "the package's files differ from the list above (< expected, > packaged)"
}

check_dependencies() {
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    # From the binaries (shlibdeps), and the platform plugin that no tool sees.
    for package in libqt6widgets6 libqt6core5compat6 libc6 qt6-qpa-plugins; do
        [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package: $depends"
    done
}

check_icons() {
    for size in "${icon_sizes[@]}"; do
        local icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/vortaka.png"
        [[ $(png_size "$icon") == "${size}x${size}" ]] || fail "$icon is $(png_size "$icon")"
    done
}

check_entry() {
    [[ $(entry_value Name) == "Vortaka-féle érdeklődési kérdőív" ]] || fail "Name: $(entry_value Name)"
    [[ $(entry_value Comment) == "Érdeklődési kérdőív felvétele, pontozása és értékelése" ]] || fail "Comment: $(entry_value Comment)"
    [[ ";$(entry_value Categories)" == *";Education;"* ]] || fail "Categories: $(entry_value Categories)"
    [[ $(entry_value Icon) == vortaka ]] || fail "Icon: $(entry_value Icon)"
}

# The entry's command starts the program: on a machine without an
# installation it waits at the first-start question, having created nothing.
check_entry_starts_the_program() {
    local command home pid
    command=$(entry_value Exec)
    [[ -x "$root/usr/bin/$command" ]] || fail "Exec=$command is not a program of the package"
    home="$work/home"
    mkdir -p "$home/data" "$home/runtime"
    chmod 700 "$home/runtime"
    QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
        "$root/usr/bin/$command" >"$home/output" 2>&1 &
    pid=$!
    sleep 3
    kill -0 "$pid" 2>/dev/null || { cat "$home/output" >&2; fail "$command ended at once"; }
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [[ -z $(ls -A "$home/data") ]] || fail "$command created files before the password was chosen"
}

case "$mode" in
build)
    rm -rf "$work"
    mkdir -p "$work/out"
    (cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
    [[ -f $deb ]] || fail "no $deb"
    dpkg-deb -x "$deb" "$root"
    ;;
contents)
    check_files
    check_dependencies
    check_icons
    check_entry
    check_entry_starts_the_program
    ;;
desktop-entry)
    # From desktop-file-utils, which the set-up installs.
    desktop-file-validate "$entry"
    ;;
esac
echo "package $mode: ok"
