# Sourced: starts two throwaway Wine sessions, one per locale the plug-in is
# tested in: Japanese (ja_JP.UTF-8: ANSI code page 932, UI language 0x0411)
# and English (C.UTF-8: code page 1252, UI language 0x0409). Each has its own
# prefix and wine server and, unless told to use the current display, its
# own Xvfb server, so that the two locales never share a foreground window,
# the keyboard focus or the font settings Wine keeps per code page.
# scripts/wine-run picks the session of the LANG it runs with; WINEPREFIX
# and DISPLAY are the Japanese session's, LANG is Japanese. Everything goes
# away when the shell exits.
#   wine_session_start [--use-display]

wine_session_cleanup() {
    local prefix
    for prefix in "${BRAMVEL_JA_PREFIX:-}" "${BRAMVEL_EN_PREFIX:-}"; do
        [ -n "$prefix" ] || continue
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
        rm -rf "$prefix"
    done
    local pid
    for pid in ${bramvel_xvfb_pids:-}; do
        kill "$pid" >/dev/null 2>&1 || true
        wait "$pid" 2>/dev/null || true
    done
}

# Starts a private Xvfb server and sets bramvel_display to its display.
wine_session_xvfb() {
    # Xvfb picks a free display itself and writes its number to the fd.
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    bramvel_xvfb_pids="${bramvel_xvfb_pids:-} $!"
    local tries=0
    until [ -s "$numberFile" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ]; then echo "wine-session: Xvfb did not start" >&2; return 1; fi
        sleep 0.05
    done
    bramvel_display=":$(head -n 1 "$numberFile")"
    rm -f "$numberFile"
}

# wine_session_prefix PREFIX LANG: a new prefix booted in that locale.
wine_session_prefix() {
    # No Mono or Gecko: nothing here needs them, and their installers would ask.
    WINEPREFIX=$1 LANG=$2 LC_ALL=$2 WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
    # Without a window manager, Wine waits for one each time a managed window
    # is hidden; its own management of the windows needs no such wait.
    WINEPREFIX=$1 LANG=$2 LC_ALL=$2 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
        >/dev/null 2>&1
    WINEPREFIX=$1 wineserver -w
}

# wine_session_japanese_fonts: in the current prefix, the faces Japanese
# Windows sets its dialogs in (the proportional MS UI Gothic) and those the
# installer's Japanese pages ask for (MS PGothic) become IPA's proportional
# Gothic, the nearest font here. Without this Wine falls back to the
# fixed-pitch IPAGothic, whose wider lines overflow the controls.
wine_session_japanese_fonts() {
    local face
    for face in "MS UI Gothic" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "MS PGothic" "ＭＳ Ｐゴシック"; do
        LANG=ja_JP.UTF-8 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f \
            >/dev/null 2>&1
    done
    wineserver -w
}

wine_session_start() {
    local use_display=0
    [ "${1:-}" = "--use-display" ] && use_display=1
    trap wine_session_cleanup EXIT

    if [ $use_display -eq 1 ] && [ -n "${DISPLAY:-}" ]; then
        export BRAMVEL_JA_DISPLAY=$DISPLAY BRAMVEL_EN_DISPLAY=$DISPLAY
    else
        wine_session_xvfb || return 1
        export BRAMVEL_JA_DISPLAY=$bramvel_display
        wine_session_xvfb || return 1
        export BRAMVEL_EN_DISPLAY=$bramvel_display
    fi

    export WINEARCH=win32 WINEDEBUG=-all
    export BRAMVEL_JA_PREFIX BRAMVEL_EN_PREFIX
    BRAMVEL_JA_PREFIX=$(mktemp -d /tmp/bramvel-wine-ja.XXXXXX)
    BRAMVEL_EN_PREFIX=$(mktemp -d /tmp/bramvel-wine-en.XXXXXX)
    # Booted side by side: each takes its wine server several seconds.
    wine_session_prefix "$BRAMVEL_JA_PREFIX" ja_JP.UTF-8 &
    local ja=$!
    wine_session_prefix "$BRAMVEL_EN_PREFIX" C.UTF-8
    wait "$ja"

    export WINEPREFIX=$BRAMVEL_JA_PREFIX DISPLAY=$BRAMVEL_JA_DISPLAY LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
}
