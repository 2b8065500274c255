// The calculator program on Windows: one window, open until it is closed.

#include <windows.h>

#include <commctrl.h>

#include "Unit2.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  // Held until the program ends: the setup and the uninstaller look for it
  // in every user's session before they replace or remove the program.
  CreateMutexW(nullptr, FALSE, L"Global\\ArveqPipeSizer");
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  TForm1 Form1;
  Form1.Show(showCommand);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (Form1.TakeDialogKey(message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
