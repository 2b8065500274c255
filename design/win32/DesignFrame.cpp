#include "DesignFrame.h"

#include <commctrl.h>

#include "ChartPane.h"
#include "CommandIds.h"
#include "DesignPlatform.h"
#include "EndsPane.h"
#include "RunFieldsPane.h"
#include "ScreenFit.h"
#include "SizeTablePane.h"
#include "WideText.h"
#include "WindowClass.h"

namespace {

constexpr const wchar_t *kClassName = L"TDesignFrame";
constexpr const wchar_t *kProgram = L"Návrh potrubí ARVEQ";
constexpr int kTabsId = 1103;
constexpr SIZE kDesignedSize = {1280, 760};

// The windows open in this program: the last one closed ends it.
int OpenFrames = 0;

} // namespace

TDesignFrame::TDesignFrame(const std::wstring &runFile)
    : SettingsPath(DesignSettingsPath()), Settings(ReadDesignSettings(SettingsPath)) {
  IDesignShell &shell = *this;
  Application = std::make_unique<TDesignApp>(shell, Settings.Design, RecoveryFolder());
  Application->SetView(this);
  if (!runFile.empty())
    Application->OpenFile(Utf8(runFile));
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(kClassName, WindowProc);
  // Made as large as it was last left, the window is laid out once; its
  // designed size is in pixels at 96 dpi.
  POINT corner = {CW_USEDEFAULT, CW_USEDEFAULT};
  PlacedDpi = GetDpiForSystem();
  SIZE size = {MulDiv(kDesignedSize.cx, static_cast<int>(PlacedDpi), 96),
               MulDiv(kDesignedSize.cy, static_cast<int>(PlacedDpi), 96)};
  if (Settings.Placement) {
    const RECT last = ScreenRectOf(*Settings.Placement);
    corner = {last.left, last.top};
    size = {last.right - last.left, last.bottom - last.top};
    PlacedDpi = Settings.PlacementDpi;
  }
  CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, kProgram, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  corner.x, corner.y, size.cx, size.cy, nullptr, nullptr, instance, this);
  ++OpenFrames;
  SetTimer(Window, RecoveryTimer, TRecoveryKeeper::TickMilliseconds, nullptr);
}

TDesignFrame::~TDesignFrame() {
  Application->SetView(nullptr);
  if (Window)
    DestroyWindow(Window);
  if (Keys)
    DestroyAcceleratorTable(Keys);
}

// The window was made where it was last left, within the screen as it is
// now (PlaceOnScreen), and opens maximized if it was left so.
void TDesignFrame::Show(int showCommand) {
  const bool isDefault = showCommand == SW_SHOWNORMAL || showCommand == SW_SHOWDEFAULT;
  if (isDefault && Settings.Placement && Settings.Placement->showCmd == SW_SHOWMAXIMIZED)
    showCommand = SW_SHOWMAXIMIZED;
  ShowWindow(Window, showCommand);
  FocusGrid();
}

HWND TDesignFrame::Field(TRunMember member) const { return FieldsPane->Field(member); }

bool TDesignFrame::TakeKey(MSG &message) {
  if (!Window || (message.hwnd != Window && !IsChild(Window, message.hwnd)))
    return false;
  // Ctrl+A, C, X and V are an edit line's own while it has the keys.
  wchar_t focused[16] = {};
  GetClassNameW(GetFocus(), focused, 16);
  const bool isEditLine = lstrcmpiW(focused, WC_EDITW) == 0;
  const bool isLineKey = message.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
                         GetKeyState(VK_SHIFT) >= 0 &&
                         (message.wParam == 'A' || message.wParam == 'C' || message.wParam == 'X' ||
                          message.wParam == 'V');
  if (Keys && !(isEditLine && isLineKey) && TranslateAcceleratorW(Window, Keys, &message))
    return true;
  // The cell's editor takes its own Enter, Escape and Tab.
  if (Sections->IsEditing() &&
      (message.hwnd == Sections->EditorWindow() || IsChild(Sections->EditorWindow(), message.hwnd)))
    return false;
  return IsDialogMessageW(Window, &message);
}

