#!/bin/sh
# Installs the build into a temporary prefix and checks that the program, its
# manual page, README.md and LICENSE land where they belong and that the
# installed program runs.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2

. "$(dirname "$0")/common.sh"

if ! cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi

# The program, executable.
[ -x "$tmp/prefix/bin/korvel" ] || fail "bin/korvel missing or not executable"
# The manual page, plain or compressed.
set -- "$tmp"/prefix/share/man/man1/korvel.1*
[ -f "$1" ] || fail "share/man/man1/korvel.1 (or .1.gz) missing"
# The documents, as in the source tree.
for document in README.md LICENSE doc/main-menu.svg doc/record-form.svg; do
    if [ ! -f "$tmp/prefix/share/doc/korvel/$document" ]; then
        fail "share/doc/korvel/$document missing"
    elif ! cmp -s "$source/$document" "$tmp/prefix/share/doc/korvel/$document"; then
        fail "share/doc/korvel/$document differs from the source"
    fi
done
# The package's own documents stay out of a plain install.
for document in copyright changelog.gz; do
    [ ! -e "$tmp/prefix/share/doc/korvel/$document" ] ||
        fail "share/doc/korvel/$document installed by a plain install"
done

# The installed program answers without a terminal.
if version=$("$tmp/prefix/bin/korvel" --version </dev/null 2>"$tmp/stderr"); then
    case $version in
        "korvel "[0-9]*) ;;
        *) fail "--version printed '$version'" ;;
    esac
else
    cat "$tmp/stderr" >&2
    fail "installed korvel --version failed"
fi

[ $status -eq 0 ] && echo "install: ok"
exit $status
