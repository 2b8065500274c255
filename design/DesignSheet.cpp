// The design window's calculation sheet: printed, or exported as PDF, by
// the layout and PDF writer that pipecalc run --pdf uses.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>

#include "DesignWindow.h"
#include "PrintSheet.h"
#include "RecentFiles.h"
#include "RunEditor.h"
#include "RunTableView.h"
#include "SheetExport.h"

namespace {

const QString kPdfFiles = QStringLiteral("Dokumenty PDF (*.pdf);;Všechny soubory (*)");

} // namespace

bool TDesignWindow::SheetReady(TSheetDay &day) {
  if (!TakePendingEdits())
    return false;
  const std::string problem = SheetProblem(Run.Core(), day);
  if (!problem.empty())
    ShowFileError(QString::fromStdString(problem));
  return problem.empty();
}

bool TDesignWindow::PrintOn(QPrinter &printer) {
  TSheetDay day;
  if (!SheetReady(day))
    return false;
  printer.setDocName(DocumentName());
  // Printed to a PDF file, the sheet is the exported one: Qt's PDF engine
  // cannot tell what the glyphs drawn one by one read as, the sheet's own
  // writer can.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return ExportPdfTo(printer.outputFileName());
  const TRunTableModel &model = Run.Model();
  if (!PrintSheet(printer, model.Run(), model.Result(), SheetStampOf(day, Run.Core().FilePath()))) {
    ShowFileError(QStringLiteral("Tisk se nezdařil: tiskárnu nelze použít."));
    return false;
  }
  statusBar()->showMessage(QStringLiteral("Výpočet odeslán k tisku: ") + DocumentName(), 5000);
  return true;
}

bool TDesignWindow::ExportPdfTo(const QString &path) {
  TSheetDay day;
  if (!SheetReady(day))
    return false;
  std::string error;
  if (!ExportSheetPdf(Run.Core(), day, path.toStdString(), error)) {
    ShowFileError(QString::fromStdString(error));
    return false;
  }
  statusBar()->showMessage(QStringLiteral("Výpočet uložen: ") + QFileInfo(path).fileName(), 5000);
  return true;
}

void TDesignWindow::PrintWithDialog() {
  if (!Printer)
    Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  Printer->setDocName(DocumentName());
  // Printing to a file starts where exporting would: beside the run's file.
  const QString pdf = ProposedPath(QStringLiteral("pdf"));
  if (!Printer->outputFileName().isEmpty())
    Printer->setOutputFileName(pdf);
  QPrintDialog dialog(Printer.get(), this);
  // Qt's own dialog offers its file name in this field, else one in the
  // current folder.
  if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
    file->setText(pdf);
  dialog.setWindowTitle(QStringLiteral("Tisk výpočtu"));
  if (dialog.exec() == QDialog::Accepted)
    PrintOn(*Printer);
}

void TDesignWindow::PreviewWithDialog() {
  if (!Printer)
    Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  TSheetDay day;
  if (!SheetReady(day))
    return;
  QPrintPreviewDialog dialog(Printer.get(), this);
  dialog.setWindowTitle(QStringLiteral("Náhled tisku výpočtu"));
  // The preview draws onto pictures of the pages; its print button prints.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, day](QPrinter *printer) {
    if (printer->paintEngine()->type() != QPaintEngine::Picture) {
      PrintOn(*printer);
      return;
    }
    const TRunTableModel &model = Run.Model();
    if (!PreviewSheet(*printer, model.Run(), model.Result(),
                      SheetStampOf(day, Run.Core().FilePath())))
      ShowFileError(QStringLiteral("Náhled tisku se nezdařil."));
  });
  dialog.exec();
}

void TDesignWindow::ExportPdfWithDialog() {
  const QString path = AskSavePath(QStringLiteral("Exportovat výpočet do PDF"),
                                   ProposedPath(QStringLiteral("pdf")), kPdfFiles);
  if (!path.isEmpty())
    ExportPdfTo(path);
}
