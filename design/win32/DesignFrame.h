#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "DesignApp.h"
#include "DesignSettings.h"
#include "GdiObject.h"
#include "Recovery.h"
#include "RunGrid.h"

class TSizeTablePane;
class TChartPane;
class TRunFieldsPane;
class TEndsPane;

// The design window on Windows controls: the Win32 shell of the design
// application. It maps the application's commands onto its menu bar, tool
// bar and keys, draws its pages (the run's fields over its sections and
// totals, the size table, the friction chart, the dialogs) and answers its
// questions with the system's dialogs; every rule is the application's.
// The window's place is kept in the user's own folder.
class TDesignFrame : private TDesignObserver, private IDesignShell {
public:
  // With a run file, the run is opened before the window is made, which is
  // then made and measured once, for that run.
  explicit TDesignFrame(const std::wstring &runFile = {});
  ~TDesignFrame() override;
  TDesignFrame(const TDesignFrame &) = delete;
  TDesignFrame &operator=(const TDesignFrame &) = delete;

  // Shows the window where it was last left.
  void Show(int showCommand);
  HWND Handle() const { return Window; }
  TDesignApp &App() { return *Application; }
  TDesignDocument &Document() { return Application->Document(); }
  TRunGrid &Grid() { return *Sections; }
  HWND Tabs() const { return TabControl; }
  HWND StatusLine() const { return Status; }
  // A run field's edit line or list, by the member it edits.
  HWND Field(TRunMember member) const;
  // The size table's and the chart's pages are made when first wanted.
  TSizeTablePane &SizeTable();
  TChartPane &Chart();
  TRunFieldsPane &Fields() { return *FieldsPane; }
  TEndsPane &Ends() { return *EndsList; }
  const TRecoveryKeeper *Recovery() const { return Application->Recovery(); }

  // The window's keys first (the menu's, then the dialog keys); whether
  // they took the message.
  bool TakeKey(MSG &message);

  // The application's files under Windows' paths, as its commands do them.
  bool NewRun() { return Application->NewRun(); }
  bool OpenFile(const std::wstring &path);
  bool Save() { return Application->Save(); }
  bool SaveAs() { return Application->SaveAs(); }
  bool SaveTo(const std::wstring &path);
  bool ImportCsv(const std::wstring &path);
  bool ExportPdfTo(const std::wstring &path);
  void SelectTab(int tab);

private:
  static constexpr UINT_PTR RecoveryTimer = 1, StatusTimer = 2;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  void OnRowsChanging(const TRowChange &change) override;
  void OnRunChanged(const TChangeReport &report) override;
  void OnEditRefused() override;
  void OnStateChanged() override;

  // The shell (DesignFrameShell.cpp).
  std::string AskOpenPath(const TFileQuestion &question) override;
  std::string AskSavePath(const TFileQuestion &question) override;
  TAnswer Ask(const TQuestion &question) override;
  void ShowError(const std::string &text) override;
  void ShowInformation(const std::string &title, const std::string &text) override;
  void ShowStatus(const std::string &text, int milliseconds) override;
  std::vector<TTypedText> CollectTyped() override;
  void EndTyping(const TEditedCell &cell, bool isTaken) override;
  void PutTyped(const TTypedText &typed) override;
  TSelection Selection() override;
  void SelectCell(TCellPlace place) override;
  void SelectAll() override;
  void FocusGrid() override;
  void SwitchTab(int step) override;
  void EditFittings(TFittingsPage &page) override;
  void EditOutlets(TOutletsPage &page) override;
  void EditOutletKinds(TOutletKindsPage &page) override;
  void EditFittingK(TFittingKPage &page) override;
  std::string HelpFile(const std::string &name) override;
  bool OpenManual(const std::string &path) override;
  TPrinted PrintSheet(const TSheetJob &job, bool isPreview) override;
  void SetClipboard(const TClipboardData &data) override;
  TClipboardData Clipboard() override;
  void StoreSettings(const TDesignSettings &settings) override;
  void CloseWindow() override;
  void StateChanged() override;

  void OnCreate();
  void OnCommand(int id, UINT code, HWND control);
  LRESULT OnNotify(const NMHDR &header);
  void OnSize();
  void OnDpiChanged(UINT dpi, const RECT &suggested);
  void OnMinMaxInfo(MINMAXINFO &limits) const;
  void OnActivate(bool isActive);
  bool OnClose();
  void OnInitMenu(HMENU menu);

  // The command list on the menu bar, the tool bar and the keys
  // (DesignFrameCommands.cpp).
  void CreateMenuBar();
  void CreateToolBar();
  void ShowRecentFiles();
  void ShowCommands();
  // The grid's context menu at a point on the screen; its command runs.
  void ShowGridMenu(POINT at);
  // Sizes the window for its dpi and fits it into the screen's work area.
  void PlaceOnScreen();
  // Tab goes through the fields as they stand, column by column, then the
  // sections and the ends.
  void OrderTabStops();
  void ApplyDpi(UINT dpi);
  void MakeFont(UINT dpi);
  void SetChildrenFont();
  template <class TPage> TPage &MakePage(std::unique_ptr<TPage> &page, bool &isBehind);
  int Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(Dpi), 96); }

  // Brings the shown page up to the run if it fell behind out of sight.
  void ShowPagesBehind();
  void ShowMessage(const std::wstring &text);
  void SaveSettings();

  HWND Window = nullptr;
  UINT Dpi = USER_DEFAULT_SCREEN_DPI;
  UINT PlacedDpi = 0; // the dpi the window's first size was meant for; 0: its own
  HWND FocusBeforeDeactivation = nullptr; // a control the person left for another window
  std::wstring SettingsPath;
  TWindowSettings Settings;
  std::unique_ptr<TDesignApp> Application;
  std::string StartNotice;         // said before the status line was there
  int StartNoticeMilliseconds = 0; // how long it stays; 0: until the next
  HACCEL Keys = nullptr;
  HMENU RecentMenu = nullptr;
  HWND ToolBar = nullptr, Status = nullptr, TabControl = nullptr;
  std::unique_ptr<TRunGrid> Sections;
  std::unique_ptr<TSizeTablePane> SizePane;
  std::unique_ptr<TChartPane> ChartPage;
  std::unique_ptr<TRunFieldsPane> FieldsPane;
  std::unique_ptr<TEndsPane> EndsList;
  bool IsSizeTableBehind = false, IsChartBehind = false;
  RECT PagesArea{};
  SIZE LaidOut{};         // the client area the controls were last placed in
  bool IsCreated = false; // the controls every page needs are all there
  TFont Font;
};
