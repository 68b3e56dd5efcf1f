#!/usr/bin/env bash
# Runs the built installer and its uninstaller under Wine against fake Winamp
# folders (an empty winamp.exe is all a Winamp folder needs here): silent
# installs with /D= and without, an install over an installation, silent
# uninstalls in place and through the entry's QuietUninstallString, both
# while a stand-in Winamp shows its window or holds the plug-in open, and
# the questions that the interactive runs ask, answered by a driver.
#
#   installer_test.sh SETUP.EXE PLUGIN.DLL FAKE_WINAMP.EXE NSIS_DRIVER.EXE [GROUP]
#
# GROUP "silent" or "interactive" runs only the silent runs or only the
# driven ones; without it both run.
#
# Runs in the Wine session of scripts/test.sh (WINEPREFIX and DISPLAY set);
# without one it starts its own. It refuses a prefix that already has a
# Winamp or a bramvel installation, since it creates and removes both.
set -uo pipefail

if [ $# -lt 4 ] || [ $# -gt 5 ] || ! [[ ${5:-all} =~ ^(all|silent|interactive)$ ]]; then
    echo "usage: $0 SETUP.EXE PLUGIN.DLL FAKE_WINAMP.EXE NSIS_DRIVER.EXE [silent|interactive]" >&2
    exit 2
fi
setupSource=$1 builtDll=$2 fakeWinampSource=$3 driverSource=$4 group=${5:-all}
version=$(basename "$setupSource" | sed -n 's/^bramvel-\(.*\)-setup\.exe$/\1/p')
here=$(cd "$(dirname "$0")" && pwd)

ownSession=
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    . "$here/../../scripts/wine-session.sh"
    wine_session_start || exit 1
    ownSession=1
fi
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}

drive=$WINEPREFIX/drive_c
base=bramvel-installer-test
root=$drive/$base
winRoot="C:\\$base"
defaultWinamp="$drive/Program Files/Winamp"
bramvelKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\bramvel'
winampKeys=('HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Winamp'
            'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Winamp'
            'HKCU\Software\Winamp')

# ---------------------------------------------------------------- helpers

