#pragma once

#include <QMainWindow>

#include "RunDocument.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class TChartTab;
class TRunEditor;
class TSizeTableTab;

// The design window: the pipe run with its sections, the size table, the
// friction chart, the files and the undo history, with a menu bar, a tool bar and the verdict
// on the status line.
class TDesignWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit TDesignWindow(QWidget *parent = nullptr);

  TRunDocument &Document() { return Run; }
  TRunEditor *Editor() const { return RunTab; }
  TSizeTableTab *SizeTable() const { return SizeTab; }
  TChartTab *Chart() const { return ChartTab; }
  QTabWidget *Tabs() const { return Pages; }
  QString StatusVerdict() const;

public slots:
  // Each asks before unsaved changes would be lost; false when the person
  // cancels or the file cannot be read or written, which a message box says.
  bool NewRun();
  bool OpenFile(const QString &path);
  bool Save();
  bool SaveAs();
  bool SaveTo(const QString &path);
  bool ImportCsv(const QString &path);

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void CreateActions();
  void CreateMenus();
  QAction *AddAction(const QString &text, const QKeySequence &keys, const QString &icon);
  void ShowRecentFiles();
  void ShowTitle();
  void ShowVerdict();
  void EnableSectionActions();
  void ShowFileError(const QString &error);
  // Whether the open run may be replaced: saved, unchanged or given up.
  bool MaybeSave();

  void OpenWithDialog();
  void ImportWithDialog();
  void InsertSection();
  void RemoveSection();
  void MoveSection(int step);
  void EditFittings();

  TRunDocument Run;
  QTabWidget *Pages = nullptr;
  TRunEditor *RunTab = nullptr;
  TSizeTableTab *SizeTab = nullptr;
  TChartTab *ChartTab = nullptr;
  QLabel *Verdict = nullptr;
  QMenu *RecentMenu = nullptr;

  struct TActions {
    QAction *New, *Open, *Import, *Save, *SaveAs, *Quit;
    QAction *Undo, *Redo, *Insert, *Remove, *MoveUp, *MoveDown, *Fittings, *FittingK;
    QAction *About;
  } Actions{};
};
