// The design window's files: new, open, save, import, the recent files and
// the question before unsaved changes would be lost.

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <utility>

#include "DesignFormat.h"
#include "DesignWindow.h"
#include "RecentFiles.h"
#include "RunEditor.h"
#include "RunFieldsPanel.h"
#include "RunFileName.h"
#include "RunTableView.h"

namespace {

const QString kRunFiles = QStringLiteral("Trasy potrubí (*.json);;Všechny soubory (*)");
// A run opens from a CSV table too, without a file to save to.
const QString kRunFilesToOpen =
    QStringLiteral("Trasy potrubí (*.json *.csv);;Trasy JSON (*.json);;Tabulky CSV (*.csv);;"
                   "Všechny soubory (*)");
const QString kCsvFiles = QStringLiteral("Tabulky CSV (*.csv);;Všechny soubory (*)");

} // namespace

bool TDesignWindow::NewRun() {
  if (!MaybeSave())
    return false;
  Run.New();
  return true;
}

bool TDesignWindow::OpenFile(const QString &path) {
  // A file that cannot be opened needs no question about the open run.
  TOpenedRun opened;
  QString error;
  if (!ReadRunToOpen(path, opened, error)) {
    ShowFileError(error);
    return false;
  }
  if (!MaybeSave())
    return false;
  Run.TakeRun(std::move(opened));
  AddRecentFile(path);
  statusBar()->showMessage(QStringLiteral("Otevřeno: ") + QFileInfo(path).fileName(), 5000);
  return true;
}

bool TDesignWindow::Save() { return Run.FilePath().isEmpty() ? SaveAs() : SaveTo(Run.FilePath()); }

bool TDesignWindow::SaveAs() {
  const QString path =
      AskSavePath(QStringLiteral("Uložit trasu"), ProposedPath(QStringLiteral("json")), kRunFiles);
  return !path.isEmpty() && SaveTo(path);
}

bool TDesignWindow::SaveTo(const QString &path) {
  if (!TakePendingEdits())
    return false;
  QString error;
  TSaved saved = Run.Save(path, false, error);
  if (saved == TSaved::Changed && ConfirmOverwriteChanged(path))
    saved = Run.Save(path, true, error);
  if (saved == TSaved::Failed)
    ShowFileError(error);
  if (saved != TSaved::Saved)
    return false;
  AddRecentFile(path);
  statusBar()->showMessage(QStringLiteral("Uloženo: ") + QFileInfo(path).fileName(), 5000);
  return true;
}

bool TDesignWindow::ImportCsv(const QString &path) {
  const int current = RunTab->CurrentRow();
  const int row = current >= 0 ? current + 1 : Run.Model().rowCount();
  QString error;
  if (!Run.ImportCsv(path, row, error)) {
    ShowFileError(error);
    return false;
  }
  statusBar()->showMessage(QStringLiteral("Úseky načteny z: ") + QFileInfo(path).fileName(), 5000);
  return true;
}

void TDesignWindow::OpenWithDialog() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Otevřít trasu"),
                                                    RecentFolder(), kRunFilesToOpen);
  if (!path.isEmpty())
    OpenFile(path);
}

void TDesignWindow::ImportWithDialog() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Importovat úseky z CSV"),
                                                    RecentFolder(), kCsvFiles);
  if (!path.isEmpty())
    ImportCsv(path);
}

void TDesignWindow::ShowRecentFiles() {
  RecentMenu->clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString &path = files[i];
    QAction *action = RecentMenu->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this, [this, path] {
          // A file that has gone leaves the list.
          if (!QFileInfo::exists(path))
            RemoveRecentFile(path);
          OpenFile(path);
        });
    action->setToolTip(path);
  }
  if (files.isEmpty())
    RecentMenu->addAction(QStringLiteral("(žádné)"))->setEnabled(false);
}

QString TDesignWindow::ProposedPath(const QString &suffix) const {
  const QString runFile = Run.FilePath();
  const QString folder = runFile.isEmpty() ? RecentFolder() : QFileInfo(runFile).absolutePath();
  const QString stem =
      Utf8Text(SuggestedFileStem(Run.FilePath().toStdString(), Run.Model().Run().Name));
  return QDir(folder).filePath(stem + '.' + suffix);
}

QString TDesignWindow::AskSavePath(const QString &title, const QString &proposed,
                                   const QString &filter) {
  QFileDialog dialog(this, title, proposed, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog adds the extension itself, so that it asks before replacing
  // the file that is written, not the one typed.
  dialog.setDefaultSuffix(QFileInfo(proposed).suffix());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}

bool TDesignWindow::ConfirmOverwriteChanged(const QString &path) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Návrh potrubí ARVEQ"),
                  QStringLiteral("Soubor %1 změnil jiný program, od kdy byl otevřen nebo uložen. "
                                 "Přepsat ho?")
                      .arg(QFileInfo(path).fileName()),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Přepsat"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Neukládat"));
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void TDesignWindow::ShowFileError(const QString &error) {
  QMessageBox::warning(this, QStringLiteral("Návrh potrubí ARVEQ"), error);
}

bool TDesignWindow::TakePendingEdits() {
  return RunTab->Fields()->TakePending() && RunTab->Table()->TakeEditorText();
}

bool TDesignWindow::MaybeSave() {
  if (!TakePendingEdits())
    return false;
  if (!Run.IsModified())
    return true;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Návrh potrubí ARVEQ"),
                  QStringLiteral("Trasa má neuložené změny. Uložit je?"),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.button(QMessageBox::Save)->setText(QStringLiteral("Uložit"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Neukládat"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Zrušit"));
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
  case QMessageBox::Save:
    return Save();
  case QMessageBox::Discard:
    return true;
  default:
    return false;
  }
}

void TDesignWindow::closeEvent(QCloseEvent *event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  QSettings().setValue(QStringLiteral("geometry"), saveGeometry());
  event->accept();
}
