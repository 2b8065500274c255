#include "DesignFrame.h"

#include <commctrl.h>

#include <algorithm>

#include "ChartPane.h"
#include "CommandIds.h"
#include "DesignPlatform.h"
#include "EndsPane.h"
#include "FlowFields.h"
#include "RunFieldsPage.h"
#include "RunMembers.h"
#include "ScreenFit.h"
#include "SizeTablePane.h"
#include "WideText.h"
#include "WindowClass.h"

namespace {

constexpr const wchar_t *kClassName = L"TDesignFrame";
constexpr const wchar_t *kProgram = L"Návrh potrubí ARVEQ";
constexpr int kTypeBoxId = 1101, kFittingKId = 1102, kTabsId = 1103, kFirstFieldId = 1200;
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

HWND TDesignFrame::Field(TRunMember member) const {
  if (member == TRunMember::Type)
    return TypeBox;
  for (const TFieldControls &field : Fields)
    if (field.Member == member)
      return field.Edit;
  return nullptr;
}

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
  CreateFields();
  TDesignDocument &document = Document();
  Sections = std::make_unique<TRunGrid>(Window, *Application, Font.Get(), static_cast<int>(Dpi));
  Sections->SetKeptWidths(
      [this](TRunColumn column) { return Application->ColumnWidth(column); },
      [this](TRunColumn column, int width) { Application->SetColumnWidth(column, width); });
  Flow = std::make_unique<TFlowFields>(Window, *Application);
  EndsList = std::make_unique<TEndsPane>(Window, document, *Sections);
  IsCreated = true;
  OrderTabStops();
  SetChildrenFont();
  OnSize();
  SelectTab(0);
  ShowFields();
  StateChanged();
  ShowStatus(StartNotice, StartNoticeMilliseconds);
}

void TDesignFrame::CreateFields() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  auto label = [&](const wchar_t *text) {
    return CreateWindowExW(0, WC_STATICW, text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
                           0, 0, Window, nullptr, instance, nullptr);
  };
  // The lines here; the method's and building's lists are TFlowFields'.
  int id = kFirstFieldId;
  for (const TRunField &layout : RunFields()) {
    if (layout.Member == TRunMember::Type) {
      TypeCaption = label(Wide(FieldCaption(layout)).c_str());
      TypeBox = CreateWindowExW(
          0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
          0, 0, 0, 0, Window, reinterpret_cast<HMENU>(kTypeBoxId), instance, nullptr);
      for (const TCellChoice &choice : FieldChoices(Document().Run(), TRunMember::Type))
        SendMessageW(TypeBox, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Wide(choice.Shown).c_str()));
    }
    // The pipe series' fields (series, friction, water, its temperature and
    // the outlet table) have no place in this window's layout yet: a run's
    // series is chosen in the grid's material column or in its file.
    if (layout.Kind != TFieldKind::Line || layout.Member == TRunMember::Temperature)
      continue;
    TFieldControls field{layout.Member, label(Wide(FieldCaption(layout)).c_str()),
                         nullptr,       nullptr,
                         layout.Group,  layout.Line};
    field.Edit = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
        0, 0, Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    if (!FieldUnit(layout).empty())
      field.Unit = label(Wide(FieldUnit(layout)).c_str());
    Fields.push_back(field);
  }
  for (const TRunFieldButton &button : RunFieldButtons())
    if (button.Command == TCommand::FittingK)
      FittingKButton =
          CreateWindowExW(0, WC_BUTTONW, Wide(ButtonText(button)).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, Window,
                          reinterpret_cast<HMENU>(kFittingKId), instance, nullptr);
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

