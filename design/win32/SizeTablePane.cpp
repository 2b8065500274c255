#include "SizeTablePane.h"

#include <commctrl.h>

#include <algorithm>
#include <initializer_list>

#include "SizeTablePage.h"
#include "WideText.h"

namespace {

HWND Child(HWND owner, const wchar_t *type, const wchar_t *text, DWORD style, DWORD exStyle = 0) {
  return CreateWindowExW(exStyle, type, text, WS_CHILD | style, 0, 0, 0, 0, owner, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TSizeTablePane::TSizeTablePane(HWND owner, const TDesignDocument &document) : Document(document) {
  TypeCaption = Child(owner, WC_STATICW, L"typ trubky:", SS_LEFT);
  TypeBox = Child(owner, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
  for (const wchar_t *type : {L"PVC", L"CPVC"})
    SendMessageW(TypeBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
  SendMessageW(TypeBox, CB_SETCURSEL, 0, 0);
  FlowCaption = Child(owner, WC_STATICW, L"intenzita průtoku  [Q]:", SS_LEFT);
  Flow = Child(owner, WC_EDITW, L"1", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  FlowUnit = Child(owner, WC_STATICW, L"l/s", SS_LEFT);
  LimitsLine = Child(owner, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX);
  MessageLine = Child(owner, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX);
  List = Child(owner, WC_LISTVIEWW, L"",
               WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
               WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(List, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const wchar_t *headers[] = {L"jmenovitý rozměr", L"vnitřní rozměr [d]", L"rychlost [v]",
                              L"pokles tlaku [R]", L""};
  for (int column = 0; column < 5; ++column) {
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.fmt = column == 0 || column == 4 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    info.cx = 130;
    info.pszText = const_cast<wchar_t *>(headers[column]);
    ListView_InsertColumn(List, column, &info);
  }
  ShowTable();
}

void TSizeTablePane::SetFont(HFONT font, int dpi) {
  Dpi = dpi;
  for (const HWND control :
       {TypeCaption, TypeBox, FlowCaption, Flow, FlowUnit, LimitsLine, MessageLine, List})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  for (int column = 0; column < 5; ++column)
    ListView_SetColumnWidth(List, column, MulDiv(column == 4 ? 180 : 140, dpi, 96));
}

void TSizeTablePane::Place(const RECT &area) {
  auto scaled = [&](int pixels) { return MulDiv(pixels, Dpi, 96); };
  const int line = scaled(24);
  auto place = [&](HWND control, int x, int y, int width, int height) {
    MoveWindow(control, area.left + scaled(x), area.top + y, scaled(width), height, TRUE);
  };
  place(TypeCaption, 0, scaled(3), 150, line);
  place(TypeBox, 150, 0, 80, scaled(120));
  place(FlowCaption, 0, line + scaled(3), 150, line);
  place(Flow, 150, line, 80, line - scaled(3));
  place(FlowUnit, 236, line + scaled(3), 40, line);
  place(LimitsLine, 0, 2 * line + scaled(3), 700, line);
  place(MessageLine, 0, 3 * line + scaled(3), 700, line);
  const int top = 4 * line + scaled(6);
  MoveWindow(List, area.left, area.top + top, area.right - area.left, area.bottom - area.top - top,
             TRUE);
}

void TSizeTablePane::Show(bool shown) {
  for (const HWND control :
       {TypeCaption, TypeBox, FlowCaption, Flow, FlowUnit, LimitsLine, MessageLine, List})
    ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

void TSizeTablePane::OnCommand(HWND control, UINT code) {
  if ((control == TypeBox && code == CBN_SELCHANGE) || (control == Flow && code == EN_KILLFOCUS))
    ShowTable();
}

void TSizeTablePane::ShowTable() {
  const bool cpvc = SendMessageW(TypeBox, CB_GETCURSEL, 0, 0) == 1;
  const TSizeTablePage page = SizeTablePage(Document.Run(), cpvc, ControlText(Flow));
  SetControlText(LimitsLine, page.Limits);
  SetControlText(MessageLine, page.Problem);
  ListView_DeleteAllItems(List);
  const std::vector<TTableRow> &rows = page.Table.Rows;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const TTableRow &row = rows[i];
    const std::string texts[] = {row.Nominal, row.Diameter, row.Velocity, row.PressureDrop,
                                 SizeRowMark(row)};
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    std::wstring first = Wide(texts[0]);
    item.pszText = first.data();
    ListView_InsertItem(List, &item);
    for (int column = 1; column < 5; ++column) {
      std::wstring text = Wide(texts[column]);
      ListView_SetItemText(List, i, column, text.data());
    }
    // The recommended size is the list's selection.
    if (row.Recommended)
      ListView_SetItemState(List, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}
