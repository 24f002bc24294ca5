# wine-server.sh start|stop WINE-RUN PREFIX: makes the prefix and keeps a Wine
# server up for it, so that every program started under it does not start a server
# of its own; or stops that server, and shows the starts that wine-run made again
# in between (PREFIX.retries).
set -eo pipefail
source "$(dirname "$0")/../linux/lib.sh"
action=$1 wine_run=$2 prefix=$(realpath -m "$3")
export WINEPREFIX="$prefix"
case $action in
  start)
    need wineserver
    loader=$("$wine_run" --loader 2>&1) || skip "$loader"
    mkdir -p "$prefix"
    : >"$prefix.retries"
    # A server still up for the prefix (the test discovery's, which lingers a few
    # seconds, or one a stopped run left) is ended first: no program runs yet.
    # The server, and the services that the first program starts, stay in the
    # background: they must not hold the test's output open, so Wine's words go
    # to files, shown when something fails.
    if ! wineserver -p </dev/null >"$work/server" 2>&1; then
      wineserver -k || true
      if ! wineserver -p </dev/null >"$work/server" 2>&1; then
        echo "FAIL: the Wine server does not start:"
        cat "$work/server"
        exit 1
      fi
    fi
    if ! "$wine_run" "$prefix" cmd /c exit 0 </dev/null >"$work/first" 2>&1; then
      echo "FAIL: Wine ($loader) does not start a program in $prefix:"
      cat "$work/first"
      exit 1
    fi
    echo "ok: $loader, prefix $prefix"
    ;;
  stop)
    command -v wineserver >/dev/null || exit 0
    wineserver -k || true # no server is left when none was started
    if [[ -s $prefix.retries ]]; then
      echo "Wine failed to start a program, which wine-run started again:"
      cat "$prefix.retries"
    fi
    ;;
esac
