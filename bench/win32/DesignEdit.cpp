// From an edit to the repaint that shows its results, in the Win32 design
// window with a 2,000-section run: the time from handing a typed length to
// the design core, as the section list's editor does, until the window has
// handled every message the edit caused and painted everything it changed.
//   bench_design_edit [EDITS]

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../LongRun.h"
#include "DesignFrame.h"

namespace {

void HandleWaitingMessages(TDesignFrame &frame) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (frame.TakeKey(message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

double Milliseconds(const LARGE_INTEGER &from, const LARGE_INTEGER &to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000 /
         static_cast<double>(frequency.QuadPart);
}

} // namespace

int wmain(int argc, wchar_t **argv) {
  const int edits = argc > 1 ? std::max(1, _wtoi(argv[1])) : 21;
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES |
                                                              ICC_LISTVIEW_CLASSES |
                                                              ICC_BAR_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  TDesignFrame frame;
  frame.Show(SW_SHOWNORMAL);
  frame.Document().ResetRun(LongRun(2000));
  HandleWaitingMessages(frame);
  RedrawWindow(frame.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

  // The whole, and its parts: the edit with what the skin does at once, the
  // messages it left waiting, the paint.
  std::vector<double> times, edited, handled, painted;
  for (int i = 0; i < edits; ++i) {
    LARGE_INTEGER start, afterEdit, afterMessages, shown;
    QueryPerformanceCounter(&start);
    // A section near the top, on screen; its change reaches every later row.
    if (!frame.Document().SetSectionMemberText(3, TRunMember::Length, i % 2 ? "20" : "21"))
      return 1;
    QueryPerformanceCounter(&afterEdit);
    HandleWaitingMessages(frame);
    QueryPerformanceCounter(&afterMessages);
    RedrawWindow(frame.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    QueryPerformanceCounter(&shown);
    times.push_back(Milliseconds(start, shown));
    edited.push_back(Milliseconds(start, afterEdit));
    handled.push_back(Milliseconds(afterEdit, afterMessages));
    painted.push_back(Milliseconds(afterMessages, shown));
  }
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  std::printf("edit to repaint, 2000 sections, %d edits: median %.2f ms, max %.2f ms\n", edits,
              median(times), *std::max_element(times.begin(), times.end()));
  std::printf("  medians of its parts: edit %.2f ms, waiting messages %.2f ms, paint %.2f ms\n",
              median(edited), median(handled), median(painted));

  // The floor: the same edits in the design core alone, with no window.
  TDesignDocument alone;
  alone.ResetRun(LongRun(2000));
  std::vector<double> coreTimes;
  for (int i = 0; i < edits; ++i) {
    LARGE_INTEGER start, done;
    QueryPerformanceCounter(&start);
    alone.SetSectionMemberText(3, TRunMember::Length, i % 2 ? "20" : "21");
    QueryPerformanceCounter(&done);
    coreTimes.push_back(Milliseconds(start, done));
  }
  std::printf("the design core alone: median %.2f ms\n", median(coreTimes));
  // Unmodified, so that closing asks nothing and leaves no recovery copy.
  if (edits % 2 == 1)
    frame.Document().SetSectionMemberText(3, TRunMember::Length, "20");
  return 0;
}
