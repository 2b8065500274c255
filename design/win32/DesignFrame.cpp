#include "DesignFrame.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <filesystem>

#include "ChartPane.h"
#include "DesignCommands.h"
#include "DesignPlatform.h"
#include "DesignWords.h"
#include "EndsPane.h"
#include "FittingDialogs.h"
#include "FlowFields.h"
#include "LaterLibrary.h"
#include "OutletDialogs.h"
#include "RecoveryStart.h"
#include "RunFileName.h"
#include "RunMembers.h"
#include "RunWords.h"
#include "SheetExport.h"
#include "SheetPrinting.h"
#include "SizeTablePane.h"
#include "Texts.h"
#include "WideText.h"

namespace {

constexpr const wchar_t *kClassName = L"TDesignFrame";
constexpr const wchar_t *kProgram = L"Návrh potrubí ARVEQ";
constexpr UINT_PTR kRecoveryTimer = 1;
constexpr int kTypeBoxId = 1101, kFittingKId = 1102, kTabsId = 1103, kFirstFieldId = 1200;
constexpr SIZE kDesignedSize = {1280, 760};

// The run fields: caption, member, unit, and their place in a grid of
// three column pairs.
struct TFieldLayout {
  const wchar_t *Caption;
  TRunMember Member;
  const wchar_t *Unit;
  int Row, Column;
};

constexpr TFieldLayout kFields[] = {
    {L"název:", TRunMember::Name, L"", 0, 0},
    {L"projekt:", TRunMember::Project, L"", 1, 0},
    {L"zpracoval:", TRunMember::Author, L"", 2, 0},
    {L"poznámka:", TRunMember::Note, L"", 3, 0},
    {L"dispoziční tlak:", TRunMember::Supply, L"kPa", 1, 1},
    {L"nejmenší tlak na konci:", TRunMember::Residual, L"kPa", 2, 1},
    {L"největší rychlost [v]:", TRunMember::MaxVelocity, L"m/s", 0, 2},
    {L"největší pokles tlaku [R]:", TRunMember::MaxPressureDrop, L"Pa/mb", 1, 2},
};

const wchar_t kRunFiles[] = L"Trasy potrubí (*.json)\0*.json\0Všechny soubory (*.*)\0*.*\0";
// A run opens from a CSV table too, without a file to save to.
const wchar_t kRunFilesToOpen[] =
    L"Trasy potrubí (*.json; *.csv)\0*.json;*.csv\0Trasy JSON (*.json)\0*.json\0"
    L"Tabulky CSV (*.csv)\0*.csv\0Všechny soubory (*.*)\0*.*\0";
const wchar_t kCsvFiles[] = L"Tabulky CSV (*.csv)\0*.csv\0Všechny soubory (*.*)\0*.*\0";
const wchar_t kPdfFiles[] = L"Dokumenty PDF (*.pdf)\0*.pdf\0Všechny soubory (*.*)\0*.*\0";

void RegisterFrameClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW frame{};
  if (GetClassInfoExW(instance, kClassName, &frame))
    return;
  frame.cbSize = sizeof frame;
  frame.lpfnWndProc = procedure;
  frame.hInstance = instance;
  frame.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  frame.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frame.lpszClassName = kClassName;
  RegisterClassExW(&frame);
}

HMENU Popup(std::initializer_list<std::pair<int, const wchar_t *>> items) {
  const HMENU menu = CreatePopupMenu();
  for (const auto &[id, text] : items)
    AppendMenuW(menu, id == 0 ? MF_SEPARATOR : MF_STRING, id, text);
  return menu;
}

