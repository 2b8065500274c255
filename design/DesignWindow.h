#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "DesignApp.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QTabWidget;
class QUrl;
class TChartTab;
class TRunEditor;
class TRunTableModel;
class TSizeTableTab;

// The design window: the Qt shell of the design application. It maps the
// application's commands onto its menus, tool bar and keys, draws its pages
// (the run, the size table, the friction chart, the dialogs) and answers
// its questions with Qt's dialogs; every rule is the application's.
class TDesignWindow : public QMainWindow, private IDesignShell {
  Q_OBJECT

public:
  explicit TDesignWindow(QWidget *parent = nullptr);
  ~TDesignWindow() override;

  TDesignApp &App() { return *Application; }
  TRunTableModel &Model() { return *Table; }
  TRunEditor *Editor() const { return RunTab; }
  TSizeTableTab *SizeTable() const { return SizeTab; }
  TChartTab *Chart() const { return ChartTab; }
  QTabWidget *Tabs() const { return Pages; }
  QString StatusVerdict() const;
  // The menu's action of a command.
  QAction *Action(TCommand command) const { return Actions[static_cast<std::size_t>(command)]; }
  // What opens the manual in the browser; QDesktopServices::openUrl unless
  // set.
  void SetUrlOpener(std::function<bool(const QUrl &)> opener);

  // The application's files under Qt's paths, as its commands do them.
  bool NewRun() { return Application->NewRun(); }
  bool OpenFile(const QString &path);
  bool Save() { return Application->Save(); }
  bool SaveAs() { return Application->SaveAs(); }
  bool SaveTo(const QString &path);
  bool ImportCsv(const QString &path);
  bool ExportPdfTo(const QString &path);
  bool SaveCsvTemplateTo(const QString &path);
  void ShowManual() { Application->Run(TCommand::Manual); }
  // The run's calculation sheet onto a printer already set up; into a PDF
  // file as Export PDF writes it where the printer prints to one.
  bool PrintOn(QPrinter &printer);

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  // The shell.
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

  void CreateActions();
  void CreateMenus();
  void ShowRecentFiles();
  void ShowState();
  TPrinted PrintWithDialog();
  TPrinted PreviewWithDialog(const TSheetJob &job);

  std::unique_ptr<TDesignApp> Application;
  std::unique_ptr<TRunTableModel> Table;
  QTabWidget *Pages = nullptr;
  TRunEditor *RunTab = nullptr;
  TSizeTableTab *SizeTab = nullptr;
  TChartTab *ChartTab = nullptr;
  QLabel *Verdict = nullptr;
  QMenu *RecentMenu = nullptr;
  std::array<QAction *, CommandCount> Actions{};
  // Made at the first print and kept, so that the print dialog offers the
  // printer and settings chosen last.
  std::unique_ptr<QPrinter> Printer;
  std::function<bool(const QUrl &)> OpenUrl;
};

// A file of the help: installed under share/arveq/help beside the program's
// folder, else the one in the sources of the build.
QString HelpFile(const QString &name);

// The settings the design application keeps, in this program's own
// settings.
TDesignSettings StoredDesignSettings();

// A question of the application in a message box with its answers; the
// answer picked, the question's Escape when the box is closed.
TAnswer AskInBox(const TQuestion &question, QWidget *parent);
