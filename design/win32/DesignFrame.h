#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "DesignDocument.h"
#include "DesignSettings.h"
#include "GdiObject.h"
#include "RecentFileList.h"
#include "Recovery.h"
#include "RunGrid.h"

class TSizeTablePane;
class TChartPane;
class TFlowFields;
class TEndsPane;

// The design window on Windows controls, a skin over the design core: the
// menu bar, the tool bar and the status line with the verdict; the tabs of
// the run (its fields over its sections and totals), the size table and the
// friction chart; the files, the calculation sheet, the recovery copy, the
// recent files and the window's place, kept in the user's own folders.
class TDesignFrame : private TDesignObserver {
public:
  TDesignFrame();
  ~TDesignFrame() override;
  TDesignFrame(const TDesignFrame &) = delete;
  TDesignFrame &operator=(const TDesignFrame &) = delete;

  // Shows the window where it was last left.
  void Show(int showCommand);
  HWND Handle() const { return Window; }
  TDesignDocument &Document() { return Run; }
  TRunGrid &Grid() { return *Sections; }
  HWND Tabs() const { return TabControl; }
  HWND StatusLine() const { return Status; }
  // A run field's edit line, by the member it edits.
  HWND Field(TRunMember member) const;
  // The size table's and the chart's pages are made when first wanted.
  TSizeTablePane &SizeTable();
  TChartPane &Chart();
  TFlowFields &FlowFields() { return *Flow; }
  TEndsPane &Ends() { return *EndsList; }
  const TRecoveryKeeper *Recovery() const { return Keeper.get(); }

  // The window's keys first (the menu's, then the dialog keys); whether
  // they took the message.
  bool TakeKey(MSG &message);

  // Asks of each leftover recovery copy whether to bring it back; the first
  // brought back becomes this window's run, unsaved.
  void OfferRecovery();
  bool HasRecoveryOffers() const;
  void Restore(TRecoveryOffer offer);

  // Each asks before unsaved changes would be lost; false when the person
  // cancels or a file cannot be read or written, which a message box says.
  bool NewRun();
  bool OpenFile(const std::wstring &path);
  bool Save();
  bool SaveAs();
  bool SaveTo(const std::wstring &path);
  bool ImportCsv(const std::wstring &path);
  bool ExportPdfTo(const std::wstring &path);
  void SelectTab(int tab);

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  void OnRowsChanging(const TRowChange &change) override;
  void OnRunChanged(const TChangeReport &report) override;
  void OnEditRefused() override;
  void OnStateChanged() override;

  void OnCreate();
  void OnCommand(int id, UINT code, HWND control);
  LRESULT OnNotify(const NMHDR &header);
  void OnSize();
  void OnDpiChanged(UINT dpi, const RECT &suggested);
  bool OnClose();
  void OnInitMenu(HMENU menu);

  void CreateMenuBar();
  void CreateToolBar();
  void CreateFields();
  void ApplyDpi(UINT dpi);
  void MakeFont(UINT dpi);
  void SetChildrenFont();
  template <class TPage> TPage &MakePage(std::unique_ptr<TPage> &page, bool &isBehind);
  int Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(Dpi), 96); }

  void ShowTitle();
  void ShowVerdict();
  void ShowFields();
  void EnableCommands();
  // Brings the shown page up to the run if it fell behind out of sight.
  void ShowPagesBehind();
  void ShowMessage(const std::wstring &text);
  void ShowError(const std::string &text);
  bool MaybeSave();
  bool ConfirmOverwriteChanged(const std::wstring &path);
  // Takes what is being typed in a run field or a cell; false when a text
  // is refused, which stays with its reason for the person to mend.
  bool TakePendingEdits();
  bool TakeField(HWND edit);
  void DropField(HWND edit);
  void AddRecentFile(const std::string &path);
  void SaveSettings();
  std::wstring DocumentName() const;

  void OpenWithDialog();
  void ImportWithDialog();
  void ExportPdfWithDialog();
  void OpenRecent(std::size_t index);
  void InsertSection();
  void RemoveSection();
  void MoveSection(int step);
  void EditFittings();
  void EditFittingK();
  void PrintSheet(bool isPreview);
  void OpenHelp();
  void ShowAbout();

  HWND Window = nullptr;
  UINT Dpi = USER_DEFAULT_SCREEN_DPI;
  TDesignDocument Run;
  std::unique_ptr<TRecoveryKeeper> Keeper;
  std::wstring SettingsPath;
  TRecentFiles Recent;
  TDesignSettings Settings;
  HACCEL Keys = nullptr;
  HMENU RecentMenu = nullptr;
  HWND ToolBar = nullptr, Status = nullptr, TabControl = nullptr;
  struct TFieldControls {
    TRunMember Member;
    HWND Caption, Edit, Unit;
  };
  std::vector<TFieldControls> Fields;
  bool IsShowingFields = false; // the fields' texts are set, not typed
  HWND TypeCaption = nullptr, TypeBox = nullptr, FittingKButton = nullptr;
  std::unique_ptr<TRunGrid> Sections;
  std::unique_ptr<TSizeTablePane> SizePane;
  std::unique_ptr<TChartPane> ChartPage;
  std::unique_ptr<TFlowFields> Flow;
  std::unique_ptr<TEndsPane> EndsList;
  bool IsSizeTableBehind = false, IsChartBehind = false;
  RECT PagesArea{};
  SIZE LaidOut{};         // the client area the controls were last placed in
  bool IsCreated = false; // the controls every page needs are all there
  TFont Font;
};
