#include "OutletDialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "DesignWords.h"
#include "DialogTemplate.h"
#include "RunBranches.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "RunTree.h"
#include "RunWords.h"
#include "WideText.h"

namespace {

// The kinds' dialog has a line for each of the run's own kinds, and room
// for more.
constexpr int kFreeKindLines = 4, kLeastKindLines = 8;

// What a dialog edits, and the kinds its lines stand for.
struct TOutletEdit {
  TDesignDocument &Document;
  int Row; // the section; -1 for the run's kinds
  std::vector<std::string> Kinds;
  int KindLines = 0; // of the kinds' dialog
};

std::wstring ValueText(const std::optional<double> &value) {
  return value ? Wide(RunNumberText(*value)) : std::wstring();
}

HWND KindField(HWND dialog, int line, int field) {
  return GetDlgItem(dialog, OutletKindFirstId + line * OutletKindFields + field);
}

void FillCounts(HWND dialog, const TOutletEdit &edit) {
  const TRunSection &section = edit.Document.Run().Sections[edit.Row];
  for (std::size_t i = 0; i < edit.Kinds.size(); ++i) {
    const int count = OutletCount(section, edit.Kinds[i]);
    SetDlgItemTextW(dialog, OutletFirstCountId + static_cast<int>(i),
                    count ? std::to_wstring(count).c_str() : L"");
  }
}

void FillKinds(HWND dialog, const TRun &run) {
  int line = 0;
  for (const auto &[name, given] : run.OutletKinds) {
    SetControlText(KindField(dialog, line, 0), name);
    SetWindowTextW(KindField(dialog, line, 1), ValueText(given.FlowRate).c_str());
    SetWindowTextW(KindField(dialog, line, 2), ValueText(given.LeastPressure).c_str());
    SetWindowTextW(KindField(dialog, line, 3), ValueText(given.Simultaneity).c_str());
    CheckDlgButton(dialog, OutletKindFirstId + line * OutletKindFields + 4,
                   given.IsContinuous.value_or(false) ? BST_CHECKED : BST_UNCHECKED);
    ++line;
  }
}

bool TakeCounts(HWND dialog, TOutletEdit &edit) {
  std::vector<TOutletCountText> counts;
  for (std::size_t i = 0; i < edit.Kinds.size(); ++i)
    counts.push_back(
        {edit.Kinds[i], ControlText(GetDlgItem(dialog, OutletFirstCountId + static_cast<int>(i)))});
  return edit.Document.SetOutletCountTexts(edit.Row, counts);
}

bool TakeKinds(HWND dialog, TOutletEdit &edit) {
  std::vector<TOutletKindTexts> kinds;
  for (int line = 0; line < edit.KindLines; ++line) {
    TOutletKindTexts kind{ControlText(KindField(dialog, line, 0)),
                          ControlText(KindField(dialog, line, 1)),
                          ControlText(KindField(dialog, line, 2)),
                          ControlText(KindField(dialog, line, 3)), std::nullopt};
    if (kind.Name.empty())
      continue;
    if (IsDlgButtonChecked(dialog, OutletKindFirstId + line * OutletKindFields + 4) == BST_CHECKED)
      kind.IsContinuous = true;
    kinds.push_back(kind);
  }
  return edit.Document.SetOutletKindTexts(kinds);
}

INT_PTR CALLBACK OutletDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *edit = reinterpret_cast<TOutletEdit *>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
  case WM_INITDIALOG:
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    edit = reinterpret_cast<TOutletEdit *>(lParam);
    if (edit->Row < 0)
      FillKinds(dialog, edit->Document.Run());
    else
      FillCounts(dialog, *edit);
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
      if (edit->Row < 0 ? TakeKinds(dialog, *edit) : TakeCounts(dialog, *edit)) {
        EndDialog(dialog, IDOK);
      } else {
        // The reason shows; the typed texts stay in their boxes.
        SetControlText(GetDlgItem(dialog, OutletMessageId), edit->Document.Refusal()->Reason);
        edit->Document.DropTyped();
      }
    } else if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
  default:
    return FALSE;
  }
}

