#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "DesignApp.h"
#include "RunFieldsPage.h"

// The run's own values above its sections, drawn from the application's
// page of run fields as the Qt window draws it: each field's caption, its
// edit line or drop-down list and its unit, in three groups, then the
// buttons of the fittings' coefficients and of the outlet kinds. A list's
// pick and a line's text are handed to the application; a line's text is
// taken when the line is left or Enter is pressed, and a refused one stays,
// chosen whole, until it is put right or dropped with Escape.
class TRunFieldsPane {
public:
  TRunFieldsPane(HWND owner, TDesignApp &application);
  TRunFieldsPane(const TRunFieldsPane &) = delete;
  TRunFieldsPane &operator=(const TRunFieldsPane &) = delete;

  // A member's edit line or list; nullptr for a member not shown.
  HWND Field(TRunMember member) const;
  HWND Button(TCommand command) const;
  // The fields, then the buttons, in the page's order of Tab.
  std::vector<HWND> TabStops() const;

  // Lays the fields out from area's top left corner, the first group's
  // values taking what the others leave of its width; the height taken.
  int Place(const RECT &area, int dpi);
  void Show(bool shown);
  // The texts, lists and enabled states as the run has them; a line being
  // typed into keeps its text.
  void ShowRun();
  // Whether the command was one of these controls'.
  bool OnCommand(HWND control, UINT code);

  // The lines' texts typed and not yet taken.
  std::vector<TTypedText> Typed() const;
  // The application took a line's text or refused it.
  void EndTyping(TRunMember member, bool isTaken);
  void PutTyped(TRunMember member, const std::string &text);
  // Enter in a line: its text taken, or refused and kept.
  void Take(HWND control);
  // Escape in a line: its typed text dropped; whether there was one.
  bool Drop(HWND control);

private:
  struct TFieldControls {
    TRunField Layout;
    HWND Caption, Value, Unit;
    std::vector<TCellChoice> Choices; // a list's items, as it shows them
  };

  const TFieldControls *FieldOf(HWND control) const;
  void ShowList(TFieldControls &field, const TRun &run);
  void Pick(const TFieldControls &field);
  // A list's drop-down as wide as its longest item.
  void FitDropDown(const TFieldControls &field, int least) const;

  TDesignApp &App;
  std::vector<TFieldControls> Fields;
  std::vector<std::pair<TCommand, HWND>> Buttons;
  bool IsShowing = false; // the lines' texts are set, not typed
};
