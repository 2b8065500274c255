// The design window program on Windows: the runs of windows that crashed,
// each brought back in a window of its own, and the run file given on the
// command line or a new run; open until the last window is closed.

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "DesignFrame.h"
#include "DesignPlatform.h"
#include "DesignSettings.h"
#include "QuestionBox.h"
#include "Recovery.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  // Held until the program ends: the setup and the uninstaller look for it
  // in every user's session before they replace or remove the program.
  CreateMutexW(nullptr, FALSE, L"Global\\ArveqPipeDesign");
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES |
                                                              ICC_LISTVIEW_CLASSES |
                                                              ICC_BAR_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  // The windows speak the language chosen, else the user's.
  SetUiLanguage(WindowLanguage(ReadDesignSettings(DesignSettingsPath()).Design));
  std::vector<std::unique_ptr<TDesignFrame>> frames;
  const auto ask = [](const TQuestion &question) { return AskInBox(nullptr, question); };
  for (TRecoveryOffer &offer : ChooseRecoveryOffers(ask, RecoveryFolder())) {
    auto frame = std::make_unique<TDesignFrame>();
    frame->App().Restore(std::move(offer));
    frame->Show(showCommand);
    frames.push_back(std::move(frame));
  }
  // A file given opens in a window of its own, made for the file's run, not
  // made and drawn for a new run and then measured and laid out again.
  if (frames.empty() || (__argc > 1 && __wargv)) {
    frames.push_back(std::make_unique<TDesignFrame>(__argc > 1 && __wargv ? __wargv[1] : L""));
    frames.back()->Show(showCommand);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    bool isTaken = false;
    for (const std::unique_ptr<TDesignFrame> &frame : frames)
      isTaken = isTaken || frame->TakeKey(message);
    if (isTaken)
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
