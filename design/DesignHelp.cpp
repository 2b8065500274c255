// The design window's help: the files beside the program and the browser
// that opens the manual.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "DesignFormat.h"
#include "DesignWindow.h"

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

std::string TDesignWindow::HelpFile(const std::string &name) {
  return ::HelpFile(Utf8Text(name)).toStdString();
}

bool TDesignWindow::OpenManual(const std::string &path) {
  const QUrl url = QUrl::fromLocalFile(Utf8Text(path));
  return OpenUrl ? OpenUrl(url) : QDesktopServices::openUrl(url);
}
