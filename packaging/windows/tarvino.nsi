; The installer for 64-bit Windows (make windows-installer), built by cmake/WindowsPackaging.cmake:
;   makensis -DVERZE=1.2.3 -DZDROJ=<staged files> -DIKONA=<tarvino.ico> -DVYSTUP=<setup.exe>
;            -DAUTORI=<authors> -DCOPYRIGHT=<copyright line> -DLICENCE=<licence> tarvino.nsi
; It installs for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tarvino, with a Start-menu folder and an entry in "Apps & features".
; Its uninstaller removes what it installed; the player's record and kept solutions only when
; asked: their box in the uninstaller, or /REMOVEDATA on its command line (with /S: silently).

; A 64-bit installer: a 32-bit one does not run where no 32-bit program does.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh
!include Sections.nsh

!define KLIC "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvino"
!define NABIDKA "$SMPROGRAMS\Tarvino"
!define DATA "$LOCALAPPDATA\tarvino"

Name "Tarvino"
Caption "Tarvino ${VERZE}"
OutFile "${VYSTUP}"
InstallDir "$LOCALAPPDATA\Programs\Tarvino"
InstallDirRegKey HKCU "${KLIC}" "InstallLocation"
BrandingText "Tarvino ${VERZE}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERZE}.0"
VIFileVersion "${VERZE}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Tarvino"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERZE}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERZE}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tarvino ${VERZE} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${AUTORI}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}. ${LICENCE}."

!define MUI_ICON "${IKONA}"
!define MUI_UNICON "${IKONA}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvino.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Play Tarvino now"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_LICENSE "${ZDROJ}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "Tarvino" Program
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${ZDROJ}\tarvino.exe"
  File "${ZDROJ}\tarvino-sila.exe"
  File "${ZDROJ}\tarvino-diag.exe"
  File "${ZDROJ}\tarvino-mistr.cmd"
  File "${ZDROJ}\tarvino-statistiky.cmd"
  File "${ZDROJ}\tarvino-sila.cmd"
  File "${ZDROJ}\README.txt"
  File "${ZDROJ}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Started in the game's folder, as from the zip.
  CreateDirectory "${NABIDKA}"
  CreateShortcut "${NABIDKA}\Tarvino.lnk" "$INSTDIR\tarvino.exe" "" \
    "$INSTDIR\tarvino.exe" 0 SW_SHOWNORMAL "" "Kostkova hra proti pocitaci"
  CreateShortcut "${NABIDKA}\Tarvino - mistr s napovedou.lnk" "$INSTDIR\tarvino.exe" "--souper mistr --napoveda" \
    "$INSTDIR\tarvino.exe" 0 SW_SHOWNORMAL "" "Hra proti mistrovi, ktery hraje nejlepe o vyhru, s napovedou"
  ; Through cmd, whose pause keeps the window open at the end.
  CreateShortcut "${NABIDKA}\Tarvino - statistiky.lnk" "$INSTDIR\tarvino-statistiky.cmd" "" \
    "$INSTDIR\tarvino.exe" 0 SW_SHOWNORMAL "" "Statistiky z historie vasich her"
  CreateShortcut "${NABIDKA}\Tarvino - sila hracu.lnk" "$INSTDIR\tarvino-sila.cmd" "" \
    "$INSTDIR\tarvino-sila.exe" 0 SW_SHOWNORMAL "" "Presna sila hracu"

  WriteRegStr HKCU "${KLIC}" "DisplayName" "Tarvino"
  WriteRegStr HKCU "${KLIC}" "DisplayVersion" "${VERZE}"
  WriteRegStr HKCU "${KLIC}" "Publisher" "${AUTORI}"
  WriteRegStr HKCU "${KLIC}" "DisplayIcon" "$INSTDIR\tarvino.exe,0"
  WriteRegStr HKCU "${KLIC}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KLIC}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KLIC}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KLIC}" "NoModify" 1
  WriteRegDWORD HKCU "${KLIC}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${KLIC}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there: anything else in the folders keeps them.
Section "un.Tarvino" OdinstalaceProgramu
  SectionIn RO
  Delete "$INSTDIR\tarvino.exe"
  Delete "$INSTDIR\tarvino-sila.exe"
  Delete "$INSTDIR\tarvino-diag.exe"
  Delete "$INSTDIR\tarvino-mistr.cmd"
  Delete "$INSTDIR\tarvino-statistiky.cmd"
  Delete "$INSTDIR\tarvino-sila.cmd"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${NABIDKA}\Tarvino.lnk"
  Delete "${NABIDKA}\Tarvino - mistr s napovedou.lnk"
  Delete "${NABIDKA}\Tarvino - statistiky.lnk"
  Delete "${NABIDKA}\Tarvino - sila hracu.lnk"
  RMDir "${NABIDKA}"
  DeleteRegKey HKCU "${KLIC}"
SectionEnd

; The record, every kept solution and the journals of games, finished, interrupted or set aside
; (with what an interrupted write may have left of any of them).
Section /o "un.Record and solutions" OdinstalaceDat
  Delete "${DATA}\historie.tsv"
  Delete "${DATA}\historie.tsv.tmp-*"
  Delete "${DATA}\mistr-v*.bin"
  Delete "${DATA}\mistr-v*.bin.tmp-*"
  Delete "${DATA}\hra-*.denik"
  Delete "${DATA}\hra-*.seminko"
  Delete "${DATA}\hra-*.seminko.tmp-*"
  Delete "${DATA}\hra-*.zamek"
  Delete "${DATA}\hry\*"
  RMDir "${DATA}\hry"
  Delete "${DATA}\odlozene\*"
  RMDir "${DATA}\odlozene"
  RMDir "${DATA}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${OdinstalaceProgramu} "The programs, their launchers, the Start-menu entries and the entry in Apps & features."
  !insertmacro MUI_DESCRIPTION_TEXT ${OdinstalaceDat} "Your record of finished games, the journals of games and the kept solutions of the game, in $LOCALAPPDATA\tarvino. Left unticked, they stay for a later install."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${OdinstalaceDat}
  ${EndIf}
FunctionEnd
