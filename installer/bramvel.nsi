; The installer of the bramvel plug-in: puts gen_bramvel.dll into the
; Plugins folder of a Winamp installation, writes an uninstaller beside it
; and an entry under "Programs and Features". The plug-in's settings file,
; Plugins\gen_bramvel.ini, belongs to the user: the installer never writes
; it, and the uninstaller removes it only when the user says so.
;
; Built by the project's build (cmake/packaging.cmake) with
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DPLUGIN_DLL_SOURCE=... \
;            -DLICENSE_SOURCE=... -DOUTFILE=... bramvel.nsi
; Command line of the result: /S runs silently, /D=folder (last, unquoted)
; names the Winamp folder. The uninstaller takes /S as well.

!ifndef VERSION | PLUGIN_DLL_SOURCE | LICENSE_SOURCE | OUTFILE
    !error "define VERSION, PLUGIN_DLL_SOURCE, LICENSE_SOURCE and OUTFILE"
!endif

; ANSI, like the plug-in itself: it reaches its own folder and settings file
; through the ANSI functions, so a folder that the ANSI code page cannot
; name would not work for it anyway; ANSI keeps older Windows in reach.
Unicode false
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define PLUGIN_DLL "gen_bramvel.dll"
!define PLUGIN_INI "gen_bramvel.ini"
!define UNINSTALLER "bramvel-uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\bramvel"
!define PUBLISHER "bramvel developers"

Name "bramvel ${VERSION}"
BrandingText "bramvel ${VERSION}"
OutFile "${OUTFILE}"
ShowInstDetails show
ShowUninstDetails show
; A half-written plug-in must not be skipped past into a registered install.
AllowSkipFiles off

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "bramvel"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "bramvel ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include winamp.nsh

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE_SOURCE}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(DirectoryTop)"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE leaveDirectoryPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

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

    ClearErrors
    WriteUninstaller "$INSTDIR\Plugins\${UNINSTALLER}"
    ${If} ${Errors}
        Abort "$(UninstallerNotWritten)"
    ${EndIf}

    ${GetSize} "$INSTDIR\Plugins" "/M=${PLUGIN_DLL} /S=0K /G=0" $0 $1 $2
    ${GetSize} "$INSTDIR\Plugins" "/M=${UNINSTALLER} /S=0K /G=0" $1 $2 $3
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

; The uninstaller lives in the Plugins folder, so there $INSTDIR is that
; folder.
Section "Uninstall"
    ${Do}
        ${If} ${WinampRunning}
            !insertmacro BRAMVEL_RETRY_OR_ABORT "$(WinampRunningUninstall)" "$(UninstallCancelled)"
            ${Continue}
        ${EndIf}
        ClearErrors
        Delete "$INSTDIR\${PLUGIN_DLL}"
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        !insertmacro BRAMVEL_RETRY_OR_ABORT "$(PluginInUseUninstall)" "$(UninstallCancelled)"
    ${Loop}

    ; Settings are kept unless the user asks; a silent run keeps them.
    ${If} ${FileExists} "$INSTDIR\${PLUGIN_INI}"
        ${If} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettings)" /SD IDNO IDYES`
            Delete "$INSTDIR\${PLUGIN_INI}"
        ${EndIf}
    ${EndIf}

    Call un.removeOwnUninstallEntry
    Delete "$INSTDIR\${UNINSTALLER}"
SectionEnd

; The entry is shared by every Winamp folder the plug-in was installed
; into, and names the last one. It goes when it names this uninstaller, or
; one that no longer exists; an entry of another folder's installation stays.
Function un.removeOwnUninstallEntry
    Push $0
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "UninstallString"
    Push $0
    Call un.programOfCommand
    Pop $0
    ${If} $0 == "$INSTDIR\${UNINSTALLER}"
    ${OrIfNot} ${FileExists} $0
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${EndIf}
    Pop $0
FunctionEnd
