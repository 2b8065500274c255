// The design window's calculation sheet: printed, or exported as PDF, by
// the layout and PDF writer that pipecalc run --pdf uses.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <optional>

#include "CzechTexts.h"
#include "DesignWindow.h"
#include "PrintSheet.h"
#include "RecentFiles.h"
#include "RunCheck.h"
#include "RunEditor.h"
#include "RunTableView.h"
#include "SaveFile.h"
#include "SheetExport.h"
#include "SheetLayout.h"

namespace {

const QString kPdfFiles = QStringLiteral("Dokumenty PDF (*.pdf);;Všechny soubory (*)");

// A file name made of the run's name: the characters no desktop allows in
// one become "_".
QString FileNameOf(const QString &runName) {
  static const QRegularExpression kNotAllowed(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
  return QString(runName).replace(kNotAllowed, QStringLiteral("_")).trimmed();
}

TSheetStamp Stamp(const QDate &date, const QString &runFile) {
  return SheetStamp({date.year(), date.month(), date.day()}, runFile.toStdString());
}

// False when SOURCE_DATE_EPOCH is set but no whole number of seconds.
bool SheetDate(QDate &date) {
  const std::optional<TSheetDay> day = SheetDay();
  if (day)
    date = QDate(day->Year, day->Month, day->Day);
  return day && date.isValid();
}

} // namespace

bool TDesignWindow::SheetReady(QDate &date) {
  if (!RunTab->Table()->TakeEditorText())
    return false;
  TRunProblem problem;
  if (!CheckRun(Run.Model().Run(), problem)) {
    ShowFileError(QStringLiteral("Trasu nelze spočítat: ") + CzechProblemText(problem));
    return false;
  }
  if (!SheetDate(date)) {
    ShowFileError(
        QStringLiteral("Datum výpočtu nelze určit: SOURCE_DATE_EPOCH musí být celý počet sekund."));
    return false;
  }
  return true;
}

bool TDesignWindow::PrintOn(QPrinter &printer) {
  QDate date;
  if (!SheetReady(date))
    return false;
  printer.setDocName(DocumentName());
  // Printed to a PDF file, the sheet is the exported one: Qt's PDF engine
  // cannot tell what the glyphs drawn one by one read as, the sheet's own
  // writer can.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return ExportPdfTo(printer.outputFileName());
  const TRunTableModel &model = Run.Model();
  if (!PrintSheet(printer, model.Run(), model.Result(), Stamp(date, Run.FilePath()))) {
    ShowFileError(QStringLiteral("Tisk se nezdařil: tiskárnu nelze použít."));
    return false;
  }
  statusBar()->showMessage(QStringLiteral("Výpočet odeslán k tisku: ") + DocumentName(), 5000);
  return true;
}

bool TDesignWindow::ExportPdfTo(const QString &path) {
  QDate date;
  if (!SheetReady(date))
    return false;
  const QString file = QStringLiteral("soubor ") + Quoted(QFileInfo(path).fileName());
  if (QFileInfo(path).isDir()) {
    ShowFileError(file + QStringLiteral(" nelze uložit: je to složka"));
    return false;
  }
  const TRunTableModel &model = Run.Model();
  const QDateTime created = date.startOfDay(Qt::UTC);
  const std::string error = SaveFileWhole(path.toStdString(), SheetPdf(model.Run(), model.Result(),
                                                                       Stamp(date, Run.FilePath()),
                                                                       created.toSecsSinceEpoch()));
  if (!error.empty()) {
    ShowFileError(file + QStringLiteral(" nelze uložit: ") + QString::fromStdString(error));
    return false;
  }
  statusBar()->showMessage(QStringLiteral("Výpočet uložen: ") + QFileInfo(path).fileName(), 5000);
  return true;
}

void TDesignWindow::PrintWithDialog() {
  if (!Printer)
    Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(Printer.get(), this);
  dialog.setWindowTitle(QStringLiteral("Tisk výpočtu"));
  if (dialog.exec() == QDialog::Accepted)
    PrintOn(*Printer);
}

void TDesignWindow::PreviewWithDialog() {
  if (!Printer)
    Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QDate date;
  if (!SheetReady(date))
    return;
  QPrintPreviewDialog dialog(Printer.get(), this);
  dialog.setWindowTitle(QStringLiteral("Náhled tisku výpočtu"));
  // The preview draws onto pictures of the pages; its print button prints.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, date](QPrinter *printer) {
    if (printer->paintEngine()->type() != QPaintEngine::Picture) {
      PrintOn(*printer);
      return;
    }
    const TRunTableModel &model = Run.Model();
    if (!PreviewSheet(*printer, model.Run(), model.Result(), Stamp(date, Run.FilePath())))
      ShowFileError(QStringLiteral("Náhled tisku se nezdařil."));
  });
  dialog.exec();
}

void TDesignWindow::ExportPdfWithDialog() {
  // Beside the run's file and named after it; else after the run.
  const QString runFile = Run.FilePath();
  QString name = runFile.isEmpty() ? FileNameOf(QString::fromStdString(Run.Model().Run().Name))
                                   : QFileInfo(runFile).completeBaseName();
  if (name.isEmpty())
    name = QStringLiteral("trasa");
  const QString folder = runFile.isEmpty() ? RecentFolder() : QFileInfo(runFile).absolutePath();
  QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Exportovat výpočet do PDF"),
                                   QDir(folder).filePath(name + QStringLiteral(".pdf")), kPdfFiles);
  if (path.isEmpty())
    return;
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".pdf");
  ExportPdfTo(path);
}
