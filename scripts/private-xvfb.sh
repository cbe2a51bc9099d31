# Sourced by the scripts that run the program on a real X server of their own.
#   start_private_xvfb FIRST LAST LOG [WIDTHxHEIGHT]
# starts Xvfb (1024x768 unless given, no TCP) on the first display number from FIRST to LAST that
# no other X server uses, waits until it takes connections, and sets `display` and `xvfb` (its
# process id). Returns non-zero when no number is free or the server does not come up.
start_private_xvfb() {
    display=""
    xvfb=""
    local n ready="$3.display" _
    for n in $(seq "$1" "$2"); do
        if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
            continue
        fi
        # Two runs at once may both find a number free. The server itself settles it: only one
        # takes the number, and it writes the number to `ready` once it takes connections; the
        # other ends at once, and tries the next number.
        : >"$ready"
        Xvfb ":$n" -screen 0 "${4:-1024x768}x24" -nolisten tcp -displayfd 3 \
            3>"$ready" >"$3" 2>&1 &
        xvfb=$!
        for _ in $(seq 100); do
            if [ -s "$ready" ]; then
                display=":$n"
                return 0
            fi
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$xvfb" 2>/dev/null; then
            # Up but never ready: give up rather than wait on.
            return 1
        fi
        wait "$xvfb" 2>/dev/null || true
        xvfb=""
    done
    return 1
}
