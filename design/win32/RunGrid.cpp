#include "RunGrid.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string_view>

#include "CellChoices.h"
#include "LabelPane.h"
#include "RunBranches.h"
#include "RunCells.h"
#include "WideText.h"

namespace {

// What a cell's text is to the application: a start is picked by its label.
TRunMember CellMember(TRunColumn column) {
  return column == TRunColumn::From ? TRunMember::From : ColumnMember(column);
}

constexpr UINT_PTR kSubclassId = 1;

COLORREF ToneColor(TCellTone tone) {
  switch (tone) {
  case TCellTone::Result:
    return RGB(0, 0, 128);
  case TCellTone::FromRun:
    return RGB(128, 128, 128);
  case TCellTone::OverVelocity:
    return RGB(0, 128, 128);
  case TCellTone::OverLimit:
    return RGB(128, 0, 128);
  case TCellTone::Found:
    return RGB(0, 110, 60);
  case TCellTone::Input:
    break;
  }
  return GetSysColor(COLOR_WINDOWTEXT);
}

// "délka\n[m]" on the header's one line: "délka [m]".
std::wstring HeaderText(TRunColumn column) {
  std::wstring text = Wide(ColumnCaption(column));
  std::replace(text.begin(), text.end(), L'\n', L' ');
  return text;
}

// A text's width in the font selected into dc.
int TextWidth(HDC dc, std::wstring_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

// A branch's step in a label.
constexpr int kIndentBlanks = 4;

// What the cell shows: its text indented by its branch, and the mark beside it.
std::string ShownText(const TCellLook &look) {
  std::string text(kIndentBlanks * static_cast<std::size_t>(look.Indent), ' ');
  text += look.Text;
  return look.Mark.empty() ? text : text + "  " + look.Mark;
}

// The columns' cells and their margins on both sides.
constexpr int kCellPadding = 16;
// The widest the labels' column grows, in average characters.
constexpr int kLabelCharacters = 28;

HWND MakeList(HWND owner, int id, DWORD extraStyle, const std::array<int, RunColumnCount> &widths) {
  const HWND list =
      CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                          LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | extraStyle,
                      0, 0, 0, 0, owner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      GetModuleHandleW(nullptr), nullptr);
  ListView_SetExtendedListViewStyle(list,
                                    LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  for (int column = 0; column < RunColumnCount; ++column) {
    const std::wstring header = HeaderText(static_cast<TRunColumn>(column));
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    info.fmt = column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    info.cx = widths[column];
    info.pszText = const_cast<wchar_t *>(header.c_str());
    info.iSubItem = column;
    ListView_InsertColumn(list, column, &info);
  }
  return list;
}

} // namespace

// The lists are measured once, in the font they are first shown in.
TRunGrid::TRunGrid(HWND owner, TDesignApp &application, HFONT font, int dpi)
    : Owner(owner), App(application), Document(application.Document()), Font(font), Dpi(dpi) {
  MeasureTexts();
  const auto widths = ColumnWidths();
  List = MakeList(owner, 1001, 0, widths);
  TotalsHolder =
      CreateWindowExW(WS_EX_CONTROLPARENT, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                      0, 0, 0, 0, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  TotalsList = MakeList(TotalsHolder, 1002, LVS_NOCOLUMNHEADER | LVS_NOSCROLL, widths);
  Labels = std::make_unique<TLabelPane>(owner, *this, List);
  SetWindowSubclass(List, ListProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(TotalsHolder, HolderProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  for (const HWND list : {List, TotalsList})
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Labels->SetFont(font);
  ShowAllRows();
}

TRunGrid::~TRunGrid() = default;

void TRunGrid::SetFont(HFONT font, int dpi) {
  Font = font;
  Dpi = dpi;
  for (const HWND list : {List, TotalsList})
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  Labels->SetFont(font);
  if (Editor)
    SendMessageW(Editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  MeasureAgain();
}

void TRunGrid::MeasureAgain() {
  MeasureTexts();
  FitColumns();
}

// The widths are the core's, kept per row, measured in the lists' font.
void TRunGrid::MeasureTexts() {
  SelectObject(Measure.Get(), Font ? Font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(Measure.Get(), &metrics);
  const int padding = MulDiv(kCellPadding, Dpi, 96);
  // A long run's cells repeat their texts: each is measured once.
  TextWidths.clear();
  auto measure = [this](std::string_view text) {
    constexpr std::size_t kWidthsKept = 100000;
    if (TextWidths.size() > kWidthsKept)
      TextWidths.clear();
    if (const auto known = TextWidths.find(text); known != TextWidths.end())
      return known->second;
    return TextWidths.emplace(std::string(text), TextWidth(Measure.Get(), Wide(text)))
        .first->second;
  };
  for (int index = 0; index < RunColumnCount; ++index)
    HeaderWidths[index] =
        TextWidth(Measure.Get(), HeaderText(static_cast<TRunColumn>(index))) + padding;
  IndentWidth = TextWidth(Measure.Get(), std::wstring(kIndentBlanks, L' '));
  LabelLimit = metrics.tmAveCharWidth * kLabelCharacters + padding;
  Widths = std::make_unique<TColumnWidths>(Document, TTableMetrics{measure, padding, LabelLimit});
}

// Each column as wide as a person made it, else as its widest text and its
// header; the sections' own labels, which the label pane shows, take no
// width.
std::array<int, RunColumnCount> TRunGrid::ColumnWidths() const {
  std::array<int, RunColumnCount> widths{};
  for (int index = 1; index < RunColumnCount; ++index) {
    const auto column = static_cast<TRunColumn>(index);
    const int kept = KeptWidth ? KeptWidth(column) : 0;
    widths[index] =
        kept > 0 ? MulDiv(kept, Dpi, 96) : std::max(Widths->Width(column), HeaderWidths[index]);
  }
  return widths;
}

void TRunGrid::SetKeptWidths(std::function<int(TRunColumn)> kept,
                             std::function<void(TRunColumn, int)> keep) {
  KeptWidth = std::move(kept);
  KeepWidth = std::move(keep);
  FitColumns();
}

// The core measures a label with its mark; the indent is this skin's way of
// showing a branch, measured here for the deepest one.
int TRunGrid::LabelWidth() const {
  const std::vector<int> depths = BranchDepths(Document.Result());
  const int deepest = depths.empty() ? 0 : *std::max_element(depths.begin(), depths.end());
  const int labels = std::min(Widths->Width(TRunColumn::Label) + deepest * IndentWidth, LabelLimit);
  return std::max(labels, HeaderWidths[0]);
}

// A column's width changes only when its widest text did: setting it lays
// the list out again.
void TRunGrid::FitColumns() {
  if (const int labels = LabelWidth(); labels != Labels->ColumnWidth()) {
    Labels->SetColumnWidth(labels);
    PlaceLists();
  }
  const auto widths = ColumnWidths();
  bool isChanged = false;
  for (int index = 0; index < RunColumnCount; ++index) {
    const int width = widths[index];
    if (ListView_GetColumnWidth(List, index) == width)
      continue;
    if (!isChanged)
      for (const HWND list : {List, TotalsList})
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_SetColumnWidth(List, index, width);
    ListView_SetColumnWidth(TotalsList, index, width);
    isChanged = true;
  }
  if (!isChanged)
    return;
  // The lists are drawn once, with all their new widths; a scroll bar may
  // have come or gone under the sections, and the labels follow it.
  for (const HWND list : {List, TotalsList}) {
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  PlaceLists();
}

void TRunGrid::Place(const RECT &area) {
  Area = area;
  PlaceLists();
}

void TRunGrid::PlaceLists() {
  if (IsRectEmpty(&Area))
    return;
  // The totals row: one item, as tall as the sections' items.
  RECT item{};
  ListView_GetItemRect(TotalsList, 0, &item, LVIR_BOUNDS);
  const int totals = (item.bottom - item.top) + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
  const int left = Area.left + Labels->Width(), width = std::max<int>(Area.right - left, 0);
  const int bottom = Area.bottom - totals;
  MoveWindow(List, left, Area.top, width, std::max<int>(bottom - Area.top, 0), TRUE);
  MoveWindow(TotalsHolder, left, bottom, width, totals, TRUE);
  RECT rows{};
  GetClientRect(List, &rows);
  Labels->Place(Area.left, Area.top, rows.bottom + 2 * GetSystemMetrics(SM_CYEDGE), bottom, totals);
  FollowSideways();
}

void TRunGrid::Show(bool shown) {
  if (!shown)
    TakeEditorText();
  ShowWindow(List, shown ? SW_SHOW : SW_HIDE);
  ShowWindow(TotalsHolder, shown ? SW_SHOW : SW_HIDE);
  Labels->Show(shown);
}

void TRunGrid::ShowAllRows() {
  TChangeReport all;
  all.Rows.Kind = TRowChange::Reset;
  all.EndRow = Document.RowCount();
  all.Totals = true;
  ShowRun(all);
}

// Only the rows the change reached are drawn again; the item count is set
// only when it changed, since the list then lays out every item anew.
void TRunGrid::ShowRun(const TChangeReport &report) {
  Widths->Follow(report);
  const int rows = static_cast<int>(Document.RowCount());
  if (ListView_GetItemCount(List) != rows)
    ListView_SetItemCountEx(List, rows, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
  Labels->SetRowCount(rows);
  if (ListView_GetItemCount(TotalsList) != 1)
    ListView_SetItemCountEx(TotalsList, 1, 0);
  Row = std::clamp(Row, 0, std::max(rows - 1, 0));
  AnchorRow = std::clamp(AnchorRow, 0, std::max(rows - 1, 0));
  FitColumns();
  if (report.Rows.Kind != TRowChange::None) {
    InvalidateRect(List, nullptr, FALSE);
    Labels->Redraw();
  } else if (report.FirstRow < report.EndRow)
    RedrawRows(static_cast<int>(report.FirstRow),
               static_cast<int>(std::min<std::size_t>(report.EndRow, rows)) - 1);
  if (report.Totals)
    InvalidateRect(TotalsList, nullptr, FALSE);
  ShowCurrent();
}

// Of rows [first, last], those on screen: the list invalidates each item
// it is given.
void TRunGrid::RedrawRows(int first, int last) {
  const int top = ListView_GetTopIndex(List);
  const int bottom = top + ListView_GetCountPerPage(List) + 1;
  first = std::max(first, top);
  last = std::min(last, bottom);
  if (first <= last)
    ListView_RedrawItems(List, first, last);
  Labels->RedrawRows(first, last);
}

void TRunGrid::SetCurrent(int row, TRunColumn column, bool isExtending) {
  const int rows = static_cast<int>(Document.RowCount());
  if (rows == 0)
    return;
  const TBlock before = Selection();
  Row = std::clamp(row, 0, rows - 1);
  Column = column;
  if (!isExtending) {
    AnchorRow = Row;
    AnchorColumn = Column;
  }
  const TBlock after = Selection();
  RedrawRows(std::min(before.FirstRow, after.FirstRow), std::max(before.LastRow, after.LastRow));
  ShowCurrent();
}

TRunGrid::TBlock TRunGrid::Selection() const {
  const int column = static_cast<int>(Column), anchor = static_cast<int>(AnchorColumn);
  return {std::min(Row, AnchorRow), std::max(Row, AnchorRow), std::min(column, anchor),
          std::max(column, anchor)};
}

bool TRunGrid::AreRowsSelected() const {
  const TBlock block = Selection();
  return block.FirstColumn == 0 && block.LastColumn == RunColumnCount - 1;
}

bool TRunGrid::IsSelected(int row, TRunColumn column) const {
  const TBlock block = Selection();
  const int index = static_cast<int>(column);
  return row >= block.FirstRow && row <= block.LastRow && index >= block.FirstColumn &&
         index <= block.LastColumn;
}

TSelection TRunGrid::Selected() const {
  TSelection selected;
  if (Document.RowCount() == 0)
    return selected;
  const TBlock block = Selection();
  selected.CurrentRow = Row;
  selected.CurrentColumn = Column;
  for (int row = block.FirstRow; row <= block.LastRow; ++row)
    selected.Rows.push_back(static_cast<std::size_t>(row));
  for (int column = block.FirstColumn; column <= block.LastColumn; ++column)
    selected.Columns.push_back(static_cast<TRunColumn>(column));
  selected.IsWholeRows = AreRowsSelected();
  selected.TopLeft = {block.FirstRow, static_cast<TRunColumn>(block.FirstColumn)};
  return selected;
}

void TRunGrid::SelectAll() {
  SetCurrent(0, TRunColumn::Label);
  SetCurrent(static_cast<int>(Document.RowCount()) - 1, static_cast<TRunColumn>(RunColumnCount - 1),
             true);
}

// The current row is the list's focused and selected item, which screen
// readers follow; the current cell is drawn in the selection's colours.
void TRunGrid::ShowCurrent() {
  if (Document.RowCount() == 0)
    return;
  ListView_SetItemState(List, Row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  ListView_EnsureVisible(List, Row, FALSE);
  Labels->FollowRows();
  // The column scrolls into sight too; the labels are always in sight.
  RECT cell{}, client{};
  GetClientRect(List, &client);
  if (client.right > 0 && Column != TRunColumn::Label &&
      ListView_GetSubItemRect(List, Row, static_cast<int>(Column), LVIR_BOUNDS, &cell)) {
    if (cell.left < 0)
      ListView_Scroll(List, cell.left, 0);
    else if (cell.right > client.right)
      ListView_Scroll(List, std::min<LONG>(cell.right - client.right, cell.left), 0);
  }
  FollowSideways();
  InvalidateRect(List, nullptr, FALSE);
  Labels->Redraw();
}

// The totals lie under their columns however far the sections scroll
// sideways: the totals list, as wide as its columns, slides in its holder.
void TRunGrid::FollowSideways() {
  RECT holder{};
  GetClientRect(TotalsHolder, &holder);
  int width = 0;
  for (int column = 0; column < RunColumnCount; ++column)
    width += ListView_GetColumnWidth(TotalsList, column);
  const int edges = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
  MoveWindow(TotalsList, -GetScrollPos(List, SB_HORZ), 0,
             std::max<int>(width + edges, holder.right), holder.bottom, TRUE);
}

bool TRunGrid::IsEditable(TRunColumn column) const {
  return IsTextColumn(column) || ColumnEditor(column) == TColumnEditor::Choice;
}

std::vector<TCellChoice> TRunGrid::Choices(TRunColumn column) const {
  if (column != TRunColumn::From)
    return CellChoices(Document.Run(), Row, column);
  std::vector<TCellChoice> choices;
  for (const std::string &label : StartChoices(Document.Run(), Row))
    choices.push_back({label, label});
  return choices;
}

void TRunGrid::GiveText(NMLVDISPINFOW &info, bool isTotals, bool isLabels) {
  if (!(info.item.mask & LVIF_TEXT))
    return;
  const auto column = isLabels ? TRunColumn::Label : static_cast<TRunColumn>(info.item.iSubItem);
  const TRunResult &result = Document.Result();
  const auto row = static_cast<std::size_t>(info.item.iItem);
  if (!isTotals && row >= Document.RowCount())
    return;
  const TCellLook look = isTotals ? TotalCell(result.Totals, column) : Document.Cell(row, column);
  Buffer = Wide(ShownText(look));
  lstrcpynW(info.item.pszText, Buffer.c_str(), info.item.cchTextMax);
}

LRESULT TRunGrid::OnCustomDraw(NMLVCUSTOMDRAW &draw, bool isTotals, bool isLabels) {
  switch (draw.nmcd.dwDrawStage) {
  case CDDS_PREPAINT:
    // However the sections scrolled, the labels stand level with them.
    if (draw.nmcd.hdr.hwndFrom == List)
      Labels->FollowRows();
    return CDRF_NOTIFYITEMDRAW;
  case CDDS_ITEMPREPAINT:
    return CDRF_NOTIFYSUBITEMDRAW;
  case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
    const auto column = isLabels ? TRunColumn::Label : static_cast<TRunColumn>(draw.iSubItem);
    if (!isLabels && column == TRunColumn::Label)
      return CDRF_SKIPDEFAULT; // the label pane shows them
    const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
    const TRunResult &result = Document.Result();
    if (!isTotals && row >= Document.RowCount())
      return CDRF_DODEFAULT;
    const TCellLook look = isTotals ? TotalCell(result.Totals, column) : Document.Cell(row, column);
    const bool isCurrent = !isTotals && IsSelected(static_cast<int>(row), column);
    const bool isFocused = GetFocus() == List;
    // The row is not drawn selected: only its selected cells stand out.
    draw.nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
    draw.clrText = isCurrent && isFocused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ToneColor(look.Tone);
    draw.clrTextBk = isCurrent  ? GetSysColor(isFocused ? COLOR_HIGHLIGHT : COLOR_BTNFACE)
                     : isTotals ? GetSysColor(COLOR_BTNFACE)
                     : look.IsOnCriticalPath ? CriticalPathColor
                                             : GetSysColor(COLOR_WINDOW);
    if (isLabels && !isTotals) {
      DrawLabel(draw, look);
      return CDRF_SKIPDEFAULT;
    }
    return CDRF_NEWFONT;
  }
  default:
    return CDRF_DODEFAULT;
  }
}

// A label keeps the cell's left, stepped in by its branch (FitLabel); its
// mark the right of what room the label leaves, cut short at its end.
void TRunGrid::DrawLabel(const NMLVCUSTOMDRAW &draw, const TCellLook &look) {
  const HDC dc = draw.nmcd.hdc;
  const HWND list = Labels->List();
  RECT cell{};
  ListView_GetSubItemRect(list, static_cast<int>(draw.nmcd.dwItemSpec), 0, LVIR_BOUNDS, &cell);
  cell.right = cell.left + ListView_GetColumnWidth(list, 0);
  SetBkColor(dc, draw.clrTextBk);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
  SetTextColor(dc, draw.clrText);
  const int padding = MulDiv(kCellPadding, Dpi, 96) / 2;
  RECT text = {cell.left + padding + look.Indent * IndentWidth, cell.top, cell.right - padding,
               cell.bottom};
  auto measure = [&](std::string_view part) { return TextWidth(dc, Wide(part)); };
  const std::wstring gap(2, L' ');
  const int markWidth = look.Mark.empty() ? 0 : measure(look.Mark) + TextWidth(dc, gap);
  const TLabelFit fit =
      FitLabel(look.Text, markWidth, static_cast<int>(text.right - text.left), measure);
  const std::wstring label = Wide(fit.Label);
  constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | kLine);
  text.left = text.right - fit.MarkRoom + TextWidth(dc, gap);
  if (!look.Mark.empty() && text.left < text.right) {
    const std::wstring mark = Wide(look.Mark);
    DrawTextW(dc, mark.c_str(), static_cast<int>(mark.size()), &text,
              DT_RIGHT | DT_END_ELLIPSIS | kLine);
  }
}

HWND TRunGrid::CellHost(TRunColumn column) const {
  return column == TRunColumn::Label ? Labels->List() : List;
}

RECT TRunGrid::CurrentCellRect() const {
  const HWND host = CellHost(Column);
  RECT cell{};
  ListView_GetSubItemRect(host, Row, host == List ? static_cast<int>(Column) : 0, LVIR_BOUNDS,
                          &cell);
  if (Column == TRunColumn::Label) // the first subitem's bounds are the whole row's
    cell.right = cell.left + ListView_GetColumnWidth(host, 0);
  return cell;
}

// A click of the right button on a cell outside the selection makes it the
// current cell, as a click of the left one does; within the selection it
// keeps the selection for the menu's commands. From the keys, the menu
// opens at the current cell.
std::optional<POINT> TRunGrid::ContextMenuPlace(HWND from, LPARAM at) {
  if ((from != List && from != Labels->List()) || Document.RowCount() == 0)
    return std::nullopt;
  if (at == -1) {
    ShowCurrent();
    const RECT cell = CurrentCellRect();
    POINT corner{cell.left, cell.bottom};
    ClientToScreen(CellHost(Column), &corner);
    return corner;
  }
  const POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  LVHITTESTINFO hit{};
  hit.pt = point;
  ScreenToClient(from, &hit.pt);
  if (ListView_SubItemHitTest(from, &hit) < 0 || hit.iItem < 0 || !TakeEditorText())
    return point;
  const auto column = from == List ? static_cast<TRunColumn>(hit.iSubItem) : TRunColumn::Label;
  if (!IsSelected(hit.iItem, column))
    SetCurrent(hit.iItem, column);
  SetFocus(List);
  return point;
}

LRESULT TRunGrid::OnNotify(const NMHDR &header) {
  const HWND from = header.hwndFrom;
  // A width a person dragged a column to is kept, at 96 dpi.
  if ((from == List || from == ListView_GetHeader(List)) && header.code == HDN_ENDTRACKW) {
    const auto &change = reinterpret_cast<const NMHEADERW &>(header);
    if (change.iItem > 0 && change.pitem && (change.pitem->mask & HDI_WIDTH) && KeepWidth)
      KeepWidth(static_cast<TRunColumn>(change.iItem), MulDiv(change.pitem->cxy, 96, Dpi));
    return FALSE;
  }
  const bool isLabels = from == Labels->List() || from == Labels->Totals();
  const bool isTotals = from == TotalsList || from == Labels->Totals();
  if (from != List && from != TotalsList && !isLabels)
    return 0;
  switch (header.code) {
  case LVN_GETDISPINFOW:
    GiveText(*reinterpret_cast<NMLVDISPINFOW *>(const_cast<NMHDR *>(&header)), isTotals, isLabels);
    return 0;
  case NM_CUSTOMDRAW:
    return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW *>(const_cast<NMHDR *>(&header)), isTotals,
                        isLabels);
  case NM_CLICK:
  case NM_DBLCLK:
    if (from == List)
      OnListClick(header.code == NM_DBLCLK);
    return 0;
  case LVN_BEGINSCROLL:
    if (from == List)
      TakeEditorText();
    return 0;
  case LVN_ENDSCROLL:
    if (from == List) {
      FollowSideways();
      Labels->FollowRows();
    }
    return 0;
  default:
    return 0;
  }
}

void TRunGrid::OnListClick(bool isDouble) {
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(List, &hit.pt);
  if (ListView_SubItemHitTest(List, &hit) < 0 || hit.iItem < 0)
    return;
  if (!TakeEditorText())
    return;
  SetCurrent(hit.iItem, static_cast<TRunColumn>(hit.iSubItem), GetKeyState(VK_SHIFT) < 0);
  if (isDouble)
    StartEdit();
}

void TRunGrid::OnLabelClick(int row, bool isDouble) {
  if (!TakeEditorText())
    return;
  SetCurrent(row, TRunColumn::Label, GetKeyState(VK_SHIFT) < 0);
  SetFocus(List);
  if (isDouble)
    StartEdit();
}

bool TRunGrid::OnListKey(WPARAM key) {
  const int rows = static_cast<int>(Document.RowCount());
  const int column = static_cast<int>(Column);
  const int page = std::max(ListView_GetCountPerPage(List) - 1, 1);
  const bool isControl = GetKeyState(VK_CONTROL) < 0, isShift = GetKeyState(VK_SHIFT) < 0;
  switch (key) {
  case VK_SPACE:
    // Shift+Space selects the sections of the selected cells whole.
    if (!isShift || isControl)
      return false;
    AnchorColumn = TRunColumn::Label;
    SetCurrent(Row, static_cast<TRunColumn>(RunColumnCount - 1), true);
    return true;
  case VK_LEFT:
    SetCurrent(Row, static_cast<TRunColumn>(std::max(column - 1, 0)), isShift);
    return true;
  case VK_RIGHT:
    SetCurrent(Row, static_cast<TRunColumn>(std::min(column + 1, RunColumnCount - 1)), isShift);
    return true;
  case VK_UP:
    SetCurrent(Row - 1, Column, isShift);
    return true;
  case VK_DOWN:
    SetCurrent(Row + 1, Column, isShift);
    return true;
  case VK_PRIOR:
    SetCurrent(Row - page, Column, isShift);
    return true;
  case VK_NEXT:
    SetCurrent(Row + page, Column, isShift);
    return true;
  case VK_HOME:
    SetCurrent(isControl ? 0 : Row, TRunColumn::Label, isShift);
    return true;
  case VK_END:
    SetCurrent(isControl ? rows - 1 : Row, static_cast<TRunColumn>(RunColumnCount - 1), isShift);
    return true;
  case VK_F2:
  case VK_RETURN:
    StartEdit();
    return true;
  case VK_DELETE:
    // A typed flow goes back to the one the outlets call for.
    if (Column != TRunColumn::FlowRate || GetKeyState(VK_CONTROL) < 0)
      return false;
    App.DeleteInCell({Row, Column});
    return true;
  case VK_TAB:
    MoveByTab(isShift, false);
    return true;
  default:
    return false;
  }
}

void TRunGrid::StartEdit(const std::wstring &typed) {
  if (Document.RowCount() == 0)
    return;
  // The application decides which dialog a cell opens.
  if (ColumnEditor(Column) == TColumnEditor::Dialog) {
    App.ActivateCell({Row, Column});
    return;
  }
  if (!IsEditable(Column) || (Editor && !TakeEditorText()))
    return;
  ShowCurrent();
  const HWND host = CellHost(Column);
  const RECT cell = CurrentCellRect();
  const TCellLook look = SectionCell(Document.Run(), Document.Result(), Row, Column);
  const std::vector<TCellChoice> choices = Choices(Column);
  if (choices.empty() && !IsTextColumn(Column))
    return; // the first section starts at the supply
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (choices.empty()) {
    Editor = CreateWindowExW(0, WC_EDITW, L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, cell.left,
                             cell.top, cell.right - cell.left, cell.bottom - cell.top, host,
                             nullptr, instance, nullptr);
  } else {
    const DWORD kind = IsChoiceTyped(Column) ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
    Editor = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VSCROLL | kind | CBS_AUTOHSCROLL,
                             cell.left, cell.top - 2, cell.right - cell.left + 40,
                             (cell.bottom - cell.top) * 12, host, nullptr, instance, nullptr);
    for (const TCellChoice &choice : choices)
      SendMessageW(Editor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(choice.Shown).c_str()));
    const auto picked =
        std::find_if(choices.begin(), choices.end(),
                     [&](const TCellChoice &choice) { return choice.Text == look.EditText; });
    StartItem = picked == choices.end() ? -1 : picked - choices.begin();
    SendMessageW(Editor, CB_SETCURSEL, StartItem, 0);
  }
  SendMessageW(Editor, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  IsFilling = true;
  if (choices.empty() || IsChoiceTyped(Column))
    SetWindowTextW(Editor, typed.empty() ? Wide(look.EditText).c_str() : typed.c_str());
  IsFilling = false;
  if (!typed.empty())
    App.StartTyping({CellMember(Column), Row});
  const HWND keys = EditorKeys();
  SetWindowSubclass(keys, EditorProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  ShowWindow(Editor, SW_SHOW);
  SetFocus(keys);
  SelectEditorText(typed.empty() ? 0 : static_cast<int>(typed.size()));
}

// The start list selects the first label the letters typed begin, case and
// marks ignored ("r2" finds "Ř2-1", never "R1-1"); letters after a pause
// begin anew. Selecting is no pick: Enter or a click takes it.
void TRunGrid::SelectByPrefix(wchar_t letter) {
  constexpr DWORD kPause = 1000;
  const DWORD now = GetTickCount();
  if (now - PrefixTime > kPause)
    Prefix.clear();
  PrefixTime = now;
  Prefix += Utf8(std::wstring(1, letter));
  std::vector<std::string> labels;
  for (const TCellChoice &choice : Choices(Column))
    labels.push_back(choice.Shown);
  if (const std::optional<std::size_t> item = ChoiceByPrefix(labels, Prefix)) {
    SendMessageW(Editor, CB_SETCURSEL, *item, 0);
    App.StartTyping({CellMember(Column), Row});
  }
}

// A combo box chooses its edit line's text itself as it gets the focus or
// opens its list: it is told what to choose.
void TRunGrid::SelectEditorText(int from) {
  if (EditorKeys() == Editor)
    SendMessageW(Editor, EM_SETSEL, from, -1);
  else
    SendMessageW(Editor, CB_SETEDITSEL, 0, MAKELPARAM(from, -1));
}

bool TRunGrid::TakeEditorText() {
  if (!Editor || IsTaking)
    return true;
  std::string text = ControlText(Editor);
  const std::vector<TCellChoice> choices = Choices(Column);
  if (!choices.empty() && !IsChoiceTyped(Column)) {
    // A picked material stands for its edit text: the run's is "".
    const auto item = static_cast<int>(SendMessageW(Editor, CB_GETCURSEL, 0, 0));
    if (item >= 0 && item < static_cast<int>(choices.size()))
      text = choices[item].Text;
  }
  const TCellLook look = SectionCell(Document.Run(), Document.Result(), Row, Column);
  if (text == look.EditText) {
    DropEditor();
    return true;
  }
  if (TakeText(text)) {
    DropEditor();
    return true;
  }
  // The typed text stays, chosen whole, for the person to mend; the window
  // says why where it says refusals.
  if (Editor) {
    SetFocus(EditorKeys());
    SendMessageW(EditorKeys(), EM_SETSEL, 0, -1);
  }
  return false;
}

// The editor's text as the application takes it: a picked item's text, the
// start's label.
std::optional<TTypedText> TRunGrid::Typed() const {
  if (!Editor)
    return std::nullopt;
  std::string text = ControlText(Editor);
  const std::vector<TCellChoice> choices = Choices(Column);
  if (!choices.empty() && !IsChoiceTyped(Column)) {
    const auto item = static_cast<int>(SendMessageW(Editor, CB_GETCURSEL, 0, 0));
    if (item < 0 || item >= static_cast<int>(choices.size()))
      return std::nullopt;
    text = choices[item].Text;
  }
  return TTypedText{{CellMember(Column), Row}, text};
}

void TRunGrid::EndTyping(bool isTaken) {
  if (isTaken) {
    DropEditor();
    return;
  }
  if (Editor) {
    SetFocus(EditorKeys());
    SelectEditorText(0);
  }
}

void TRunGrid::PutTyped(const TTypedText &typed) {
  if (typed.Cell.Row < 0 || static_cast<std::size_t>(typed.Cell.Row) >= Document.RowCount())
    return;
  for (int column = 0; column < RunColumnCount; ++column)
    if (CellMember(static_cast<TRunColumn>(column)) == typed.Cell.Member) {
      SetCurrent(typed.Cell.Row, static_cast<TRunColumn>(column));
      StartEdit(Wide(typed.Text));
      return;
    }
}

// The application takes the text, a start by its label; no start picked is
// no edit.
bool TRunGrid::TakeText(const std::string &text) {
  if (Column == TRunColumn::From && SendMessageW(Editor, CB_GETCURSEL, 0, 0) < 0)
    return true;
  IsTaking = true;
  const bool isTaken = App.TypeInto({{CellMember(Column), Row}, text});
  IsTaking = false;
  return isTaken;
}

// A combo box's keys come from its edit line, a child of its own.
HWND TRunGrid::EditorKeys() const {
  const HWND line = FindWindowExW(Editor, nullptr, WC_EDITW, nullptr);
  return line ? line : Editor;
}

void TRunGrid::Focus() { SetFocus(Editor ? EditorKeys() : List); }

void TRunGrid::DropEditor() {
  if (!Editor)
    return;
  const HWND editor = Editor;
  Editor = nullptr;
  App.DropTyped();
  const bool hadFocus = IsChild(editor, GetFocus()) || GetFocus() == editor;
  if (hadFocus)
    SetFocus(List);
  DestroyWindow(editor);
  InvalidateRect(List, nullptr, FALSE);
  Labels->Redraw();
}

void TRunGrid::OpenChoices() {
  if (Document.RowCount() == 0 || CellChoices(Document.Run(), Row, Column).empty())
    return;
  if (!Editor)
    StartEdit();
  if (Editor) {
    SendMessageW(Editor, CB_SHOWDROPDOWN, TRUE, 0);
    SelectEditorText(0);
  }
}

bool TRunGrid::HasTabbedCell() const {
  const TCellPlace from{Row, Column};
  return Document.RowCount() > 0 &&
         TabbedCell(from, static_cast<int>(Document.RowCount()), GetKeyState(VK_SHIFT) < 0) != from;
}

// To the next cell a person edits; from an editor, a typed one opens its.
void TRunGrid::MoveByTab(bool isBackward, bool isEditing) {
  const TCellPlace to =
      TabbedCell({Row, Column}, static_cast<int>(Document.RowCount()), isBackward);
  SetCurrent(to.Row, to.Column);
  if (isEditing && IsEditable(to.Column))
    StartEdit();
}

LRESULT CALLBACK TRunGrid::ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR data) {
  auto *grid = reinterpret_cast<TRunGrid *>(data);
  switch (message) {
  case WM_KEYDOWN:
    if (GetKeyState(VK_MENU) >= 0 && grid->OnListKey(wParam))
      return 0;
    break;
  case WM_RBUTTONDOWN:
    // The list's own handling would select whole rows of its own.
    return 0;
  case WM_RBUTTONUP:
    return SendMessageW(grid->Owner, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                        static_cast<LPARAM>(GetMessagePos()));
  case WM_CONTEXTMENU:
    return SendMessageW(grid->Owner, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), lParam);
  case WM_SYSKEYDOWN:
    // Shift+F10 is the context menu's key, not the menu bar's.
    if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
      return SendMessageW(grid->Owner, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
    // Alt+Down and Alt+Up open the material's or size's list. The key still
    // goes on to the window's default handling, which then knows that Alt
    // was not pressed alone and opens no menu as it is let go.
    if (wParam == VK_DOWN || wParam == VK_UP)
      grid->OpenChoices();
    break;
  case WM_CHAR:
    // A printable character starts the edit with itself.
    if (wParam >= L' ' && GetKeyState(VK_CONTROL) >= 0) {
      grid->StartEdit(std::wstring(1, static_cast<wchar_t>(wParam)));
      return 0;
    }
    break;
  case WM_GETDLGCODE: {
    // Enter edits the current cell rather than pressing a default button;
    // Tab moves through the cells a person edits, and on from the last.
    const auto *key = reinterpret_cast<const MSG *>(lParam);
    const bool isKey = key && key->message == WM_KEYDOWN;
    const bool isEnter = isKey && key->wParam == VK_RETURN;
    const bool isTab = isKey && key->wParam == VK_TAB && grid->HasTabbedCell();
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (isEnter || isTab ? DLGC_WANTMESSAGE : 0);
  }
  case WM_HSCROLL:
  case WM_MOUSEHWHEEL: {
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    grid->FollowSideways();
    return result;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    InvalidateRect(window, nullptr, FALSE);
    break;
  case WM_COMMAND:
    grid->OnEditorCommand(wParam);
    break;
  case WM_NOTIFY:
    // The labels' column here has no width, and gets none by a drag.
    if (const auto &header = *reinterpret_cast<const NMHEADERW *>(lParam);
        IsColumnTracked(header.hdr) && header.iItem == 0)
      return TRUE;
    break;
  default:
    break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void TRunGrid::OnEditorCommand(WPARAM wParam) {
  // Typing or choosing in the editor marks the run modified.
  if ((HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == CBN_EDITCHANGE ||
       HIWORD(wParam) == CBN_SELCHANGE) &&
      Editor && !IsFilling)
    App.StartTyping({CellMember(Column), Row});
  // A pick from the material's open list is the whole edit; the arrow keys
  // on the closed list only choose, for Enter to take.
  if (HIWORD(wParam) == CBN_CLOSEUP && Editor && !IsChoiceTyped(Column) &&
      SendMessageW(Editor, CB_GETCURSEL, 0, 0) != StartItem)
    PostMessageW(Editor, WM_KEYDOWN, VK_RETURN, 0);
}

// The holder hands the totals list's notifications to the frame.
LRESULT CALLBACK TRunGrid::HolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data) {
  if (message == WM_NOTIFY)
    return reinterpret_cast<TRunGrid *>(data)->OnNotify(*reinterpret_cast<NMHDR *>(lParam));
  return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK TRunGrid::EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data) {
  auto *grid = reinterpret_cast<TRunGrid *>(data);
  switch (message) {
  case WM_GETDLGCODE:
    return DLGC_WANTALLKEYS | DefSubclassProc(window, message, wParam, lParam);
  case WM_KEYDOWN:
    if (wParam == VK_RETURN) {
      grid->TakeEditorText();
      return 0;
    }
    if (wParam == VK_ESCAPE) {
      grid->DropEditor();
      return 0;
    }
    if (wParam == VK_TAB) {
      if (grid->TakeEditorText())
        grid->MoveByTab(GetKeyState(VK_SHIFT) < 0, true);
      return 0;
    }
    break;
  case WM_CHAR:
    // Enter, Escape and Tab are keys here, not characters to beep at.
    if (wParam == L'\r' || wParam == 27 || wParam == L'\t')
      return 0;
    if (grid->Column == TRunColumn::From && wParam >= L' ') {
      grid->SelectByPrefix(static_cast<wchar_t>(wParam));
      return 0;
    }
    break;
  case WM_NCDESTROY:
    RemoveWindowSubclass(window, EditorProc, kSubclassId);
    break;
  default:
    break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
