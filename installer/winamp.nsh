; What the installer and the uninstaller know about a Winamp installation:
; where Winamp's own installer records its folder, the class of the player's
; main window, and the prompt shown while the player holds the plug-in.
; The search for the folder is in winamp_folder.nsh.

!include LogicLib.nsh

!define WINAMP_EXE "winamp.exe"
; The player's main window keeps this class in every version of Winamp.
!define WINAMP_WINDOW_CLASS "Winamp v1.x"
; Winamp's installer records its uninstaller here (per machine or per user)
; and its folder as the default value of the second key.
!define WINAMP_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Winamp"
!define WINAMP_FOLDER_KEY "Software\Winamp"

; Stack: a command line as Windows stores it in an UninstallString, the
; program's path quoted or not -> the program's path without the quotes.
; Inserted with "" where the installer needs it, "un." where the
; uninstaller does.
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
