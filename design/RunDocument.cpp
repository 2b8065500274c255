#include "RunDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

#include "CzechTexts.h"
#include "RunCheck.h"
#include "RunFile.h"

namespace {

// As ReadRun tells the formats apart: JSON opens with "{" or "[".
bool IsJsonText(const QByteArray &bytes) {
  QByteArray text = bytes;
  if (text.startsWith("\xEF\xBB\xBF"))
    text.remove(0, 3);
  const QByteArray trimmed = text.trimmed();
  return trimmed.startsWith('{') || trimmed.startsWith('[');
}

QString FileWords(const QString &path) {
  return QStringLiteral("soubor ") + Quoted(QFileInfo(path).fileName());
}

} // namespace

bool ReadRunFile(const QString &path, TRun &run, bool &isJson, QString &error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = FileWords(path) + QStringLiteral(" nelze otevřít: ") + file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  TRunProblem problem;
  if (!ReadRun(std::string_view(bytes.constData(), bytes.size()), run, problem)) {
    error = FileWords(path) + QStringLiteral(" nelze načíst: ") +
            CzechProblemText(problem, TProblemAudience::File);
    return false;
  }
  isJson = IsJsonText(bytes);
  return true;
}

bool ReadRunToOpen(const QString &path, TOpenedRun &opened, QString &error) {
  TRun run;
  bool isJson = false;
  if (!ReadRunFile(path, run, isJson, error))
    return false;
  TRunProblem problem;
  if (!CheckRun(run, problem)) {
    error = FileWords(path) + QStringLiteral(" nelze načíst: ") +
            CzechProblemText(problem, TProblemAudience::File);
    return false;
  }
  opened = {std::move(run), isJson ? path : QString()};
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
  emit StateChanged();
}

bool TRunDocument::Save(const QString &path, QString &error) {
  const std::string json = WriteJsonRun(Table.Run());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(json.data(), static_cast<qint64>(json.size())) !=
          static_cast<qint64>(json.size()) ||
      !file.commit()) {
    error = FileWords(path) + QStringLiteral(" nelze uložit: ") + file.errorString();
    return false;
  }
  Path = path;
  Table.UndoStack().setClean();
  emit StateChanged();
  return true;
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
