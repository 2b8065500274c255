#include "LabelPane.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "RunColumns.h"
#include "RunGrid.h"
#include "WideText.h"

namespace {

constexpr UINT_PTR kSubclassId = 1;

HWND MakeLabels(HWND holder, DWORD extraStyle) {
  const HWND list = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_NOSORTHEADER | extraStyle, 0, 0, 0,
      0, holder, nullptr, GetModuleHandleW(nullptr), nullptr);
  ListView_SetExtendedListViewStyle(list, LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  const std::wstring header = Wide(ColumnCaption(TRunColumn::Label));
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.fmt = LVCFMT_LEFT;
  column.pszText = const_cast<wchar_t *>(header.c_str());
  ListView_InsertColumn(list, 0, &column);
  return list;
}

// The holder hands its lists' notifications to the grid.
LRESULT CALLBACK HolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) {
  if (message == WM_NOTIFY)
    return reinterpret_cast<TRunGrid *>(data)->OnNotify(*reinterpret_cast<NMHDR *>(lParam));
  return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

bool IsColumnTracked(const NMHDR &header) {
  return header.code == HDN_BEGINTRACKW || header.code == HDN_BEGINTRACKA ||
         header.code == HDN_DIVIDERDBLCLICKW || header.code == HDN_DIVIDERDBLCLICKA;
}

TLabelPane::TLabelPane(HWND owner, TRunGrid &grid, HWND sections) : Grid(grid), Sections(sections) {
  // The holder shows the lists without their right borders and without the
  // labels' scroll bar, the sections' own standing beside them.
  Holder = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                           owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  Labels = MakeLabels(Holder, 0);
  TotalsCaption = MakeLabels(Holder, LVS_NOCOLUMNHEADER | LVS_NOSCROLL);
  ListView_SetItemCountEx(TotalsCaption, 1, 0);
  SetWindowSubclass(Holder, HolderProc, kSubclassId, reinterpret_cast<DWORD_PTR>(&grid));
  SetWindowSubclass(Labels, LabelsProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void TLabelPane::SetFont(HFONT font) {
  for (const HWND list : {Labels, TotalsCaption})
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TLabelPane::SetColumnWidth(int width) {
  LabelWidth = width;
  for (const HWND list : {Labels, TotalsCaption})
    if (ListView_GetColumnWidth(list, 0) != width)
      ListView_SetColumnWidth(list, 0, width);
}

int TLabelPane::Width() const { return LabelWidth + GetSystemMetrics(SM_CXEDGE); }

void TLabelPane::Place(int left, int top, int rowsHeight, int totalsTop, int totalsHeight) {
  const int edges = 2 * GetSystemMetrics(SM_CXEDGE);
  MoveWindow(Holder, left, top, Width(), totalsTop + totalsHeight - top, TRUE);
  MoveWindow(Labels, 0, 0, LabelWidth + edges + GetSystemMetrics(SM_CXVSCROLL), rowsHeight, TRUE);
  MoveWindow(TotalsCaption, 0, totalsTop - top, LabelWidth + edges, totalsHeight, TRUE);
  FollowRows();
}

void TLabelPane::Show(bool shown) { ShowWindow(Holder, shown ? SW_SHOW : SW_HIDE); }

void TLabelPane::SetRowCount(int rows) {
  if (ListView_GetItemCount(Labels) != rows)
    ListView_SetItemCountEx(Labels, rows, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
}

// A report view scrolls by whole rows, given in pixels.
void TLabelPane::FollowRows() {
  const int top = ListView_GetTopIndex(Sections), shown = ListView_GetTopIndex(Labels);
  if (top == shown || ListView_GetItemCount(Labels) == 0)
    return;
  RECT item{};
  ListView_GetItemRect(Labels, shown, &item, LVIR_BOUNDS);
  ListView_Scroll(Labels, 0, (top - shown) * (item.bottom - item.top));
}

void TLabelPane::RedrawRows(int first, int last) {
  if (first <= last)
    ListView_RedrawItems(Labels, first, last);
}

void TLabelPane::Redraw() {
  for (const HWND list : {Labels, TotalsCaption})
    InvalidateRect(list, nullptr, FALSE);
}

// A click picks the section's label as the current cell; the focus stays
// with the sections.
bool TLabelPane::OnMouse(UINT message, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    LVHITTESTINFO hit{};
    hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (ListView_HitTest(Labels, &hit) >= 0)
      Grid.OnLabelClick(hit.iItem, message == WM_LBUTTONDBLCLK);
    return true;
  }
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
    return true;
  default:
    return false;
  }
}

LRESULT CALLBACK TLabelPane::LabelsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  auto *pane = reinterpret_cast<TLabelPane *>(data);
  switch (message) {
  case WM_SETFOCUS:
    pane->Grid.Focus();
    return 0;
  case WM_MOUSEWHEEL:
    // The sections scroll, and the labels with them.
    return SendMessageW(pane->Sections, message, wParam, lParam);
  case WM_NOTIFY:
    // The column is as wide as the grid makes it.
    if (IsColumnTracked(*reinterpret_cast<const NMHDR *>(lParam)))
      return TRUE;
    break;
  case WM_COMMAND:
    // From the editor of a label, which lies on this list.
    pane->Grid.OnEditorCommand(wParam);
    break;
  default:
    if (pane->OnMouse(message, lParam))
      return 0;
    break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

TLabelFit FitLabel(const std::string &label, int markWidth, int room, const TTextWidth &measure) {
  const int whole = measure(label);
  const int labelRoom = whole + markWidth <= room ? room - markWidth : room;
  TLabelFit fit{ElideMiddle(label, labelRoom, measure), 0};
  fit.MarkRoom = std::max(room - measure(fit.Label), 0);
  return fit;
}
