#pragma once

#include <windows.h>

#include "DialogPages.h"

// The outlets at one section's end, a count per kind the run offers beside
// the kind's q; OK takes the counts as one edit, or says in the dialog why
// it cannot and keeps what was typed.
void ShowOutletsDialog(HWND owner, TOutletsPage &page);

// The run's own outlet kinds, one a line: name, q, p_min, φ and whether it
// draws all the time; a line named as a built-in kind replaces the values
// it gives, a blank name drops the line. OK takes them all as one edit.
void ShowOutletKindsDialog(HWND owner, TOutletKindsPage &page);

// The dialogs' controls, for the tests that drive them.
enum TOutletDialogControl : int {
  OutletMessageId = 200,
  OutletFirstCountId = 300, // one per offered kind, in the page's order
  OutletKindFirstId = 400,  // OutletKindFields per line: name, q, p_min, φ, continuous
};
inline constexpr int OutletKindFields = 5;
