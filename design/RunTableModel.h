#pragma once

#include <QAbstractTableModel>

#include "DesignDocument.h"
#include "PipeRun.h"

// The design core's run as a Qt table of sections: every cell's text, tone
// and mark come from the core, every edit goes to it, and its reports of
// changed rows become the model's signals.
class TRunTableModel : public QAbstractTableModel, private TDesignObserver {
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
  // A typed cell's text, read as a run file's value is read; for the start,
  // the label of the section picked.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  TDesignDocument &Core() { return Document; }
  const TDesignDocument &Core() const { return Document; }
  const TRun &Run() const { return Document.Run(); }
  const TRunResult &Result() const { return Document.Result(); }

  // Starts over with a run that CheckRun passes (else std::invalid_argument);
  // the undo history starts empty and clean.
  void ResetRun(TRun run) { Document.ResetRun(std::move(run)); }

  // Edits. Each returns false when it refuses, with the reason in
  // LastRefusal and EditRefused.
  bool SetRunMemberText(TRunMember member, const QString &text);
  bool SetFittingKTexts(const TPerFitting<QString> &texts);
  bool SetFittingCountTexts(int row, const TPerFitting<QString> &texts);
  bool SetOutletCountTexts(int row, const std::vector<TOutletCountText> &counts) {
    return Document.SetOutletCountTexts(row, counts);
  }
  bool SetOutletKindTexts(const std::vector<TOutletKindTexts> &kinds) {
    return Document.SetOutletKindTexts(kinds);
  }
  bool ClearTypedFlow(int row) { return Document.ClearTypedFlow(row); }
  bool InsertSection(int row) { return Document.InsertSection(row); }
  bool RemoveSection(int row) { return Document.RemoveSection(row); }
  bool MoveSection(int row, int to) { return Document.MoveSection(row, to); }

  // The reason of the last refusal, in Czech; empty once an edit succeeds.
  QString LastRefusal() const;

  // A cell or line begun to be typed into, and what was typed dropped.
  void StartTyping(TEditedCell cell) { Document.StartTyping(cell); }
  void DropTyped();

signals:
  // The run or its result changed: after every edit, undo, redo and reset.
  void RunChanged();
  // The totals row, pressures or verdict changed.
  void TotalsChanged();
  void EditRefused(const QString &reason);
  // A refused text was dropped, and its reason with it.
  void RefusalDropped();
  // The file, the saved state or the undo history changed.
  void StateChanged();

private:
  void OnRowsChanging(const TRowChange &change) override;
  void OnRunChanged(const TChangeReport &report) override;
  void OnEditRefused() override;
  void OnStateChanged() override;

  TDesignDocument Document;
};
