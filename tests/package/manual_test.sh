#!/bin/sh
# Renders the manual page and fails on any warning of groff (or man), on a
# missing section, and on a version that is not the program's.
# Usage: manual_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
page=$source/doc/korvel.1
# A locale every Debian system has, so that man has nothing to say about it.
LC_ALL=C.UTF-8
export LC_ALL

. "$(dirname "$0")/common.sh"
need groff

# -ww turns on every warning; the page must give none.
groff -mandoc -Tutf8 -ww "$page" >/dev/null 2>"$tmp/groff.err" || fail "groff failed"
if [ -s "$tmp/groff.err" ]; then
    cat "$tmp/groff.err" >&2
    fail "groff warns about the manual page"
fi

# man adds its own preprocessors and checks.
if command -v man >/dev/null 2>&1; then
    MANWIDTH=80 MANPAGER=cat PAGER=cat man --warnings -l "$page" >/dev/null 2>"$tmp/man.err" ||
        fail "man -l failed"
    if [ -s "$tmp/man.err" ]; then
        cat "$tmp/man.err" >&2
        fail "man warns about the manual page"
    fi
fi

# The sections, as rendered, in plain text (no bold or underline sequences).
groff -mandoc -Tutf8 -P-c -P-b -P-u "$page" >"$tmp/page.txt" 2>/dev/null
for heading in NAME SYNOPSIS DESCRIPTION KEYS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -qx "$heading" "$tmp/page.txt" || fail "no section $heading"
done
# What the page must not leave out.
for text in /R=n --export --import MACROS_1.DAT RESCUE.TSK NO_COLOR COLORTERM TERM \
    KORVEL_LPT1 KORVEL_LPT2 Ctrl-R Alt-D Alt-T Alt-M Alt-P F10; do
    grep -q -e "$text" "$tmp/page.txt" || fail "the page does not mention $text"
done

# The page names the version the program reports.
version=$("$build/korvel" --version </dev/null 2>/dev/null)
grep -q "^\.TH KORVEL 1 [^ ]* \"$version\"" "$page" ||
    fail ".TH does not name \"$version\""

[ $status -eq 0 ] && echo "manual: ok"
exit $status
