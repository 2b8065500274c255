// The design window's files: new, open, save, import, the recent files and
// the question before unsaved changes would be lost.

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <utility>

#include "DesignWindow.h"
#include "RecentFiles.h"
#include "RunEditor.h"
#include "RunFieldsPanel.h"
#include "RunTableView.h"

namespace {

const QString kRunFiles = QStringLiteral("Trasy potrubí (*.json);;Všechny soubory (*)");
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
  QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Uložit trasu"),
      Run.FilePath().isEmpty() ? RecentFolder() : Run.FilePath(), kRunFiles);
  if (path.isEmpty())
    return false;
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".json");
  return SaveTo(path);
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
                                                    RecentFolder(), kRunFiles);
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
