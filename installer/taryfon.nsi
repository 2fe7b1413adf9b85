; The Windows installer of Taryfon: per user, into a folder the program can write, since it
; keeps its records and settings beside itself. scripts/package.sh builds it with
;   makensis -INPUTCHARSET UTF8 -DVERSION=X.Y.Z.W -DFILES=DIR -DICON=FILE -DOUTFILE=FILE taryfon.nsi
; FILES holds what the zip holds: taryfon.exe, taryfon-cli.exe, taryfon.chm and the two notes.
; An install over an older one replaces only these; the uninstaller removes only them, and
; the records and settings only when the user asks for it (never when silent).

!ifndef VERSION | FILES | ICON | OUTFILE
  !error "VERSION, FILES, ICON and OUTFILE must be defined (scripts/package.sh defines them)"
!endif

Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Taryfon"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALLER "odinstaluj.exe"
!define MENU_FOLDER "$SMPROGRAMS\Taryfon"

Name "Taryfon ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Taryfon"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Taryfon ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Var Handle
Var Overlapped
Var Result
Var Probe
Var Parent

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\taryfon.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Uruchom program Taryfon"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Polish"

; The program of the folder runs while it holds the lock on byte 0 of "taryfon.lock" beside its
; data; a lock file nobody holds is left from an earlier run. Pushes 1 while it runs, else 0.
!macro DefineProgramRuns un
  Function ${un}ProgramRuns
    ; GENERIC_READ, shared for reading, writing and deleting, only when it is there.
    System::Call 'kernel32::CreateFileW(w "$INSTDIR\taryfon.lock", i 0x80000000, i 7, i 0, i 3, i 0x80, i 0) i .s ?e'
    Pop $Result
    Pop $Handle
    ${If} $Handle = -1
      ; Held open without sharing (ERROR_SHARING_VIOLATION): in use all the same.
      ${If} $Result = 32
        Push 1
      ${Else}
        Push 0
      ${EndIf}
      Return
    ${EndIf}
    ; An exclusive lock of byte 0 that fails at once while anyone holds any lock there.
    System::Call '*(i 0, i 0, i 0, i 0, i 0) i .s'
    Pop $Overlapped
    System::Call 'kernel32::LockFileEx(i $Handle, i 3, i 0, i 1, i 0, i $Overlapped) i .s'
    Pop $Result
    ${If} $Result <> 0
      System::Call 'kernel32::UnlockFileEx(i $Handle, i 0, i 1, i 0, i $Overlapped)'
    ${EndIf}
    System::Free $Overlapped
    System::Call 'kernel32::CloseHandle(i $Handle)'
    ${If} $Result <> 0
      Push 0
    ${Else}
      Push 1
    ${EndIf}
  FunctionEnd

  ; Asks to close the program until it is closed or the user gives up. Pushes 1 when it no
  ; longer runs, 0 when the user cancelled (always at once when silent).
  Function ${un}WaitForProgram
    retry:
    Call ${un}ProgramRuns
    Pop $Result
    ${If} $Result = 0
      Push 1
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Program Taryfon z folderu$\r$\n$INSTDIR$\r$\njest uruchomiony.$\r$\n$\r$\nZamknij go i wybierz Ponów albo Anuluj." /SD IDCANCEL IDRETRY retry
    Push 0
  FunctionEnd
!macroend
!insertmacro DefineProgramRuns ""
!insertmacro DefineProgramRuns "un."

; Pushes 1 when files can be made in $INSTDIR: a trial file in the folder or, while it is not
; there yet, in the nearest folder above it that is.
Function FolderWritable
  ${If} ${FileExists} "$INSTDIR"
  ${AndIfNot} ${FileExists} "$INSTDIR\*.*"
    Push 0
    Return
  ${EndIf}
  StrCpy $Probe "$INSTDIR"
  ${DoUntil} ${FileExists} "$Probe\*.*"
    ${GetParent} "$Probe" $Parent
    ${If} $Parent == ""
    ${OrIf} $Parent == $Probe
      Push 0
      Return
    ${EndIf}
    StrCpy $Probe $Parent
  ${Loop}
  ClearErrors
  FileOpen $Handle "$Probe\~taryfon-proba-zapisu.tmp" w
  ${If} ${Errors}
    Push 0
    Return
  ${EndIf}
  FileClose $Handle
  Delete "$Probe\~taryfon-proba-zapisu.tmp"
  Push 1