LRESULT CALLBACK TDesignFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto *frame =
        static_cast<TDesignFrame *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
    frame->Window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
  }
  auto *frame = reinterpret_cast<TDesignFrame *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return frame ? frame->Dispatch(message, wParam, lParam)
               : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TDesignFrame::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    OnCreate();
    return 0;
  case WM_COMMAND:
    OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return 0;
  case WM_NOTIFY:
    return OnNotify(*reinterpret_cast<const NMHDR *>(lParam));
  case WM_SIZE:
    SendMessageW(ToolBar, TB_AUTOSIZE, 0, 0);
    SendMessageW(Status, WM_SIZE, 0, 0);
    // Shown at the size it was laid out for, the window keeps its layout.
    if (LOWORD(lParam) != LaidOut.cx || HIWORD(lParam) != LaidOut.cy)
      OnSize();
    return 0;
  case WM_GETMINMAXINFO:
    OnMinMaxInfo(*reinterpret_cast<MINMAXINFO *>(lParam));
    return 0;
  case WM_ACTIVATE:
    OnActivate(LOWORD(wParam) != WA_INACTIVE);
    return 0;
  case WM_CONTEXTMENU:
    if (const std::optional<POINT> at =
            Sections->ContextMenuPlace(reinterpret_cast<HWND>(wParam), lParam))
      ShowGridMenu(*at);
    return 0;
  case WM_INITMENUPOPUP:
    OnInitMenu(reinterpret_cast<HMENU>(wParam));
    return 0;
  case WM_TIMER:
    if (wParam == RecoveryTimer)
      Application->Tick();
    if (wParam == StatusTimer) {
      KillTimer(Window, StatusTimer);
      ShowMessage(L"");
    }
    return 0;
  case WM_DPICHANGED:
    OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
    return 0;
  case WM_CTLCOLORSTATIC:
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 128));
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  case WM_CLOSE:
    if (OnClose())
      DestroyWindow(Window);
    return 0;
  case WM_DESTROY:
    KillTimer(Window, RecoveryTimer);
    KillTimer(Window, StatusTimer);
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    Window = nullptr;
    if (--OpenFrames == 0)
      PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(Window, message, wParam, lParam);
  }
}

void TDesignFrame::OnCreate() {
  Dpi = GetDpiForWindow(Window);
  PlaceOnScreen();
  CreateMenuBar();
  CreateToolBar();
  Status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0,
                           0, 0, Window, nullptr, GetModuleHandleW(nullptr), nullptr);
  TabControl = CreateWindowExW(
      0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0,
      Window, reinterpret_cast<HMENU>(kTabsId), GetModuleHandleW(nullptr), nullptr);
  const wchar_t *pages[] = {L"Trasa", L"Tabulka rozměrů", L"Graf tření"};
  for (int page = 0; page < 3; ++page) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t *>(pages[page]);
    TabCtrl_InsertItem(TabControl, page, &item);
  }
  MakeFont(Dpi);
  FieldsPane = std::make_unique<TRunFieldsPane>(Window, *Application);
  TDesignDocument &document = Document();
  Sections = std::make_unique<TRunGrid>(Window, *Application, Font.Get(), static_cast<int>(Dpi));
  Sections->SetKeptWidths(
      [this](TRunColumn column) { return Application->ColumnWidth(column); },
      [this](TRunColumn column, int width) { Application->SetColumnWidth(column, width); });
  EndsList = std::make_unique<TEndsPane>(Window, document, *Sections);
  IsCreated = true;
  OrderTabStops();
  SetChildrenFont();
  OnSize();
  SelectTab(0);
  FieldsPane->ShowRun();
  StateChanged();
  ShowStatus(StartNotice, StartNoticeMilliseconds);
}

void TDesignFrame::ApplyDpi(UINT dpi) {
  MakeFont(dpi);
  // The tool bar's pictures come at the new size.
  DestroyWindow(ToolBar);
  CreateToolBar();
  SetChildrenFont();
  SendMessageW(ToolBar, TB_AUTOSIZE, 0, 0);
  ShowCommands();
  Sections->SetFont(Font.Get(), static_cast<int>(dpi));
  OnSize();
}

