#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "FileOnDisk.h"
#include "RunTableModel.h"

// The open run with the file it belongs to: reading, writing and whether
// there is anything unsaved. No widgets, so that tests drive it directly.
// A run file read and checked, to be opened.
struct TOpenedRun {
  TRun Run;
  QString Path;                    // empty for a CSV run, since Save writes JSON
  std::optional<TFileStamp> Stamp; // the file as it was read, with Path
};

// Reads a run file, JSON or CSV, that CheckRun passes; false with the
// problem worded in Czech, naming the file and the line or member.
bool ReadRunToOpen(const QString &path, TOpenedRun &opened, QString &error);

class TRunDocument : public QObject {
  Q_OBJECT

public:
  explicit TRunDocument(QObject *parent = nullptr);

  TRunTableModel &Model() { return Table; }
  const TRunTableModel &Model() const { return Table; }

  // The file that Save writes; empty for a new run or one made from CSV.
  QString FilePath() const { return Path; }
  // Whether the run differs from the one last opened or saved.
  bool IsModified() const;

  // A new run of one section.
  void New();
  // Opens a run file, JSON or CSV: ReadRunToOpen, then TakeRun. On a
  // problem the open run stays as it was and error says what and where.
  bool Open(const QString &path, QString &error);
  // A run read by ReadRunToOpen in place of this one.
  void TakeRun(TOpenedRun opened);
  // Writes the run as JSON, atomically: a failure leaves the file as it was,
  // and so does Changed: the run's own file changed on disk since it was
  // opened or saved, and overwriting it was not confirmed.
  enum class TSaved { Saved, Changed, Failed };
  TSaved Save(const QString &path, bool isOverwriteConfirmed, QString &error);
  // The sections of a CSV file in place of the run's, as one undoable edit.
  bool ImportCsv(const QString &path, QString &error);

signals:
  // The file name or the saved state changed.
  void StateChanged();

private:
  TRunTableModel Table;
  QString Path;
  std::optional<TFileStamp> Stamp; // of Path when last read or written
};

// Reads a run file as ReadRun does, leaving run as it was on a problem,
// which error words in Czech, naming the file and the line or member.
// Whether the run computes is CheckRun's to say.
bool ReadRunFile(const QString &path, TRun &run, bool &isJson, QString &error,
                 TFileStamp *stamp = nullptr);
