# Sourced by the scripts that run the program on a real X server of their own.
#   start_private_xvfb FIRST LAST LOG [WIDTHxHEIGHT]
# starts Xvfb (1024x768 unless given, no TCP) on the first display number from FIRST to LAST that
# no other X server uses, waits for its socket, and sets `display` and `xvfb` (its process id).
# Returns non-zero when no number is free or the server does not come up.
start_private_xvfb() {
    display=""
    local n
    for n in $(seq "$1" "$2"); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            display=":$n"
            break
        fi
    done
    [ -n "$display" ] || return 1
    Xvfb "$display" -screen 0 "${4:-1024x768}x24" -nolisten tcp >"$3" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && return 0
        sleep 0.1
    done
    return 1
}
