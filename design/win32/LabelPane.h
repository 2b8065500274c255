#pragma once

#include <windows.h>

#include <string>

#include "ColumnWidths.h"

class TRunGrid;

// The sections' labels in a pane of their own at the left of the sections,
// which stays while the other columns scroll sideways: a list of one column
// over the totals' caption, its rows kept level with the sections'. The
// sections' list keeps the labels too, in a column of no width, for screen
// readers, which read every cell there; this pane is for the eye and the
// mouse and never takes the focus. Its texts and colours are the grid's,
// which it asks through the frame's notifications.
class TLabelPane {
public:
  TLabelPane(HWND owner, TRunGrid &grid, HWND sections);
  TLabelPane(const TLabelPane &) = delete;
  TLabelPane &operator=(const TLabelPane &) = delete;

  HWND List() const { return Labels; }
  HWND Totals() const { return TotalsCaption; }
  void SetFont(HFONT font);
  int ColumnWidth() const { return LabelWidth; }
  void SetColumnWidth(int width);
  // The pane at left, as wide as its column; its labels as tall as the
  // sections' rows (with their header, without a scroll bar under them), its
  // caption at totalsTop.
  void Place(int left, int top, int rowsHeight, int totalsTop, int totalsHeight);
  // Its width beside the sections: the column and the pane's left border.
  int Width() const;
  void Show(bool shown);
  void SetRowCount(int rows);
  // Scrolls the labels to the sections' top row.
  void FollowRows();
  void RedrawRows(int first, int last);
  void Redraw();

private:
  static LRESULT CALLBACK LabelsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
  bool OnMouse(UINT message, LPARAM lParam);

  TRunGrid &Grid;
  HWND Sections;
  HWND Holder = nullptr, Labels = nullptr, TotalsCaption = nullptr;
  int LabelWidth = 0;
};

// Whether a header's notification starts a change of its column's width.
bool IsColumnTracked(const NMHDR &header);

// A label in room pixels with a mark markWidth wide after it: the label is
// elided in its middle only when it alone is wider than room, so that the
// mark never hides it; the mark keeps what room the label leaves.
struct TLabelFit {
  std::string Label;
  int MarkRoom = 0;
};
TLabelFit FitLabel(const std::string &label, int markWidth, int room, const TTextWidth &measure);
