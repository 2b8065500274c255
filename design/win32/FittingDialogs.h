#pragma once

#include <windows.h>

#include "DialogPages.h"

// The fittings of one section, counted, with each K at the section's size;
// OK takes the counts as one edit, or says in the dialog why it cannot.
void ShowFittingsDialog(HWND owner, TFittingsPage &page);

// The fitting coefficients: L/D and the built-in K of every size, and the
// run's own K of each fitting, which OK takes as one edit.
void ShowFittingKDialog(HWND owner, TFittingKPage &page);

// The dialogs' controls, for the tests that drive them.
enum TFittingDialogControl : int {
  FittingMessageId = 200,
  FittingListId = 201,
  FittingFirstEditId = 300, // one per fitting kind, in the kinds' order
};
