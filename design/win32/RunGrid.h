#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "CellChoices.h"

#include "DesignDocument.h"
#include "RunColumns.h"

// The background of the rows on the path from the supply to the critical end.
inline constexpr COLORREF CriticalPathColor = RGB(255, 236, 214);

// The run's sections as a list view in report view, one item per section
// and one subitem per column, with the totals in a second list view under
// it. The current cell moves by the arrow keys and the mouse; F2, Enter or
// typing edits it in place (an edit line, or a drop-down list for the
// material and size), Enter takes the text, Escape drops it and Tab takes
// it and edits the next cell a person types into. A refused text stays in
// its editor with the reason in a message box.
class TRunGrid {
public:
  TRunGrid(HWND owner, TDesignDocument &document);
  TRunGrid(const TRunGrid &) = delete;
  TRunGrid &operator=(const TRunGrid &) = delete;

  HWND Sections() const { return List; }
  HWND Totals() const { return TotalsList; }
  void SetFont(HFONT font, int dpi);
  // Places the sections over the totals in the rectangle.
  void Place(const RECT &area);
  void Show(bool shown);

  int CurrentRow() const { return Row; }
  TRunColumn CurrentColumn() const { return Column; }
  void SetCurrent(int row, TRunColumn column);

  // Repaints after the document changed.
  void ShowRun();
  // Takes the text of an open editor; false when it is refused and stays.
  bool TakeEditorText();
  void StartEdit(const std::wstring &typed = {});
  bool IsEditing() const { return Editor != nullptr; }
  HWND EditorWindow() const { return Editor; }

  // The frame's notifications from the lists.
  LRESULT OnNotify(const NMHDR &header);

private:
  static LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR data);
  static LRESULT CALLBACK HolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
  static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
  bool OnListKey(WPARAM key);
  void OnListClick(bool isDouble);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW &draw, bool isTotals);
  void GiveText(NMLVDISPINFOW &info, bool isTotals);
  bool IsEditable(TRunColumn column) const;
  // The list a cell's editor offers: the material's, the size's or the
  // earlier sections to start from.
  std::vector<TCellChoice> Choices(TRunColumn column) const;
  bool TakeText(const std::string &text);
  void DropEditor();
  void MoveToNextEditable(int step);
  void ShowCurrent();
  void FollowSideways();
  // Widens the columns to their texts.
  void FitColumns();

  HWND Owner;
  TDesignDocument &Document;
  HWND List = nullptr, TotalsHolder = nullptr, TotalsList = nullptr, Editor = nullptr;
  HFONT Font = nullptr;
  int Dpi = USER_DEFAULT_SCREEN_DPI;
  std::size_t FittedRows = 0; // the rows the columns were last fitted to
  int Row = 0;
  TRunColumn Column = TRunColumn::Length;
  std::wstring Buffer; // the text handed out last
  bool IsTaking = false;
  LRESULT StartItem = -1; // the list's item when its edit started
};
