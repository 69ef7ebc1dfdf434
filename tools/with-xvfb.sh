#!/usr/bin/env bash
# Run a command under a private Xvfb display (1024x768x24) and stop the server
# afterwards, whatever the command did. The exit status is the command's.
#
# Xvfb picks a free display number itself and writes it once it takes
# connections (-displayfd), so servers started side by side never collide.
# -noreset: without it the server resets itself whenever its last client
# leaves, and drops a client that connects meanwhile: a game started just
# after another ended would then fail to open the display.
# -r: no key autorepeat. The tests tap keys (held 0.2 s); on a busy machine a
# tap can stretch past the server's autorepeat delay (660 ms), and the game,
# which takes each repeated press as a press, as a player holding a key wants,
# would see two.
set -u

number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -r 3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$number_file"' EXIT INT TERM

# Wait (up to ten seconds) until the server has said which display it is.
num=
for _ in $(seq 100); do
    num=$(head -n 1 "$number_file")
    [ -n "$num" ] && [ "$(wc -l < "$number_file")" -ge 1 ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "with-xvfb: Xvfb failed to start" >&2; exit 1
    fi
    sleep 0.1
done
[ -n "$num" ] || { echo "with-xvfb: Xvfb did not say its display number" >&2; exit 1; }

DISPLAY=":$num" "$@"
