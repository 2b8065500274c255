#include "RunFieldsPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DesignFormat.h"
#include "DesignStyle.h"
#include "RunBranches.h"
#include "RunMembers.h"
#include "RunTableModel.h"
#include "RunWords.h"

namespace {

QString MemberText(const TRun &run, TRunMember member) {
  return QString::fromStdString(RunMemberText(run, member));
}

QLabel *Caption(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  SetCaptionLook(label);
  return label;
}

} // namespace

TRunFieldsPanel::TRunFieldsPanel(TRunTableModel &model, QWidget *parent)
    : QWidget(parent), Model(model) {
  auto *grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  AddField(TRunMember::Name, QStringLiteral("název:"), {}, 0, 0);
  AddField(TRunMember::Project, QStringLiteral("projekt:"), {}, 1, 0);
  AddField(TRunMember::Author, QStringLiteral("zpracoval:"), {}, 2, 0);
  AddField(TRunMember::Note, QStringLiteral("poznámka:"), {}, 3, 0);

  grid->addWidget(Caption(QStringLiteral("typ trubky:"), this), 0, 3);
  TypeBox = new QComboBox(this);
  TypeBox->addItems({QStringLiteral("PVC"), QStringLiteral("CPVC")});
  SetLook(TypeBox, 11, Qt::black);
  grid->addWidget(TypeBox, 0, 4);
  connect(TypeBox, &QComboBox::activated, this, [this] {
    if (!Model.SetRunMemberText(TRunMember::Type, TypeBox->currentText()))
      ShowRun();
  });
  AddField(TRunMember::Supply, QStringLiteral("dispoziční tlak:"), QStringLiteral("kPa"), 1, 3);
  AddField(TRunMember::Residual, QStringLiteral("nejmenší tlak na konci:"), QStringLiteral("kPa"),
           2, 3);
  AddField(TRunMember::MaxVelocity, QStringLiteral("největší rychlost [v]:"), QStringLiteral("m/s"),
           0, 6);
  AddField(TRunMember::MaxPressureDrop, QStringLiteral("největší pokles tlaku [R]:"),
           QStringLiteral("Pa/mb"), 1, 6);

  auto *coefficients = new QPushButton(QStringLiteral("součinitele tvarovek…"), this);
  SetLook(coefficients, 12, GreenColor);
  connect(coefficients, &QPushButton::clicked, this, &TRunFieldsPanel::FittingKRequested);

  // The flow method's value is the run file's name; the building goes with DIN.
  grid->addWidget(Caption(QStringLiteral("metoda průtoku:"), this), 2, 6);
  MethodBox = new QComboBox(this);
  for (const TFlowMethod method : FlowMethods)
    MethodBox->addItem(Utf8Text(FlowMethodWords(method)), Utf8Text(FlowMethodName(method)));
  grid->addWidget(MethodBox, 2, 7, 1, 2);
  grid->addWidget(Caption(QStringLiteral("druh budovy:"), this), 3, 3);
  BuildingBox = new QComboBox(this);
  BuildingBox->addItem(QStringLiteral("—"), QString());
  for (const TBuilding building : Buildings)
    BuildingBox->addItem(Utf8Text(BuildingWords(building)), Utf8Text(BuildingName(building)));
  grid->addWidget(BuildingBox, 3, 4, 1, 2);
  for (const std::pair<QComboBox *, TRunMember> &choice :
       {std::pair{MethodBox, TRunMember::FlowMethod},
        std::pair{BuildingBox, TRunMember::Building}}) {
    SetLook(choice.first, 11, Qt::black);
    // The list shows every name whole; the box itself may be narrower, so
    // that the window still fits a small or magnified screen.
    choice.first->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice.first->setMinimumContentsLength(choice.first == MethodBox ? 22 : 12);
    connect(choice.first, &QComboBox::activated, this, [this, choice] {
      if (!Model.SetRunMemberText(choice.second, choice.first->currentData().toString()))
        ShowRun();
    });
  }
  auto *kinds = new QPushButton(QStringLiteral("druhy výtoků…"), this);
  SetLook(kinds, 12, GreenColor);
  connect(kinds, &QPushButton::clicked, this, &TRunFieldsPanel::OutletKindsRequested);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(coefficients);
  buttons->addWidget(kinds);
  buttons->addStretch();
  grid->addLayout(buttons, 3, 6, 1, 3);

  grid->setColumnStretch(1, 3);
  grid->setColumnMinimumWidth(2, 16);
  grid->setColumnMinimumWidth(5, 16);
  grid->setColumnStretch(9, 1);

  connect(&Model, &TRunTableModel::RunChanged, this, &TRunFieldsPanel::ShowRun);
  ShowRun();
}

QLineEdit *TRunFieldsPanel::Field(TRunMember member) const {
  for (const TField &field : Fields)
    if (field.Member == member)
      return field.Edit;
  return nullptr;
}

QLineEdit *TRunFieldsPanel::AddField(TRunMember member, const QString &caption, const QString &unit,
                                     int row, int column) {
  auto *grid = static_cast<QGridLayout *>(layout());
  auto *edit = new QLineEdit(this);
  SetInputLook(edit);
  grid->addWidget(Caption(caption, this), row, column);
  if (unit.isEmpty()) {
    grid->addWidget(edit, row, column + 1);
  } else {
    edit->setFixedWidth(80);
    grid->addWidget(edit, row, column + 1);
    grid->addWidget(Caption(unit, this), row, column + 2);
  }
  const TField field{member, edit};
  Fields.push_back(field);
  connect(edit, &QLineEdit::editingFinished, this, [this, field] { Take(field); });
  connect(edit, &QLineEdit::textEdited, this, [this, member] { Model.StartTyping({member, -1}); });
  edit->installEventFilter(this);
  return edit;
}

bool TRunFieldsPanel::TakePending() {
  for (const TField &field : Fields)
    if (!Take(field))
      return false;
  return true;
}

bool TRunFieldsPanel::Take(const TField &field) {
  if (!field.Edit->isModified())
    return true;
  if (Model.SetRunMemberText(field.Member, field.Edit->text())) {
    field.Edit->setModified(false);
    return true;
  }
  field.Edit->setFocus();
  field.Edit->selectAll();
  return false;
}

bool TRunFieldsPanel::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
    return false;
  for (const TField &field : Fields)
    if (field.Edit == watched && field.Edit->isModified()) {
      field.Edit->setText(MemberText(Model.Run(), field.Member));
      Model.DropTyped();
      return true;
    }
  return false;
}

void TRunFieldsPanel::ShowRun() {
  const TRun &run = Model.Run();
  for (const TField &field : Fields) {
    // A line being typed into keeps its text until it is taken or dropped.
    if (field.Edit->isModified())
      continue;
    field.Edit->setText(MemberText(run, field.Member));
  }
  TypeBox->setCurrentText(PipeTypeText(run.Type));
  MethodBox->setCurrentIndex(MethodBox->findData(MemberText(run, TRunMember::FlowMethod)));
  BuildingBox->setCurrentIndex(BuildingBox->findData(MemberText(run, TRunMember::Building)));
  BuildingBox->setEnabled(run.FlowMethod == TFlowMethod::Din1988300 || run.Building);
}