std::wstring FlowText(const TRun &run, const std::string &name) {
  TOutletKind kind;
  return FindOutletKind(run, name, kind) ? Wide(NumberWords(kind.FlowRate)) : L"?";
}

} // namespace

void ShowOutletsDialog(HWND owner, TDesignDocument &document, int row) {
  const TRun &run = document.Run();
  TOutletEdit edit{document, row, OfferedOutletKinds(run), 0};
  const int kinds = static_cast<int>(edit.Kinds.size());
  constexpr short kWidth = 200;
  const auto bottom = static_cast<short>(19 + 13 * std::max(kinds, 1));
  TDialogTemplate dialog(L"Výtoky úseku " + Wide(SectionLabel(run.Sections[row], row)), kWidth,
                         static_cast<short>(bottom + 42));
  dialog.Add(TDialogTemplate::Static, L"výtok", 0, SS_LEFT, 7, 7, 110, 9);
  dialog.Add(TDialogTemplate::Static, L"počet", 0, SS_LEFT, 120, 7, 36, 9);
  dialog.Add(TDialogTemplate::Static, L"q [l/s]", 0, SS_RIGHT, 156, 7, 37, 9);
  for (int i = 0; i < kinds; ++i) {
    const auto y = static_cast<short>(19 + 13 * i);
    const std::string &name = edit.Kinds[static_cast<std::size_t>(i)];
    dialog.Add(TDialogTemplate::Static, Wide(OutletKindWords(name)), 0, SS_LEFT | SS_NOPREFIX, 7,
               y + 2, 110, 9);
    dialog.Add(TDialogTemplate::Edit, L"", static_cast<WORD>(OutletFirstCountId + i),
               WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, 120, y, 32, 12);
    dialog.Add(TDialogTemplate::Static, FlowText(run, name), 0, SS_RIGHT, 156, y + 2, 37, 9);
  }
  if (kinds == 0)
    dialog.Add(TDialogTemplate::Static,
               L"metoda průtoku nemá vestavěné výtoky: zadejte druhy výtoků trasy", 0, SS_LEFT, 7,
               19, kWidth - 14, 9);
  dialog.Add(TDialogTemplate::Static, L"", OutletMessageId, SS_LEFT | SS_NOPREFIX, 7, bottom + 2,
             kWidth - 14, 18);
  dialog.AddOkCancel(kWidth - 7, static_cast<short>(bottom + 22));
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, OutletDialogProc,
                          reinterpret_cast<LPARAM>(&edit));
}

void ShowOutletKindsDialog(HWND owner, TDesignDocument &document) {
  const int lines = std::max(static_cast<int>(document.Run().OutletKinds.size()) + kFreeKindLines,
                             kLeastKindLines);
  constexpr short kWidth = 300, kTop = 30, kLine = 14;
  const auto messageTop = static_cast<short>(kTop + kLine * lines + 4);
  TDialogTemplate dialog(L"Druhy výtoků trasy", kWidth, static_cast<short>(messageTop + 42));
  dialog.Add(TDialogTemplate::Static,
             L"Druh nazvaný jako vestavěný nahradí zadané hodnoty; prázdný název řádek vynechá.", 0,
             SS_LEFT, 7, 7, kWidth - 14, 9);
  constexpr short kX[] = {7, 117, 162, 207, 250};
  constexpr const wchar_t *kHeads[] = {L"název", L"q [l/s]", L"p_min [kPa]", L"φ", L"trvalý"};
  for (int field = 0; field < OutletKindFields; ++field)
    dialog.Add(TDialogTemplate::Static, kHeads[field], 0, SS_LEFT, kX[field], 19, 44, 9);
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
  TOutletEdit edit{document, -1, {}, lines};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, OutletDialogProc,
                          reinterpret_cast<LPARAM>(&edit));
}
