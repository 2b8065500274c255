// The design window program on Windows: the run file given on the command
// line, or a new run, in one window open until it is closed.

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>

#include "DesignFrame.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  // Held until the program ends: the setup and the uninstaller look for it
  // in every user's session before they replace or remove the program.
  CreateMutexW(nullptr, FALSE, L"Global\\ArveqPipeDesign");
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES |
                                                              ICC_LISTVIEW_CLASSES |
                                                              ICC_BAR_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  TDesignFrame frame;
  // The runs of a window that crashed come back first; a file given is
  // opened after, asking before it would replace a run brought back.
  // Without such runs the window is first shown with the file's run, not
  // drawn once with a new run before.
  const bool isRecovering = frame.HasRecoveryOffers();
  if (isRecovering) {
    frame.Show(showCommand);
    frame.OfferRecovery();
  }
  if (__argc > 1 && __wargv)
    frame.OpenFile(__wargv[1]);
  if (!isRecovering)
    frame.Show(showCommand);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (frame.TakeKey(message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
