# What every package test starts with, sourced after it has read its
# arguments: `fail` records a failure and goes on, so one run reports all of
# them; `need` skips the test when a tool is missing; $tmp is a directory of
# the test's own, removed however it ends.
status=0

# Ends the test as skipped (status 77, which CTest reports as a skip) when one
# of the tools named is not installed; under CI (CI=true) that is a failure.
need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 && continue
        if [ "${CI:-}" = true ]; then
            echo "FAIL: $tool is not installed" >&2
            exit 1
        fi
        echo "SKIP: $tool is not installed"
        exit 77
    done
}

fail() {
    echo "FAIL: $*" >&2
    status=1
}

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM
