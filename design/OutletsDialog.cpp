#include "OutletsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DesignFormat.h"
#include "DesignStyle.h"
#include "RunBranches.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "RunTableModel.h"
#include "RunTree.h"
#include "RunWords.h"

namespace {

QLabel *Label(const QString &text, QWidget *parent, const QColor &color = NavyColor) {
  auto *label = new QLabel(text, parent);
  SetLook(label, 13, color);
  return label;
}

QDialogButtonBox *OkCancel(QDialog *dialog) {
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QLabel *MessageLabel(QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setWordWrap(true);
  SetMessageLook(label);
  return label;
}

QString Text(const std::optional<double> &value) {
  return value ? Utf8Text(RunNumberText(*value)) : QString();
}

enum TKindColumn { NameColumn, FlowColumn, PressureColumn, PhiColumn, ContinuousColumn };

} // namespace

TOutletsDialog::TOutletsDialog(TRunTableModel &model, int row, QWidget *parent)
    : QDialog(parent), Model(model), Row(row), Kinds(OfferedOutletKinds(model.Run())) {
  const TRun &run = model.Run();
  const TRunSection &section = run.Sections[row];
  setWindowTitle(QStringLiteral("Výtoky úseku %1").arg(Utf8Text(SectionLabel(section, row))));

  auto *grid = new QGridLayout;
  grid->addWidget(Label(QStringLiteral("výtok"), this), 0, 0);
  grid->addWidget(Label(QStringLiteral("počet"), this), 0, 1);
  grid->addWidget(Label(QStringLiteral("q [l/s]"), this), 0, 2);
  for (std::size_t i = 0; i < Kinds.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const int count = OutletCount(section, Kinds[i]);
    auto *edit = new QLineEdit(count ? QString::number(count) : QString(), this);
    edit->setFixedWidth(60);
    SetInputLook(edit);
    Counts.push_back(edit);
    TOutletKind kind;
    const bool isKnown = FindOutletKind(run, Kinds[i], kind);
    grid->addWidget(Label(Utf8Text(OutletKindWords(Kinds[i])), this, Qt::black), line, 0);
    grid->addWidget(edit, line, 1);
    grid->addWidget(Label(isKnown ? QuantityText(kind.FlowRate) : QStringLiteral("?"), this), line,
                    2, Qt::AlignRight);
  }
  if (Kinds.empty())
    grid->addWidget(Label(QStringLiteral("metoda průtoku nemá vestavěné výtoky: zadejte druhy "
                                         "výtoků trasy"),
                          this, PurpleColor),
                    1, 0, 1, 3);

  MessageLine = MessageLabel(this);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MessageLine);
  layout->addWidget(OkCancel(this));
}

QLineEdit *TOutletsDialog::CountEdit(const std::string &kind) const {
  for (std::size_t i = 0; i < Kinds.size(); ++i)
    if (Kinds[i] == kind)
      return Counts[i];
  return nullptr;
}

QString TOutletsDialog::Message() const { return MessageLine->text(); }

void TOutletsDialog::accept() {
  std::vector<TOutletCountText> counts;
  for (std::size_t i = 0; i < Kinds.size(); ++i)
    counts.push_back({Kinds[i], Counts[i]->text().toStdString()});
  if (!Model.SetOutletCountTexts(Row, counts)) {
    MessageLine->setText(Model.LastRefusal());
    return;
  }
  QDialog::accept();
}

TOutletKindsDialog::TOutletKindsDialog(TRunTableModel &model, QWidget *parent)
    : QDialog(parent), Model(model) {
  setWindowTitle(QStringLiteral("Druhy výtoků trasy"));
  Kinds = new QTableWidget(0, 5, this);
  Kinds->setHorizontalHeaderLabels({QStringLiteral("název"), QStringLiteral("q [l/s]"),
                                    QStringLiteral("p_min [kPa]"), QStringLiteral("φ"),
                                    QStringLiteral("trvalý odběr")});
  Kinds->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  Kinds->verticalHeader()->hide();
  for (const auto &[name, given] : model.Run().OutletKinds) {
    AddLine();
    const int line = Kinds->rowCount() - 1;
    Kinds->item(line, NameColumn)->setText(Utf8Text(name));
    Kinds->item(line, FlowColumn)->setText(Text(given.FlowRate));
    Kinds->item(line, PressureColumn)->setText(Text(given.LeastPressure));
    Kinds->item(line, PhiColumn)->setText(Text(given.Simultaneity));
    Kinds->item(line, ContinuousColumn)
        ->setCheckState(given.IsContinuous.value_or(false) ? Qt::Checked : Qt::Unchecked);
  }
  AddLine();
  auto *add = new QPushButton(QStringLiteral("další druh"), this);
  connect(add, &QPushButton::clicked, this, &TOutletKindsDialog::AddLine);

  auto *note = Label(QStringLiteral("Druh nazvaný jako vestavěný (např. basin) nahradí jeho "
                                    "zadané hodnoty; prázdný název řádek vynechá."),
                     this, Qt::black);
  note->setWordWrap(true);
  MessageLine = MessageLabel(this);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(Kinds, 1);
  layout->addWidget(add, 0, Qt::AlignLeft);
  layout->addWidget(MessageLine);
  layout->addWidget(OkCancel(this));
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
  std::vector<TOutletKindTexts> kinds;
  const auto text = [this](int line, int column) {
    return Kinds->item(line, column)->text().trimmed().toStdString();
  };
  for (int line = 0; line < Kinds->rowCount(); ++line) {
    const bool isContinuous = Kinds->item(line, ContinuousColumn)->checkState() == Qt::Checked;
    kinds.push_back({text(line, NameColumn), text(line, FlowColumn), text(line, PressureColumn),
                     text(line, PhiColumn),
                     isContinuous ? std::optional<bool>(true) : std::nullopt});
  }
  if (!Model.SetOutletKindTexts(kinds)) {
    MessageLine->setText(Model.LastRefusal());
    return;
  }
  QDialog::accept();
}
