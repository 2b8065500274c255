#pragma once

// The run's calculation sheet on Windows: printed through the system's print
// dialog, or shown page by page in a preview, drawn by the sheet's layout
// through the GDI canvas.

#include <windows.h>

#include <string>

#include "DesignShell.h"
#include "SheetPages.h"

// Asks for a printer and prints the job's sheet on A4, the charts' pages in
// landscape. False when cancelled or when it could not be printed (which
// the user is told).
bool PrintRunSheet(HWND owner, const TSheetJob &job);
// Shows the sheet's pages in a window of their own until it is closed.
void ShowSheetPreview(HWND owner, const TSheetJob &job);
// Prints the pages through the system's print dialog.
bool PrintSheetPages(HWND owner, const TSheetPages &pages, const std::wstring &documentName);
