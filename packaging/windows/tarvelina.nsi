; The installer for Windows, made by scripts/package.sh windows with Debian's makensis:
; the program and what it needs from the folder STAGE, a Start-menu entry, the design
; files' association, an entry in "Programs and Features", and the uninstaller.
;   makensis -DSTAGE=folder -DVERSION=x.y.z -DOUTFILE=setup.exe -DICON=tarvelina.ico tarvelina.nsi
Target amd64-unicode  ; a 64-bit installer for a 64-bit program
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define APP "Тарвелина"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelina"
!define DESIGN_CLASS "Tarvelina.Design"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tarvelina"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Tarvelina"
VIAddVersionKey /LANG=1049 "FileDescription" "${APP}: установка"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© The Tarvelina developers, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\tarvelina.exe"

    ; Design files open in the program and show its icon.
    WriteRegStr HKLM "Software\Classes\.tarvelina" "" "${DESIGN_CLASS}"
    WriteRegStr HKLM "Software\Classes\${DESIGN_CLASS}" "" "Узор Тарвелины"
    WriteRegStr HKLM "Software\Classes\${DESIGN_CLASS}\DefaultIcon" "" "$INSTDIR\tarvelina.exe,0"
    WriteRegStr HKLM "Software\Classes\${DESIGN_CLASS}\shell\open\command" "" '"$INSTDIR\tarvelina.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; the association changed

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvelina.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${APP}.lnk"
    ReadRegStr $0 HKLM "Software\Classes\.tarvelina" ""
    StrCmp $0 "${DESIGN_CLASS}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.tarvelina"
    DeleteRegKey HKLM "Software\Classes\${DESIGN_CLASS}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; Only what the installer put there goes: its files were all copied from STAGE.
    !include "${FILE_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
