#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("recentFiles");
constexpr qsizetype kKept = 8;

void Store(const QStringList &files) { QSettings().setValue(kKey, files); }

} // namespace

QStringList RecentFiles() { return QSettings().value(kKey).toStringList(); }

void AddRecentFile(const QString &path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(absolute);
  files.prepend(absolute);
  Store(files.mid(0, kKept));
}

QString RecentFolder() {
  const QStringList recent = RecentFiles();
  return recent.isEmpty() ? QString() : QFileInfo(recent.first()).absolutePath();
}

void RemoveRecentFile(const QString &path) {
  QStringList files = RecentFiles();
  files.removeAll(QFileInfo(path).absoluteFilePath());
  Store(files);
}