HACCEL MenuKeys() {
  ACCEL keys[] = {
      {FCONTROL | FVIRTKEY, 'N', CmdNew},
      {FCONTROL | FVIRTKEY, 'O', CmdOpen},
      {FCONTROL | FVIRTKEY, 'S', CmdSave},
      {FCONTROL | FSHIFT | FVIRTKEY, 'S', CmdSaveAs},
      {FCONTROL | FVIRTKEY, 'P', CmdPrint},
      {FCONTROL | FVIRTKEY, 'Q', CmdQuit},
      {FCONTROL | FVIRTKEY, 'Z', CmdUndo},
      {FCONTROL | FVIRTKEY, 'Y', CmdRedo},
      {FCONTROL | FSHIFT | FVIRTKEY, 'Z', CmdRedo},
      {FCONTROL | FVIRTKEY, VK_INSERT, CmdInsert},
      {FCONTROL | FVIRTKEY, VK_DELETE, CmdRemove},
      {FCONTROL | FSHIFT | FVIRTKEY, VK_UP, CmdMoveUp},
      {FCONTROL | FSHIFT | FVIRTKEY, VK_DOWN, CmdMoveDown},
      {FCONTROL | FVIRTKEY, VK_TAB, CmdNextTab},
      {FCONTROL | FSHIFT | FVIRTKEY, VK_TAB, CmdPreviousTab},
      {FCONTROL | FVIRTKEY, VK_NEXT, CmdNextTab},
      {FCONTROL | FVIRTKEY, VK_PRIOR, CmdPreviousTab},
      {FCONTROL | FVIRTKEY, 'T', CmdFittings},
      {FVIRTKEY, VK_F1, CmdHelp},
  };
  return CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

std::wstring FileName(const std::wstring &path) {
  return std::filesystem::path(path).filename().wstring();
}

// The system's file dialog; an empty path when the person cancels.
std::wstring AskForFile(HWND owner, bool isSave, const wchar_t *title, const wchar_t *filter,
                        const wchar_t *extension, const std::wstring &start) {
  std::wstring path(32768, L'\0');
  std::wstring folder;
  if (!start.empty()) {
    const std::filesystem::path given(start);
    if (std::filesystem::is_directory(given))
      folder = start;
    else {
      folder = given.parent_path().wstring();
      const std::wstring name = given.filename().wstring();
      std::copy(name.begin(), name.end(), path.begin());
    }
  }
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title;
  dialog.lpstrDefExt = extension;
  dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 (isSave ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  const auto ask = LaterLibraryFunction<decltype(GetOpenFileNameW)>(
      L"comdlg32.dll", isSave ? "GetSaveFileNameW" : "GetOpenFileNameW");
  const BOOL chosen = ask && ask(&dialog);
  if (!chosen)
    return {};
  path.resize(wcslen(path.c_str()));
  return path;
}

} // namespace

TDesignFrame::TDesignFrame() : SettingsPath(DesignSettingsPath()) {
  Settings = ReadDesignSettings(SettingsPath);
  Recent = TRecentFiles(Settings.RecentFiles);
  Run.SetObserver(this);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterFrameClass(instance, WindowProc);
  // Made as large as it was last left, the window is laid out once.
  POINT corner = {CW_USEDEFAULT, CW_USEDEFAULT};
  SIZE size = kDesignedSize;
  if (Settings.Placement) {
    const RECT &last = Settings.Placement->rcNormalPosition;
    corner = {last.left, last.top};
    size = {last.right - last.left, last.bottom - last.top};
  }
  CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, kProgram, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  corner.x, corner.y, size.cx, size.cy, nullptr, nullptr, instance, this);
  const std::filesystem::path folder = RecoveryFolder();
  if (!folder.empty()) {
    Keeper = std::make_unique<TRecoveryKeeper>(Run, folder);
    SetTimer(Window, kRecoveryTimer, TRecoveryKeeper::TickMilliseconds, nullptr);
  }
}

TDesignFrame::~TDesignFrame() {
  Run.SetObserver(nullptr);
  if (Window)
    DestroyWindow(Window);
  if (Keys)
    DestroyAcceleratorTable(Keys);
}

void TDesignFrame::Show(int showCommand) {
  if (Settings.Placement) {
    WINDOWPLACEMENT placement = *Settings.Placement;
    if (showCommand != SW_SHOWNORMAL && showCommand != SW_SHOWDEFAULT)
      placement.showCmd = showCommand;
    SetWindowPlacement(Window, &placement);
  } else {
    ShowWindow(Window, showCommand);
  }
  SetFocus(Sections->Sections());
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
  if (Keys && TranslateAcceleratorW(Window, Keys, &message))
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
    reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {Scaled(640), Scaled(420)};
    return 0;
  case WM_INITMENUPOPUP:
    OnInitMenu(reinterpret_cast<HMENU>(wParam));
    return 0;
  case WM_TIMER:
    if (wParam == kRecoveryTimer && Keeper)
      Keeper->Tick();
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
    KillTimer(Window, kRecoveryTimer);
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    Window = nullptr;
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(Window, message, wParam, lParam);
  }
}