void TDesignFrame::MakeFont(UINT dpi) {
  Dpi = dpi;
  Font = TFont(CreateFontW(-Scaled(12), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                           L"Tahoma"));
}

// Every control in the window's font; a window not shown yet is not drawn
// again for it.
void TDesignFrame::SetChildrenFont() {
  struct TFontChange {
    HFONT Font;
    BOOL IsRedrawn;
  } change{Font.Get(), IsWindowVisible(Window)};
  EnumChildWindows(
      Window,
      [](HWND child, LPARAM change) {
        const auto &[font, isRedrawn] = *reinterpret_cast<const TFontChange *>(change);
        // A list given the font as it was made is not laid out again.
        if (reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)) != font)
          SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), isRedrawn);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&change));
  EndsList->SetFont(Font.Get());
  if (SizePane)
    SizePane->SetFont(Font.Get(), static_cast<int>(Dpi));
  if (ChartPage)
    ChartPage->SetFont(Font.Get(), static_cast<int>(Dpi));
}

// The run fields stand over the sections; the pages fill the tab control's
// display area.
void TDesignFrame::OnSize() {
  if (!IsCreated)
    return;
  RECT client, bar, status;
  GetClientRect(Window, &client);
  LaidOut = {client.right, client.bottom};
  GetWindowRect(ToolBar, &bar);
  GetWindowRect(Status, &status);
  const int parts[] = {static_cast<int>(client.right) - Scaled(220), -1};
  SendMessageW(Status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  // The tab control is the strip of tabs only; the pages lie under it on
  // the window's own face.
  RECT tab{};
  TabCtrl_GetItemRect(TabControl, 0, &tab);
  const int top = bar.bottom - bar.top + Scaled(4);
  MoveWindow(TabControl, Scaled(4), top, client.right - Scaled(8), tab.bottom + Scaled(2), TRUE);
  RECT area = {Scaled(8), top + tab.bottom + Scaled(8), client.right - Scaled(8),
               client.bottom - (status.bottom - status.top) - Scaled(4)};

  RECT grid = area;
  grid.top += FieldsPane->Place(area, static_cast<int>(Dpi)) + Scaled(6);
  EndsList->Place(grid);
  Sections->Place(grid);
  PagesArea = area;
  if (SizePane)
    SizePane->Place(area);
  if (ChartPage)
    ChartPage->Place(area);
}

template <class TPage> TPage &TDesignFrame::MakePage(std::unique_ptr<TPage> &page, bool &isBehind) {
  if (!page) {
    page = std::make_unique<TPage>(Window, Document()); // shows the run as it is now
    isBehind = false;
    page->SetFont(Font.Get(), static_cast<int>(Dpi));
    page->Place(PagesArea);
  }
  return *page;
}

TSizeTablePane &TDesignFrame::SizeTable() { return MakePage(SizePane, IsSizeTableBehind); }

TChartPane &TDesignFrame::Chart() { return MakePage(ChartPage, IsChartBehind); }

void TDesignFrame::OnDpiChanged(UINT dpi, const RECT &suggested) {
  const RECT place = FittedInto(suggested, WorkAreaOf(suggested));
  SetWindowPos(Window, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyDpi(dpi);
}

void TDesignFrame::SelectTab(int tab) {
  if (tab != 0 && !Sections->TakeEditorText())
    return;
  TabCtrl_SetCurSel(TabControl, tab);
  const bool isRun = tab == 0;
  FieldsPane->Show(isRun);
  ShowPagesBehind();
  Sections->Show(isRun);
  EndsList->Show(isRun);
  if (tab == 1 || SizePane)
    SizeTable().Show(tab == 1);
  if (tab == 2 || ChartPage)
    Chart().Show(tab == 2);
}

void TDesignFrame::ShowPagesBehind() {
  const int tab = TabCtrl_GetCurSel(TabControl);
  if (tab == 1 && IsSizeTableBehind && SizePane) {
    SizePane->ShowTable();
    IsSizeTableBehind = false;
  }
  if (tab == 2 && IsChartBehind && ChartPage) {
    ChartPage->ShowRun();
    IsChartBehind = false;
  }
}

void TDesignFrame::OnCommand(int id, UINT code, HWND control) {
  if (!IsCreated)
    return;
  if (control && control != ToolBar) {
    if (FieldsPane->OnCommand(control, code))
      return;
    if (SizePane)
      SizePane->OnCommand(control, code);
    if (ChartPage)
      ChartPage->OnCommand(control, code);
    return;
  }
  if (id == IDOK) {
    // Enter in a run field takes its text.
    const HWND focus = GetFocus();
    FieldsPane->Take(focus);
    if (SizePane)
      SizePane->OnCommand(focus, EN_KILLFOCUS);
    return;
  }
  if (id == IDCANCEL) {
    // Escape in a run field drops what was typed there.
    if (FieldsPane->Drop(GetFocus()))
      ShowMessage(L"");
    return;
  }
  if (id >= FirstRecentFileId && id < FirstRecentFileId + static_cast<int>(TRecentFiles::Kept)) {
    Application->OpenRecent(static_cast<std::size_t>(id - FirstRecentFileId));
    return;
  }
  if (const std::optional<TCommand> command = CommandOfId(id))
    Application->Run(*command);
}

LRESULT TDesignFrame::OnNotify(const NMHDR &header) {
  // The controls made first speak before the pages are there.
  if (!IsCreated)
    return 0;
  if (header.hwndFrom == TabControl && header.code == TCN_SELCHANGE) {
    SelectTab(TabCtrl_GetCurSel(TabControl));
    return 0;
  }
  if (header.code == TTN_GETDISPINFOW) {
    // The tool bar's buttons name their command.
    auto &tip = *reinterpret_cast<NMTTDISPINFOW *>(const_cast<NMHDR *>(&header));
    static wchar_t text[80];
    if (SendMessageW(ToolBar, TB_GETBUTTONTEXTW, header.idFrom, reinterpret_cast<LPARAM>(text)) > 0)
      tip.lpszText = text;
    return 0;
  }
  if (header.hwndFrom == EndsList->List())
    return EndsList->OnNotify(header);
  if (header.hwndFrom == Sections->Sections() && header.code == LVN_ITEMCHANGED)
    ShowCommands();
  return Sections->OnNotify(header);
}

void TDesignFrame::OnInitMenu(HMENU menu) {
  if (menu == RecentMenu)
    ShowRecentFiles();
}

void TDesignFrame::OnRowsChanging(const TRowChange &) {}

void TDesignFrame::OnRunChanged(const TChangeReport &report) {
  if (!IsCreated) // a run opened before the window: it is made for the run
    return;
  if (EndsList->ShowRun())
    OnSize();
  Sections->ShowRun(report);
  // A page out of sight follows the run when it is next shown.
  IsSizeTableBehind = IsChartBehind = true;
  ShowPagesBehind();
  FieldsPane->ShowRun();
}

// A refused text stays where it was typed; the reason stands on the status
// line.
void TDesignFrame::OnEditRefused() {
  if (const std::optional<TRefusal> &refusal = Document().Refusal())
    ShowMessage(Wide(refusal->Reason));
}

// The application tells the shell (StateChanged).
void TDesignFrame::OnStateChanged() {}

void TDesignFrame::ShowMessage(const std::wstring &text) {
  SendMessageW(Status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool TDesignFrame::OnClose() {
  if (!Application->MayClose())
    return false;
  SaveSettings();
  return true;
}

void TDesignFrame::SaveSettings() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (GetWindowPlacement(Window, &placement))
    Settings.Placement = placement;
  Settings.Design = Application->Settings();
  WriteDesignSettings(SettingsPath, Settings);
}

bool TDesignFrame::OpenFile(const std::wstring &path) { return Application->OpenFile(Utf8(path)); }

bool TDesignFrame::SaveTo(const std::wstring &path) { return Application->SaveTo(Utf8(path)); }

bool TDesignFrame::ImportCsv(const std::wstring &path) {
  return Application->ImportFile(Utf8(path));
}

bool TDesignFrame::ExportPdfTo(const std::wstring &path) {
  return Application->ExportPdfTo(Utf8(path));
}