# The Windows path of a path inside drive C of the prefix.
winpath() {
    local rel=${1#"$drive"/}
    printf 'C:\\%s' "${rel//\//\\}"
}

# Runs the given lines as a batch file; its exit code is that of the last
# command. A batch file, because a command line from the Unix side gets
# quoted by Wine, and /D= must stay unquoted and last.
runBatch() {
    local bat=$root/run.bat
    {
        printf '@echo off\r\n'
        printf '%s\r\n' "$@"
        printf 'exit /b %%ERRORLEVEL%%\r\n'
    } | iconv -f UTF-8 -t CP932 >"$bat"
    wine cmd /c "$winRoot\\run.bat" </dev/null >/dev/null 2>&1
}

install() {  # WINAMP-FOLDER
    runBatch "\"$winRoot\\setup.exe\" /S /D=$(winpath "$1")"
}

installWithoutD() {
    runBatch "\"$winRoot\\setup.exe\" /S"
}

# In place (_?=), so that the batch file waits for it; the uninstaller then
# cannot remove its own file, which it does when Windows starts it.
uninstallInPlace() {  # WINAMP-FOLDER
    local plugins
    plugins=$(winpath "$1/Plugins")
    runBatch "\"$plugins\\bramvel-uninstall.exe\" /S _?=$plugins"
}

# All values of a key, as NAME=VALUE lines (DWORDs as 0x... hex).
regValues() {  # KEY
    wine reg query "$1" 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r' \
        | sed -n 's/^    \(.*\)    REG_[A-Z_]*    \(.*\)$/\1=\2/p'
}

regValue() {  # KEY NAME
    regValues "$1" | sed -n "s/^$2=//p"
}

keyExists() {
    wine reg query "$1" >/dev/null 2>&1
}

resetState() {
    rm -rf "$root"/winamp* "$defaultWinamp"
    local lines=("reg delete \"$bramvelKey\" /f >nul 2>&1")
    local key
    for key in "${winampKeys[@]}"; do lines+=("reg delete \"$key\" /f >nul 2>&1"); done
    lines+=("ver >nul")
    runBatch "${lines[@]}"
}

makeWinamp() {  # FOLDER: a Winamp folder with an empty winamp.exe
    mkdir -p "$1/Plugins"
    : >"$1/winamp.exe"
}

# A settings file as the plug-in writes it: CRLF, Shift_JIS comments, no
# line end at the very end, so that any rewrite shows.
writeSettings() {  # FILE
    printf '[BRAMVEL]\r\nSUBMENU=0\r\nSHUTDOWN_CDTIME=60\r\nDEFAULTSELECTITEM=HALT\r\n; 再生完了後\r\nSHOWNOTICE=0' \
        | iconv -f UTF-8 -t CP932 >"$1"
    cp "$1" "$root/settings.expected"
}

# A plug-in of an older build: the built DLL with bytes appended, which the
# loader ignores, so that a stand-in Winamp can still load it.
writeOlderPlugin() {  # FILE
    { cat "$builtDll"; printf 'older build'; } >"$1"
    cp "$1" "$root/older.expected"
}

# The stand-in Winamp: --window shows a window of Winamp's class, --hold
# keeps a DLL loaded as Winamp keeps its plug-ins.
holderPid=
startFakeWinamp() {  # ARGS...
    rm -f "$root/ready" "$root/stop"
    wine "$winRoot\\fake_winamp.exe" "$@" "$winRoot\\ready" "$winRoot\\stop" </dev/null >/dev/null 2>&1 &
    holderPid=$!
    local tries=0
    until [ -e "$root/ready" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 300 ] || ! kill -0 "$holderPid" 2>/dev/null; then
            fail "the stand-in Winamp did not start ($*)"
            stopFakeWinamp
            return 1
        fi
        sleep 0.1
    done
}

stopFakeWinamp() {
    [ -n "$holderPid" ] || return 0
    touch "$root/stop"
    wait "$holderPid"
    holderPid=
}

# Runs a command line under the driver, which presses the given buttons
# (see nsis_driver.cpp); the exit code is the program's. The message boxes
# it answered are then in boxTexts and boxDefaults, in order.
boxTexts=() boxDefaults=()
driveProgram() {  # COMMAND-LINE ACTION...
    rm -f "$root/boxes.log"
    wine "$winRoot\\nsis_driver.exe" "$winRoot\\boxes.log" "$@" </dev/null >/dev/null 2>&1
    local code=$? line text=
    boxTexts=() boxDefaults=()
    if [ -f "$root/boxes.log" ]; then
        while IFS= read -r line; do
            case $line in
                "box: "*) text=${line#box: } ;;
                "default: "*) boxTexts+=("$text"); boxDefaults+=("${line#default: }") ;;
                *) text+=$'\n'$line ;;
            esac
        done < <(iconv -f CP932 -t UTF-8 "$root/boxes.log" | tr -d '\r')
    fi
    return $code
}

