// The design window's calculation sheet: printed, or exported as PDF, by
// the layout and PDF writer that pipecalc run --pdf uses.

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "CzechTexts.h"
#include "DesignWindow.h"
#include "PrintSheet.h"
#include "RecentFiles.h"
#include "RunCheck.h"
#include "RunEditor.h"
#include "RunTableView.h"
#include "SaveFile.h"
#include "SheetLayout.h"

namespace {

const QString kPdfFiles = QStringLiteral("Dokumenty PDF (*.pdf);;Všechny soubory (*)");

// What every page of the sheet names: the date, this program's version and
// the run file.
TSheetStamp Stamp(const QDate &date, const QString &runFile) {
  return {CzechDate(date.year(), date.month(), date.day()), ARVEQ_VERSION,
          QFileInfo(runFile).fileName().toStdString()};
}

// The date a sheet made now bears: today's local date, or the UTC date of
// SOURCE_DATE_EPOCH when that is set, so that sheets can be made again
// alike. False when SOURCE_DATE_EPOCH is set but no whole number of seconds.
bool SheetDate(QDate &date) {
  const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) {
    date = QDate::currentDate();
    return true;
  }
  const std::string_view text(epoch);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0)
    return false;
  date = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date();
  return date.isValid();
}

} // namespace

bool TDesignWindow::SheetReady(QDate &date) {
  if (!TakePendingEdits())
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
  const QString path = AskSavePath(QStringLiteral("Exportovat výpočet do PDF"),
                                   ProposedPath(QStringLiteral("pdf")), kPdfFiles);
  if (!path.isEmpty())
    ExportPdfTo(path);
}