void TDesignFrame::OnCreate() {
  Keys = MenuKeys();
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
  MakeFont(GetDpiForWindow(Window));
  CreateFields();
  Sections = std::make_unique<TRunGrid>(Window, Run, Font.Get(), static_cast<int>(Dpi));
  Flow = std::make_unique<TFlowFields>(Window, Run);
  EndsList = std::make_unique<TEndsPane>(Window, Run, *Sections);
  IsCreated = true;
  // The pages lie over the tab control, which only frames them.
  SetWindowPos(TabControl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetChildrenFont();
  OnSize();
  SelectTab(0);
  ShowFields();
  ShowTitle();
  ShowVerdict();
  EnableCommands();
}

void TDesignFrame::CreateMenuBar() {
  RecentMenu = CreatePopupMenu();
  const HMENU file = Popup({{CmdNew, L"&Nová trasa\tCtrl+N"}, {CmdOpen, L"&Otevřít…\tCtrl+O"}});
  AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(RecentMenu), L"Na&posledy otevřené");
  AppendMenuW(file, MF_STRING, CmdImport, L"&Importovat úseky z CSV…");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, CmdSave, L"&Uložit\tCtrl+S");
  AppendMenuW(file, MF_STRING, CmdSaveAs, L"Uložit &jako…\tCtrl+Shift+S");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, CmdPrint, L"&Tisk…\tCtrl+P");
  AppendMenuW(file, MF_STRING, CmdPreview, L"Ná&hled tisku…");
  AppendMenuW(file, MF_STRING, CmdExportPdf, L"&Exportovat PDF…");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, CmdQuit, L"&Konec\tAlt+F4");
  const HMENU edit = Popup({{CmdUndo, L"&Zpět\tCtrl+Z"},
                            {CmdRedo, L"Z&novu\tCtrl+Y"},
                            {0, nullptr},
                            {CmdInsert, L"&Vložit úsek\tCtrl+Insert"},
                            {CmdRemove, L"&Odstranit úsek\tCtrl+Delete"},
                            {CmdMoveUp, L"Posunout úsek n&ahoru\tCtrl+Shift+Nahoru"},
                            {CmdMoveDown, L"Posunout úsek &dolů\tCtrl+Shift+Dolů"},
                            {0, nullptr},
                            {CmdFittings, L"&Tvarovky úseku…\tCtrl+T"},
                            {CmdFittingK, L"&Součinitele tvarovek…"},
                            {CmdOutlets, L"Výto&ky úseku…"},
                            {CmdOutletKinds, L"D&ruhy výtoků…"}});
  const HMENU help = Popup({{CmdHelp, L"&Návod\tF1"}, {CmdAbout, L"&O programu"}});
  const HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&Soubor");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"Úp&ravy");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Nápověda");
  SetMenu(Window, bar);
}

