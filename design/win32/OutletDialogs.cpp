#include "OutletDialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "DialogTemplate.h"
#include "WideText.h"

namespace {

// The kinds' dialog has a line for each of the run's own kinds, and room
// for more.
constexpr int kFreeKindLines = 4, kLeastKindLines = 8;

// The page a dialog draws: a section's outlets, or the run's kinds with so
// many lines.
struct TOutletEdit {
  TOutletsPage *Outlets;
  TOutletKindsPage *Kinds;
  int KindLines = 0;

  const std::string &Message() const { return Outlets ? Outlets->Message : Kinds->Message; }
};

HWND KindField(HWND dialog, int line, int field) {
  return GetDlgItem(dialog, OutletKindFirstId + line * OutletKindFields + field);
}

void FillCounts(HWND dialog, const TOutletsPage &page) {
  for (std::size_t i = 0; i < page.Lines.size(); ++i)
    SetControlText(GetDlgItem(dialog, OutletFirstCountId + static_cast<int>(i)),
                   page.Lines[i].Count);
}

void FillKinds(HWND dialog, const TOutletKindsPage &page) {
  for (std::size_t i = 0; i < page.Lines.size(); ++i) {
    const TOutletKindsPage::TLine &line = page.Lines[i];
    const int at = static_cast<int>(i);
    SetControlText(KindField(dialog, at, 0), line.Name);
    SetControlText(KindField(dialog, at, 1), line.FlowRate);
    SetControlText(KindField(dialog, at, 2), line.LeastPressure);
    SetControlText(KindField(dialog, at, 3), line.Simultaneity);
    CheckDlgButton(dialog, OutletKindFirstId + at * OutletKindFields + 4,
                   line.IsContinuous ? BST_CHECKED : BST_UNCHECKED);
  }
}

bool TakeCounts(HWND dialog, TOutletsPage &page) {
  std::vector<std::string> counts;
  for (std::size_t i = 0; i < page.Lines.size(); ++i)
    counts.push_back(ControlText(GetDlgItem(dialog, OutletFirstCountId + static_cast<int>(i))));
  return page.Accept(counts);
}

// Every line as typed: the page leaves out a line without a name.
bool TakeKinds(HWND dialog, TOutletKindsPage &page, int lines) {
  std::vector<TOutletKindsPage::TLine> kinds;
  for (int line = 0; line < lines; ++line)
    kinds.push_back(
        {ControlText(KindField(dialog, line, 0)), ControlText(KindField(dialog, line, 1)),
         ControlText(KindField(dialog, line, 2)), ControlText(KindField(dialog, line, 3)),
         IsDlgButtonChecked(dialog, OutletKindFirstId + line * OutletKindFields + 4) ==
             BST_CHECKED});
  return page.Accept(kinds);
}

INT_PTR CALLBACK OutletDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *edit = reinterpret_cast<TOutletEdit *>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
  case WM_INITDIALOG:
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    edit = reinterpret_cast<TOutletEdit *>(lParam);
    if (edit->Outlets)
      FillCounts(dialog, *edit->Outlets);
    else
      FillKinds(dialog, *edit->Kinds);
    return TRUE;
  case WM_CTLCOLORSTATIC: {
    const auto dc = reinterpret_cast<HDC>(wParam);
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, id == OutletMessageId ? RGB(128, 0, 128) : RGB(0, 0, 128));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
  }
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK) {
      if (edit->Outlets ? TakeCounts(dialog, *edit->Outlets)
                        : TakeKinds(dialog, *edit->Kinds, edit->KindLines))
        EndDialog(dialog, IDOK);
      else // the reason shows; the typed texts stay in their boxes
        SetControlText(GetDlgItem(dialog, OutletMessageId), edit->Message());
    } else if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
  default:
    return FALSE;
  }
}

} // namespace

