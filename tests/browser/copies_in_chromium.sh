#!/usr/bin/env bash
# Every copy form, read by a real browser: headless Chromium sets each text the program copies
# as a colour and reads back the colour it computes (page.html). The texts (browser_texts) are
# every colour whose whole-number hsl() lands within a millionth of a tie, and a fixed random
# sample of 100,000 colours in every form. The hex, rgb() and hsl() texts must all give their
# colour exactly; the oklch() texts each channel within one, since Chromium's arithmetic is not
# CSS Color 4's; the figures are printed.
#   copies_in_chromium.sh BROWSER_TEXTS
set -euo pipefail
texts=$1
command -v chromium >/dev/null || { echo "SKIP: no chromium"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-browser.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$texts" >"$work/data.js" 2>"$work/counts.txt" || fail "browser_texts did not run"
cat "$work/counts.txt"
cp "$(dirname "$0")/page.html" "$work/page.html"
root_flag=()
[ "$(id -u)" -eq 0 ] && root_flag=(--no-sandbox)
# Its crash reports go under XDG_CONFIG_HOME whatever the profile, and dconf writes under
# XDG_CACHE_HOME: both into the test's folder too.
XDG_CONFIG_HOME="$work/chromium-config" XDG_CACHE_HOME="$work/chromium-cache" \
    timeout 240 chromium --headless --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/chromium" "${root_flag[@]}" \
    --dump-dom "file://$work/page.html" >"$work/dom.html" 2>"$work/chromium.log" ||
    fail "Chromium did not render the page: $(tail -n 3 "$work/chromium.log")"

status=0
for form in hex rgb hsl oklch; do
    line=$(grep -o "FORM $form [^<]*" "$work/dom.html" | head -n 1 || true)
    [ -n "$line" ] || fail "no figures for $form: $(head -c 300 "$work/dom.html")"
    read -r _ _ count differ beyond ms shown <<<"$line"
    if [ "$form" = oklch ]; then
        echo "oklch(): $count texts, $differ not exact in Chromium, $beyond off by more than 1 ($ms ms)"
        [ "$beyond" -eq 0 ] || { echo "FAIL: oklch() beyond 1: $shown"; status=1; }
    else
        echo "$form: $count texts, $differ differ in Chromium ($ms ms)"
        [ "$differ" -eq 0 ] || { echo "FAIL: $form differs: $shown"; status=1; }
    fi
done
exit "$status"
