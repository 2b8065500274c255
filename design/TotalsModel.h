#pragma once

#include <QAbstractTableModel>

class TRunTableModel;

// The totals of the run as one row under the columns of its table.
class TTotalsModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TTotalsModel(const TRunTableModel &run, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

private:
  const TRunTableModel &Run;
};
