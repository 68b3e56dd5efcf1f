#!/usr/bin/env bash
# Builds the plug-in and shows it at work in the stand-in host under Wine: a
# playlist of two short tracks with "Winampを終了(&X)" chosen in the host's
# menu and a 3-second countdown, after which the exit action closes the
# host. The host's log, printed as it goes, tells what happened; shutdown and
# the other system effects would only be recorded there, never done. On a
# desktop (DISPLAY set) you watch it, and the host then opens again for you
# to try; without one it runs on a private Xvfb screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw

desktop=${DISPLAY:-}
. scripts/wine-session.sh
wine_session_start --use-display
work=$(mktemp -d /tmp/bramvel-demo.XXXXXX)
trap 'wine_session_cleanup; rm -rf "$work"' EXIT

# The host loads the gen_*.dll files of the Plugins folder beside it; the
# plug-in keeps its settings beside itself.
mkdir -p "$work/Plugins"
cp build/bin/bramvel_host.exe "$work/"
cp build/bin/gen_bramvel.dll "$work/Plugins/"
printf '[BRAMVEL]\r\nEXIT_CDTIME=3\r\n' >"$work/Plugins/gen_bramvel.ini"

pause=0
[ -n "$desktop" ] && pause=1500
echo "demo: two tracks of 2 s, \"Winampを終了(&X)\" chosen, a 3-second countdown"
echo
(cd "$work" && "$root/scripts/wine-run" bramvel_host.exe --tracks 2000,2000 --pause "$pause" \
    --show-submenu 再生完了後 --pick Winampを終了 --play --countdown run)
echo
echo "demo: the exit action closed the host."

if [ -n "$desktop" ]; then
    echo
    echo "demo: your turn. Right-click the host's window for its main menu: pick what"
    echo "demo: happens after playback under 再生完了後(&F), then Play (two 5-second tracks)."
    echo "demo: Configure plug-ins... opens the plug-in's settings. Close the window to end."
    (cd "$work" && "$root/scripts/wine-run" bramvel_host.exe --tracks 5000,5000)
fi
