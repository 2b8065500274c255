#include "FittingDialogs.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogTemplate.h"
#include "Texts.h"
#include "WideText.h"

namespace {

// What a dialog shows at first in its edit lines, and how OK hands them to
// the page, whose message says why it did not take them.
struct TPageEdit {
  std::vector<std::string> Texts;
  std::function<bool(const std::vector<std::string> &)> Accept;
  const std::string &Message;
  const TFittingKPage *Coefficients; // the list of built-in K; none for a section's fittings
};

bool TakeTexts(HWND dialog, TPageEdit &edit) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < edit.Texts.size(); ++i)
    texts.push_back(ControlText(GetDlgItem(dialog, FittingFirstEditId + static_cast<int>(i))));
  const bool isTaken = edit.Accept(texts);
  if (!isTaken)
    SetControlText(GetDlgItem(dialog, FittingMessageId), edit.Message);
  return isTaken;
}

void FillCoefficients(HWND list, const TFittingKPage &page) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  auto column = [&](int index, const std::string &text, int width) {
    const std::wstring wide = Wide(text);
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.fmt = index == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    info.cx = width;
    info.pszText = const_cast<wchar_t *>(wide.c_str());
    ListView_InsertColumn(list, index, &info);
  };
  column(0, std::string(Tr("tvarovka")), 200);
  for (std::size_t i = 0; i < page.Headers.size(); ++i)
    column(static_cast<int>(i) + 1, page.Headers[i],
           i == 0                         ? 40
           : i + 1 == page.Headers.size() ? 60
                                          : 52);
  for (std::size_t line = 0; line < page.Lines.size(); ++line) {
    const TFittingKPage::TLine &info = page.Lines[line];
    std::vector<std::string> cells = {info.Caption, info.LengthRatio};
    cells.insert(cells.end(), info.BuiltIn.begin(), info.BuiltIn.end());
    cells.push_back(info.Replacement);
    std::wstring first = Wide(cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(line);
    item.pszText = first.data();
    ListView_InsertItem(list, &item);
    for (std::size_t cell = 1; cell < cells.size(); ++cell) {
      std::wstring text = Wide(cells[cell]);
      ListView_SetItemText(list, static_cast<int>(line), static_cast<int>(cell), text.data());
    }
  }
}

INT_PTR CALLBACK FittingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *edit = reinterpret_cast<TPageEdit *>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
  case WM_INITDIALOG: {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    edit = reinterpret_cast<TPageEdit *>(lParam);
    for (std::size_t i = 0; i < edit->Texts.size(); ++i)
      SetControlText(GetDlgItem(dialog, FittingFirstEditId + static_cast<int>(i)), edit->Texts[i]);
    if (const HWND list = GetDlgItem(dialog, FittingListId); list && edit->Coefficients)
      FillCoefficients(list, *edit->Coefficients);
    return TRUE;
  }
  case WM_CTLCOLORSTATIC: {
    const auto control = reinterpret_cast<HWND>(lParam);
    const int id = GetDlgCtrlID(control);
    const auto dc = reinterpret_cast<HDC>(wParam);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, id == FittingMessageId ? RGB(128, 0, 128) : RGB(0, 0, 128));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
  }
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK && TakeTexts(dialog, *edit))
      EndDialog(dialog, IDOK);
    else if (LOWORD(wParam) == IDCANCEL)
      EndDialog(dialog, IDCANCEL);
    return TRUE;
  default:
    return FALSE;
  }
}

void Show(HWND owner, const TDialogTemplate &dialog, TPageEdit &edit) {
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, FittingDialogProc,
                          reinterpret_cast<LPARAM>(&edit));
}

} // namespace

void ShowFittingsDialog(HWND owner, TFittingsPage &page) {
  const auto lines = static_cast<short>(page.Lines.size());
  TDialogTemplate dialog(Wide(page.Title), 220, static_cast<short>(48 + 13 * lines));
  dialog.Add(TDialogTemplate::Static, Wide(page.Headers[0]), 0, SS_LEFT, 7, 7, 110, 9);
  dialog.Add(TDialogTemplate::Static, Wide(page.Headers[1]), 0, SS_LEFT, 120, 7, 40, 9);
  dialog.Add(TDialogTemplate::Static, Wide(page.Headers[2]), 0, SS_RIGHT, 160, 7, 53, 9);
  std::vector<std::string> counts;
  for (short i = 0; i < lines; ++i) {
    const TFittingsPage::TLine &line = page.Lines[static_cast<std::size_t>(i)];
    const auto y = static_cast<short>(19 + 13 * i);
    dialog.Add(TDialogTemplate::Static, Wide(line.Caption), 0, SS_LEFT, 7, y + 2, 110, 9);
    dialog.Add(TDialogTemplate::Edit, L"", static_cast<WORD>(FittingFirstEditId + i),
               WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, 120, y, 36, 12);
    // The run's own K stands in another colour on the page; here it is marked.
    dialog.Add(TDialogTemplate::Static, Wide(line.K + (line.IsReplaced ? " *" : "")), 0, SS_RIGHT,
               160, y + 2, 53, 9);
    counts.push_back(line.Count);
  }
  const auto bottom = static_cast<short>(19 + 13 * lines);
  dialog.Add(TDialogTemplate::Static, L"", FittingMessageId, SS_LEFT, 7, bottom + 2, 206, 9);
  dialog.AddOkCancel(213, static_cast<short>(bottom + 14));
  TPageEdit edit{counts, [&](const std::vector<std::string> &texts) { return page.Accept(texts); },
                 page.Message, nullptr};
  Show(owner, dialog, edit);
}

void ShowFittingKDialog(HWND owner, TFittingKPage &page) {
  const auto lines = static_cast<short>(page.Lines.size());
  const short width = 560, rows = static_cast<short>((lines + 1) / 2);
  const short editsTop = 150, messageTop = static_cast<short>(editsTop + 14 * rows + 4);
  TDialogTemplate dialog(Wide(page.Title), width, static_cast<short>(messageTop + 42));
  dialog.Add(TDialogTemplate::Static, Wide(page.Note), 0, SS_LEFT, 7, 7, width - 14, 9);
  dialog.Add(WC_LISTVIEWW, L"", FittingListId,
             WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER, 7, 19,
             width - 14, 112);
  dialog.Add(TDialogTemplate::Static, Wide(page.Headers.back() + ":"), 0, SS_LEFT, 7, editsTop - 12,
             100, 9);
  // The run's own K in two columns, a fitting's caption beside its box.
  std::vector<std::string> replacements;
  for (short i = 0; i < lines; ++i) {
    const TFittingKPage::TLine &line = page.Lines[static_cast<std::size_t>(i)];
    const auto x = static_cast<short>(7 + (i / rows) * 200);
    const auto y = static_cast<short>(editsTop + (i % rows) * 14);
    dialog.Add(TDialogTemplate::Static, Wide(line.Caption + ":"), 0, SS_LEFT, x, y + 2, 130, 9);
    dialog.Add(TDialogTemplate::Edit, L"", static_cast<WORD>(FittingFirstEditId + i),
               WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, static_cast<short>(x + 132), y,
               40, 12);
    replacements.push_back(line.Replacement);
  }
  dialog.Add(TDialogTemplate::Static, L"", FittingMessageId, SS_LEFT, 7, messageTop, width - 14,
             18);
  dialog.AddOkCancel(width - 7, static_cast<short>(messageTop + 22));
  TPageEdit edit{replacements,
                 [&](const std::vector<std::string> &texts) { return page.Accept(texts); },
                 page.Message, &page};
  Show(owner, dialog, edit);
}
