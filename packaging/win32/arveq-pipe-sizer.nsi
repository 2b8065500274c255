; The Windows setup of the ARVEQ pipe sizer. makensis is given VERSION,
; PROGRAM (the built calculator .exe), DESIGN (the design window .exe),
; PIPECALC (the command line .exe), FONT_LICENCE, ICON and OUTFILE.
;
; An administrator installs for all users into the 64-bit Program Files; a
; user without administrator rights installs for himself into his own
; programs folder. /S installs silently (/AllUsers or /CurrentUser choose
; the mode); so does Uninstall.exe, which, as every NSIS uninstaller, runs
; from a copy in the temporary folder and returns before it is done.
;
; The design window is offered in "Open with" for run files (.json, .csv)
; through its own ProgID and its Applications key; the default program for
; those types stays the user's. Everything is written to the hive of the
; install mode (SHCTX) and removed from it again; the users' settings and
; recovery copies in their application-data folders are theirs and stay.
;
; Each program holds a mutex named in the Global namespace while it runs,
; installed or portable, so that the setup and the uninstaller find the
; copies of every user's session before they replace or remove a file: they
; ask to close them, and a silent one changes nothing and ends with the exit
; status RUNNING_STATUS.

; A 64-bit setup for the 64-bit program: it writes the 64-bit registry and
; Program Files natively, and Windows on x86 does not start it.
Target amd64-unicode
!define NAME "Výpočet potrubí ARVEQ"
!define COMPANY "ARVEQ sp. z o. o."
!define EXE "arveq-pipe-sizer.exe"
!define DESIGN_NAME "Návrh potrubí ARVEQ"
!define DESIGN_EXE "arveq-pipe-design.exe"
!define DESIGN_PROGID "Arveq.PipeRun"
!define DESIGN_APP_KEY "Software\Classes\Applications\${DESIGN_EXE}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ArveqPipeSizer"
!define RUNNING_STATUS 3

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "ARVEQ"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${NAME}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
BrandingText "${COMPANY}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1029 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1029 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1029 "FileDescription" "${NAME} ${VERSION}, instalace"
VIAddVersionKey /LANG=1029 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "LegalCopyright" "© ${COMPANY}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Spustit ${NAME}"
; The finish page's second choice starts the design window.
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Spustit ${DESIGN_NAME}"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION StartDesign
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

; Adds NAME to $0 when the program holding MUTEX runs: the mutex opens, or
; it is there but another user's, whose mutex this user may not open.
!macro ADD_IF_RUNNING MUTEX NAME
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${MUTEX}") p .r1 ?e'
  Pop $2
  ${If} $1 != 0
    System::Call 'kernel32::CloseHandle(p r1)'
    StrCpy $0 "$0$\r$\n    ${NAME}"
  ${ElseIf} $2 = 5
    StrCpy $0 "$0$\r$\n    ${NAME}"
  ${EndIf}
!macroend

; Returns once no program runs. Asks to close the ones that do; Cancel ends
; with nothing changed, as a silent run does at once.
!macro CLOSE_RUNNING_PROGRAMS UN WORK
Function ${UN}CloseRunningPrograms
  ${Do}
    StrCpy $0 ""
    !insertmacro ADD_IF_RUNNING "Global\ArveqPipeSizer" "${NAME}"
    !insertmacro ADD_IF_RUNNING "Global\ArveqPipeDesign" "${DESIGN_NAME}"
    !insertmacro ADD_IF_RUNNING "Global\ArveqPipecalc" "pipecalc.exe"
    ${If} $0 == ""
      Return
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel ${RUNNING_STATUS}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Tyto programy běží:$0$\r$\n$\r$\nZavřete je, i ty, které běží pod jinými uživateli, a pak to zkuste znovu. Zrušení ukončí ${WORK} beze změny." \
      IDRETRY again
    SetErrorLevel 1
    Quit
    again:
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAMS "" "instalaci"
!insertmacro CLOSE_RUNNING_PROGRAMS "un." "odinstalaci"