expectQuestionCount() {  # COUNT
    [ ${#boxTexts[@]} -eq "$1" ] || fail "asked ${#boxTexts[@]} question(s), expected $1: [${boxTexts[*]}]"
}

# The question asked as number INDEX (from 0): its text holds every fragment
# given, and its default button (what Enter picks) is the one given.
expectQuestion() {  # INDEX DEFAULT-ID FRAGMENT...
    local index=$1 defaultId=$2 fragment
    shift 2
    if [ "$index" -ge ${#boxTexts[@]} ]; then
        fail "question $index was not asked"
        return
    fi
    [ "${boxDefaults[$index]}" = "$defaultId" ] \
        || fail "question $index has default button ${boxDefaults[$index]}, expected $defaultId: [${boxTexts[$index]}]"
    for fragment in "$@"; do
        [[ ${boxTexts[$index]} == *"$fragment"* ]] || fail "question $index does not mention [$fragment]: [${boxTexts[$index]}]"
    done
}

failures=0
current=
fail() {
    echo "FAIL [$current] $*"
    failures=$((failures + 1))
}

expectCode() {  # WHAT EXPECTED ACTUAL
    [ "$3" = "$2" ] || fail "$1: exit code $3, expected $2"
}
expectSame() {  # FILE EXPECTED-FILE WHAT
    cmp -s "$1" "$2" || fail "$3"
}
expectFile() {
    [ -f "$1" ] || fail "missing: ${1#"$drive"/}"
}
expectNoFile() {
    [ ! -e "$1" ] || fail "still there: ${1#"$drive"/}"
}
expectEqual() {  # WHAT ACTUAL EXPECTED
    [ "$2" = "$3" ] || fail "$1 is [$2], expected [$3]"
}

runCase() {  # NAME
    current=$1
    resetState
    "$1"
    stopFakeWinamp
}

# ------------------------------------------------------------------ cases

FreshInstallPutsThePluginAndItsUninstallEntryInPlace() {
    local w="$root/winamp/Program Files/Winamp" code
    makeWinamp "$w"
    install "$w"; code=$?
    expectCode "install" 0 $code
    expectSame "$w/Plugins/gen_bramvel.dll" "$builtDll" "the installed DLL differs from the built one"
    expectFile "$w/Plugins/bramvel-uninstall.exe"
    expectNoFile "$w/Plugins/gen_bramvel.ini"

    local values uninstaller
    values=$(regValues "$bramvelKey")
    uninstaller="\"$(winpath "$w")\\Plugins\\bramvel-uninstall.exe\""
    local expected=(
        "DisplayName=bramvel $version (Winamp plug-in)"
        "DisplayVersion=$version"
        "Publisher=bramvel developers"
        "UninstallString=$uninstaller"
        "QuietUninstallString=$uninstaller /S"
        "InstallLocation=$(winpath "$w")"
        "NoModify=0x1"
        "NoRepair=0x1"
    )
    local row
    for row in "${expected[@]}"; do
        grep -qxF -- "$row" <<<"$values" || fail "uninstall entry lacks [$row]; it holds: $(tr '\n' ';' <<<"$values")"
    done
    local size dllKiB
    size=$(sed -n 's/^EstimatedSize=//p' <<<"$values")
    dllKiB=$(( $(stat -c %s "$builtDll") / 1024 ))
    if [ -z "$size" ] || [ $((size)) -lt $dllKiB ]; then
        fail "EstimatedSize [$size] is below the DLL's $dllKiB KiB"
    fi
}

InstallOverAnInstallationReplacesThePluginAndKeepsTheSettingsFile() {
    local w=$root/winamp code
    makeWinamp "$w"
    install "$w"
    writeOlderPlugin "$w/Plugins/gen_bramvel.dll"
    writeSettings "$w/Plugins/gen_bramvel.ini"
    install "$w"; code=$?
    expectCode "second install" 0 $code
    expectSame "$w/Plugins/gen_bramvel.dll" "$builtDll" "the older DLL was not replaced"
    expectSame "$w/Plugins/gen_bramvel.ini" "$root/settings.expected" "the settings file changed"
    expectEqual "DisplayVersion" "$(regValue "$bramvelKey" DisplayVersion)" "$version"
}

SilentUninstallRemovesThePluginAndItsEntryButKeepsTheSettings() {
    local w=$root/winamp code
    makeWinamp "$w"
    install "$w"
    writeSettings "$w/Plugins/gen_bramvel.ini"
    printf 'another plug-in' >"$w/Plugins/gen_other.dll"
    uninstallInPlace "$w"; code=$?
    expectCode "uninstall" 0 $code
    expectNoFile "$w/Plugins/gen_bramvel.dll"
    expectSame "$w/Plugins/gen_bramvel.ini" "$root/settings.expected" "the settings file changed"
    keyExists "$bramvelKey" && fail "the uninstall entry is still there"
    expectFile "$w/Plugins/gen_other.dll"
    expectFile "$w/winamp.exe"
}

# The way "Programs and Features" runs it: the uninstaller copies itself to
# the temporary folder, starts the copy and returns at once; the copy removes
# the original. Hence the wait for the uninstaller's own file to go.
UninstallThroughTheQuietUninstallStringRemovesTheUninstallerToo() {
    local w=$root/winamp code quiet
    makeWinamp "$w"
    install "$w"
    writeSettings "$w/Plugins/gen_bramvel.ini"
    quiet=$(regValue "$bramvelKey" QuietUninstallString)
    expectEqual "QuietUninstallString" "$quiet" "\"$(winpath "$w")\\Plugins\\bramvel-uninstall.exe\" /S"
    runBatch "$quiet"; code=$?
    expectCode "uninstall" 0 $code
    local tries=0
    while [ -e "$w/Plugins/bramvel-uninstall.exe" ] && [ $tries -lt 600 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    expectNoFile "$w/Plugins/bramvel-uninstall.exe"
    expectNoFile "$w/Plugins/gen_bramvel.dll"
    expectSame "$w/Plugins/gen_bramvel.ini" "$root/settings.expected" "the settings file changed"
    keyExists "$bramvelKey" && fail "the uninstall entry is still there"
}

# While Winamp runs (its window exists) or something holds the plug-in, the
# silent run stops before writing anything and says so in its exit code (2);
# the same run succeeds once Winamp has gone.
WhileWinampHoldsThePluginNothingChangesUntilItHasGone() {
    local cases=(
        # stand-in | before | operation
        "--window|nothing|install"
        "--window --hold|older|install"
        "--hold|older|install"
        "--window|installed|uninstall"
        "--hold|installed|uninstall"
    )
    local row args before operation w=$root/winamp dll code
    dll=$w/Plugins/gen_bramvel.dll
    for row in "${cases[@]}"; do
        IFS='|' read -r args before operation <<<"$row"
        current="WhileWinampHoldsThePluginNothingChangesUntilItHasGone: $args, $before, $operation"
        resetState
        makeWinamp "$w"
        case $before in
            older) install "$w"; writeOlderPlugin "$dll" ;;
            installed) install "$w"; cp "$dll" "$root/older.expected" ;;
        esac
        local holder=()
        [[ $args == *--window* ]] && holder+=(--window)
        [[ $args == *--hold* ]] && holder+=(--hold "$(winpath "$dll")")
        startFakeWinamp "${holder[@]}" || continue

        if [ "$operation" = install ]; then install "$w"; else uninstallInPlace "$w"; fi
        code=$?
        expectCode "$operation while Winamp holds the plug-in" 2 $code
        if [ "$before" = nothing ]; then
            expectNoFile "$dll"
            expectNoFile "$w/Plugins/bramvel-uninstall.exe"
            keyExists "$bramvelKey" && fail "an uninstall entry was written"
        else
            expectSame "$dll" "$root/older.expected" "the held plug-in changed"
            expectFile "$w/Plugins/bramvel-uninstall.exe"
            keyExists "$bramvelKey" || fail "the uninstall entry has gone"
        fi

        stopFakeWinamp
        if [ "$operation" = install ]; then install "$w"; else uninstallInPlace "$w"; fi
        code=$?
        expectCode "$operation after Winamp has gone" 0 $code
        if [ "$operation" = install ]; then
            expectSame "$dll" "$builtDll" "the plug-in was not installed after Winamp had gone"
            keyExists "$bramvelKey" || fail "no uninstall entry after Winamp had gone"
        else
            expectNoFile "$dll"
            keyExists "$bramvelKey" && fail "the uninstall entry is still there after Winamp had gone"
        fi
    done
}

# Without /D= the installer takes the first folder recorded by Winamp's own
# installer that still holds winamp.exe, else $PROGRAMFILES\Winamp.
WithoutDTheInstallerFindsTheWinampFolder() {
    local uninstallLM=${winampKeys[0]} uninstallCU=${winampKeys[1]} folderCU=${winampKeys[2]}
    local a="$root/winamp A" b="$root/winamp B" stale="$root/winamp old"
    local wa wb ws
    wa=$(winpath "$a") wb=$(winpath "$b") ws=$(winpath "$stale")
    local cases=(
        # registry lines (reg add arguments, ; between) | expected folder
        "$uninstallLM /v UninstallString /d \"\\\"$wa\\UninstWA.exe\\\"\"|$a"
        "$uninstallCU /v UninstallString /d \"$wa\\UninstWA.exe\"|$a"
        "$folderCU /ve /d \"$wa\\\\\"|$a"
        "$uninstallLM /v UninstallString /d \"\\\"$wb\\UninstWA.exe\\\"\";$folderCU /ve /d \"$wa\"|$b"
        "$uninstallLM /v UninstallString /d \"\\\"$ws\\UninstWA.exe\\\"\";$folderCU /ve /d \"$wa\"|$a"
        "|$defaultWinamp"
    )
    local row entries expected code
    for row in "${cases[@]}"; do
        entries=${row%|*} expected=${row##*|}
        current="WithoutDTheInstallerFindsTheWinampFolder: [$entries]"
        resetState
        makeWinamp "$a"; makeWinamp "$b"; mkdir -p "$stale/Plugins"
        local lines=() entry
        IFS=';' read -r -a parts <<<"$entries"
        for entry in "${parts[@]}"; do
            [ -n "$entry" ] && lines+=("reg add $entry /f >nul")
        done
        lines+=("ver >nul")
        runBatch "${lines[@]}"
        installWithoutD; code=$?
        expectCode "install" 0 $code
        expectSame "$expected/Plugins/gen_bramvel.dll" "$builtDll" "no plug-in in ${expected#"$drive"/}"
        expectEqual "InstallLocation" "$(regValue "$bramvelKey" InstallLocation)" "$(winpath "$expected")"
        local folder
        for folder in "$a" "$b" "$stale" "$defaultWinamp"; do
            [ "$folder" = "$expected" ] || expectNoFile "$folder/Plugins/gen_bramvel.dll"
        done
    done
}

SilentInstallTakesAFolderWithoutWinampExe() {
    local w=$root/winamp-none code
    mkdir -p "$w"
    install "$w"; code=$?
    expectCode "install" 0 $code
    expectSame "$w/Plugins/gen_bramvel.dll" "$builtDll" "the plug-in was not installed"
}

InstallsIntoAFolderWithAJapaneseName() {
    local w="$root/winamp/ウィナンプ 5" code
    makeWinamp "$w"
    install "$w"; code=$?
    expectCode "install" 0 $code
    expectSame "$w/Plugins/gen_bramvel.dll" "$builtDll" "the plug-in was not installed"
    expectEqual "InstallLocation" "$(regValue "$bramvelKey" InstallLocation)" "$(winpath "$w")"
    uninstallInPlace "$w"; code=$?
    expectCode "uninstall" 0 $code
    expectNoFile "$w/Plugins/gen_bramvel.dll"
}

# The one entry names the last installation. Removing another one keeps it;
# an entry whose uninstaller has gone (its Winamp folder deleted by hand)
# goes with the next uninstall.
UninstallKeepsTheEntryOfAnotherInstallation() {
    local a=$root/winamp-a b=$root/winamp-b code
    makeWinamp "$a"; makeWinamp "$b"
    install "$a"; install "$b"
    uninstallInPlace "$a"; code=$?
    expectCode "uninstall of the first" 0 $code
    expectNoFile "$a/Plugins/gen_bramvel.dll"
    expectEqual "UninstallString" "$(regValue "$bramvelKey" UninstallString)" \
        "\"$(winpath "$b")\\Plugins\\bramvel-uninstall.exe\""
    uninstallInPlace "$b"; code=$?
    expectCode "uninstall of the second" 0 $code
    keyExists "$bramvelKey" && fail "the entry is still there after the last uninstall"

    current="UninstallKeepsTheEntryOfAnotherInstallation: stale entry"
    install "$a"; install "$b"
    rm -rf "$b"
    uninstallInPlace "$a"
    keyExists "$bramvelKey" && fail "an entry whose uninstaller has gone is still there"
}

# ------------------------------------------------------ interactive runs
# Button ids: IDOK/Next 1, IDCANCEL 2, IDRETRY 4, IDYES 6, IDNO 7. Pages of
# the installer: licence, folder, progress; of the uninstaller: confirm,
# progress. A user's Cancel ends with exit code 1, an abort with 2.

InteractiveInstallAsksBeforeTakingAFolderWithoutWinampExe() {
    local w=$root/winamp-none code
    mkdir -p "$w"
    local setup="\"$winRoot\\setup.exe\" /D=$(winpath "$w")"
    driveProgram "$setup" next next answer:7 cancel answer:6; code=$?
    expectCode "install refused at the folder page, then cancelled" 1 $code
    expectQuestionCount 2
    expectQuestion 0 7 "winamp.exe" "$(winpath "$w")"
    expectNoFile "$w/Plugins/gen_bramvel.dll"
    keyExists "$bramvelKey" && fail "an uninstall entry was written"

    driveProgram "$setup" next next answer:6 next; code=$?
    expectCode "install into the folder the user insisted on" 0 $code
    expectQuestionCount 1
    expectQuestion 0 7 "winamp.exe"
    expectSame "$w/Plugins/gen_bramvel.dll" "$builtDll" "the plug-in was not installed"
}

InteractiveInstallOffersTheFoundWinampFolderWithoutAsking() {
    local w="$root/winamp found" code
    makeWinamp "$w"
    runBatch "reg add \"${winampKeys[2]}\" /ve /d \"$(winpath "$w")\" /f >nul"
    driveProgram "\"$winRoot\\setup.exe\"" next next next; code=$?
    expectCode "install" 0 $code
    expectQuestionCount 0
    expectSame "$w/Plugins/gen_bramvel.dll" "$builtDll" "the plug-in is not in the folder that Winamp recorded"
}

InteractiveInstallWaitsUntilWinampHasClosed() {
    local w=$root/winamp code dll
    dll=$w/Plugins/gen_bramvel.dll
    makeWinamp "$w"
    install "$w"
    writeOlderPlugin "$dll"
    local setup="\"$winRoot\\setup.exe\" /D=$(winpath "$w")"

    startFakeWinamp --window --hold "$(winpath "$dll")" || return
    driveProgram "$setup" next next answer:2 cancel; code=$?
    expectCode "install cancelled while Winamp runs" 2 $code
    expectQuestionCount 1
    expectQuestion 0 4 "Winamp が起動しています"
    expectSame "$dll" "$root/older.expected" "the held plug-in changed"

    driveProgram "$setup" next next answer:4 "close:$winRoot\\stop" answer:4 next; code=$?
    expectCode "install retried after Winamp had closed" 0 $code
    expectQuestionCount 2
    expectQuestion 0 4 "Winamp が起動しています"
    expectQuestion 1 4 "Winamp が起動しています"
    expectSame "$dll" "$builtDll" "the plug-in was not replaced after Winamp had closed"
}

InteractiveUninstallAsksBeforeRemovingTheSettings() {
    local cases=("7|kept" "6|removed")
    local row answer outcome w=$root/winamp code plugins
    for row in "${cases[@]}"; do
        IFS='|' read -r answer outcome <<<"$row"
        current="InteractiveUninstallAsksBeforeRemovingTheSettings: answer $answer"
        resetState
        makeWinamp "$w"
        install "$w"
        writeSettings "$w/Plugins/gen_bramvel.ini"
        plugins=$(winpath "$w/Plugins")
        driveProgram "\"$plugins\\bramvel-uninstall.exe\" _?=$plugins" next "answer:$answer" next; code=$?
        expectCode "uninstall" 0 $code
        expectQuestionCount 1
        expectQuestion 0 7 "$plugins\\gen_bramvel.ini"
        expectNoFile "$w/Plugins/gen_bramvel.dll"
        if [ "$outcome" = kept ]; then
            expectSame "$w/Plugins/gen_bramvel.ini" "$root/settings.expected" "the settings file changed"
        else
            expectNoFile "$w/Plugins/gen_bramvel.ini"
        fi
    done
}

InteractiveUninstallWithoutASettingsFileAsksNothing() {
    local w=$root/winamp code plugins
    makeWinamp "$w"
    install "$w"
    plugins=$(winpath "$w/Plugins")
    driveProgram "\"$plugins\\bramvel-uninstall.exe\" _?=$plugins" next next; code=$?
    expectCode "uninstall" 0 $code
    expectQuestionCount 0
    expectNoFile "$w/Plugins/gen_bramvel.dll"
}

# ------------------------------------------------------------------- main

for key in "$bramvelKey" "${winampKeys[@]}"; do
    if keyExists "$key"; then
        echo "installer_test: this Wine prefix has $key; run the test in a throwaway prefix (scripts/test.sh)" >&2
        exit 1
    fi
done
if [ -e "$defaultWinamp" ]; then
    echo "installer_test: this Wine prefix has C:\\Program Files\\Winamp; run the test in a throwaway prefix (scripts/test.sh)" >&2
    exit 1
fi
[ -n "$version" ] || { echo "installer_test: cannot read the version from $setupSource" >&2; exit 2; }

rm -rf "$root"
mkdir -p "$root"
cp "$setupSource" "$root/setup.exe"
cp "$fakeWinampSource" "$root/fake_winamp.exe"
cp "$driverSource" "$root/nsis_driver.exe"
cleanUp() {
    stopFakeWinamp
    resetState
    rm -rf "$root"
    [ -z "$ownSession" ] || wine_session_cleanup
}
trap cleanUp EXIT

silentCases=(
    FreshInstallPutsThePluginAndItsUninstallEntryInPlace
    InstallOverAnInstallationReplacesThePluginAndKeepsTheSettingsFile
    SilentUninstallRemovesThePluginAndItsEntryButKeepsTheSettings
    UninstallThroughTheQuietUninstallStringRemovesTheUninstallerToo
    WhileWinampHoldsThePluginNothingChangesUntilItHasGone
    WithoutDTheInstallerFindsTheWinampFolder
    SilentInstallTakesAFolderWithoutWinampExe
    InstallsIntoAFolderWithAJapaneseName
    UninstallKeepsTheEntryOfAnotherInstallation
)
interactiveCases=(
    InteractiveInstallAsksBeforeTakingAFolderWithoutWinampExe
    InteractiveInstallOffersTheFoundWinampFolderWithoutAsking
    InteractiveInstallWaitsUntilWinampHasClosed
    InteractiveUninstallAsksBeforeRemovingTheSettings
    InteractiveUninstallWithoutASettingsFileAsksNothing
)
cases=()
[ "$group" = interactive ] || cases+=("${silentCases[@]}")
[ "$group" = silent ] || cases+=("${interactiveCases[@]}")

for name in "${cases[@]}"; do
    echo "[ RUN      ] $name"
    before=$failures
    runCase "$name"
    if [ $failures -eq $before ]; then echo "[       OK ] $name"; else echo "[  FAILED  ] $name"; fi
done

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "installer: all checks passed"
