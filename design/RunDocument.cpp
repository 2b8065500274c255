#include "RunDocument.h"

#include "DesignFormat.h"

namespace {

// A call of the core with a UTF-8 path and error, for Qt's texts.
template <typename TCall> bool WithTexts(const QString &path, QString &error, TCall call) {
  std::string utf8Error;
  const bool done = call(path.toStdString(), utf8Error);
  if (!done)
    error = Utf8Text(utf8Error);
  return done;
}

} // namespace

bool ReadRunToOpen(const QString &path, TOpenedRun &opened, QString &error) {
  return WithTexts(path, error, [&](const std::string &file, std::string &reason) {
    return ReadRunToOpen(file, opened, reason);
  });
}

TRunDocument::TRunDocument(QObject *parent) : QObject(parent) {
  connect(&Table, &TRunTableModel::StateChanged, this, &TRunDocument::StateChanged);
}

QString TRunDocument::FilePath() const { return Utf8Text(Core().FilePath()); }

bool TRunDocument::Open(const QString &path, QString &error) {
  return WithTexts(path, error, [&](const std::string &file, std::string &reason) {
    return Core().Open(file, reason);
  });
}

TSaved TRunDocument::Save(const QString &path, bool isOverwriteConfirmed, QString &error) {
  std::string reason;
  const TSaved saved = Core().Save(path.toStdString(), isOverwriteConfirmed, reason);
  if (saved == TSaved::Failed)
    error = Utf8Text(reason);
  return saved;
}

bool TRunDocument::ImportCsv(const QString &path, int row, QString &error) {
  return WithTexts(path, error, [&](const std::string &file, std::string &reason) {
    return Core().ImportCsv(file, static_cast<std::size_t>(row), reason);
  });
}
