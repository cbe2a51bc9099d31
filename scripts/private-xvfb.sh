# Sourced by the scripts that run the program on a real X server of their own.
#   start_private_xvfb LOG [WIDTHxHEIGHT]
# starts Xvfb (1024x768 unless given, no TCP) on a display number that the server itself chooses
# (-displayfd: it takes the first free number and writes it once it takes connections), and sets
# `display` and `xvfb` (its process id). Returns non-zero when the server does not come up. Any
# number of runs at once each get a server of their own; none waits on a socket another owns.
start_private_xvfb() {
    display=""
    xvfb=""
    local ready="$1.display" number _
    : >"$ready"
    Xvfb -displayfd 3 -screen 0 "${2:-1024x768}x24" -nolisten tcp 3>"$ready" >"$1" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        # The server writes the number and its line break in one write.
        if [ -s "$ready" ] && read -r number <"$ready" && [ -n "$number" ]; then
            display=":$number"
            return 0
        fi
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    # Never ready, or gone: give up rather than wait on.
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
    return 1
}
