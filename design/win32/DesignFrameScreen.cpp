// The design window's place on the screen, at any dpi, and where the keys go
// when it comes back or a dialog closes.

#include "DesignFrame.h"

#include <commctrl.h>

#include <algorithm>

#include "EndsPane.h"
#include "RunFieldsPane.h"
#include "ScreenFit.h"

// Sized for another dpi (saved on another screen, or designed before the
// window's own dpi was known), the window takes its size at this one, at
// least its least size; then it is moved and made smaller as far as the
// screen's work area needs.
void TDesignFrame::PlaceOnScreen() {
  RECT place{};
  GetWindowRect(Window, &place);
  const int meant = static_cast<int>(PlacedDpi ? PlacedDpi : Dpi);
  MINMAXINFO limits{};
  OnMinMaxInfo(limits);
  RECT sized = place;
  sized.right =
      place.left + std::max<int>(MulDiv(place.right - place.left, static_cast<int>(Dpi), meant),
                                 limits.ptMinTrackSize.x);
  sized.bottom =
      place.top + std::max<int>(MulDiv(place.bottom - place.top, static_cast<int>(Dpi), meant),
                                limits.ptMinTrackSize.y);
  const RECT fitted = FittedInto(sized, WorkAreaOf(sized));
  if (!EqualRect(&fitted, &place))
    SetWindowPos(Window, nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                 fitted.bottom - fitted.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The least size still holds the first two groups of run fields and a few
// sections, unless the screen is smaller; the third group needs a wider window.
void TDesignFrame::OnMinMaxInfo(MINMAXINFO &limits) const {
  RECT place{};
  GetWindowRect(Window, &place);
  const RECT area = WorkAreaOf(place);
  limits.ptMinTrackSize = {std::min<LONG>(Scaled(640), area.right - area.left),
                           std::min<LONG>(Scaled(420), area.bottom - area.top)};
}

// A control the person left for another window gets the keys back; after a
// dialog, which takes the focus from the window as it opens, the current
// cell gets them.
void TDesignFrame::OnActivate(bool isActive) {
  if (!isActive) {
    const HWND focus = GetFocus();
    FocusBeforeDeactivation = focus && IsChild(Window, focus) ? focus : nullptr;
    return;
  }
  if (IsIconic(Window))
    return;
  const HWND control = FocusBeforeDeactivation;
  if (control && IsWindow(control) && IsChild(Window, control) && IsWindowVisible(control) &&
      IsWindowEnabled(control))
    SetFocus(control);
  else
    FocusGrid();
}

void TDesignFrame::FocusGrid() {
  if (TabCtrl_GetCurSel(TabControl) == 0)
    Sections->Focus();
  else
    SetFocus(TabControl);
}

// Tab follows the windows' order among their siblings: each is put last in
// turn, the run fields and their buttons in the application's order. The
// captions and units take no focus and may stand anywhere.
void TDesignFrame::OrderTabStops() {
  std::vector<HWND> order = {TabControl};
  for (const HWND control : FieldsPane->TabStops())
    order.push_back(control);
  for (const HWND list : Sections->TabStops())
    order.push_back(list);
  // The ends, made when first wanted, come after all the rest.
  if (EndsList->List())
    order.push_back(EndsList->List());
  for (const HWND control : order)
    SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
