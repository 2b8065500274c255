#pragma once

#include <QAbstractTableModel>

#include "DesignApp.h"

// The design application's run as a Qt table of sections: every cell's
// text, tone and mark come from the core, every typed text goes to the
// application, and the document's reports of changed rows become the
// model's signals.
class TRunTableModel : public QAbstractTableModel, private TDesignObserver {
  Q_OBJECT

public:
  // The mark of a cell over its limit, "Rychlost!", drawn beside its number.
  static constexpr int MarkRole = Qt::UserRole;

  explicit TRunTableModel(TDesignApp &app, QObject *parent = nullptr);
  ~TRunTableModel() override;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // A typed cell's text, handed to the application; for the start, the
  // label of the section picked.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  TDesignApp &App() { return Application; }
  TDesignDocument &Core() { return Application.Document(); }
  const TDesignDocument &Core() const { return Application.Document(); }
  const TRun &Run() const { return Core().Run(); }
  const TRunResult &Result() const { return Core().Result(); }

  // The reason of the last refusal, in Czech; empty once an edit succeeds.
  QString LastRefusal() const;
  // A refused text dropped, and its reason with it.
  void DropTyped();

signals:
  // The run or its result changed: after every edit, undo, redo and reset.
  void RunChanged();
  // The totals row, pressures or verdict changed.
  void TotalsChanged();
  void EditRefused(const QString &reason);
  void RefusalDropped();
  // The file, the saved state or the undo history changed.
  void StateChanged();

private:
  void OnRowsChanging(const TRowChange &change) override;
  void OnRunChanged(const TChangeReport &report) override;
  void OnEditRefused() override;
  void OnStateChanged() override;

  TDesignApp &Application;
};

// The cell of the grid a typed text belongs to.
TEditedCell EditedCell(const QModelIndex &index);
