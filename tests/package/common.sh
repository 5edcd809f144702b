# What every package test starts with, sourced after it has read its
# arguments: `fail` records a failure and goes on, so one run reports all of
# them; $tmp is a directory of the test's own, removed however it ends.
status=0

fail() {
    echo "FAIL: $*" >&2
    status=1
}

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM
