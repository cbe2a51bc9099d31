# Sourced by ./run, which starts the program on the desktop's display when it can.
#   desktop_display_usable
# succeeds, saying nothing, when DISPLAY names an X server that answers or when only a Wayland
# display is named. When DISPLAY names one that cannot be opened (a stale one, left from an SSH
# session for example) on a Wayland session, it says so, drops DISPLAY so that the program runs
# on Wayland, and succeeds. Otherwise it says in one line that there is no display it can use
# and fails: ./run then takes the headless screenshot. An X server gets `display_timeout`
# seconds (2 unless set) to answer.
desktop_display_usable() {
    local fallback="starting Morvane RGB on a virtual X display to take a screenshot."
    if [ -n "${DISPLAY:-}" ] && ! x_display_answers; then
        if [ -n "${WAYLAND_DISPLAY:-}" ]; then
            echo "The display $DISPLAY cannot be opened: starting Morvane RGB on Wayland."
            unset DISPLAY
            return 0
        fi
        echo "The display $DISPLAY cannot be opened: $fallback"
        return 1
    fi
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo "There is no display: $fallback"
        return 1
    fi
}

# Whether the X server that DISPLAY names answers in time; where xdpyinfo (x11-utils) is
# missing it cannot tell, and the program is left to try.
x_display_answers() {
    command -v xdpyinfo >/dev/null || return 0
    timeout "${display_timeout:-2}" xdpyinfo >/dev/null 2>&1
}
