; What the installer and the uninstaller know about a Winamp installation:
; where Winamp's own installer records its folder, the class of the player's
; main window, and the prompt shown while the player holds the plug-in.

!include LogicLib.nsh
!include FileFunc.nsh

!define WINAMP_EXE "winamp.exe"
; The player's main window keeps this class in every version of Winamp.
!define WINAMP_WINDOW_CLASS "Winamp v1.x"
; Winamp's installer records its uninstaller here (per machine or per user)
; and its folder as the default value of the second key.
!define WINAMP_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Winamp"
!define WINAMP_FOLDER_KEY "Software\Winamp"

; Stack: a command line as Windows stores it in an UninstallString, the
; program's path quoted or not -> the program's path without the quotes.
!macro BRAMVEL_PROGRAM_OF_COMMAND un
Function ${un}programOfCommand
    Exch $0
    Push $1
    StrCpy $1 $0 1
    ${If} $1 == '"'
        StrCpy $0 $0 "" 1
        StrCpy $1 0
        ${Do}
            StrCpy $2 $0 1 $1
            ${IfThen} $2 == '"' ${|} ${ExitDo} ${|}
            ${IfThen} $2 == "" ${|} ${ExitDo} ${|}
            IntOp $1 $1 + 1
        ${Loop}
        StrCpy $0 $0 $1
    ${EndIf}
    Pop $1
    Exch $0
FunctionEnd
!macroend
!insertmacro BRAMVEL_PROGRAM_OF_COMMAND ""
!insertmacro BRAMVEL_PROGRAM_OF_COMMAND "un."

; Stack: a folder, possibly empty -> the folder when it holds winamp.exe,
; else "". A trailing backslash does no harm: NSIS drops it from $INSTDIR.
Function winampFolderOrEmpty
    Exch $0
    ${If} $0 == ""
    ${OrIfNot} ${FileExists} "$0\${WINAMP_EXE}"
        StrCpy $0 ""
    ${EndIf}
    Exch $0
FunctionEnd

; Sets $INSTDIR to the first recorded Winamp folder that still holds
; winamp.exe: the folder of the machine-wide uninstaller, of the per-user
; one, then the per-user folder value; else to $PROGRAMFILES\Winamp, where
; Winamp installs itself by default. A stale record (Winamp moved or
; removed by hand) is passed over rather than offered.
Function findWinampFolder
    Push $0
    ReadRegStr $0 HKLM "${WINAMP_UNINSTALL_KEY}" "UninstallString"
    Call findWinampFolderFromCommand
    ${If} $0 == ""
        ReadRegStr $0 HKCU "${WINAMP_UNINSTALL_KEY}" "UninstallString"
        Call findWinampFolderFromCommand
    ${EndIf}
    ${If} $0 == ""
        ReadRegStr $0 HKCU "${WINAMP_FOLDER_KEY}" ""
        Push $0
        Call winampFolderOrEmpty
        Pop $0
    ${EndIf}
    ${IfThen} $0 == "" ${|} StrCpy $0 "$PROGRAMFILES\Winamp" ${|}
    StrCpy $INSTDIR $0
    Pop $0
FunctionEnd

; $0: an UninstallString of Winamp -> $0: its folder when that holds
; winamp.exe, else "".
Function findWinampFolderFromCommand
    ${If} $0 != ""
        Push $0
        Call programOfCommand
        Pop $0
        ${GetParent} $0 $0
    ${EndIf}
    Push $0
    Call winampFolderOrEmpty
    Pop $0
FunctionEnd

; Asks the user to close Winamp and retry; Cancel aborts with the given
; text. A silent run cannot ask and takes Cancel.
!macro BRAMVEL_RETRY_OR_ABORT message cancelled
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${message}" /SD IDCANCEL IDCANCEL`
        Abort "${cancelled}"
    ${EndIf}
!macroend

; True while the player's main window exists: a running Winamp has loaded
; the plug-in, and a DLL it loads at start-up only counts after a restart.
!macro _BramvelWinampRunning _a _b _t _f
    !insertmacro _LOGICLIB_TEMP
    FindWindow $_LOGICLIB_TEMP "${WINAMP_WINDOW_CLASS}"
    IntCmp $_LOGICLIB_TEMP 0 `${_f}` `${_t}` `${_t}`
!macroend
!define WinampRunning `"" BramvelWinampRunning ""`
