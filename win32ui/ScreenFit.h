#pragma once

#include <windows.h>

// Where a window may lie on the screen as it is now: the free area of a
// monitor (without the task bar), in pixels.

// The work area of the monitor that rect lies mostly on, or of the nearest.
RECT WorkAreaOf(const RECT &rect);

// rect moved, and made smaller where it is larger, so that it lies within
// area; a rect within area stays as it is.
RECT FittedInto(const RECT &rect, const RECT &area);

// A window's place in the work area of the monitor it is mostly on.
void FitWindowToWorkArea(HWND window);

// A placement's normal place (in workspace coordinates, which start at the
// primary monitor's work area) in screen coordinates.
RECT ScreenRectOf(const WINDOWPLACEMENT &placement);
