#!/usr/bin/env bash
# The whole chart in one copy, on a real X server with the real clipboard, read by real
# consumers: on the About window's worked example (ED86C7, blue by 4), the chart's menu copies
# the chart as CSS, which headless Chromium renders as the 32 cells' colours; as SCSS, which
# sassc compiles with a rule for every variable; as text, 32 hex lines; and as an image, which
# is the chart as the screen shows it, pixel for pixel. Ctrl+Shift+C copies the CSS too.
#   chart_copy_under_x11.sh PROGRAM
set -euo pipefail
program=$1
# shellcheck source=x11-test.sh
. "$(dirname "$0")/x11-test.sh"
x11_test_begin xclip chromium sassc compare import identify

x11_store_worked_example
x11_start_program

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
# The chart's own menu, opened on the chart between cells (8 + 4 pixels in: above the first
# row), holds its four copy items; item N is chosen with N presses of Down.
copyFromChart() {
    xdotool mousemove $((X + 60)) $((Y + 12)) click 3
    sleep 0.3
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
}

# The cells as the captions show them: independent of the copy, written here from the rule
# (blue from 199 by 4, 255 kept, 256 and on less 255).
expected=()
blue=199
for _ in $(seq 32); do
    expected+=("$(printf 'ED86%02X' "$blue")")
    blue=$((blue + 4))
    [ "$blue" -gt 255 ] && blue=$((blue - 255))
done

# As text: 32 lines of six digits.
printf 'none' | xclip -selection clipboard
copyFromChart 3
clipboard >"$work/chart.txt"
[ "$(cat "$work/chart.txt")" = "$(printf '%s\n' "${expected[@]}")" ] ||
    fail "the chart as text was: $(head -c 300 "$work/chart.txt")"

# As CSS, rendered by Chromium: 32 elements coloured by the 32 properties.
printf 'none' | xclip -selection clipboard
copyFromChart 1
clipboard >"$work/chart.css"
head -n 1 "$work/chart.css" | grep -qxF '/* Morvane RGB chart: ED86C7, blue channel, step 4 */' ||
    fail "the CSS starts: $(head -n 1 "$work/chart.css")"
{
    echo '<!DOCTYPE html><html><head><style>'
    cat "$work/chart.css"
    for i in $(seq 32); do echo "#c$i { background-color: var(--chart-$i); }"; done
    echo '</style></head><body>'
    for i in $(seq 32); do echo "<div id=\"c$i\"></div>"; done
    echo '<pre id="out"></pre><script>'
    echo 'const lines = [];'
    echo 'for (let i = 1; i <= 32; i++) lines.push(getComputedStyle(document.getElementById("c" + i)).backgroundColor);'
    echo 'document.getElementById("out").textContent = "[" + lines.join("|") + "]";'
    echo '</script></body></html>'
} >"$work/page.html"
root_flag=()
[ "$(id -u)" -eq 0 ] && root_flag=(--no-sandbox)
# Its crash reports go under XDG_CONFIG_HOME whatever the profile, and dconf writes under
# XDG_CACHE_HOME: both into the test's folder too.
XDG_CONFIG_HOME="$work/chromium-config" XDG_CACHE_HOME="$work/chromium-cache" \
    chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/chromium" "${root_flag[@]}" \
    --dump-dom "file://$work/page.html" >"$work/dom.html" 2>"$work/chromium.log" ||
    fail "Chromium did not render the page: $(tail -n 3 "$work/chromium.log")"
rendered=$(sed -n 's/.*\[\(.*\)\].*/\1/p' "$work/dom.html" | head -n 1)
wanted=""
for hex in "${expected[@]}"; do
    wanted+="rgb($((16#${hex:0:2})), $((16#${hex:2:2})), $((16#${hex:4:2})))|"
done
[ "$rendered|" = "$wanted" ] || fail "Chromium rendered: $rendered"

# As SCSS, compiled with a rule for every variable.
printf 'none' | xclip -selection clipboard
copyFromChart 2
clipboard >"$work/chart.scss"
for i in $(seq 32); do echo ".c$i { color: \$chart-$i; }"; done >>"$work/chart.scss"
sassc --style compressed "$work/chart.scss" >"$work/chart.out.css" ||
    fail "sassc did not compile: $(head -c 300 "$work/chart.scss")"
compiled=$(grep -o 'color:#[0-9A-Fa-f]*' "$work/chart.out.css" | cut -c8- | tr 'a-f' 'A-F')
[ "$compiled" = "$(printf '%s\n' "${expected[@]}")" ] ||
    fail "sassc gave: $(head -c 300 "$work/chart.out.css")"

# As an image: the chart (120, 120 twips: 8, 8 pixels; 6375 x 3255 twips: 425 x 217) as the
# screen shows it.
copyFromChart 4
xclip -o -selection clipboard -t image/png >"$work/copied.png" || fail "no image on the clipboard"
import -window root -crop 425x217+$((X + 8))+$((Y + 8)) +repage "$work/screen.png"
size=$(identify -format '%wx%h' "$work/copied.png")
[ "$size" = "425x217" ] || fail "the copied image is $size"
differ=$(compare -metric AE "$work/copied.png" "$work/screen.png" null: 2>&1 || true)
[ "$differ" = "0" ] || fail "the copied image differs from the screen in $differ pixels"

# Ctrl+Shift+C on the swatch copies the chart as CSS.
printf 'none' | xclip -selection clipboard
xdotool mousemove $((X + 400)) $((Y + 250)) click 1
xdotool key ctrl+shift+c
waitFor '[ "$(clipboard)" = "$(cat "$work/chart.css")" ]' ||
    fail "Ctrl+Shift+C copied: $(clipboard | head -n 2)"
echo "1 passed, 0 failed"
