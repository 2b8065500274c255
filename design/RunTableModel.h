#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>

#include "PipeRun.h"
#include "RunEdit.h"
#include "RunProblem.h"

// The pipe run as a table of sections, computed anew on every edit. Every
// edit is a step of the undo history; one that CheckRun would not pass is
// refused with the reason and leaves the run as it was, so the run shown is
// always one that computes.
class TRunTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // The mark of a cell over its limit, "Rychlost!", drawn beside its number.
  static constexpr int MarkRole = Qt::UserRole;

  explicit TRunTableModel(QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // A typed cell's text, read as a run file's value is read.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  const TRun &Run() const { return CurrentRun; }
  const TRunResult &Result() const { return CurrentResult; }
  QUndoStack &UndoStack() { return Stack; }
  const QUndoStack &UndoStack() const { return Stack; }

  // Starts over with a run that CheckRun passes (else std::invalid_argument);
  // the undo history starts empty and clean.
  void ResetRun(TRun run);

  // Edits. Each returns false when it refuses, with the reason in
  // LastRefusal and EditRefused.
  bool SetRunMemberText(TRunMember member, const QString &text);
  bool SetFittingKTexts(const TPerFitting<QString> &texts);
  bool SetFittingCountTexts(int row, const TPerFitting<QString> &texts);
  // A new section at row, continuing the material, size and flow of the
  // section before it.
  bool InsertSection(int row);
  bool RemoveSection(int row);
  bool MoveSection(int row, int to); // to a neighbouring row
  // The sections of an imported run in place of these.
  bool ReplaceSections(const std::vector<TRunSection> &sections);

  // The reason of the last refusal, in Czech; empty once an edit succeeds.
  QString LastRefusal() const { return Refusal; }

signals:
  // The run or its result changed: after every edit, undo, redo and reset.
  void RunChanged();
  void EditRefused(const QString &reason);

private:
  friend class TRunEdit;
  void Apply(const TRun &run, TRowChange change);
  bool Push(TRun after, TRowChange change, const QString &text);
  bool Refuse(TRunProblem problem, int row = -1);

  TRun CurrentRun;
  TRunResult CurrentResult;
  QUndoStack Stack;
  QString Refusal;
};
