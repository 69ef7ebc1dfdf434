#!/usr/bin/env bash
# Run a command under a private Xvfb display (1024x768x24) and stop the server
# afterwards, whatever the command did. The exit status is the command's.
set -u

pick_display() {
    local n
    for n in $(seq 90 199); do
        if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
            echo "$n"; return 0
        fi
    done
    return 1
}

num=$(pick_display) || { echo "with-xvfb: no free display number" >&2; exit 1; }
Xvfb ":$num" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT INT TERM

# Wait (up to ten seconds) until the server answers.
for _ in $(seq 100); do
    if DISPLAY=":$num" xdpyinfo >/dev/null 2>&1; then break; fi
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "with-xvfb: Xvfb on :$num failed to start" >&2; exit 1
    fi
    sleep 0.1
done

DISPLAY=":$num" "$@"
