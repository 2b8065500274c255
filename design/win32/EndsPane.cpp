#include "EndsPane.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunBranches.h"
#include "RunGrid.h"
#include "WideText.h"

namespace {

constexpr const wchar_t *kHeads[] = {L"", L"konec", L"nejmenší tlak [kPa]", L"potřebný tlak [kPa]",
                                     L"tlak [kPa]"};
constexpr int kColumns = static_cast<int>(std::size(kHeads));

std::vector<std::string> EndTexts(const TEndLook &end) {
  return {end.IsCritical ? "kritický" : "", end.Label, end.LeastPressure, end.RequiredSupply,
          end.Pressure};
}

} // namespace

TEndsPane::TEndsPane(HWND owner, TDesignDocument &document, TRunGrid &grid)
    : Owner(owner), Document(document), Grid(grid) {
  ShowRun();
}

// Made when a run first has more than one end: a chain's window starts
// without it.
void TEndsPane::MakeList() {
  Ends = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                         WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                         0, 0, 0, 0, Owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  ListView_SetExtendedListViewStyle(Ends,
                                    LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  for (int column = 0; column < kColumns; ++column) {
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    info.fmt = column < 2 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    info.pszText = const_cast<wchar_t *>(kHeads[column]);
    info.iSubItem = column;
    ListView_InsertColumn(Ends, column, &info);
  }
  if (Font)
    SendMessageW(Ends, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
}

void TEndsPane::SetFont(HFONT font) {
  Font = font;
  if (!Ends)
    return;
  SendMessageW(Ends, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  ShowRun();
}

// Each column as wide as its header and the texts of the first ends, which
// are enough to tell a long list's widths; the whole width.
int TEndsPane::FitColumns() {
  constexpr std::size_t kEndsMeasured = 100;
  const int margin = GetSystemMetrics(SM_CXEDGE) * 8;
  int whole = 0;
  for (int column = 0; column < kColumns; ++column) {
    int width = ListView_GetStringWidth(Ends, kHeads[column]);
    for (std::size_t line = 0; line < std::min(Looks.size(), kEndsMeasured); ++line) {
      const std::wstring text = Wide(EndTexts(Looks[line])[static_cast<std::size_t>(column)]);
      width = std::max(width, ListView_GetStringWidth(Ends, text.c_str()));
    }
    ListView_SetColumnWidth(Ends, column, width + margin);
    whole += width + margin;
  }
  return whole;
}

bool TEndsPane::HasEnds() const { return Looks.size() > 1; }

void TEndsPane::Place(RECT &area) {
  if (!HasEnds())
    return;
  int width = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
  for (int column = 0; column < kColumns; ++column)
    width += ListView_GetColumnWidth(Ends, column);
  width = std::min<int>(width, (area.right - area.left) / 2);
  MoveWindow(Ends, area.right - width, area.top, width, area.bottom - area.top, TRUE);
  area.right -= width + GetSystemMetrics(SM_CXEDGE) * 2;
}

void TEndsPane::Show(bool shown) {
  IsShown = shown;
  if (Ends)
    ShowWindow(Ends, shown && HasEnds() ? SW_SHOW : SW_HIDE);
}

bool TEndsPane::ShowRun() {
  const bool hadEnds = HasEnds();
  Looks = EndLooks(Document.Run(), Document.Result());
  if (!Ends && !HasEnds())
    return false;
  if (!Ends)
    MakeList();
  ListView_SetItemCountEx(Ends, static_cast<int>(Looks.size()), LVSICF_NOSCROLL);
  const int width = FitColumns();
  const auto critical =
      std::find_if(Looks.begin(), Looks.end(), [](const TEndLook &end) { return end.IsCritical; });
  if (critical != Looks.end())
    ListView_EnsureVisible(Ends, static_cast<int>(critical - Looks.begin()), FALSE);
  InvalidateRect(Ends, nullptr, FALSE);
  Show(IsShown);
  const bool isResized = HasEnds() && width != FittedWidth;
  FittedWidth = width;
  return hadEnds != HasEnds() || isResized;
}

LRESULT TEndsPane::OnNotify(const NMHDR &header) {
  if (header.code == NM_CLICK || header.code == NM_DBLCLK) {
    const auto &activate = reinterpret_cast<const NMITEMACTIVATE &>(header);
    const auto line = static_cast<std::size_t>(activate.iItem);
    if (activate.iItem >= 0 && line < Looks.size() && Grid.TakeEditorText())
      Grid.SetCurrent(static_cast<int>(Looks[line].Section), TRunColumn::Label);
    return 0;
  }
  if (header.code == LVN_GETDISPINFOW) {
    auto &info = *reinterpret_cast<NMLVDISPINFOW *>(const_cast<NMHDR *>(&header));
    const auto line = static_cast<std::size_t>(info.item.iItem);
    if ((info.item.mask & LVIF_TEXT) && line < Looks.size()) {
      Buffer = Wide(EndTexts(Looks[line])[static_cast<std::size_t>(info.item.iSubItem)]);
      lstrcpynW(info.item.pszText, Buffer.c_str(), info.item.cchTextMax);
    }
    return 0;
  }
  if (header.code != NM_CUSTOMDRAW)
    return 0;
  // The critical end is tinted as the grid's critical path; an end short
  // of its least pressure is in purple.
  auto &draw = *reinterpret_cast<NMLVCUSTOMDRAW *>(const_cast<NMHDR *>(&header));
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
    return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
    return CDRF_DODEFAULT;
  const std::vector<TEndLook> &ends = Looks;
  const std::size_t line = draw.nmcd.dwItemSpec;
  if (line >= ends.size())
    return CDRF_DODEFAULT;
  draw.nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
  draw.clrText = ends[line].IsShort ? RGB(128, 0, 128) : GetSysColor(COLOR_WINDOWTEXT);
  draw.clrTextBk = ends[line].IsCritical ? CriticalPathColor : GetSysColor(COLOR_WINDOW);
  return CDRF_NEWFONT;
}