void ShowOutletsDialog(HWND owner, TOutletsPage &page) {
  const int kinds = static_cast<int>(page.Lines.size());
  constexpr short kWidth = 200;
  const auto bottom = static_cast<short>(19 + 13 * std::max(kinds, 1));
  TDialogTemplate dialog(Wide(page.Title), kWidth, static_cast<short>(bottom + 42));
  dialog.Add(TDialogTemplate::Static, Wide(page.Headers[0]), 0, SS_LEFT, 7, 7, 110, 9);
  dialog.Add(TDialogTemplate::Static, Wide(page.Headers[1]), 0, SS_LEFT, 120, 7, 36, 9);
  dialog.Add(TDialogTemplate::Static, Wide(page.Headers[2]), 0, SS_RIGHT, 156, 7, 37, 9);
  for (int i = 0; i < kinds; ++i) {
    const auto y = static_cast<short>(19 + 13 * i);
    const TOutletsPage::TLine &line = page.Lines[static_cast<std::size_t>(i)];
    dialog.Add(TDialogTemplate::Static, Wide(line.Caption), 0, SS_LEFT | SS_NOPREFIX, 7, y + 2, 110,
               9);
    dialog.Add(TDialogTemplate::Edit, L"", static_cast<WORD>(OutletFirstCountId + i),
               WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, 120, y, 32, 12);
    dialog.Add(TDialogTemplate::Static, Wide(line.FlowRate), 0, SS_RIGHT, 156, y + 2, 37, 9);
  }
  if (kinds == 0)
    dialog.Add(TDialogTemplate::Static, Wide(page.Empty), 0, SS_LEFT, 7, 19, kWidth - 14, 9);
  dialog.Add(TDialogTemplate::Static, L"", OutletMessageId, SS_LEFT | SS_NOPREFIX, 7, bottom + 2,
             kWidth - 14, 18);
  dialog.AddOkCancel(kWidth - 7, static_cast<short>(bottom + 22));
  TOutletEdit edit{&page, nullptr};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, OutletDialogProc,
                          reinterpret_cast<LPARAM>(&edit));
}

void ShowOutletKindsDialog(HWND owner, TOutletKindsPage &page) {
  const int lines = std::max(static_cast<int>(page.Lines.size()) + kFreeKindLines, kLeastKindLines);
  constexpr short kWidth = 300, kTop = 30, kLine = 14;
  const auto messageTop = static_cast<short>(kTop + kLine * lines + 4);
  TDialogTemplate dialog(Wide(page.Title), kWidth, static_cast<short>(messageTop + 42));
  dialog.Add(TDialogTemplate::Static, Wide(page.Note), 0, SS_LEFT, 7, 7, kWidth - 14, 9);
  constexpr short kX[] = {7, 117, 162, 207, 250};
  for (int field = 0; field < OutletKindFields && field < static_cast<int>(page.Headers.size());
       ++field)
    dialog.Add(TDialogTemplate::Static, Wide(page.Headers[static_cast<std::size_t>(field)]), 0,
               SS_LEFT, kX[field], 19, 44, 9);
  for (int line = 0; line < lines; ++line) {
    const auto y = static_cast<short>(kTop + kLine * line);
    const auto id = [&](int field) {
      return static_cast<WORD>(OutletKindFirstId + line * OutletKindFields + field);
    };
    dialog.Add(TDialogTemplate::Edit, L"", id(0), WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kX[0], y,
               106, 12);
    for (int field = 1; field < 4; ++field)
      dialog.Add(TDialogTemplate::Edit, L"", id(field),
                 WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, kX[field], y, 40, 12);
    dialog.Add(TDialogTemplate::Button, L"", id(4), WS_TABSTOP | BS_AUTOCHECKBOX, kX[4] + 8, y, 12,
               12);
  }
  dialog.Add(TDialogTemplate::Static, L"", OutletMessageId, SS_LEFT | SS_NOPREFIX, 7, messageTop,
             kWidth - 14, 18);
  dialog.AddOkCancel(kWidth - 7, static_cast<short>(messageTop + 22));
  TOutletEdit edit{nullptr, &page, lines};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, OutletDialogProc,
                          reinterpret_cast<LPARAM>(&edit));
}
