#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CellChoices.h"

#include "ColumnWidths.h"
#include "DesignApp.h"
#include "GdiObject.h"
#include "LabelPane.h"
#include "RunColumns.h"

// The background of the rows on the path from the supply to the critical end.
inline constexpr COLORREF CriticalPathColor = RGB(255, 236, 214);

// The run's sections as a list view in report view, one item per section
// and one subitem per column, with the totals in a second list view under
// it; the labels stay in view at the left (TLabelPane) while the other
// columns scroll sideways. The current cell moves by the arrow keys and the mouse; F2, Enter or
// typing edits it in place (an edit line, or a drop-down list for the
// material and size), Enter takes the text, Escape drops it and Tab takes
// it and edits the next cell a person types into. A refused text stays in
// its editor, the reason on the window's status line. Shift with the arrows or the
// mouse selects a block of cells, Shift+Space whole sections, which the
// application copies and pastes.
class TRunGrid {
public:
  TRunGrid(HWND owner, TDesignApp &application, HFONT font, int dpi);
  ~TRunGrid();
  TRunGrid(const TRunGrid &) = delete;
  TRunGrid &operator=(const TRunGrid &) = delete;

  HWND Sections() const { return List; }
  HWND Totals() const { return TotalsList; }
  HWND LabelList() const { return Labels->List(); }
  // The windows Tab reaches, in their order.
  std::vector<HWND> TabStops() const { return {List, TotalsHolder}; }
  // The keys to the current cell, or to its editor while it is edited.
  void Focus();
  void SetFont(HFONT font, int dpi);
  // Places the sections over the totals in the rectangle.
  void Place(const RECT &area);
  void Show(bool shown);

  int CurrentRow() const { return Row; }
  TRunColumn CurrentColumn() const { return Column; }
  // Moves the current cell; with isExtending the selection grows to it.
  void SetCurrent(int row, TRunColumn column, bool isExtending = false);
  // The selected block: rows [first, last], columns [first, last].
  struct TBlock {
    int FirstRow, LastRow, FirstColumn, LastColumn;
  };
  TBlock Selection() const;
  bool AreRowsSelected() const;

  // Repaints after the document changed: the rows and totals the report
  // names, the columns that grew or shrank.
  void ShowRun(const TChangeReport &report);
  // Measures and repaints every row: for a new run.
  void ShowAllRows(); // The widths a person gave columns, kept by the application in pixels at
  // 96 dpi (0: none) and handed to it as a column is dragged; the others
  // are as wide as their texts.
  void SetKeptWidths(std::function<int(TRunColumn)> kept,
                     std::function<void(TRunColumn, int)> keep);
  void ShowWidths() { FitColumns(); }
  // The selection as the application asks for it.
  TSelection Selected() const;
  void SelectAll();
  // What the cell's editor holds, not yet taken.
  std::optional<TTypedText> Typed() const;
  // After the application took the editor's text (it closes) or refused it
  // (it stays, its text chosen).
  void EndTyping(bool isTaken);
  // A text typed when a window crashed, back in its cell's editor.
  void PutTyped(const TTypedText &typed);
  // Takes the text of an open editor; false when it is refused and stays.
  bool TakeEditorText();
  void StartEdit(const std::wstring &typed = {});
  // The material's or size's list, opened.
  void OpenChoices();
  bool IsEditing() const { return Editor != nullptr; }
  HWND EditorWindow() const { return Editor; }

  // The frame's notifications from the lists.
  LRESULT OnNotify(const NMHDR &header);
  // Where the grid's context menu opens for a WM_CONTEXTMENU from one of
  // its lists (at: the point on the screen, or -1 from the keys), the
  // current cell moved to a cell clicked outside the selection; none for
  // another window.
  std::optional<POINT> ContextMenuPlace(HWND from, LPARAM at);
  // A click on a label in the label pane.
  void OnLabelClick(int row, bool isDouble);
  // What the cell's editor says of itself: typed into, or a pick.
  void OnEditorCommand(WPARAM wParam);

private:
  static LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR data);
  static LRESULT CALLBACK HolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
  static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
  bool OnListKey(WPARAM key);
  void OnListClick(bool isDouble);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW &draw, bool isTotals, bool isLabels);
  void GiveText(NMLVDISPINFOW &info, bool isTotals, bool isLabels);
  bool IsEditable(TRunColumn column) const;
  // The list a cell's editor offers: the material's, the size's or the
  // earlier sections to start from.
  std::vector<TCellChoice> Choices(TRunColumn column) const;
  bool TakeText(const std::string &text);
  void DropEditor();
  // The editor's window that takes the keys: a combo box's edit line.
  HWND EditorKeys() const;
  void SelectByPrefix(wchar_t letter);
  // Chooses the editor's text from the character from on: all of it from 0;
  // from its end, none, with the caret there.
  void SelectEditorText(int from);
  void MoveByTab(bool isBackward, bool isEditing);
  // Whether Tab (Shift+Tab when held) has a cell to go on to.
  bool HasTabbedCell() const;
  void ShowCurrent();
  void FollowSideways();
  // Gives the columns the widths of their texts, where they changed.
  void FitColumns();
  // The labels' column: as wide as the widest label with its branch's
  // indent and its mark, up to the labels' limit.
  int LabelWidth() const;
  // The sections and totals in Area, beside the labels.
  void PlaceLists();
  void MeasureAgain();
  void MeasureTexts();
  std::array<int, RunColumnCount> ColumnWidths() const;
  bool IsSelected(int row, TRunColumn column) const;
  void RedrawRows(int first, int last);
  // Draws a label in the label pane.
  void DrawLabel(const NMLVCUSTOMDRAW &draw, const TCellLook &look);
  // The window an editor of the column lies on.
  HWND CellHost(TRunColumn column) const;
  // The current cell's rectangle in its host's client area.
  RECT CurrentCellRect() const;

  HWND Owner;
  TDesignApp &App; // takes what is typed and the cells' own keys
  const TDesignDocument &Document;
  HWND List = nullptr, TotalsHolder = nullptr, TotalsList = nullptr, Editor = nullptr;
  HFONT Font = nullptr;
  int Dpi = USER_DEFAULT_SCREEN_DPI;
  TMemoryDc Measure; // with the font, for text widths
  // Texts looked up by their view, without a copy.
  struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  // Measured in Measure's font.
  std::unordered_map<std::string, int, TTextHash, std::equal_to<>> TextWidths;
  std::unique_ptr<TColumnWidths> Widths;
  std::function<int(TRunColumn)> KeptWidth;
  std::function<void(TRunColumn, int)> KeepWidth;
  std::array<int, RunColumnCount> HeaderWidths{}; // with the cells' padding
  int IndentWidth = 0; // of a branch's step in a label, in Measure's font
  int LabelLimit = 0;  // the widest the labels' column grows
  std::unique_ptr<TLabelPane> Labels;
  RECT Area{}; // where the grid was placed last
  int Row = 0;
  TRunColumn Column = TRunColumn::Length;
  int AnchorRow = 0; // the selection's other corner
  TRunColumn AnchorColumn = TRunColumn::Length;
  bool IsFilling = false; // the editor's text is being set, not typed
  std::wstring Buffer;    // the text handed out last
  bool IsTaking = false;
  LRESULT StartItem = -1; // the list's item when its edit started
  std::string Prefix;     // typed into the start list
  DWORD PrefixTime = 0;   // when its last letter came
};
