// The design window as the application's shell: the system's file dialogs
// and message boxes, the status line, the clipboard, the dialogs that draw
// the application's pages, the printer and the settings file.

#include "DesignFrame.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "CommandIds.h"
#include "DesignPlatform.h"
#include "FittingDialogs.h"
#include "LaterLibrary.h"
#include "OutletDialogs.h"
#include "QuestionBox.h"
#include "RunFieldsPane.h"
#include "SheetPrinting.h"
#include "WideText.h"

namespace {

// "Trasy potrubí (*.json; *.csv)\0*.json;*.csv\0…\0": the filters as the
// system's file dialog takes them.
std::wstring FilterText(const TFileQuestion &question) {
  std::wstring text;
  for (const TFileFilter &filter : question.Filters) {
    std::wstring shown, patterns;
    for (const std::string &pattern : filter.Patterns) {
      // "*" is every file, which Windows writes "*.*".
      const std::wstring wide = pattern == "*" ? L"*.*" : Wide(pattern);
      shown += (shown.empty() ? L"" : L"; ") + wide;
      patterns += (patterns.empty() ? L"" : L";") + wide;
    }
    text += Wide(filter.Name) + L" (" + shown + L")" + L'\0' + patterns + L'\0';
  }
  return text + L'\0';
}

// The system's file dialog; an empty path when the person cancels.
std::string AskForFile(HWND owner, bool isSave, const TFileQuestion &question) {
  std::wstring path(32768, L'\0');
  std::wstring folder;
  if (!question.Start.empty()) {
    const std::filesystem::path given(PathOf(question.Start));
    std::error_code ignored;
    if (std::filesystem::is_directory(given, ignored)) {
      folder = given.wstring();
    } else {
      folder = given.parent_path().wstring();
      const std::wstring name = given.filename().wstring();
      std::copy(name.begin(), name.end(), path.begin());
    }
  }
  const std::wstring filters = FilterText(question), title = Wide(question.Title),
                     extension = Wide(question.Extension);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 (isSave ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  const auto ask = LaterLibraryFunction<decltype(GetOpenFileNameW)>(
      L"comdlg32.dll", isSave ? "GetSaveFileNameW" : "GetOpenFileNameW");
  if (!ask || !ask(&dialog))
    return {};
  path.resize(wcslen(path.c_str()));
  return Utf8(path);
}

// The program's own clipboard format of whole sections.
UINT SectionsFormat() {
  static const UINT format = RegisterClipboardFormatW(Wide(SectionsMimeType).c_str());
  return format;
}

void PutOnClipboard(UINT format, const void *bytes, std::size_t size) {
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory)
    return;
  std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  if (!SetClipboardData(format, memory))
    GlobalFree(memory);
}

// The clipboard's bytes in a format, up to the first null character that
// ends them (a memory block may be larger than what was put in it); empty
// when it has none.
template <class TChar> std::basic_string<TChar> ClipboardText(UINT format) {
  const HANDLE memory = GetClipboardData(format);
  if (!memory)
    return {};
  const auto *text = static_cast<const TChar *>(GlobalLock(memory));
  std::basic_string<TChar> copied;
  if (text) {
    const std::size_t most = GlobalSize(memory) / sizeof(TChar);
    copied.assign(text, std::find(text, text + most, TChar(0)));
  }
  GlobalUnlock(memory);
  return copied;
}

} // namespace

std::string TDesignFrame::AskOpenPath(const TFileQuestion &question) {
  return AskForFile(Window, false, question);
}

std::string TDesignFrame::AskSavePath(const TFileQuestion &question) {
  return AskForFile(Window, true, question);
}

TAnswer TDesignFrame::Ask(const TQuestion &question) {
  return AskInBox(IsWindowVisible(Window) ? Window : nullptr, question);
}

void TDesignFrame::ShowError(const std::string &text) {
  MessageBoxW(Window, Wide(text).c_str(), L"Návrh potrubí ARVEQ", MB_OK | MB_ICONWARNING);
}

void TDesignFrame::ShowInformation(const std::string &title, const std::string &text) {
  MessageBoxW(Window, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONINFORMATION);
}

// Said before the window is there, a message waits for its status line.
void TDesignFrame::ShowStatus(const std::string &text, int milliseconds) {
  if (!IsCreated) {
    StartNotice = text;
    StartNoticeMilliseconds = milliseconds;
    return;
  }
  ShowMessage(Wide(text));
  if (milliseconds > 0)
    SetTimer(Window, StatusTimer, static_cast<UINT>(milliseconds), nullptr);
  else
    KillTimer(Window, StatusTimer);
}

