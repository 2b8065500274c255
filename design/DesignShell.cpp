// The design window as the application's shell: Qt's file dialogs, message
// boxes, status line, clipboard and settings for what the application asks.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>

#include "DesignFormat.h"
#include "DesignWindow.h"
#include "FittingKDialog.h"
#include "FittingsDialog.h"
#include "Language.h"
#include "OutletsDialog.h"
#include "RecentFileList.h"
#include "RunEditor.h"
#include "RunFieldsPanel.h"
#include "RunTableModel.h"
#include "RunTableView.h"

namespace {

const QString kRecentKey = QStringLiteral("recentFiles");
const QString kWidthsKey = QStringLiteral("columnWidths");
const QString kLanguageKey = QStringLiteral("language");
const QString kSheetLanguageKey = QStringLiteral("sheetLanguage");

// A language kept by its code; none where the settings hold none or another.
std::optional<TLanguage> StoredLanguage(const QSettings &settings, const QString &key) {
  return LanguageOfCode(settings.value(key).toString().toStdString());
}

void StoreLanguage(QSettings &settings, const QString &key, std::optional<TLanguage> language) {
  if (language)
    settings.setValue(key, QString::fromUtf8(LanguageCode(*language)));
  else
    settings.remove(key);
}

// "Trasy potrubí (*.json *.csv);;Všechny soubory (*)"
QString FiltersOf(const TFileQuestion &question) {
  QStringList filters;
  for (const TFileFilter &filter : question.Filters) {
    QStringList patterns;
    for (const std::string &pattern : filter.Patterns)
      patterns << Utf8Text(pattern);
    filters << Utf8Text(filter.Name) + QStringLiteral(" (") + patterns.join(' ') + ')';
  }
  return filters.join(QStringLiteral(";;"));
}

std::string PathText(const QString &path) { return path.toStdString(); }

} // namespace

TAnswer AskInBox(const TQuestion &question, QWidget *parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Návrh potrubí ARVEQ"),
                  Utf8Text(question.Text), QMessageBox::NoButton, parent);
  std::vector<std::pair<QAbstractButton *, TAnswer>> buttons;
  for (const TAnswerChoice &choice : question.Answers) {
    const QMessageBox::ButtonRole role =
        choice.Answer == question.Escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    QPushButton *button = box.addButton(Utf8Text(choice.Text), role);
    buttons.emplace_back(button, choice.Answer);
    if (choice.Answer == question.Default)
      box.setDefaultButton(button);
    if (choice.Answer == question.Escape)
      box.setEscapeButton(button);
  }
  box.exec();
  for (const auto &[button, answer] : buttons)
    if (box.clickedButton() == button)
      return answer;
  return question.Escape;
}

TDesignSettings StoredDesignSettings() {
  const QSettings settings;
  TDesignSettings kept;
  for (const QString &file : settings.value(kRecentKey).toStringList())
    kept.RecentFiles.push_back(file.toStdString());
  kept.RecentFiles = TRecentFiles(kept.RecentFiles).Files();
  const QVariantMap widths = settings.value(kWidthsKey).toMap();
  for (auto width = widths.begin(); width != widths.end(); ++width) {
    bool isColumn = false;
    const int column = width.key().toInt(&isColumn);
    if (isColumn && column >= 0 && column < RunColumnCount && width.value().toInt() > 0)
      kept.ColumnWidths[static_cast<TRunColumn>(column)] = width.value().toInt();
  }
  kept.Language = StoredLanguage(settings, kLanguageKey);
  kept.SheetLanguage = StoredLanguage(settings, kSheetLanguageKey);
  return kept;
}

void TDesignWindow::StoreSettings(const TDesignSettings &settings) {
  QSettings stored;
  QStringList files;
  for (const std::string &file : settings.RecentFiles)
    files << QString::fromStdString(file);
  stored.setValue(kRecentKey, files);
  QVariantMap widths;
  for (const auto &[column, width] : settings.ColumnWidths)
    widths[QString::number(static_cast<int>(column))] = width;
  stored.setValue(kWidthsKey, widths);
  StoreLanguage(stored, kLanguageKey, settings.Language);
  StoreLanguage(stored, kSheetLanguageKey, settings.SheetLanguage);
  if (RunTab != nullptr)
    RunTab->Table()->ShowWidths();
}

bool TDesignWindow::OpenFile(const QString &path) { return Application->OpenFile(PathText(path)); }

