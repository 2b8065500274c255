// The design window's calculation sheet printed, through Qt's print dialog
// and preview, by the layout and PDF writer that pipecalc run --pdf uses.

#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "DesignFormat.h"
#include "DesignWindow.h"
#include "PrintSheet.h"
#include "SheetExport.h"

bool TDesignWindow::PrintOn(QPrinter &printer) {
  TSheetDay day;
  const TDesignDocument &document = Application->Document();
  if (!SheetProblem(document, day).empty())
    return false;
  printer.setDocName(Utf8Text(Application->DocumentName()));
  // Printed to a PDF file, the sheet is the exported one: Qt's PDF engine
  // cannot tell what the glyphs drawn one by one read as, the sheet's own
  // writer can.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return ExportPdfTo(printer.outputFileName());
  return ::PrintSheet(printer, document.Run(), document.Result(),
                      SheetStampOf(day, document.FilePath(), Application->SheetLanguage()));
}

TPrinted TDesignWindow::PrintSheet(const TSheetJob &job, bool isPreview) {
  if (!Printer)
    Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  Printer->setDocName(Utf8Text(job.DocumentName));
  return isPreview ? PreviewWithDialog(job) : PrintWithDialog();
}

TPrinted TDesignWindow::PrintWithDialog() {
  // Printing to a file starts where exporting would: beside the run's file.
  const QString pdf = QString::fromStdString(Application->ProposedPath("pdf"));
  if (!Printer->outputFileName().isEmpty())
    Printer->setOutputFileName(pdf);
  QPrintDialog dialog(Printer.get(), this);
  // Qt's own dialog offers its file name in this field, else one in the
  // current folder.
  if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
    file->setText(pdf);
  dialog.setWindowTitle(QStringLiteral("Tisk výpočtu"));
  if (dialog.exec() != QDialog::Accepted)
    return TPrinted::Cancelled;
  return PrintOn(*Printer) ? TPrinted::Printed : TPrinted::Failed;
}

TPrinted TDesignWindow::PreviewWithDialog(const TSheetJob &job) {
  QPrintPreviewDialog dialog(Printer.get(), this);
  dialog.setWindowTitle(QStringLiteral("Náhled tisku výpočtu"));
  bool isDrawn = true;
  // The preview draws onto pictures of the pages; its print button prints.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *printer) {
    if (printer->paintEngine()->type() != QPaintEngine::Picture)
      PrintOn(*printer);
    else
      isDrawn = PreviewSheet(*printer, job.Run, job.Result, job.Stamp) && isDrawn;
  });
  dialog.exec();
  return isDrawn ? TPrinted::Printed : TPrinted::Failed;
}