Function .onInit
  !insertmacro MULTIUSER_INIT
  Call CloseRunningPrograms
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  Call un.CloseRunningPrograms
FunctionEnd

Function StartDesign
  Exec '"$INSTDIR\${DESIGN_EXE}"'
FunctionEnd

; Explorer rereads the file associations.
!macro ASSOCIATIONS_CHANGED
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

!macro OFFER_DESIGN_FOR EXTENSION
  WriteRegStr SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids" "${DESIGN_PROGID}" ""
  WriteRegStr SHCTX "${DESIGN_APP_KEY}\SupportedTypes" "${EXTENSION}" ""
!macroend

!macro WITHDRAW_DESIGN_FOR EXTENSION
  DeleteRegValue SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids" "${DESIGN_PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXTENSION}"
!macroend

Section "Install"
  ; A program started while the pages were shown.
  Call CloseRunningPrograms
  SetOutPath "$INSTDIR"
  File "/oname=${EXE}" "${PROGRAM}"
  File "/oname=${DESIGN_EXE}" "${DESIGN}"
  File "/oname=pipecalc.exe" "${PIPECALC}"
  ; pipecalc.exe carries the DejaVu fonts, which come with their licence.
  File "/oname=DejaVu-fonts-licence.txt" "${FONT_LICENCE}"
  ; The manual F1 opens, and the sections' CSV template.
  SetOutPath "$INSTDIR\help"
  File "/oname=navod.html" "${HELP}/navod.html"
  File "/oname=navod.pl.html" "${HELP}/navod.pl.html"
  File "/oname=navod.en.html" "${HELP}/navod.en.html"
  File "/oname=sablona-useku.csv" "${HELP}/sablona-useku.csv"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
  CreateShortCut "$SMPROGRAMS\${DESIGN_NAME}.lnk" "$INSTDIR\${DESIGN_EXE}" "" \
                 "$INSTDIR\${DESIGN_EXE}" 0

  WriteRegStr SHCTX "Software\Classes\${DESIGN_PROGID}" "" "Potrubní trasa ARVEQ"
  WriteRegStr SHCTX "Software\Classes\${DESIGN_PROGID}\DefaultIcon" "" "$INSTDIR\${DESIGN_EXE},0"
  WriteRegStr SHCTX "Software\Classes\${DESIGN_PROGID}\shell\open\command" "" \
              '"$INSTDIR\${DESIGN_EXE}" "%1"'
  WriteRegStr SHCTX "${DESIGN_APP_KEY}" "FriendlyAppName" "${DESIGN_NAME}"
  WriteRegStr SHCTX "${DESIGN_APP_KEY}\shell\open\command" "" '"$INSTDIR\${DESIGN_EXE}" "%1"'
  !insertmacro OFFER_DESIGN_FOR ".json"
  !insertmacro OFFER_DESIGN_FOR ".csv"
  !insertmacro ASSOCIATIONS_CHANGED

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Call un.CloseRunningPrograms
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$SMPROGRAMS\${DESIGN_NAME}.lnk"
  !insertmacro WITHDRAW_DESIGN_FOR ".json"
  !insertmacro WITHDRAW_DESIGN_FOR ".csv"
  DeleteRegKey SHCTX "${DESIGN_APP_KEY}"
  DeleteRegKey SHCTX "Software\Classes\${DESIGN_PROGID}"
  !insertmacro ASSOCIATIONS_CHANGED
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\${DESIGN_EXE}"
  Delete "$INSTDIR\pipecalc.exe"
  Delete "$INSTDIR\DejaVu-fonts-licence.txt"
  Delete "$INSTDIR\help\navod.html"
  Delete "$INSTDIR\help\navod.pl.html"
  Delete "$INSTDIR\help\navod.en.html"
  Delete "$INSTDIR\help\sablona-useku.csv"
  RMDir "$INSTDIR\help"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