void TDesignFrame::CreateToolBar() {
  ToolBar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                            WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_LIST |
                                CCS_TOP,
                            0, 0, 0, 0, Window, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(ToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(ToolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
  SendMessageW(ToolBar, TB_LOADIMAGES, IDB_STD_SMALL_COLOR,
               reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  struct TButton {
    int Image, Command;
    const wchar_t *Text;
    bool IsShown; // the text beside the picture
  };
  const TButton buttons[] = {
      {STD_FILENEW, CmdNew, L"Nová trasa", false},
      {STD_FILEOPEN, CmdOpen, L"Otevřít", false},
      {STD_FILESAVE, CmdSave, L"Uložit", false},
      {STD_PRINT, CmdPrint, L"Tisk", false},
      {STD_PRINTPRE, CmdPreview, L"Náhled tisku", false},
      {-1, 0, nullptr, false},
      {STD_UNDO, CmdUndo, L"Zpět", false},
      {STD_REDOW, CmdRedo, L"Znovu", false},
      {-1, 0, nullptr, false},
      {I_IMAGENONE, CmdInsert, L"Vložit úsek", true},
      {STD_DELETE, CmdRemove, L"Odstranit úsek", true},
      {I_IMAGENONE, CmdMoveUp, L"Nahoru", true},
      {I_IMAGENONE, CmdMoveDown, L"Dolů", true},
      {-1, 0, nullptr, false},
      {I_IMAGENONE, CmdFittings, L"Tvarovky…", true},
  };
  for (const TButton &button : buttons) {
    TBBUTTON item{};
    if (button.Command == 0) {
      item.fsStyle = BTNS_SEP;
    } else {
      item.iBitmap = button.Image;
      item.idCommand = button.Command;
      item.fsState = TBSTATE_ENABLED;
      item.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | (button.IsShown ? BTNS_SHOWTEXT : 0);
      item.iString = reinterpret_cast<INT_PTR>(button.Text);
    }
    SendMessageW(ToolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(ToolBar, TB_AUTOSIZE, 0, 0);
}

void TDesignFrame::CreateFields() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  auto label = [&](const wchar_t *text) {
    return CreateWindowExW(0, WC_STATICW, text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
                           0, 0, Window, nullptr, instance, nullptr);
  };
  int id = kFirstFieldId;
  for (const TFieldLayout &layout : kFields) {
    TFieldControls field{layout.Member, label(layout.Caption), nullptr, nullptr};
    field.Edit = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
        0, 0, Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    if (*layout.Unit)
      field.Unit = label(layout.Unit);
    Fields.push_back(field);
  }
  TypeCaption = label(L"typ trubky:");
  TypeBox = CreateWindowExW(
      0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
      0, 0, 0, Window, reinterpret_cast<HMENU>(kTypeBoxId), instance, nullptr);
  for (const wchar_t *type : {L"PVC", L"CPVC"})
    SendMessageW(TypeBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
  FittingKButton = CreateWindowExW(0, WC_BUTTONW, L"součinitele &tvarovek…",
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                                   Window, reinterpret_cast<HMENU>(kFittingKId), instance, nullptr);
}

void TDesignFrame::ApplyDpi(UINT dpi) {
  MakeFont(dpi);
  SetChildrenFont();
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
  const int editWidth[] = {Scaled(330), Scaled(80), Scaled(80)};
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
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    const TFieldLayout &layout = kFields[i];
    const int x = left[layout.Column];
    placeLabel(Fields[i].Caption, x, layout.Row, captionWidth[layout.Column]);
    place(Fields[i].Edit, x + captionWidth[layout.Column], layout.Row, editWidth[layout.Column],
          line - Scaled(3));
    if (Fields[i].Unit)
      placeLabel(Fields[i].Unit,
                 x + captionWidth[layout.Column] + editWidth[layout.Column] + Scaled(6), layout.Row,
                 Scaled(50));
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
    page = std::make_unique<TPage>(Window, Run); // shows the run as it is now
    isBehind = false;
    page->SetFont(Font.Get(), static_cast<int>(Dpi));
    page->Place(PagesArea);
    SetWindowPos(TabControl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return *page;
}

TSizeTablePane &TDesignFrame::SizeTable() { return MakePage(SizePane, IsSizeTableBehind); }

TChartPane &TDesignFrame::Chart() { return MakePage(ChartPage, IsChartBehind); }

void TDesignFrame::OnDpiChanged(UINT dpi, const RECT &suggested) {
  SetWindowPos(Window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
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
      const int item = static_cast<int>(SendMessageW(TypeBox, CB_GETCURSEL, 0, 0));
      if (!Run.SetRunMemberText(TRunMember::Type, item == 1 ? "CPVC" : "PVC"))
        ShowFields();
    } else if (id == kFittingKId && code == BN_CLICKED) {
      EditFittingK();
    } else if (id == CmdOutletKinds && code == BN_CLICKED) {
      ShowOutletKindsDialog(Window, Run);
    } else if (Flow->OnCommand(control, code)) {
    } else if (id >= kFirstFieldId && code == EN_KILLFOCUS) {
      TakeField(control);
    } else if (id >= kFirstFieldId && code == EN_CHANGE && !IsShowingFields) {
      // Typing marks the run modified until the text is taken or dropped.
      const auto field = std::find_if(Fields.begin(), Fields.end(),
                                      [&](const TFieldControls &f) { return f.Edit == control; });
      if (field != Fields.end())
        Run.StartTyping({field->Member, -1});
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
    for (const TFieldControls &field : Fields)
      if (field.Edit == focus)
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
  // The tabs switch wherever the focus is; the cell being edited is taken
  // as the run's page is left.
  if (id == CmdNextTab || id == CmdPreviousTab) {
    const int count = TabCtrl_GetItemCount(TabControl);
    SelectTab((TabCtrl_GetCurSel(TabControl) + (id == CmdNextTab ? 1 : count - 1)) % count);
    return;
  }
  // A section moves only while no cell is being edited.
  if ((id == CmdMoveUp || id == CmdMoveDown) && Sections->IsEditing())
    return;
  if (id >= CmdRecentFirst && id < CmdRecentFirst + static_cast<int>(TRecentFiles::Kept)) {
    OpenRecent(static_cast<std::size_t>(id - CmdRecentFirst));
    return;
  }
  // A command acts on the run as the field or cell being edited leaves it.
  if (id != CmdHelp && id != CmdAbout && id != CmdQuit && !TakePendingEdits())
    return;
  switch (id) {
  case CmdNew:
    NewRun();
    break;
  case CmdOpen:
    OpenWithDialog();
    break;
  case CmdImport:
    ImportWithDialog();
    break;
  case CmdSave:
    Save();
    break;
  case CmdSaveAs:
    SaveAs();
    break;
  case CmdPrint:
    PrintSheet(false);
    break;
  case CmdPreview:
    PrintSheet(true);
    break;
  case CmdExportPdf:
    ExportPdfWithDialog();
    break;
  case CmdQuit:
    PostMessageW(Window, WM_CLOSE, 0, 0);
    break;
  case CmdUndo:
    Run.Undo();
    break;
  case CmdRedo:
    Run.Redo();
    break;
  case CmdInsert:
    InsertSection();
    break;
  case CmdRemove:
    RemoveSection();
    break;
  case CmdMoveUp:
    MoveSection(-1);
    break;
  case CmdMoveDown:
    MoveSection(1);
    break;
  case CmdFittings:
    EditFittings();
    break;
  case CmdFittingK:
    EditFittingK();
    break;
  case CmdOutlets:
    if (Run.RowCount() > 0) {
      ShowOutletsDialog(Window, Run, Sections->CurrentRow());
      SetFocus(Sections->Sections()); // back to the cell the dialog came from
    }
    break;
  case CmdOutletKinds:
    ShowOutletKindsDialog(Window, Run);
    break;
  case CmdHelp:
    OpenHelp();
    break;
  case CmdAbout:
    ShowAbout();
    break;
  default:
    break;
  }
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
    EnableCommands();
  return Sections->OnNotify(header);
}

void TDesignFrame::OnInitMenu(HMENU menu) {
  if (menu != RecentMenu)
    return;
  while (GetMenuItemCount(RecentMenu) > 0)
    DeleteMenu(RecentMenu, 0, MF_BYPOSITION);
  const std::vector<std::string> &files = Recent.Files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::wstring item =
        L"&" + std::to_wstring(i + 1) + L" " + FileName(Wide(files[i])) + L"\t" + Wide(files[i]);
    AppendMenuW(RecentMenu, MF_STRING, CmdRecentFirst + static_cast<UINT_PTR>(i), item.c_str());
  }
  if (files.empty())
    AppendMenuW(RecentMenu, MF_STRING | MF_GRAYED, 0, L"(žádné)");
}

void TDesignFrame::OnRowsChanging(const TRowChange &) {}

void TDesignFrame::OnRunChanged(const TChangeReport &report) {
  if (EndsList->ShowRun())
    OnSize();
  Sections->ShowRun(report);
  // A page out of sight follows the run when it is next shown.
  IsSizeTableBehind = IsChartBehind = true;
  ShowPagesBehind();
  ShowFields();
  ShowVerdict();
  EnableCommands();
}

// A refused cell keeps its editor, which says why (TRunGrid).
void TDesignFrame::OnEditRefused() {}

void TDesignFrame::OnStateChanged() {
  ShowTitle();
  EnableCommands();
}

void TDesignFrame::ShowTitle() {
  const std::wstring title =
      DocumentName() + (Run.IsModified() ? L"*" : L"") + L" – " + std::wstring(kProgram);
  SetWindowTextW(Window, title.c_str());
}

std::wstring TDesignFrame::DocumentName() const {
  return Run.FilePath().empty() ? L"bez názvu" : FileName(Wide(Run.FilePath()));
}

void TDesignFrame::ShowVerdict() {
  const std::wstring verdict = Wide(ShortVerdictWords(Run.Run(), Run.Result()));
  SendMessageW(Status, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(verdict.c_str()));
}

void TDesignFrame::ShowMessage(const std::wstring &text) {
  SendMessageW(Status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TDesignFrame::ShowError(const std::string &text) {
  MessageBoxW(Window, Wide(text).c_str(), kProgram, MB_OK | MB_ICONWARNING);
}

void TDesignFrame::ShowFields() {
  IsShowingFields = true;
  for (const TFieldControls &field : Fields) {
    // A line typed into keeps its text until it is taken or dropped.
    if (SendMessageW(field.Edit, EM_GETMODIFY, 0, 0))
      continue;
    SetControlText(field.Edit, RunMemberText(Run.Run(), field.Member));
    SendMessageW(field.Edit, EM_SETMODIFY, FALSE, 0);
  }
  SendMessageW(TypeBox, CB_SETCURSEL, Run.Run().Type == TPipeType::CPVC ? 1 : 0, 0);
  Flow->ShowRun();
  IsShowingFields = false;
}

bool TDesignFrame::TakeField(HWND edit) {
  if (!SendMessageW(edit, EM_GETMODIFY, 0, 0))
    return true;
  const auto field = std::find_if(Fields.begin(), Fields.end(),
                                  [&](const TFieldControls &f) { return f.Edit == edit; });
  if (field == Fields.end())
    return true;
  if (Run.SetRunMemberText(field->Member, ControlText(edit))) {
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    return true;
  }
  // The typed text stays, and the run modified, for the person to mend or
  // drop with Escape; the reason on the status line: no message box pulls
  // the focus back while it moves on.
  ShowMessage(Wide(Run.Refusal()->Reason));
  Run.StartTyping({field->Member, -1});
  if (GetFocus() == edit)
    SendMessageW(edit, EM_SETSEL, 0, -1);
  return false;
}

void TDesignFrame::DropField(HWND edit) {
  const auto field = std::find_if(Fields.begin(), Fields.end(),
                                  [&](const TFieldControls &f) { return f.Edit == edit; });
  if (field == Fields.end() || !SendMessageW(edit, EM_GETMODIFY, 0, 0))
    return;
  IsShowingFields = true;
  SetControlText(edit, RunMemberText(Run.Run(), field->Member));
  IsShowingFields = false;
  SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
  Run.DropTyped();
  ShowMessage(L"");
}

bool TDesignFrame::TakePendingEdits() {
  for (const TFieldControls &field : Fields)
    if (!TakeField(field.Edit)) {
      SetFocus(field.Edit);
      SendMessageW(field.Edit, EM_SETSEL, 0, -1);
      return false;
    }
  return Sections->TakeEditorText();
}

void TDesignFrame::EnableCommands() {
  const HMENU menu = GetMenu(Window);
  const int row = Run.RowCount() > 0 ? Sections->CurrentRow() : -1;
  const int rows = static_cast<int>(Run.RowCount());
  const TEditHistory &history = Run.History();
  auto enable = [&](int command, bool on) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    SendMessageW(ToolBar, TB_ENABLEBUTTON, command, on);
  };
  enable(CmdUndo, history.CanUndo());
  enable(CmdRedo, history.CanRedo());
  enable(CmdRemove, row >= 0 && rows > 1);
  enable(CmdFittings, row >= 0);
  enable(CmdOutlets, row >= 0);
  enable(CmdMoveUp, row > 0);
  enable(CmdMoveDown, row >= 0 && row + 1 < rows);
  // The undo and redo items name the step they take back or again.
  const std::wstring undo =
      L"&Zpět" + (history.CanUndo() ? L": " + Wide(history.UndoText()) : L"") + L"\tCtrl+Z";
  const std::wstring redo =
      L"Z&novu" + (history.CanRedo() ? L": " + Wide(history.RedoText()) : L"") + L"\tCtrl+Y";
  ModifyMenuW(menu, CmdUndo, MF_BYCOMMAND | MF_STRING | (history.CanUndo() ? 0 : MF_GRAYED),
              CmdUndo, undo.c_str());
  ModifyMenuW(menu, CmdRedo, MF_BYCOMMAND | MF_STRING | (history.CanRedo() ? 0 : MF_GRAYED),
              CmdRedo, redo.c_str());
}

bool TDesignFrame::MaybeSave() {
  if (!TakePendingEdits())
    return false;
  if (!Run.IsModified())
    return true;
  switch (MessageBoxW(Window, L"Trasa má neuložené změny. Uložit je?", kProgram,
                      MB_YESNOCANCEL | MB_ICONWARNING)) {
  case IDYES:
    return Save();
  case IDNO:
    return true;
  default:
    return false;
  }
}

bool TDesignFrame::ConfirmOverwriteChanged(const std::wstring &path) {
  const std::wstring question =
      L"Soubor " + FileName(path) +
      L" změnil jiný program, od kdy byl otevřen nebo uložen. Přepsat ho?";
  return MessageBoxW(Window, question.c_str(), kProgram,
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool TDesignFrame::OnClose() {
  if (!MaybeSave())
    return false;
  SaveSettings();
  return true;
}

void TDesignFrame::SaveSettings() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (GetWindowPlacement(Window, &placement))
    Settings.Placement = placement;
  Settings.RecentFiles = Recent.Files();
  WriteDesignSettings(SettingsPath, Settings);
}

void TDesignFrame::AddRecentFile(const std::string &path) {
  std::error_code ignored;
  Recent.Add(Utf8Of(std::filesystem::absolute(PathOf(path), ignored)));
  SaveSettings();
}

bool TDesignFrame::NewRun() {
  if (!MaybeSave())
    return false;
  Run.New();
  Sections->SetCurrent(0, TRunColumn::Length);
  return true;
}

bool TDesignFrame::OpenFile(const std::wstring &path) {
  // A file that cannot be opened needs no question about the open run.
  TOpenedRun opened;
  std::string error;
  if (!ReadRunToOpen(Utf8(path), opened, error)) {
    ShowError(error);
    return false;
  }
  if (!MaybeSave())
    return false;
  Run.TakeRun(std::move(opened));
  Sections->SetCurrent(0, TRunColumn::Length);
  AddRecentFile(Utf8(path));
  ShowMessage(L"Otevřeno: " + FileName(path));
  return true;
}

bool TDesignFrame::Save() {
  return Run.FilePath().empty() ? SaveAs() : SaveTo(Wide(Run.FilePath()));
}

bool TDesignFrame::SaveAs() {
  if (!TakePendingEdits())
    return false;
  // Beside the run's file, named after it or after the run.
  const std::filesystem::path folder =
      Run.FilePath().empty() ? PathOf(Recent.Folder()) : PathOf(Run.FilePath()).parent_path();
  const std::string stem = SuggestedFileStem(Run.FilePath(), Run.Run().Name);
  const std::wstring start = (folder / PathOf(stem + ".json")).wstring();
  const std::wstring path = AskForFile(Window, true, L"Uložit trasu", kRunFiles, L"json", start);
  return !path.empty() && SaveTo(path);
}

bool TDesignFrame::SaveTo(const std::wstring &path) {
  if (!TakePendingEdits())
    return false;
  std::string error;
  TSaved saved = Run.Save(Utf8(path), false, error);
  if (saved == TSaved::Changed && ConfirmOverwriteChanged(path))
    saved = Run.Save(Utf8(path), true, error);
  if (saved == TSaved::Failed)
    ShowError(error);
  if (saved != TSaved::Saved)
    return false;
  AddRecentFile(Utf8(path));
  ShowMessage(L"Uloženo: " + FileName(path));
  return true;
}

bool TDesignFrame::ImportCsv(const std::wstring &path) {
  // After the selected section, else at the end.
  const int current = Sections->CurrentRow();
  const std::size_t row = current >= 0 ? static_cast<std::size_t>(current) + 1 : Run.RowCount();
  std::string error;
  if (!Run.ImportCsv(Utf8(path), std::min(row, Run.RowCount()), error)) {
    ShowError(error);
    return false;
  }
  ShowMessage(L"Úseky načteny z: " + FileName(path));
  return true;
}

bool TDesignFrame::ExportPdfTo(const std::wstring &path) {
  if (!TakePendingEdits())
    return false;
  TSheetDay day;
  std::string error = SheetProblem(Run, day);
  if (error.empty() && ExportSheetPdf(Run, day, Utf8(path), error)) {
    ShowMessage(L"Výpočet uložen: " + FileName(path));
    return true;
  }
  ShowError(error);
  return false;
}

void TDesignFrame::OpenWithDialog() {
  const std::wstring path =
      AskForFile(Window, false, L"Otevřít trasu", kRunFilesToOpen, nullptr, Wide(Recent.Folder()));
  if (!path.empty())
    OpenFile(path);
}

void TDesignFrame::ImportWithDialog() {
  const std::wstring path = AskForFile(Window, false, L"Importovat úseky z CSV", kCsvFiles, nullptr,
                                       Wide(Recent.Folder()));
  if (!path.empty())
    ImportCsv(path);
}

void TDesignFrame::ExportPdfWithDialog() {
  // Beside the run's file and named after it; else after the run.
  const std::filesystem::path folder =
      Run.FilePath().empty() ? PathOf(Recent.Folder()) : PathOf(Run.FilePath()).parent_path();
  const std::wstring start = (folder / PathOf(SheetPdfName(Run))).wstring();
  const std::wstring path =
      AskForFile(Window, true, L"Exportovat výpočet do PDF", kPdfFiles, L"pdf", start);
  if (!path.empty())
    ExportPdfTo(path);
}

void TDesignFrame::OpenRecent(std::size_t index) {
  if (index >= Recent.Files().size())
    return;
  const std::string path = Recent.Files()[index];
  // A file that has gone leaves the list.
  std::error_code ignored;
  if (!std::filesystem::exists(PathOf(path), ignored)) {
    Recent.Remove(path);
    SaveSettings();
  }
  OpenFile(Wide(path));
}

void TDesignFrame::InsertSection() {
  const int rows = static_cast<int>(Run.RowCount());
  const int at = rows > 0 ? Sections->CurrentRow() + 1 : 0;
  if (Run.InsertSection(at))
    Sections->SetCurrent(at, TRunColumn::Length);
}

void TDesignFrame::RemoveSection() {
  const int row = Sections->CurrentRow();
  if (Run.RowCount() > 0 && Run.RemoveSection(row))
    Sections->SetCurrent(std::min(row, static_cast<int>(Run.RowCount()) - 1),
                         Sections->CurrentColumn());
  else if (Run.Refusal())
    ShowError(Run.Refusal()->Reason);
  Run.DropTyped();
}

void TDesignFrame::MoveSection(int step) {
  const int row = Sections->CurrentRow(), to = row + step;
  if (to < 0 || to >= static_cast<int>(Run.RowCount()))
    return;
  if (Run.MoveSection(row, to))
    Sections->SetCurrent(to, Sections->CurrentColumn());
}

void TDesignFrame::EditFittings() {
  if (Run.RowCount() > 0)
    ShowFittingsDialog(Window, Run, Sections->CurrentRow());
}

void TDesignFrame::EditFittingK() { ShowFittingKDialog(Window, Run); }

// The sheet's pages say themselves why a run gets none.
void TDesignFrame::PrintSheet(bool isPreview) {
  const std::wstring runFile = Wide(Run.FilePath());
  if (isPreview)
    ShowSheetPreview(Window, Run, runFile);
  else if (PrintRunSheet(Window, Run, runFile))
    ShowMessage(L"Výpočet odeslán k tisku: " + DocumentName());
}

// The manual lies in the help folder beside the program.
void TDesignFrame::OpenHelp() {
  std::wstring program(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, program.data(),
                                      static_cast<DWORD>(program.size()))) == program.size())
    program.resize(program.size() * 2);
  program.resize(length);
  const std::wstring manual =
      (std::filesystem::path(program).parent_path() / L"help" / L"navod.html").wstring();
  const auto execute =
      LaterLibraryFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
  const auto result = execute ? reinterpret_cast<INT_PTR>(execute(Window, L"open", manual.c_str(),
                                                                  nullptr, nullptr, SW_SHOWNORMAL))
                              : 0;
  if (result <= 32)
    ShowError("Návod nelze otevřít: " + Utf8(manual));
}

void TDesignFrame::ShowAbout() {
  const std::wstring text =
      std::wstring(kProgram) + L" " + Wide(ARVEQ_VERSION) +
      L"\n\nTlakové ztráty potrubní trasy z PVC a CPVC: úseky, tvarovky, armatury, převýšení a "
      L"potřebný tlak; tabulka rozměrů.\n\nARVEQ sp. z o. o.";
  MessageBoxW(Window, text.c_str(), L"O programu", MB_OK | MB_ICONINFORMATION);
}

bool TDesignFrame::HasRecoveryOffers() const { return TRecoveryStart(RecoveryFolder()).HasOffer(); }

void TDesignFrame::OfferRecovery() {
  TRecoveryStart start(RecoveryFolder());
  while (start.HasOffer()) {
    // The core's three answers on a message box's three buttons.
    const std::vector<TRecoveryChoice> choices = start.Answers();
    const std::wstring question =
        Wide(start.Question() + "\n\n" +
             FormatText(Tr("Ano: {0}. Ne: {1}. Storno: {2}."),
                        {choices[0].Text, choices[1].Text, choices[2].Text}));
    const int pressed =
        MessageBoxW(Window, question.c_str(), kProgram, MB_YESNOCANCEL | MB_ICONQUESTION);
    const std::size_t chosen = pressed == IDYES ? 0 : pressed == IDNO ? 1 : 2;
    // One window holds one run: later copies wait for the next start.
    if (std::optional<TRecoveryOffer> offer = start.Answer(choices[chosen].Answer)) {
      Restore(std::move(*offer));
      return;
    }
  }
}

void TDesignFrame::Restore(TRecoveryOffer offer) {
  RestoreRecoveryCopy(offer.Content, Run);
  Sections->SetCurrent(0, TRunColumn::Length);
  if (Keeper)
    Keeper->TakeOver(std::move(offer));
  else
    DiscardRecoveryCopy(offer);
}
