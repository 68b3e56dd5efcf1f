#!/usr/bin/env bash
# Checks the release zip: exactly the plug-in, the two read-me texts and the
# licence, flat; the DLL byte for byte the built one; the texts the sources
# with Windows line ends, the Japanese one in Shift_JIS (code page 932).
#   release_zip_test.sh ZIP VERSION PLUGIN.DLL README-JA README-EN LICENSE
set -uo pipefail

if [ $# -ne 6 ]; then
    echo "usage: $0 ZIP VERSION PLUGIN.DLL README-JA README-EN LICENSE" >&2
    exit 2
fi
zip=$1 version=$2 dll=$3 readmeJa=$4 readmeEn=$5 license=$6

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -f "$zip" ] || { echo "FAIL: no zip at $zip"; exit 1; }

expected=$'LICENSE.txt\ngen_bramvel.dll\nreadme-en.txt\nreadme-ja.txt'
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the zip holds [$listed], expected [$expected]"

unzip -q "$zip" -d "$work/unzipped" || fail "the zip does not extract"
cmp -s "$work/unzipped/gen_bramvel.dll" "$dll" || fail "gen_bramvel.dll differs from the built DLL"

# Each text: stored name, source, charset of the stored copy.
texts=(
    "readme-ja.txt|$readmeJa|CP932"
    "readme-en.txt|$readmeEn|UTF-8"
    "LICENSE.txt|$license|UTF-8"
)
for row in "${texts[@]}"; do
    IFS='|' read -r name source charset <<<"$row"
    stored=$work/unzipped/$name
    [ -f "$stored" ] || continue
    # Every line ends in CRLF: no bare LF, and the last line is ended too.
    if LC_ALL=C grep -q $'[^\r]$' "$stored" || LC_ALL=C grep -q '^$' "$stored"; then
        fail "$name has a line without CRLF"
    fi
    [ "$(tail -c 2 "$stored" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$name does not end with CRLF"
    if ! iconv -f "$charset" -t UTF-8 "$stored" | tr -d '\r' | cmp -s - "$source"; then
        fail "$name is not $source in $charset"
    fi
done

# Only ASCII in the English read-me and the licence: they read the same
# whatever code page the reader's Windows uses.
for text in readme-en.txt LICENSE.txt; do
    if LC_ALL=C grep -q -P '[^\x00-\x7f]' "$work/unzipped/$text"; then
        fail "$text is not plain ASCII"
    fi
done

# The read-me texts name the files of this release.
for text in "$readmeJa" "$readmeEn"; do
    grep -q "bramvel-$version-setup.exe" "$text" || fail "$(basename "$text") does not name bramvel-$version-setup.exe"
    grep -q "bramvel $version" "$text" || fail "$(basename "$text") does not name version $version"
done

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "release zip: all checks passed"
