#include "ScreenFit.h"

#include <algorithm>

namespace {

// One side's start and length within the area's [low, high).
void Fit(LONG &start, LONG &end, LONG low, LONG high) {
  const LONG length = std::min(end - start, high - low);
  start = std::clamp(start, low, high - length);
  end = start + length;
}

} // namespace

RECT WorkAreaOf(const RECT &rect) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

RECT FittedInto(const RECT &rect, const RECT &area) {
  RECT fitted = rect;
  Fit(fitted.left, fitted.right, area.left, area.right);
  Fit(fitted.top, fitted.bottom, area.top, area.bottom);
  return fitted;
}

void FitWindowToWorkArea(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  const RECT fitted = FittedInto(place, WorkAreaOf(place));
  if (!EqualRect(&fitted, &place))
    SetWindowPos(window, nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                 fitted.bottom - fitted.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ScreenRectOf(const WINDOWPLACEMENT &placement) {
  MONITORINFO primary{};
  primary.cbSize = sizeof primary;
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
  RECT place = placement.rcNormalPosition;
  OffsetRect(&place, primary.rcWork.left - primary.rcMonitor.left,
             primary.rcWork.top - primary.rcMonitor.top);
  return place;
}
