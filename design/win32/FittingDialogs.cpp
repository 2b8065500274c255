#include "FittingDialogs.h"

#include <commctrl.h>

#include <array>
#include <string>

#include "DesignWords.h"
#include "DialogTemplate.h"
#include "FlowState.h"
#include "RunNumber.h"
#include "RunWords.h"
#include "WideText.h"

namespace {

// Every catalogue size has its f_T, whatever the material offers.
constexpr int kSizes = static_cast<int>(TurbulentFrictionFactors.size());
constexpr int kKinds = static_cast<int>(FittingKindCount);

// What a dialog edits, and how OK takes it.
struct TFittingEdit {
  TDesignDocument &Document;
  int Row; // the section; -1 for the run's coefficients
};

std::wstring Caption(TFittingKind kind) { return Wide(FittingKindWords(kind)); }

std::wstring ReplacementText(const TRun &run, TFittingKind kind) {
  const std::optional<double> &k = run.FittingK[FittingIndex(kind)];
  return k ? Wide(RunNumberText(*k)) : std::wstring();
}

bool TakeTexts(HWND dialog, TFittingEdit &edit) {
  TPerFitting<std::string> texts;
  for (int i = 0; i < kKinds; ++i)
    texts[i] = ControlText(GetDlgItem(dialog, FittingFirstEditId + i));
  const bool isTaken = edit.Row < 0 ? edit.Document.SetFittingKTexts(texts)
                                    : edit.Document.SetFittingCountTexts(edit.Row, texts);
  if (!isTaken) {
    SetControlText(GetDlgItem(dialog, FittingMessageId), edit.Document.Refusal()->Reason);
    edit.Document.DropTyped();
  }
  return isTaken;
}

void FillCoefficients(HWND list, const TRun &run) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  auto column = [&](int index, const std::wstring &text, int width) {
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.fmt = index == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    info.cx = width;
    info.pszText = const_cast<wchar_t *>(text.c_str());
    ListView_InsertColumn(list, index, &info);
  };
  column(0, L"tvarovka", 200);
  column(1, L"L/D", 40);
  for (int size = 0; size < kSizes; ++size)
    column(size + 2, Wide(NominalWords(PVCSizes[size].Nominal)), 52);
  column(kSizes + 2, L"K trasy", 60);
  for (const TFittingKindInfo &info : FittingKinds) {
    const int line = static_cast<int>(FittingIndex(info.Kind));
    std::wstring text = Caption(info.Kind);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = line;
    item.pszText = text.data();
    ListView_InsertItem(list, &item);
    auto cell = [&](int subitem, std::wstring value) {
      ListView_SetItemText(list, line, subitem, value.data());
    };
    cell(1, Wide(NumberWords(info.LengthRatio)));
    for (int size = 0; size < kSizes; ++size)
      cell(size + 2, Wide(NumberWords(BuiltInK(info.Kind, PVCSizes[size].Nominal))));
    cell(kSizes + 2, ReplacementText(run, info.Kind));
  }
}

INT_PTR CALLBACK FittingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *edit = reinterpret_cast<TFittingEdit *>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
  case WM_INITDIALOG: {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    edit = reinterpret_cast<TFittingEdit *>(lParam);
    const TRun &run = edit->Document.Run();
    for (int i = 0; i < kKinds; ++i) {
      const auto kind = static_cast<TFittingKind>(i);
      const std::wstring text = edit->Row < 0
                                    ? ReplacementText(run, kind)
                                    : std::to_wstring(run.Sections[edit->Row].Fittings[i]);
      SetDlgItemTextW(dialog, FittingFirstEditId + i, text.c_str());
    }
    if (const HWND list = GetDlgItem(dialog, FittingListId))
      FillCoefficients(list, run);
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

} // namespace

void ShowFittingsDialog(HWND owner, TDesignDocument &document, int row) {
  const TRun &run = document.Run();
  const double nominal = document.Result().Sections[row].NominalSize;
  TDialogTemplate dialog(L"Tvarovky úseku " + Wide(SectionLabel(run.Sections[row], row)), 220,
                         static_cast<short>(48 + 13 * kKinds));
  dialog.Add(TDialogTemplate::Static, L"tvarovka", 0, SS_LEFT, 7, 7, 110, 9);
  dialog.Add(TDialogTemplate::Static, L"počet", 0, SS_LEFT, 120, 7, 40, 9);
  dialog.Add(TDialogTemplate::Static, L"K při " + Wide(NominalWords(nominal)), 0, SS_RIGHT, 160, 7,
             53, 9);
  for (int i = 0; i < kKinds; ++i) {
    const auto kind = static_cast<TFittingKind>(i);
    const auto y = static_cast<short>(19 + 13 * i);
    const bool isReplaced = run.FittingK[i].has_value();
    dialog.Add(TDialogTemplate::Static, Caption(kind), 0, SS_LEFT, 7, y + 2, 110, 9);
    dialog.Add(TDialogTemplate::Edit, L"", static_cast<WORD>(FittingFirstEditId + i),
               WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, 120, y, 36, 12);
    dialog.Add(TDialogTemplate::Static,
               Wide(NumberWords(FittingK(run, kind, nominal))) + (isReplaced ? L" (trasy)" : L""),
               0, SS_RIGHT, 160, y + 2, 53, 9);
  }
  const auto bottom = static_cast<short>(19 + 13 * kKinds);
  dialog.Add(TDialogTemplate::Static, L"", FittingMessageId, SS_LEFT, 7, bottom + 2, 206, 9);
  dialog.AddOkCancel(213, static_cast<short>(bottom + 14));
  TFittingEdit edit{document, row};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, FittingDialogProc,
                          reinterpret_cast<LPARAM>(&edit));
}

void ShowFittingKDialog(HWND owner, TDesignDocument &document) {
  constexpr short kWidth = 560, kRows = kKinds / 2;
  constexpr short kEditsTop = 150, kMessageTop = kEditsTop + 14 * kRows + 4;
  TDialogTemplate dialog(L"Součinitele tvarovek", kWidth, kMessageTop + 42);
  dialog.Add(TDialogTemplate::Static,
             L"K = f_T × L/D podle jmenovitého rozměru; zadaný K trasy platí pro všechny "
             L"rozměry, prázdný vrací vestavěný.",
             0, SS_LEFT, 7, 7, kWidth - 14, 9);
  dialog.Add(WC_LISTVIEWW, L"", FittingListId,
             WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER, 7, 19,
             kWidth - 14, 112);
  dialog.Add(TDialogTemplate::Static, L"K trasy:", 0, SS_LEFT, 7, kEditsTop - 12, 100, 9);
  // The run's own K in two columns, a fitting's caption beside its box.
  for (int i = 0; i < kKinds; ++i) {
    const auto kind = static_cast<TFittingKind>(i);
    const auto x = static_cast<short>(7 + (i / kRows) * 200);
    const auto y = static_cast<short>(kEditsTop + (i % kRows) * 14);
    dialog.Add(TDialogTemplate::Static, Caption(kind) + L":", 0, SS_LEFT, x, y + 2, 130, 9);
    dialog.Add(TDialogTemplate::Edit, L"", static_cast<WORD>(FittingFirstEditId + i),
               WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, static_cast<short>(x + 132), y,
               40, 12);
  }
  dialog.Add(TDialogTemplate::Static, L"", FittingMessageId, SS_LEFT, 7, kMessageTop, kWidth - 14,
             18);
  dialog.AddOkCancel(kWidth - 7, kMessageTop + 22);
  TFittingEdit edit{document, -1};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, FittingDialogProc,
                          reinterpret_cast<LPARAM>(&edit));
}
