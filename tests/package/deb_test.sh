#!/bin/sh
# Builds the Debian package from the build tree and checks its layout, its
# control fields, the owners and modes of its files, the compressed documents,
# and what lintian says of it when lintian is installed. The binary inside is
# whatever the build tree holds; the layout is the same for every build.
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1

. "$(dirname "$0")/common.sh"
need cpack dpkg-deb gzip od

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
fi
set -- "$tmp"/out/korvel_*.deb
deb=$1
if [ ! -f "$deb" ]; then
    cat "$tmp/cpack.log" >&2
    echo "FAIL: no korvel_*.deb made" >&2
    exit 1
fi

# The files, under /usr.
dpkg-deb -x "$deb" "$tmp/root" || exit 1
doc=$tmp/root/usr/share/doc/korvel
for file in usr/bin/korvel usr/share/man/man1/korvel.1.gz usr/share/doc/korvel/copyright \
    usr/share/doc/korvel/changelog.gz usr/share/doc/korvel/README.md; do
    [ -f "$tmp/root/$file" ] || fail "/$file missing"
done
[ ! -e "$doc/LICENSE" ] || fail "LICENSE is in the package; its text belongs in copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$doc/copyright" 2>/dev/null || fail "copyright is not in the machine-readable format"

# The control fields.
for field in Package Version Section Priority Maintainer Depends Description; do
    dpkg-deb -f "$deb" "$field" >"$tmp/$field" 2>/dev/null
done
[ "$(cat "$tmp/Package")" = korvel ] || fail "Package is '$(cat "$tmp/Package")'"
[ "$(cat "$tmp/Section")" = utils ] || fail "Section is '$(cat "$tmp/Section")'"
[ "$(cat "$tmp/Priority")" = optional ] || fail "Priority is '$(cat "$tmp/Priority")'"
grep -q 'libc6' "$tmp/Depends" || fail "Depends does not name libc6: '$(cat "$tmp/Depends")'"
[ "$(wc -l <"$tmp/Description")" -gt 1 ] || fail "no long description"

# Owners and modes: root, 0755 for directories and the program, 0644 for the rest.
dpkg-deb -c "$deb" >"$tmp/contents"
while read -r mode owner _ _ _ path _; do
    [ "$owner" = root/root ] || fail "$path is owned by $owner"
    case $mode:$path in
        d*) expected=drwxr-xr-x ;;
        *:./usr/bin/korvel) expected=-rwxr-xr-x ;;
        *) expected=-rw-r--r-- ;;
    esac
    [ "$mode" = "$expected" ] || fail "$path has mode $mode, not $expected"
done <"$tmp/contents"

# gzip -9n: no file name (flag byte 0) and no time stamp (4 zero bytes).
for file in "$tmp/root/usr/share/man/man1/korvel.1.gz" "$doc/changelog.gz"; do
    [ -f "$file" ] || continue
    gzip -t "$file" || fail "$file is not a good gzip file"
    header=$(od -An -tu1 -j3 -N5 "$file" | tr -s ' ')
    [ "$header" = " 0 0 0 0 0" ] || fail "$file keeps a name or time stamp (header$header)"
done
# The newest changelog entry is this version's.
version=$(cat "$tmp/Version")
gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n 1 | grep -q "^korvel ($version) " ||
    fail "the changelog has no entry for $version on top"

# lintian, when installed: no errors. The sanitizer build of the tests gets
# the same verdict as a Release build, so no tag is excused.
if command -v lintian >/dev/null 2>&1; then
    lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1
    cat "$tmp/lintian.log"
    if grep '^E:' "$tmp/lintian.log" >"$tmp/errors"; then
        fail "lintian reports errors"
    fi
else
    echo "lintian is not installed; its checks are skipped"
fi

[ $status -eq 0 ] && echo "deb: ok"
exit $status
