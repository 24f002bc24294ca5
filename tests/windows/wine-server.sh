# wine-server.sh start|stop WINE-RUN PREFIX: makes the prefix and keeps a Wine
# server up for it, so that every program started under it does not start a server
# of its own; or stops that server.
set -euo pipefail
action=$1 wine_run=$2 prefix=$3
export WINEPREFIX="$prefix"
case $action in
  start)
    command -v wine >/dev/null || { echo "wine is not installed" >&2; exit 77; }
    mkdir -p "$prefix"
    # A server still up for the prefix (the test discovery's, which lingers a few
    # seconds, or one a stopped run left) is ended first: no program runs yet.
    # The server, and the services that the first program starts, stay in the
    # background: they must not hold the test's output open.
    if ! wineserver -p </dev/null >/dev/null 2>&1; then
      wineserver -k || true
      wineserver -p </dev/null >/dev/null 2>&1
    fi
    "$wine_run" "$prefix" cmd /c exit 0 </dev/null >/dev/null 2>&1
    ;;
  stop)
    command -v wineserver >/dev/null || exit 0
    wineserver -k || true # no server is left when none was started
    ;;
esac