// The run fields stand in three column pairs over the sections; the pages
// fill the tab control's display area.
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

  const int line = Scaled(24), captionWidth[] = {Scaled(80), Scaled(150), Scaled(170)};
  // The name's column gives up width first where the window is narrow; the
  // rest of the fields need 740 pixels at 96 dpi.
  const int nameWidth =
      std::clamp<int>(area.right - area.left - Scaled(740), Scaled(120), Scaled(330));
  const int editWidth[] = {nameWidth, Scaled(80), Scaled(80)};
  int left[3];
  left[0] = area.left;
  left[1] = left[0] + captionWidth[0] + editWidth[0] + Scaled(24);
  left[2] = left[1] + captionWidth[1] + editWidth[1] + Scaled(60);
  auto place = [&](HWND control, int x, int row, int width, int height) {
    MoveWindow(control, x, area.top + row * line, width, height, TRUE);
  };
  // Static captions sit on the edit lines' text.
  auto placeLabel = [&](HWND label, int x, int row, int width) {
    MoveWindow(label, x, area.top + row * line + Scaled(3), width, line - Scaled(4), TRUE);
  };
  for (const TFieldControls &field : Fields) {
    const int x = left[field.Group];
    placeLabel(field.Caption, x, field.Line, captionWidth[field.Group]);
    place(field.Edit, x + captionWidth[field.Group], field.Line, editWidth[field.Group],
          line - Scaled(3));
    if (field.Unit)
      placeLabel(field.Unit, x + captionWidth[field.Group] + editWidth[field.Group] + Scaled(6),
                 field.Line, Scaled(50));
  }
  placeLabel(TypeCaption, left[1], 0, captionWidth[1]);
  place(TypeBox, left[1] + captionWidth[1], 0, editWidth[1], Scaled(120));
  place(FittingKButton, left[2], 3, Scaled(200), line - Scaled(2));
  Flow->Place({left[2], area.top + 2 * line}, {left[1], area.top + 3 * line},
              {left[2] + Scaled(206), area.top + 3 * line}, line - Scaled(2), Scaled(150),
              static_cast<int>(Dpi));

  RECT grid = area;
  grid.top += 4 * line + Scaled(6);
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
  for (const TFieldControls &field : Fields)
    for (const HWND control : {field.Caption, field.Edit, field.Unit})
      if (control)
        ShowWindow(control, isRun ? SW_SHOW : SW_HIDE);
  for (const HWND control : {TypeCaption, TypeBox, FittingKButton})
    ShowWindow(control, isRun ? SW_SHOW : SW_HIDE);
  Flow->Show(isRun);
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
    if (id == kTypeBoxId && code == CBN_SELENDOK) {
      const std::vector<TCellChoice> types = FieldChoices(Document().Run(), TRunMember::Type);
      const auto item = static_cast<std::size_t>(SendMessageW(TypeBox, CB_GETCURSEL, 0, 0));
      if (item < types.size() && !Application->TypeInto({{TRunMember::Type, -1}, types[item].Text}))
        ShowFields();
    } else if (id == kFittingKId && code == BN_CLICKED) {
      Application->Run(TCommand::FittingK);
    } else if (id == CommandId(TCommand::OutletKinds) && code == BN_CLICKED) {
      Application->Run(TCommand::OutletKinds);
    } else if (Flow->OnCommand(control, code)) {
    } else if (id >= kFirstFieldId && code == EN_KILLFOCUS) {
      TakeField(control);
    } else if (id >= kFirstFieldId && code == EN_CHANGE && !IsShowingFields) {
      // Typing marks the run modified until the text is taken or dropped.
      if (const TFieldControls *field = FieldOf(control))
        Application->StartTyping({field->Member, -1});
    } else {
      if (SizePane)
        SizePane->OnCommand(control, code);
      if (ChartPage)
        ChartPage->OnCommand(control, code);
    }
    return;
  }
  if (id == IDOK) {
    // Enter in a run field takes its text.
    const HWND focus = GetFocus();
    if (FieldOf(focus))
      TakeField(focus);
    if (SizePane)
      SizePane->OnCommand(focus, EN_KILLFOCUS);
    return;
  }
  if (id == IDCANCEL) {
    // Escape in a run field drops what was typed there.
    DropField(GetFocus());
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
  ShowFields();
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

void TDesignFrame::ShowFields() {
  IsShowingFields = true;
  for (const TFieldControls &field : Fields) {
    // A line typed into keeps its text until it is taken or dropped.
    if (SendMessageW(field.Edit, EM_GETMODIFY, 0, 0))
      continue;
    // An edit of a section leaves the fields' texts: none is drawn again.
    if (const std::string text = FieldText(Document().Run(), field.Member);
        ControlText(field.Edit) != text)
      SetControlText(field.Edit, text);
    SendMessageW(field.Edit, EM_SETMODIFY, FALSE, 0);
  }
  const std::vector<TCellChoice> types = FieldChoices(Document().Run(), TRunMember::Type);
  const std::string type = FieldText(Document().Run(), TRunMember::Type);
  const auto item = std::find_if(types.begin(), types.end(),
                                 [&](const TCellChoice &choice) { return choice.Text == type; });
  SendMessageW(TypeBox, CB_SETCURSEL, item - types.begin(), 0);
  Flow->ShowRun();
  IsShowingFields = false;
}

const TDesignFrame::TFieldControls *TDesignFrame::FieldOf(HWND edit) const {
  const auto field = std::find_if(Fields.begin(), Fields.end(),
                                  [&](const TFieldControls &f) { return f.Edit == edit; });
  return field == Fields.end() ? nullptr : &*field;
}

// A refused text stays, and the run modified, for the person to mend or
// drop with Escape (EndTyping).
bool TDesignFrame::TakeField(HWND edit) {
  const TFieldControls *field = FieldOf(edit);
  if (!field || !SendMessageW(edit, EM_GETMODIFY, 0, 0))
    return true;
  const TEditedCell cell{field->Member, -1};
  const bool isTaken = Application->TypeInto({cell, ControlText(edit)});
  if (!isTaken)
    Application->StartTyping(cell);
  EndTyping(cell, isTaken);
  return isTaken;
}

void TDesignFrame::DropField(HWND edit) {
  const TFieldControls *field = FieldOf(edit);
  if (!field || !SendMessageW(edit, EM_GETMODIFY, 0, 0))
    return;
  IsShowingFields = true;
  SetControlText(edit, FieldText(Document().Run(), field->Member));
  IsShowingFields = false;
  SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
  Application->DropTyped();
  ShowMessage(L"");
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
