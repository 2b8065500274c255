// The design window program on Windows: the run file given on the command
// line, or a new run, in one window open until it is closed.

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "DesignFrame.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES |
                                                              ICC_LISTVIEW_CLASSES |
                                                              ICC_BAR_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  TDesignFrame frame;
  frame.Show(showCommand);
  // The runs of a window that crashed come back first; a file given is
  // opened after, asking before it would replace a run brought back.
  frame.OfferRecovery();
  int count = 0;
  if (wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
    if (count > 1)
      frame.OpenFile(arguments[1]);
    LocalFree(arguments);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (frame.TakeKey(message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
