# Sourced: starts a throwaway Wine prefix and, unless told to use the
# current display, a private Xvfb server. Both go away when the shell exits.
#   wine_session_start [--use-display]

wine_session_cleanup() {
    if [ -n "${WINEPREFIX:-}" ] && [ -n "${bramvel_own_prefix:-}" ]; then
        wineserver -k >/dev/null 2>&1 || true
        rm -rf "$WINEPREFIX"
    fi
    if [ -n "${bramvel_xvfb_pid:-}" ]; then
        kill "$bramvel_xvfb_pid" >/dev/null 2>&1 || true
        wait "$bramvel_xvfb_pid" 2>/dev/null || true
    fi
}

wine_session_start() {
    local use_display=0
    [ "${1:-}" = "--use-display" ] && use_display=1
    trap wine_session_cleanup EXIT

    if [ $use_display -eq 0 ] || [ -z "${DISPLAY:-}" ]; then
        # Xvfb picks a free display itself and writes its number to the fd.
        local numberFile
        numberFile=$(mktemp)
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
        bramvel_xvfb_pid=$!
        local tries=0
        until [ -s "$numberFile" ]; do
            tries=$((tries + 1))
            if [ $tries -gt 200 ]; then echo "wine-session: Xvfb did not start" >&2; return 1; fi
            sleep 0.05
        done
        export DISPLAY=":$(head -n 1 "$numberFile")"
        rm -f "$numberFile"
    fi

    export WINEPREFIX
    WINEPREFIX=$(mktemp -d /tmp/bramvel-wine.XXXXXX)
    bramvel_own_prefix=1
    export WINEARCH=win32 WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
    # No Mono or Gecko: nothing here needs them, and their installers would ask.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
    # Without a window manager, Wine waits for one each time a managed window
    # is hidden; its own management of the windows needs no such wait.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
}
