#!/usr/bin/env bash
# Checks the Debian package.
#   check_package.sh build BUILD WORK VERSION      builds the package into WORK and unpacks it
#   check_package.sh contents BUILD WORK VERSION   its files, control fields, icons, desktop entry
#   check_package.sh lintian BUILD WORK VERSION    lintian's verdict: no error, no warning
#   check_package.sh desktop-entry BUILD WORK VERSION   desktop-file-validate on its entry
#   check_package.sh metainfo BUILD WORK VERSION   appstreamcli validate on its metainfo
#   check_package.sh mime BUILD WORK VERSION       its MIME type, as the desktop's database holds it
#   check_package.sh help BUILD WORK VERSION       every program's --help and --version
# lintian, appstream, shared-mime-info and desktop-file-utils come with the
# set-up of ./tools/vortaka.sh.
set -euo pipefail

mode=$1 build=$2 work=$3 version=$4
root="$work/root"
entry="$root/usr/share/applications/vortaka.desktop"
metainfo="$root/usr/share/metainfo/hu.meridon.vortaka.metainfo.xml"
programs=(vortaka vortaka-archive vortaka-demo-install vortaka-password)
icon_sizes=(16 22 24 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The one package that the build mode made.
package_file() {
    local debs=("$work"/out/vortaka_*_"$(dpkg --print-architecture)".deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "not one package in $work/out: ${debs[*]}"
    echo "${debs[0]}"
}

# Every file the package holds (folders aside), and nothing else.
expected_files() {
    local program
    for program in "${programs[@]}"; do
        echo "usr/bin/$program"
        echo "usr/share/man/man1/$program.1.gz"
    done
    printf '%s\n' \
        usr/share/applications/vortaka.desktop \
        usr/share/doc/vortaka/README.md \
        usr/share/doc/vortaka/changelog.Debian.gz \
        usr/share/doc/vortaka/copyright \
        usr/share/lintian/overrides/vortaka \
        usr/share/metainfo/hu.meridon.vortaka.metainfo.xml \
        usr/share/mime/packages/vortaka.xml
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

field() {
    dpkg-deb -f "$deb" "$1"
}

check_files() {
    local listed
    listed=$(dpkg-deb -c "$deb" | awk '$6 !~ /\/$/ { sub(/^\.\//, "", $6); print $6 }' | sort)
    diff <(expected_files | sort) <(echo "$listed") || fail "the package's files differ from the list above (< expected, > packaged)"
}

check_dependencies() {
    local depends
    depends=$(field Depends)
    # From the binaries (shlibdeps), the platform plugin that no tool sees,
    # and the faces the pixel layouts are drawn for.
    for package in libqt6widgets6 libqt6core5compat6 libc6 qt6-qpa-plugins "fonts-liberation | fonts-liberation2"; do
        [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package: $depends"
    done
}

# The maintainer has an address, the version is the changelog's, and the
# description is a summary and paragraphs of short lines.
check_control() {
    [[ $(field Maintainer) =~ ^[^\<\>@]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
    [[ $(field Version) == "$version-"* ]] || fail "Version $(field Version) is not of $version"
    [[ $(zcat "$root/usr/share/doc/vortaka/changelog.Debian.gz" | head -n1) == "vortaka ($(field Version)) "* ]] ||
        fail "the changelog's latest entry is not version $(field Version)"
    local description
    description=$(field Description)
    [[ $(wc -l <<<"$description") -ge 6 ]] || fail "a description of a few lines only: $description"
    awk 'length > 80 { exit 1 }' <<<"$description" || fail "a description line is longer than 80 characters"
    grep -qx "Files: \*" "$root/usr/share/doc/vortaka/copyright" || fail "the copyright file names no files"
    grep -q "^ Permission is hereby granted" "$root/usr/share/doc/vortaka/copyright" || fail "the copyright file lacks the licence"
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
    # A double-clicked examination file is handed to the program.
    [[ $(entry_value Exec) == "vortaka %f" ]] || fail "Exec: $(entry_value Exec)"
    [[ ";$(entry_value MimeType)" == *";application/x-vortaka-plr;"* ]] || fail "MimeType: $(entry_value MimeType)"
}

# An empty home of its own: the data and settings folders inside "data", the
# caches (fontconfig may fill one) and the run-time folder beside it.
empty_home() {
    local home="$work/$1"
    rm -rf "$home"
    mkdir -p "$home/data" "$home/cache" "$home/runtime"
    chmod 700 "$home/runtime"
    echo "$home"
}

in_home() {
    local home=$1
    shift
    (cd "$home/data" && env HOME="$home/data" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/data" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen "$@")
}

# The entry's command starts the program: on a machine without an
# installation it waits at the first-start question, having created nothing.
check_entry_starts_the_program() {
    local command home pid
    command=$(entry_value Exec)
    command=${command%% *}
    [[ -x "$root/usr/bin/$command" ]] || fail "Exec=$command is not a program of the package"
    home=$(empty_home entry-home)
    in_home "$home" "$root/usr/bin/$command" >"$home/output" 2>&1 &
    pid=$!
    sleep 3
    kill -0 "$pid" 2>/dev/null || { cat "$home/output" >&2; fail "$command ended at once"; }
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [[ -z $(ls -A "$home/data") ]] || fail "$command created files before the password was chosen"
}

# Every program answers --help with its usage and --version with its name
# and version, exits 0, and creates nothing: no installation, no settings.
check_help() {
    local program option home status
    for program in "${programs[@]}"; do
        for option in --help --version; do
            home=$(empty_home "help-home")
            status=0
            in_home "$home" timeout 20 "$root/usr/bin/$program" "$option" >"$home/output" 2>"$home/errors" </dev/null || status=$?
            [[ $status -eq 0 ]] || fail "$program $option exited with $status: $(cat "$home/errors")"
            [[ -z $(ls -A "$home/data") ]] || fail "$program $option created $(ls -A "$home/data")"
            if [[ $option == --version ]]; then
                [[ $(cat "$home/output") == "$program $version" ]] || fail "$program --version: $(cat "$home/output")"
            else
                grep -q "$program" "$home/output" || fail "$program --help does not name the program: $(cat "$home/output")"
            fi
        done
    done
}

# The package's MIME type, built into a database as the desktop builds it:
# a file named *.plr is a Vortaka examination, whatever it holds.
check_mime() {
    local database="$work/mime"
    rm -rf "$database"
    mkdir -p "$database/packages"
    cp "$root/usr/share/mime/packages/vortaka.xml" "$database/packages/"
    update-mime-database "$database" 2>/dev/null
    grep -qx "50:application/x-vortaka-plr:\*.plr" "$database/globs2" || fail "no glob *.plr in $(cat "$database/globs2")"
    grep -q "Vortaka vizsgálat" "$database/application/x-vortaka-plr.xml" || fail "the type has no Hungarian name"
}

# lintian's whole report is shown; an error or a warning fails.
check_lintian() {
    command -v lintian >/dev/null || fail "lintian is not installed"
    lintian -EvIL +pedantic --fail-on error,warning "$deb" || fail "lintian reports errors or warnings (above)"
}

case "$mode" in
build)
    rm -rf "$work"
    mkdir -p "$work/out"
    (cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
    deb=$(package_file)
    dpkg-deb -x "$deb" "$root"
    ;;
contents)
    deb=$(package_file)
    check_files
    check_dependencies
    check_control
    check_icons
    check_entry
    check_entry_starts_the_program
    ;;
lintian)
    deb=$(package_file)
    check_lintian
    ;;
desktop-entry)
    desktop-file-validate "$entry"
    ;;
metainfo)
    appstreamcli validate --no-net "$metainfo"
    ;;
mime)
    check_mime
    ;;
help)
    check_help
    ;;
esac
echo "package $mode: ok"