bool TDesignWindow::SaveTo(const QString &path) { return Application->SaveTo(PathText(path)); }

bool TDesignWindow::ImportCsv(const QString &path) {
  return Application->ImportFile(PathText(path));
}

bool TDesignWindow::ExportPdfTo(const QString &path) {
  return Application->ExportPdfTo(PathText(path));
}

bool TDesignWindow::SaveCsvTemplateTo(const QString &path) {
  return Application->SaveCsvTemplateTo(PathText(path));
}

std::string TDesignWindow::AskOpenPath(const TFileQuestion &question) {
  return PathText(QFileDialog::getOpenFileName(this, Utf8Text(question.Title),
                                               Utf8Text(question.Start), FiltersOf(question)));
}

std::string TDesignWindow::AskSavePath(const TFileQuestion &question) {
  QFileDialog dialog(this, Utf8Text(question.Title), Utf8Text(question.Start), FiltersOf(question));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog adds the extension itself, so that it asks before replacing
  // the file that is written, not the one typed.
  dialog.setDefaultSuffix(Utf8Text(question.Extension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return PathText(dialog.selectedFiles().constFirst());
}

TAnswer TDesignWindow::Ask(const TQuestion &question) {
  return AskInBox(question, isVisible() ? this : nullptr);
}

void TDesignWindow::ShowError(const std::string &text) {
  QMessageBox::warning(this, QStringLiteral("Návrh potrubí ARVEQ"), Utf8Text(text));
}

void TDesignWindow::ShowInformation(const std::string &title, const std::string &text) {
  QMessageBox::about(this, Utf8Text(title), Utf8Text(text));
}

void TDesignWindow::ShowStatus(const std::string &text, int milliseconds) {
  statusBar()->showMessage(Utf8Text(text), milliseconds);
}

std::vector<TTypedText> TDesignWindow::CollectTyped() {
  std::vector<TTypedText> typed = RunTab->Fields()->Typed();
  if (const std::optional<TTypedText> cell = RunTab->Table()->Typed())
    typed.push_back(*cell);
  return typed;
}

void TDesignWindow::EndTyping(const TEditedCell &cell, bool isTaken) {
  if (cell.Row < 0)
    RunTab->Fields()->EndTyping(cell.Member, isTaken);
  else
    RunTab->Table()->EndTyping(isTaken);
}

void TDesignWindow::PutTyped(const TTypedText &typed) {
  if (typed.Cell.Row < 0)
    RunTab->Fields()->PutTyped(typed.Cell.Member, Utf8Text(typed.Text));
  else
    RunTab->Table()->PutTyped(typed);
}

TSelection TDesignWindow::Selection() { return RunTab->Table()->Selected(); }

void TDesignWindow::SelectCell(TCellPlace place) {
  RunTab->Table()->setCurrentIndex(Table->index(place.Row, static_cast<int>(place.Column)));
}

void TDesignWindow::SelectAll() { RunTab->Table()->selectAll(); }

void TDesignWindow::FocusGrid() {
  if (Pages->currentWidget() == RunTab)
    RunTab->Table()->setFocus();
}

void TDesignWindow::SwitchTab(int step) {
  Pages->setCurrentIndex((Pages->currentIndex() + step + Pages->count()) % Pages->count());
}

void TDesignWindow::SetClipboard(const TClipboardData &data) {
  auto *mime = new QMimeData;
  if (!data.Sections.empty())
    mime->setData(Utf8Text(SectionsMimeType), QByteArray::fromStdString(data.Sections));
  mime->setText(Utf8Text(data.Text));
  QApplication::clipboard()->setMimeData(mime);
}

TClipboardData TDesignWindow::Clipboard() {
  const QMimeData *mime = QApplication::clipboard()->mimeData();
  if (mime == nullptr)
    return {};
  return {mime->data(Utf8Text(SectionsMimeType)).toStdString(), mime->text().toStdString()};
}

void TDesignWindow::EditFittings(TFittingsPage &page) {
  TFittingsDialog dialog(page, this);
  dialog.exec();
}

void TDesignWindow::EditOutlets(TOutletsPage &page) {
  TOutletsDialog dialog(page, this);
  dialog.exec();
}

void TDesignWindow::EditOutletKinds(TOutletKindsPage &page) {
  TOutletKindsDialog dialog(page, this);
  dialog.exec();
}

void TDesignWindow::EditFittingK(TFittingKPage &page) {
  TFittingKDialog dialog(page, this);
  dialog.exec();
}
