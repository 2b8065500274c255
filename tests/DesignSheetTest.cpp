// The design window's calculation sheet: exported as PDF and printed, read
// back with poppler's pdftotext.

#include <gtest/gtest.h>

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>

#include "DesignWindowFixture.h"
#include "QtPrinting.h"

namespace {

// The text of a PDF file, as pdftotext reads it.
QString PdfText(const QString &pdf) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  EXPECT_TRUE(pdftotext.waitForFinished()) << "pdftotext from poppler-utils";
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QByteArray Bytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// While it lives, a write past this many bytes of a file fails with EFBIG
// instead of stopping the test with SIGXFSZ.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) : OldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &Old);
    rlimit limit = Old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit &) = delete;
  TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
  rlimit Old{};
  void (*OldHandler)(int);
};

using DesignSheetTest = DesignWindowTest;

TEST_F(DesignSheetTest, ExportedPdfHoldsTheRunAndItsVerdict) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  const QString pdf = Folder.filePath("worked.pdf");
  ASSERT_TRUE(Window->ExportPdfTo(pdf));
  const QString text = PdfText(pdf);
  for (const char *part : {"Rozvod vody, objekt B", "Zakázka 24/017", "stoupačka",
                           "trasa nevyhovuje: dispoziční tlak nestačí", "strana 4 / 4"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// A sheet that cannot be written says so and leaves what was there before.
TEST_F(DesignSheetTest, AFailedExportSaysWhyAndKeepsTheOldFile) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  const QString old = Write("old.pdf", "the old sheet");
  ASSERT_TRUE(QDir(Folder.path()).mkdir("folder.pdf"));
  struct TCase {
    QString Path;
    const char *Message;
    rlim_t SizeLimit;
  };
  const TCase cases[] = {
      {Folder.filePath("nowhere/sheet.pdf"), "soubor „sheet.pdf“ nelze uložit: ", RLIM_INFINITY},
      {old, "soubor „old.pdf“ nelze uložit: ", 4096},
      {Folder.filePath("folder.pdf"), "soubor „folder.pdf“ nelze uložit: ", RLIM_INFINITY},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    TBoxAnswer answer(QStringLiteral("OK"));
    {
      const TFileSizeLimit limit(c.SizeLimit);
      EXPECT_FALSE(Window->ExportPdfTo(c.Path));
    }
    // The message names the file and gives the reason.
    EXPECT_TRUE(answer.Text.startsWith(QString::fromUtf8(c.Message))) << answer.Text.toStdString();
    EXPECT_GT(answer.Text.size(), QString::fromUtf8(c.Message).size());
    EXPECT_EQ(Bytes(old), "the old sheet");
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList({"old.pdf", "worked.json"}));
  }
  // The reason is the window's own, in its language, as Save gives it.
  ASSERT_TRUE(QFile::link(Folder.filePath("nowhere/sheet.pdf"), Folder.filePath("link.pdf")));
  TBoxAnswer answer(QStringLiteral("OK"));
  EXPECT_FALSE(Window->ExportPdfTo(Folder.filePath("link.pdf")));
  EXPECT_EQ(answer.Text,
            QString::fromUtf8("soubor „link.pdf“ nelze uložit: je to odkaz, který nikam "
                              "nevede"));
}

// Printing draws the same sheet onto the printer, here one that prints to
// a PDF file, without the dialog.
TEST_F(DesignSheetTest, PrintingDrawsTheSheetOntoThePrinter) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = Folder.filePath("printed.pdf");
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(Window->PrintOn(printer));
  EXPECT_EQ(printer.docName(), "worked.json");
  const QString text = PdfText(pdf);
  for (const char *part : {"Rozvod vody, objekt B", "trasa nevyhovuje", "strana 4 / 4"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// Whether any pixel is nearly black, as the sheet's lettering is.
bool HasLettering(const QImage &image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 64)
        return true;
  return false;
}

// The preview draws the sheet's pages; a printer set to a PDF file is only
// looked at there, its file is not written.
TEST_F(DesignSheetTest, PreviewDrawsTheSheetsPagesAndWritesNothing) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  const QString pdf = Folder.filePath("printed.pdf");
  int pages = 0;
  bool isLettered = false;
  QTimer look;
  look.setSingleShot(true);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
    auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
    if (!preview) {
      ADD_FAILURE() << "no preview";
      return;
    }
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(pdf);
    preview->updatePreview();
    pages = preview->pageCount();
    preview->setZoomFactor(1);
    isLettered = HasLettering(preview->grab().toImage());
    dialog->reject();
  });
  look.start(0);
  Window->Action(TCommand::Preview)->trigger();
  EXPECT_EQ(pages, 4);
  EXPECT_TRUE(isLettered);
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
