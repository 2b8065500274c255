#include "OutletsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DesignFormat.h"
#include "DesignStyle.h"

namespace {

enum TKindColumn { NameColumn, FlowColumn, PressureColumn, PhiColumn, ContinuousColumn };

} // namespace

TOutletsDialog::TOutletsDialog(TOutletsPage &page, QWidget *parent) : QDialog(parent), Page(page) {
  setWindowTitle(Utf8Text(page.Title));
  auto *grid = new QGridLayout;
  for (std::size_t i = 0; i < page.Headers.size(); ++i)
    grid->addWidget(DialogLabel(Utf8Text(page.Headers[i]), this, NavyColor), 0,
                    static_cast<int>(i));
  for (std::size_t i = 0; i < page.Lines.size(); ++i) {
    const TOutletsPage::TLine &line = page.Lines[i];
    const int row = static_cast<int>(i) + 1;
    auto *edit = new QLineEdit(Utf8Text(line.Count), this);
    edit->setFixedWidth(60);
    SetInputLook(edit);
    Counts.push_back(edit);
    grid->addWidget(DialogLabel(Utf8Text(line.Caption), this, Qt::black), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(DialogLabel(Utf8Text(line.FlowRate), this, NavyColor), row, 2, Qt::AlignRight);
  }
  if (!page.Empty.empty())
    grid->addWidget(DialogLabel(Utf8Text(page.Empty), this, PurpleColor), 1, 0, 1, 3);
  MessageLine = DialogMessageLine(this);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MessageLine);
  layout->addWidget(DialogButtons(this));
}

QLineEdit *TOutletsDialog::CountEdit(const std::string &kind) const {
  for (std::size_t i = 0; i < Page.Lines.size(); ++i)
    if (Page.Lines[i].Kind == kind)
      return Counts[i];
  return nullptr;
}

QString TOutletsDialog::Message() const { return MessageLine->text(); }

void TOutletsDialog::accept() {
  std::vector<std::string> counts;
  for (const QLineEdit *count : Counts)
    counts.push_back(count->text().toStdString());
  if (!Page.Accept(counts)) {
    MessageLine->setText(Utf8Text(Page.Message));
    return;
  }
  QDialog::accept();
}

TOutletKindsDialog::TOutletKindsDialog(TOutletKindsPage &page, QWidget *parent)
    : QDialog(parent), Page(page) {
  setWindowTitle(Utf8Text(page.Title));
  Kinds = new QTableWidget(0, static_cast<int>(page.Headers.size()), this);
  QStringList headers;
  for (const std::string &header : page.Headers)
    headers << Utf8Text(header);
  Kinds->setHorizontalHeaderLabels(headers);
  Kinds->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  Kinds->verticalHeader()->hide();
  for (const TOutletKindsPage::TLine &kind : page.Lines) {
    AddLine();
    const int line = Kinds->rowCount() - 1;
    Kinds->item(line, NameColumn)->setText(Utf8Text(kind.Name));
    Kinds->item(line, FlowColumn)->setText(Utf8Text(kind.FlowRate));
    Kinds->item(line, PressureColumn)->setText(Utf8Text(kind.LeastPressure));
    Kinds->item(line, PhiColumn)->setText(Utf8Text(kind.Simultaneity));
    Kinds->item(line, ContinuousColumn)
        ->setCheckState(kind.IsContinuous ? Qt::Checked : Qt::Unchecked);
  }
  AddLine();
  auto *add = new QPushButton(Utf8Text(page.AddLineText), this);
  connect(add, &QPushButton::clicked, this, &TOutletKindsDialog::AddLine);
  QLabel *note = DialogLabel(Utf8Text(page.Note), this, Qt::black);
  note->setWordWrap(true);
  MessageLine = DialogMessageLine(this);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(Kinds, 1);
  layout->addWidget(add, 0, Qt::AlignLeft);
  layout->addWidget(MessageLine);
  layout->addWidget(DialogButtons(this));
  resize(560, 320);
}

void TOutletKindsDialog::AddLine() {
  const int line = Kinds->rowCount();
  Kinds->insertRow(line);
  for (int column = NameColumn; column <= PhiColumn; ++column)
    Kinds->setItem(line, column, new QTableWidgetItem);
  auto *continuous = new QTableWidgetItem;
  continuous->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  continuous->setCheckState(Qt::Unchecked);
  Kinds->setItem(line, ContinuousColumn, continuous);
}

QString TOutletKindsDialog::Message() const { return MessageLine->text(); }

void TOutletKindsDialog::accept() {
  std::vector<TOutletKindsPage::TLine> lines;
  const auto text = [this](int line, int column) {
    return Kinds->item(line, column)->text().toStdString();
  };
  lines.reserve(static_cast<std::size_t>(Kinds->rowCount()));
  for (int line = 0; line < Kinds->rowCount(); ++line)
    lines.push_back({text(line, NameColumn), text(line, FlowColumn), text(line, PressureColumn),
                     text(line, PhiColumn),
                     Kinds->item(line, ContinuousColumn)->checkState() == Qt::Checked});
  if (!Page.Accept(lines)) {
    MessageLine->setText(Utf8Text(Page.Message));
    return;
  }
  QDialog::accept();
}