// Before the window is made (a run opened first), nothing is typed or
// selected.
std::vector<TTypedText> TDesignFrame::CollectTyped() {
  if (!IsCreated)
    return {};
  std::vector<TTypedText> typed = FieldsPane->Typed();
  if (std::optional<TTypedText> cell = Sections->Typed())
    typed.push_back(std::move(*cell));
  return typed;
}

// A refused run field keeps its text, chosen whole, with the reason on the
// status line: no message box pulls the keys back while they move on.
void TDesignFrame::EndTyping(const TEditedCell &cell, bool isTaken) {
  if (cell.Row >= 0) {
    Sections->EndTyping(isTaken);
    return;
  }
  if (const std::optional<TRefusal> &refusal = Document().Refusal(); refusal && !isTaken)
    ShowMessage(Wide(refusal->Reason));
  FieldsPane->EndTyping(cell.Member, isTaken);
}

void TDesignFrame::PutTyped(const TTypedText &typed) {
  if (typed.Cell.Row >= 0) {
    Sections->PutTyped(typed);
    return;
  }
  FieldsPane->PutTyped(typed.Cell.Member, typed.Text);
}

TSelection TDesignFrame::Selection() { return IsCreated ? Sections->Selected() : TSelection{}; }

void TDesignFrame::SelectCell(TCellPlace place) {
  if (IsCreated)
    Sections->SetCurrent(place.Row, place.Column);
}

void TDesignFrame::SelectAll() { Sections->SelectAll(); }

void TDesignFrame::SwitchTab(int step) {
  const int count = TabCtrl_GetItemCount(TabControl);
  SelectTab((TabCtrl_GetCurSel(TabControl) + step + count) % count);
}

void TDesignFrame::EditFittings(TFittingsPage &page) { ShowFittingsDialog(Window, page); }

void TDesignFrame::EditOutlets(TOutletsPage &page) { ShowOutletsDialog(Window, page); }

void TDesignFrame::EditOutletKinds(TOutletKindsPage &page) { ShowOutletKindsDialog(Window, page); }

void TDesignFrame::EditFittingK(TFittingKPage &page) { ShowFittingKDialog(Window, page); }

// The help lies in the help folder beside the program.
std::string TDesignFrame::HelpFile(const std::string &name) {
  std::wstring program(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, program.data(),
                                      static_cast<DWORD>(program.size()))) == program.size())
    program.resize(program.size() * 2);
  program.resize(length);
  return Utf8Of(std::filesystem::path(program).parent_path() / L"help" / PathOf(name));
}

bool TDesignFrame::OpenManual(const std::string &path) {
  const auto execute =
      LaterLibraryFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
  return execute && reinterpret_cast<INT_PTR>(execute(Window, L"open", Wide(path).c_str(), nullptr,
                                                      nullptr, SW_SHOWNORMAL)) > 32;
}

TPrinted TDesignFrame::PrintSheet(const TSheetJob &job, bool isPreview) {
  if (isPreview) {
    ShowSheetPreview(Window, job);
    return TPrinted::Printed;
  }
  return PrintRunSheet(Window, job) ? TPrinted::Printed : TPrinted::Cancelled;
}

// The sections in the program's own format beside the text for spreadsheets.
void TDesignFrame::SetClipboard(const TClipboardData &data) {
  if (!OpenClipboard(Window))
    return;
  EmptyClipboard();
  if (!data.Sections.empty())
    PutOnClipboard(SectionsFormat(), data.Sections.c_str(), data.Sections.size() + 1);
  const std::wstring text = Wide(data.Text);
  PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  CloseClipboard();
}

TClipboardData TDesignFrame::Clipboard() {
  TClipboardData data;
  if (!OpenClipboard(Window))
    return data;
  data.Sections = ClipboardText<char>(SectionsFormat());
  data.Text = Utf8(ClipboardText<wchar_t>(CF_UNICODETEXT));
  CloseClipboard();
  return data;
}

// The columns follow the widths kept, which a reset may have dropped.
void TDesignFrame::StoreSettings(const TDesignSettings &settings) {
  Settings.Design = settings;
  WriteDesignSettings(SettingsPath, Settings);
  if (Sections)
    Sections->ShowWidths();
}

void TDesignFrame::CloseWindow() { PostMessageW(Window, WM_CLOSE, 0, 0); }
