#!/bin/sh
# Installs the Debian packages a make target needs, when they are missing.
# As root or through sudo it runs apt-get; otherwise it prints the exact
# apt-get line to run and stops. On a system without apt it names the tools
# that are missing and goes on: the tests that need one report themselves
# skipped. Under CI (CI=true) a missing tool is a failure there too.
set -eu

case "${1:-test}" in
    test) packages="g++ cmake make libgtest-dev tmux procps groff-base man-db dpkg-dev file lintian clang libc++-dev libc++abi-dev clang-format" ;;
    bench) packages="g++ cmake make libbenchmark-dev" ;;
    package) packages="g++ cmake make dpkg-dev file lintian groff-base man-db" ;;
    format) packages="clang-format" ;;
    *) echo "usage: $0 test|bench|package|format" >&2; exit 2 ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    case "${1:-test}" in
        test) tools="c++ cmake make tmux ps groff man dpkg-deb file lintian clang++ clang-format" ;;
        bench) tools="c++ cmake make" ;;
        package) tools="c++ cmake make dpkg-deb file lintian groff man" ;;
        format) tools="clang-format" ;;
    esac
    absent=""
    for t in $tools; do
        command -v "$t" >/dev/null 2>&1 || absent="$absent $t"
    done
    [ -z "$absent" ] && exit 0
    echo "No apt-get here to install what is missing; not found:$absent" >&2
    if [ "${CI:-}" = true ]; then
        exit 1
    fi
    echo "Going on: the tests that need them will be skipped." >&2
    exit 0
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    apt_get="apt-get"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    apt_get="sudo apt-get"
else
    echo "Missing packages:$missing" >&2
    echo "Install them with:  sudo apt-get install -y$missing" >&2
    exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$apt_get update -q || true
$apt_get install -y -q $missing
