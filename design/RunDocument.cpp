#include "RunDocument.h"

#include <QFileInfo>
#include <utility>

#include "CzechTexts.h"
#include "RunCheck.h"
#include "RunFile.h"

namespace {

// As ReadRun tells the formats apart: JSON opens with "{" or "[".
bool IsJsonText(const std::string &bytes) {
  QByteArray text = QByteArray::fromStdString(bytes);
  if (text.startsWith("\xEF\xBB\xBF"))
    text.remove(0, 3);
  const QByteArray trimmed = text.trimmed();
  return trimmed.startsWith('{') || trimmed.startsWith('[');
}

// No run file is larger, as pipecalc too holds.
constexpr std::size_t kLargestRunFile = std::size_t(16) * 1024 * 1024;

QString FileWords(const QString &path) {
  return QStringLiteral("soubor ") + Quoted(QFileInfo(path).fileName());
}

} // namespace

bool ReadRunFile(const QString &path, TRun &run, bool &isJson, QString &error, TFileStamp *stamp) {
  std::string bytes;
  std::string reason;
  TFileStamp read;
  switch (ReadFileWhole(path.toStdString(), kLargestRunFile, bytes, read, reason)) {
  case TFileRead::Read:
    break;
  case TFileRead::NotRegular:
    error = FileWords(path) + QStringLiteral(" nelze otevřít: není to obyčejný soubor");
    return false;
  case TFileRead::TooLarge:
    error = FileWords(path) + QStringLiteral(" nelze otevřít: je větší než 16 MiB");
    return false;
  case TFileRead::Failed:
    error = FileWords(path) + QStringLiteral(" nelze otevřít: ") + QString::fromStdString(reason);
    return false;
  }
  TRunProblem problem;
  if (!ReadRun(bytes, run, problem)) {
    error = FileWords(path) + QStringLiteral(" nelze načíst: ") +
            CzechProblemText(problem, TProblemAudience::File);
    return false;
  }
  isJson = IsJsonText(bytes);
  if (stamp != nullptr)
    *stamp = read;
  return true;
}

bool ReadRunToOpen(const QString &path, TOpenedRun &opened, QString &error) {
  TRun run;
  bool isJson = false;
  TFileStamp stamp;
  if (!ReadRunFile(path, run, isJson, error, &stamp))
    return false;
  TRunProblem problem;
  if (!CheckRun(run, problem)) {
    error = FileWords(path) + QStringLiteral(" nelze načíst: ") +
            CzechProblemText(problem, TProblemAudience::File);
    return false;
  }
  opened = {std::move(run), isJson ? path : QString(),
            isJson ? std::optional<TFileStamp>(stamp) : std::nullopt};
  return true;
}

TRunDocument::TRunDocument(QObject *parent) : QObject(parent) {
  connect(&Table.UndoStack(), &QUndoStack::cleanChanged, this, &TRunDocument::StateChanged);
  New();
}

bool TRunDocument::IsModified() const { return !Table.UndoStack().isClean(); }

void TRunDocument::New() {
  TRun run;
  run.Sections.resize(1);
  run.Sections[0].NominalSize = 1;
  run.Sections[0].FlowRate = 1;
  Table.ResetRun(std::move(run));
  Path.clear();
  Stamp.reset();
  emit StateChanged();
}

bool TRunDocument::Open(const QString &path, QString &error) {
  TOpenedRun opened;
  if (!ReadRunToOpen(path, opened, error))
    return false;
  TakeRun(std::move(opened));
  return true;
}

void TRunDocument::TakeRun(TOpenedRun opened) {
  Table.ResetRun(std::move(opened.Run));
  Path = opened.Path;
  Stamp = opened.Stamp;
  emit StateChanged();
}

TRunDocument::TSaved TRunDocument::Save(const QString &path, bool isOverwriteConfirmed,
                                        QString &error) {
  const std::string json = WriteJsonRun(Table.Run());
  // Only the run's own file is known as it was; another path is the choice
  // of a save dialog, which asked.
  const bool isOwnFile = path == Path && !isOverwriteConfirmed;
  TFileStamp written;
  std::string reason;
  switch (
      WriteFileWhole(path.toStdString(), json, isOwnFile ? Stamp : std::nullopt, written, reason)) {
  case TFileWrite::Written:
    break;
  case TFileWrite::Changed:
    return TSaved::Changed;
  case TFileWrite::NotRegular:
    error = FileWords(path) + QStringLiteral(" nelze uložit: není to obyčejný soubor");
    return TSaved::Failed;
  case TFileWrite::Failed:
    error = FileWords(path) + QStringLiteral(" nelze uložit: ") + QString::fromStdString(reason);
    return TSaved::Failed;
  }
  Path = path;
  Stamp = written;
  Table.UndoStack().setClean();
  emit StateChanged();
  return TSaved::Saved;
}

bool TRunDocument::ImportCsv(const QString &path, QString &error) {
  TRun run;
  bool isJson = false;
  if (!ReadRunFile(path, run, isJson, error))
    return false;
  if (!Table.ReplaceSections(run.Sections)) {
    error = FileWords(path) + QStringLiteral(" nelze vložit: ") + Table.LastRefusal();
    return false;
  }
  return true;
}
