#include "RunFieldsPanel.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DesignFormat.h"
#include "DesignStyle.h"
#include "RunFieldsPage.h"
#include "RunTableModel.h"

namespace {

QLabel *Caption(std::string_view text, QWidget *parent) {
  auto *label = new QLabel(Utf8Text(text), parent);
  SetCaptionLook(label);
  return label;
}

// Each group is a caption, a value and a unit: three grid columns, and a
// gap before the next group.
constexpr int kGroupColumns = 4;

// The characters a list shows at least: the flow method's and the outlet
// table's long names whole, the first group's lists, which grow with the
// window's width, a few.
int ListLength(const TRunField &field) {
  if (field.Member == TRunMember::FlowMethod || field.Member == TRunMember::OutletTable)
    return 22;
  return field.Group == 0 ? 3 : 12;
}

// A list's items as the run offers them now: its own series come and go,
// and a default names what it stands for in this run.
void FillChoices(QComboBox *list, const std::vector<TCellChoice> &choices) {
  bool isSame = list->count() == static_cast<int>(choices.size());
  for (int i = 0; isSame && i < list->count(); ++i)
    isSame = list->itemText(i) == Utf8Text(choices[i].Shown) &&
             list->itemData(i).toString() == Utf8Text(choices[i].Text);
  if (isSame)
    return;
  list->clear();
  for (const TCellChoice &choice : choices)
    list->addItem(Utf8Text(choice.Shown), Utf8Text(choice.Text));
}

} // namespace

TRunFieldsPanel::TRunFieldsPanel(TRunTableModel &model, const std::vector<QAction *> &buttonActions,
                                 QWidget *parent)
    : QWidget(parent), Model(model) {
  auto *grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  QWidget *last = nullptr;
  for (const TRunField &field : RunFields()) {
    const int column = field.Group * kGroupColumns;
    grid->addWidget(Caption(FieldCaption(field), this), field.Line, column);
    TField shown{field.Member};
    QWidget *value = nullptr;
    if (field.Kind == TFieldKind::Line) {
      shown.Edit = new QLineEdit(this);
      SetInputLook(shown.Edit);
      const TRunMember member = field.Member;
      connect(shown.Edit, &QLineEdit::editingFinished, this, [this, shown] { Take(shown); });
      connect(shown.Edit, &QLineEdit::textEdited, this, [this, member] {
        Model.App().StartTyping({member, -1});
      });
      shown.Edit->installEventFilter(this);
      value = shown.Edit;
    } else {
      shown.Choice = new QComboBox(this);
      SetLook(shown.Choice, 11, Qt::black);
      // The list shows every name whole; the box itself may be narrower, so
      // that the window still fits a small or magnified screen.
      shown.Choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      shown.Choice->setMinimumContentsLength(ListLength(field));
      connect(shown.Choice, &QComboBox::activated, this, [this, shown] { Take(shown); });
      value = shown.Choice;
    }
    const bool hasUnit = !field.Unit.empty();
    // Numbers and the material are short; names and the other lists long.
    if (hasUnit || field.Member == TRunMember::Type || field.Member == TRunMember::Water) {
      value->setFixedWidth(80);
      grid->addWidget(Caption(FieldUnit(field), this), field.Line, column + 2);
    }
    grid->addWidget(value, field.Line, column + 1, 1, hasUnit ? 1 : 2);
    if (last != nullptr)
      setTabOrder(last, value);
    last = value;
    Fields.push_back(shown);
  }
  auto *buttons = new QHBoxLayout;
  for (std::size_t i = 0; i < RunFieldButtons().size() && i < buttonActions.size(); ++i) {
    const TRunFieldButton &button = RunFieldButtons()[i];
    auto *push = new QPushButton(Utf8Text(ButtonText(button)), this);
    SetLook(push, 12, GreenColor);
    connect(push, &QPushButton::clicked, buttonActions[i], &QAction::trigger);
    buttons->addWidget(push);
    setTabOrder(last, push);
    last = push;
  }
  buttons->addStretch();
  const TRunFieldButton &place = RunFieldButtons().front();
  grid->addLayout(buttons, place.Line, place.Group * kGroupColumns, 1, kGroupColumns + 1);
  int groups = 0;
  for (const TRunField &field : RunFields())
    groups = std::max(groups, field.Group + 1);
  for (int group = 0; group < groups; ++group)
    grid->setColumnMinimumWidth(group * kGroupColumns + 3, 16);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(groups * kGroupColumns, 1);

  connect(&Model, &TRunTableModel::RunChanged, this, &TRunFieldsPanel::ShowRun);
  ShowRun();
}

QLineEdit *TRunFieldsPanel::Field(TRunMember member) const {
  for (const TField &field : Fields)
    if (field.Member == member)
      return field.Edit;
  return nullptr;
}

QComboBox *TRunFieldsPanel::List(TRunMember member) const {
  for (const TField &field : Fields)
    if (field.Member == member)
      return field.Choice;
  return nullptr;
}

std::vector<TTypedText> TRunFieldsPanel::Typed() const {
  std::vector<TTypedText> typed;
  for (const TField &field : Fields)
    if (field.Edit && field.Edit->isModified())
      typed.push_back({{field.Member, -1}, field.Edit->text().toStdString()});
  return typed;
}

void TRunFieldsPanel::EndTyping(TRunMember member, bool isTaken) {
  QLineEdit *edit = Field(member);
  if (edit == nullptr)
    return;
  if (isTaken) {
    edit->setModified(false);
    return;
  }
  edit->setFocus();
  edit->selectAll();
}

void TRunFieldsPanel::PutTyped(TRunMember member, const QString &text) {
  if (QLineEdit *edit = Field(member)) {
    edit->setText(text);
    edit->setModified(true);
  }
}

void TRunFieldsPanel::Take(const TField &field) {
  if (field.Choice) {
    if (!Model.App().TypeInto(
            {{field.Member, -1}, field.Choice->currentData().toString().toStdString()}))
      ShowRun();
    return;
  }
  if (!field.Edit->isModified())
    return;
  EndTyping(field.Member,
            Model.App().TypeInto({{field.Member, -1}, field.Edit->text().toStdString()}));
}

bool TRunFieldsPanel::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
    return false;
  for (const TField &field : Fields)
    if (field.Edit == watched && field.Edit->isModified()) {
      field.Edit->setText(Utf8Text(FieldText(Model.Run(), field.Member)));
      field.Edit->setModified(false);
      Model.DropTyped();
      return true;
    }
  return false;
}

void TRunFieldsPanel::ShowRun() {
  const TRun &run = Model.Run();
  for (const TField &field : Fields) {
    const QString text = Utf8Text(FieldText(run, field.Member));
    if (field.Choice) {
      FillChoices(field.Choice, FieldChoices(run, field.Member));
      field.Choice->setCurrentIndex(field.Choice->findData(text));
      field.Choice->setEnabled(IsFieldEnabled(run, field.Member));
    } else if (!field.Edit->isModified()) {
      // A line being typed into keeps its text until it is taken or dropped.
      field.Edit->setText(text);
    }
  }
}
