; The installer of the bramvel plug-in: puts gen_bramvel.dll and its read-me
; texts into the Plugins folder of a Winamp installation, the uninstaller
; (uninstall.nsi) beside them, and an entry under "Programs and Features".
; The plug-in's settings file, gen_bramvel.ini, belongs to the user: the
; installer never writes it, and the uninstaller removes it only when the
; user says so.
;
; Built by the project's build (cmake/packaging.cmake) with
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.1 -DFILE_VERSION=1.1.0.0 \
;            -DPLUGIN_DLL_SOURCE=... -DUNINSTALLER_SOURCE=... \
;            -DREADME_JA_SOURCE=... -DREADME_EN_SOURCE=... \
;            -DLICENSE_SOURCE=... -DOUTFILE=... bramvel.nsi
; LICENSE_SOURCE is the licence with one line per paragraph, since the
; licence page wraps the lines itself.
; Command line of the result: /S runs silently, /D=folder (last, unquoted)
; names the Winamp folder.

!ifndef PLUGIN_DLL_SOURCE | UNINSTALLER_SOURCE | README_JA_SOURCE | README_EN_SOURCE | LICENSE_SOURCE | OUTFILE
    !error "define PLUGIN_DLL_SOURCE, UNINSTALLER_SOURCE, README_JA_SOURCE, README_EN_SOURCE, LICENSE_SOURCE and OUTFILE"
!endif

; ANSI, like the plug-in itself: it reaches its own folder and settings file
; through the ANSI functions, so a folder that the ANSI code page cannot
; name would not work for it anyway; ANSI keeps older Windows in reach.
Unicode false
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include common.nsh
OutFile "${OUTFILE}"
ShowInstDetails show
; A half-written plug-in must not be skipped past into a registered install.
AllowSkipFiles off
!insertmacro BRAMVEL_VERSION_INFO "bramvel ${VERSION} Setup"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include winamp.nsh
!insertmacro BRAMVEL_PROGRAM_OF_COMMAND ""
!include winamp_folder.nsh

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE_SOURCE}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(DirectoryTop)"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE leaveDirectoryPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
; Room for the folder, the hint and the closing line above the read-me box.
!define MUI_FINISHPAGE_TEXT_LARGE
; The read-me in the language the installer speaks.
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Plugins\$(ReadmeFile)"
!insertmacro MUI_PAGE_FINISH

; The first language is the one used when Windows speaks neither.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"
!include texts.nsh

Function .onInit
    ; /D= has already set $INSTDIR; only without it is Winamp looked for.
    ${If} $INSTDIR == ""
        Call findWinampFolder
    ${EndIf}
FunctionEnd

; A folder without winamp.exe is taken only when the user insists. Pages
; are not shown in a silent run, so /S /D= goes where it is told.
Function leaveDirectoryPage
    ${IfNot} ${FileExists} "$INSTDIR\${WINAMP_EXE}"
        ${If} ${Cmd} `MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(NoWinampHere)" IDNO`
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "-plugin"
    ; Nothing is written before the plug-in itself is in place: a running
    ; Winamp holds it open, and the installer stops cleanly there.
    SetOverwrite try
    ${Do}
        ${If} ${WinampRunning}
            !insertmacro BRAMVEL_RETRY_OR_ABORT "$(WinampRunningInstall)" "$(InstallCancelled)"
            ${Continue}
        ${EndIf}
        SetOutPath "$INSTDIR\Plugins"
        ClearErrors
        File "/oname=${PLUGIN_DLL}" "${PLUGIN_DLL_SOURCE}"
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        !insertmacro BRAMVEL_RETRY_OR_ABORT "$(PluginInUseInstall)" "$(InstallCancelled)"
    ${Loop}
    SetOverwrite on

    ; These replace files of the plug-in only; NSIS asks itself should one
    ; be held by another program.
    File "/oname=${README_JA}" "${README_JA_SOURCE}"
    File "/oname=${README_EN}" "${README_EN_SOURCE}"
    File "/oname=${UNINSTALLER}" "${UNINSTALLER_SOURCE}"

    ; The uninstaller waits until its work is done and reports it in its
    ; exit code, so both commands serve scripts as they are.
    ${GetSize} "$INSTDIR\Plugins" "/M=${PLUGIN_DLL} /S=0K /G=0" $0 $1 $2
    ${GetSize} "$INSTDIR\Plugins" "/M=bramvel-*.* /S=0K /G=0" $1 $2 $3
    IntOp $0 $0 + $1
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "bramvel ${VERSION} (Winamp plug-in)"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Plugins\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Plugins\${UNINSTALLER}" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd
