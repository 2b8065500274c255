#pragma once

#include <windows.h>

// Registers a window class of the program's, once: its procedure, the
// program's icon (resource 1), the pointer over it and its background; a
// class already registered stays as it is.
void RegisterWindowClass(const wchar_t *name, WNDPROC procedure, const wchar_t *cursor = IDC_ARROW,
                         HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
