#pragma once

// The run's calculation sheet on Windows: printed through the system's print
// dialog, or shown page by page in a preview, drawn by the sheet's layout
// through the GDI canvas.

#include <windows.h>

#include <optional>
#include <string>

#include "SheetPages.h"

class TDesignDocument;

// Asks for a printer and prints the sheet on A4, the charts' pages in
// landscape. False when cancelled or when it could not be printed (which
// the user is told).
bool PrintRunSheet(HWND owner, const TDesignDocument &document, const std::wstring &runFile);
// Shows the sheet's pages in a window of their own until it is closed.
void ShowSheetPreview(HWND owner, const TDesignDocument &document, const std::wstring &runFile);

// The sheet's pages of the document's run, stamped with the day and the run
// file; none when no sheet can be made now (which the user is told why).
std::optional<TSheetPages> RunSheetPages(HWND owner, const TDesignDocument &document,
                                         const std::wstring &runFile);
// Prints the pages through the system's print dialog.
bool PrintSheetPages(HWND owner, const TSheetPages &pages, const std::wstring &documentName);
