#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "Recovery.h"
#include "SheetExport.h"

#include "RunDocument.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QTabWidget;
class QUrl;
class TChartTab;
class TRunEditor;
class TSizeTableTab;

// The design window: the pipe run with its sections, the size table, the
// friction chart, the files, the calculation sheet printed or as PDF and the
// undo history, with a menu bar, a tool bar and the verdict on the status
// line.
class TDesignWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit TDesignWindow(QWidget *parent = nullptr);
  ~TDesignWindow() override;

  TRunDocument &Document() { return Run; }
  TRunEditor *Editor() const { return RunTab; }
  TSizeTableTab *SizeTable() const { return SizeTab; }
  TChartTab *Chart() const { return ChartTab; }
  QTabWidget *Tabs() const { return Pages; }
  QString StatusVerdict() const;
  // The window's recovery copy, kept while the run has unsaved changes;
  // none where the user has no state folder.
  const TRecoveryKeeper *Recovery() const { return Keeper.get(); }
  // What opens the manual in the browser; QDesktopServices::openUrl unless
  // set.
  void SetUrlOpener(std::function<bool(const QUrl &)> opener);
  // Brings back the run of a crashed window's copy, unsaved, and takes the
  // copy over: it goes once this window's own copy holds the run.
  void Restore(TRecoveryOffer offer);

public slots:
  // Each asks before unsaved changes would be lost; false when the person
  // cancels or the file cannot be read or written, which a message box says.
  bool NewRun();
  bool OpenFile(const QString &path);
  bool Save();
  bool SaveAs();
  bool SaveTo(const QString &path);
  // The sections of a CSV file after the current section, or at the end.
  bool ImportCsv(const QString &path);
  // The run's calculation sheet, drawn as pipecalc run --pdf draws it: onto
  // a printer already set up, or into a PDF file written whole or not at
  // all. False when the run does not compute or the sheet cannot be drawn
  // or written, which a message box says.
  bool PrintOn(QPrinter &printer);
  bool ExportPdfTo(const QString &path);
  // The manual (F1), opened in the browser; a message box says why not.
  void ShowManual();
  // The CSV template of sections, written whole; false when it cannot be
  // read or written, which a message box says.
  bool SaveCsvTemplateTo(const QString &path);

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void CreateActions();
  void CreateMenus();
  QAction *AddAction(const QString &text, const QKeySequence &keys, const QString &icon);
  void ShowRecentFiles();
  void ShowTitle();
  void ShowUndoSteps();
  void ShowVerdict();
  void EnableSectionActions();
  void ShowFileError(const QString &error);
  // Where a file made of the run is first offered: beside the run's file
  // and named after it, else after the run, with the extension suffix.
  QString ProposedPath(const QString &suffix) const;
  // The save dialog, starting at proposed; empty when cancelled.
  QString AskSavePath(const QString &title, const QString &proposed, const QString &filter);
  // Whether to save over a file another program changed.
  bool ConfirmOverwriteChanged(const QString &path);
  // The run's file name, "bez názvu" before it has one.
  QString DocumentName() const;
  // The day the sheet bears; false once a message box has said why the run
  // gets no sheet.
  bool SheetReady(TSheetDay &day);
  // Hands every value still being typed, in a line or a cell, to the run;
  // false when the run refuses one, which then stays to be put right.
  bool TakePendingEdits();
  // Whether the open run may be replaced: saved, unchanged or given up.
  bool MaybeSave();

  void OpenWithDialog();
  void ImportWithDialog();
  void PrintWithDialog();
  void PreviewWithDialog();
  void ExportPdfWithDialog();
  void SaveCsvTemplateWithDialog();
  void InsertSection();
  void RemoveSection();
  void MoveSection(int step);
  void EditFittings();

  TRunDocument Run;
  std::unique_ptr<TRecoveryKeeper> Keeper;
  QTabWidget *Pages = nullptr;
  TRunEditor *RunTab = nullptr;
  TSizeTableTab *SizeTab = nullptr;
  TChartTab *ChartTab = nullptr;
  QLabel *Verdict = nullptr;
  QMenu *RecentMenu = nullptr;
  // Made at the first print and kept, so that the print dialog offers the
  // printer and settings chosen last.
  std::unique_ptr<QPrinter> Printer;
  std::function<bool(const QUrl &)> OpenUrl;

  struct TActions {
    QAction *New, *Open, *Import, *Save, *SaveAs, *Print, *Preview, *ExportPdf, *Quit;
    QAction *Undo, *Redo, *Insert, *Remove, *MoveUp, *MoveDown, *Fittings, *FittingK;
    QAction *Manual, *CsvTemplate, *About;
  } Actions{};
};

// A file of the help: installed under share/arveq/help beside the program's
// folder, else the one in the sources of the build.
QString HelpFile(const QString &name);