FunctionEnd

Function DirectoryLeave
  Call FolderWritable
  Pop $Result
  ${If} $Result = 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "W folderze$\r$\n$INSTDIR$\r$\nnie można zapisywać plików, a Taryfon przechowuje w swoim folderze połączenia i ustawienia.$\r$\n$\r$\nWybierz inny folder."
    Abort
  ${EndIf}
  Call WaitForProgram
  Pop $Result
  ${If} $Result = 0
    Abort
  ${EndIf}
FunctionEnd

Section "Taryfon" SecProgram
  SectionIn RO
  ; Checked again here: a silent install has no pages, and the program may have been started
  ; since the folder was chosen.
  Call FolderWritable
  Pop $Result
  ${If} $Result = 0
    SetErrorLevel 2
    MessageBox MB_OK|MB_ICONSTOP "W folderze $INSTDIR nie można zapisywać plików." /SD IDOK
    Abort "W folderze $INSTDIR nie można zapisywać plików."
  ${EndIf}
  Call WaitForProgram
  Pop $Result
  ${If} $Result = 0
    SetErrorLevel 2
    Abort "Program Taryfon jest uruchomiony; niczego nie zainstalowano."
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${FILES}\taryfon.exe"
  File "${FILES}\taryfon-cli.exe"
  File "${FILES}\taryfon.chm"
  File "${FILES}\co nowego.txt"
  File "${FILES}\ważne.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  SetShellVarContext current
  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\Taryfon.lnk" "$INSTDIR\taryfon.exe"
  CreateShortcut "${MENU_FOLDER}\Pomoc programu Taryfon.lnk" "$INSTDIR\taryfon.chm"
  CreateShortcut "${MENU_FOLDER}\Odinstaluj.lnk" "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Taryfon"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Taryfon"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\taryfon.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  SectionGetSize ${SecProgram} $Result
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $Result
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Skrót na pulpicie" SecDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\Taryfon.lnk" "$INSTDIR\taryfon.exe"
SectionEnd

Section "-un.Check"
  Call un.WaitForProgram
  Pop $Result
  ${If} $Result = 0
    SetErrorLevel 2
    Abort "Program Taryfon jest uruchomiony; niczego nie usunięto."
  ${EndIf}
SectionEnd

; The user's own files: the records with their backup, the settings, the snapshot of a running
; connection and the report. Unticked unless the user ticks it; a silent uninstall keeps them.
Section /o "un.Usuń także zapisane połączenia i ustawienia" SecRecords
  ${IfNot} ${Silent}
    Delete "$INSTDIR\taryfon.dat"
    Delete "$INSTDIR\taryfon.bak"
    Delete "$INSTDIR\taryfon.cfg"
    Delete "$INSTDIR\taryfon.ini"
    Delete "$INSTDIR\polaczenie.dat"
    Delete "$INSTDIR\polaczenie.bak"
    Delete "$INSTDIR\Wykaz.txt"
    Delete "$INSTDIR\taryfon.lock"
  ${EndIf}
SectionEnd

Section "-un.Program"
  Delete "$INSTDIR\taryfon.exe"
  Delete "$INSTDIR\taryfon-cli.exe"
  Delete "$INSTDIR\taryfon.chm"
  Delete "$INSTDIR\co nowego.txt"
  Delete "$INSTDIR\ważne.txt"
  Delete "$INSTDIR\${UNINSTALLER}"

  ; The Run value the General page writes, when it starts this folder's program.
  ReadRegStr $Result HKCU "${RUN_KEY}" "Taryfon"
  ${If} $Result == '"$INSTDIR\taryfon.exe"'
  ${OrIf} $Result == "$INSTDIR\taryfon.exe"
    DeleteRegValue HKCU "${RUN_KEY}" "Taryfon"
  ${EndIf}

  ; The shortcuts and the uninstall entry belong to the folder the entry names: an install
  ; into another folder since then owns them.
  ReadRegStr $Result HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $Result == ""
  ${OrIf} $Result == $INSTDIR
    SetShellVarContext current
    Delete "${MENU_FOLDER}\Taryfon.lnk"
    Delete "${MENU_FOLDER}\Pomoc programu Taryfon.lnk"
    Delete "${MENU_FOLDER}\Odinstaluj.lnk"
    RMDir "${MENU_FOLDER}"
    Delete "$DESKTOP\Taryfon.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
  RMDir "$INSTDIR"
SectionEnd
