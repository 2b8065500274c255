#include "RecentFiles.h"

#include <QSettings>

#include "RecentFileList.h"

namespace {

const QString kKey = QStringLiteral("recentFiles");

TRecentFiles Stored() {
  std::vector<std::string> files;
  for (const QString &file : QSettings().value(kKey).toStringList())
    files.push_back(file.toStdString());
  return TRecentFiles(std::move(files));
}

void Store(const TRecentFiles &recent) {
  QStringList files;
  for (const std::string &file : recent.Files())
    files << QString::fromStdString(file);
  QSettings().setValue(kKey, files);
}

} // namespace

QStringList RecentFiles() { return QSettings().value(kKey).toStringList(); }

void AddRecentFile(const QString &path) {
  TRecentFiles recent = Stored();
  recent.Add(path.toStdString());
  Store(recent);
}

QString RecentFolder() { return QString::fromStdString(Stored().Folder()); }

void RemoveRecentFile(const QString &path) {
  TRecentFiles recent = Stored();
  recent.Remove(path.toStdString());
  Store(recent);
}
