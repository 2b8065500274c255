// The design window's help: the manual opened in the browser and the CSV
// template of sections saved where the person chooses.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QUrl>

#include "CzechTexts.h"
#include "DesignWindow.h"
#include "RecentFiles.h"
#include "SaveFile.h"

namespace {

const QString kCsvFiles = QStringLiteral("Tabulky CSV (*.csv);;Všechny soubory (*)");
const QString kTemplateName = QStringLiteral("sablona-useku.csv");

} // namespace

QString HelpFile(const QString &name) {
  // Installed beside the program's folder; run from a build, in the sources.
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("../share/arveq/help/") + name);
  if (QFileInfo(installed).isFile())
    return QFileInfo(installed).canonicalFilePath();
  return QDir(QStringLiteral(ARVEQ_HELP_SOURCE)).filePath(name);
}

void TDesignWindow::SetUrlOpener(std::function<bool(const QUrl &)> opener) {
  OpenUrl = std::move(opener);
}

void TDesignWindow::ShowManual() {
  const QString manual = HelpFile(QStringLiteral("navod.html"));
  if (!QFileInfo(manual).isFile()) {
    ShowFileError(QStringLiteral("Návod není nainstalován: chybí ") + manual);
    return;
  }
  const QUrl url = QUrl::fromLocalFile(manual);
  if (!(OpenUrl ? OpenUrl(url) : QDesktopServices::openUrl(url)))
    ShowFileError(QStringLiteral("Návod nelze otevřít v prohlížeči: ") + manual);
}

bool TDesignWindow::SaveCsvTemplateTo(const QString &path) {
  QFile source(HelpFile(kTemplateName));
  if (!source.open(QIODevice::ReadOnly)) {
    ShowFileError(QStringLiteral("Šablona není nainstalována: chybí ") + source.fileName());
    return false;
  }
  const QByteArray bytes = source.readAll();
  const std::string error = SaveFileWhole(path.toStdString(), bytes.toStdString());
  if (!error.empty()) {
    ShowFileError(QStringLiteral("soubor ") + Quoted(QFileInfo(path).fileName()) +
                  QStringLiteral(" nelze uložit: ") + QString::fromStdString(error));
    return false;
  }
  statusBar()->showMessage(QStringLiteral("Šablona uložena: ") + QFileInfo(path).fileName(), 5000);
  return true;
}

void TDesignWindow::SaveCsvTemplateWithDialog() {
  const QString path = AskSavePath(QStringLiteral("Uložit šablonu úseků CSV"),
                                   QDir(RecentFolder()).filePath(kTemplateName), kCsvFiles);
  if (!path.isEmpty())
    SaveCsvTemplateTo(path);
}
