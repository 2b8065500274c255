#pragma once

#include <QObject>
#include <QString>

#include "RunTableModel.h"

// The open run with the file it belongs to, as the window asks for it: the
// design core's files with Qt's texts. No widgets, so that tests drive it
// directly.
class TRunDocument : public QObject {
  Q_OBJECT

public:
  explicit TRunDocument(QObject *parent = nullptr);

  TRunTableModel &Model() { return Table; }
  const TRunTableModel &Model() const { return Table; }
  TDesignDocument &Core() { return Table.Core(); }
  const TDesignDocument &Core() const { return Table.Core(); }

  // The file that Save writes; empty for a new run or one made from CSV.
  QString FilePath() const;
  // Whether the run differs from the one last opened or saved.
  bool IsModified() const { return Core().IsModified(); }

  // A new run of one section.
  void New() { Core().New(); }
  // Opens a run file, JSON or CSV. On a problem the open run stays as it
  // was and error says what and where.
  bool Open(const QString &path, QString &error);
  // A run read by ReadRunToOpen in place of this one.
  void TakeRun(TOpenedRun opened) { Core().TakeRun(std::move(opened)); }
  // Writes the run as JSON, whole or not at all: a failure leaves the file
  // as it was, and so does Changed: the run's own file changed on disk
  // since it was opened or saved, and overwriting it was not confirmed.
  TSaved Save(const QString &path, bool isOverwriteConfirmed, QString &error);
  // The sections of a CSV file inserted at row, as one undoable edit.
  bool ImportCsv(const QString &path, int row, QString &error);

signals:
  // The file name, the saved state or the undo history changed.
  void StateChanged();

private:
  TRunTableModel Table;
};

// Reads a run file, JSON or CSV, that CheckRun passes; false with the
// problem worded in Czech, naming the file and the line or member.
bool ReadRunToOpen(const QString &path, TOpenedRun &opened, QString &error);
