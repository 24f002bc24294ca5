# Runs one command in a tmux pane for the tests (see lib.sh): reports its exit
# status, and whether it left the terminal settings as it found them.
before=$(stty -g)
"$@"
status=$?
[[ $(stty -g) == "$before" ]] || echo "TERMINAL SETTINGS CHANGED"
echo "[exit $status]"
# The pane stays, with its screen, until the test ends the tmux server.
exec sleep 3600
