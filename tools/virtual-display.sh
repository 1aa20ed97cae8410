# Sourced by whatever runs on an X display of its own: the tools that launch the demo
# (measure-startup.sh, startup-functions.sh) and the tests' tests/support/run-on-x-desktop.sh.
# Makes a scratch folder ($scratch), starts Xvfb on a free display ($KIVO_SCREEN, default
# 1600x1000x24) and exports DISPLAY; start_window_manager then starts openbox and waits until it
# manages the screen. Each waits up to a minute (a loaded machine takes seconds), then ends the
# script, saying what did not start. On exit the server and the manager are stopped and the folder
# removed.
scratch=$(mktemp -d)
cleanup() {
    [ -n "${window_manager:-}" ] && kill "$window_manager" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
# Xvfb writes the display's number once it takes connections. -noreset: a server whose last client
# leaves starts over (it forks its keyboard compiler, and faults the pages of its screen again at the
# next paint), which a desktop's display never does; a launch measure's program is often its only
# client, and each launch paid some 20 ms for the launch before it.
Xvfb -displayfd 3 -screen 0 "${KIVO_SCREEN:-1600x1000x24}" -nolisten tcp -noreset 3>"$scratch/display" \
    2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 600); do
    [ -s "$scratch/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
    echo "virtual-display: Xvfb did not start:" >&2
    tail -5 "$scratch/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$scratch/display")"
unset WAYLAND_DISPLAY

# With several displays starting at once, openbox now and then fails to open one that takes
# connections a moment later: a manager that ends at once is started again, three times at most.
# Openbox names itself on the root window before it handles map requests (a window shown in between
# is never mapped), so the command it runs once started is what marks the display ready.
start_window_manager() {
    for _ in 1 2 3; do
        openbox --sm-disable --startup "xprop -root -f KIVO_DESKTOP_READY 8s -set KIVO_DESKTOP_READY yes" \
            >/dev/null 2>&1 &
        window_manager=$!
        for _ in $(seq 600); do
            xprop -root KIVO_DESKTOP_READY 2>/dev/null | grep -q '"yes"' && return 0
            kill -0 "$window_manager" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$window_manager" 2>/dev/null && break
    done
    echo "virtual-display: openbox did not start on $DISPLAY" >&2
    exit 1
}

# Replaces the shell it runs in with its arguments, their settings in a private home under $scratch,
# never the user's, and a private runtime folder, so that no other running copy of the program takes
# the launch over. Run it in the background (`exec_in_private_home program &`): $! is then the program.
exec_in_private_home() {
    local home
    home=$(mktemp -d "$scratch/home-XXXXXX")
    mkdir -m 700 "$home/runtime"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime exec "$@"
}
