#!/bin/sh
# Installs the Debian packages a make target needs, when they are missing.
# As root or through sudo it runs apt-get; otherwise it prints the exact
# apt-get line to run and stops.
set -eu

case "${1:-test}" in
    test) packages="g++ cmake make libgtest-dev tmux procps groff-base man-db dpkg-dev file lintian clang libc++-dev libc++abi-dev" ;;
    bench) packages="g++ cmake make libbenchmark-dev" ;;
    package) packages="g++ cmake make dpkg-dev file lintian groff-base man-db" ;;
    *) echo "usage: $0 test|bench|package" >&2; exit 2 ;;
esac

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
