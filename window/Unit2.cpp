#include "Unit2.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMessageBox>
#include <array>
#include <utility>

#include "ArithmeticError.h"
#include "ui_Unit2.h"

namespace {

const QString kSixInch = QStringLiteral("6\"");
const QString kEightInch = QStringLiteral("8\"");

std::string Text(const QString &text) { return text.toStdString(); }

// The label fields of TFormTexts with the labels that show them.
std::array<std::pair<std::string TFormTexts::*, QLabel *>, 12> LabelFields(const Ui::TForm1 &ui) {
  return {{{&TFormTexts::Label10, ui.Label10},
           {&TFormTexts::Label11, ui.Label11},
           {&TFormTexts::Label12, ui.Label12},
           {&TFormTexts::Label16, ui.Label16},
           {&TFormTexts::Label17, ui.Label17},
           {&TFormTexts::Label18, ui.Label18},
           {&TFormTexts::Label19, ui.Label19},
           {&TFormTexts::Label20, ui.Label20},
           {&TFormTexts::Label21, ui.Label21},
           {&TFormTexts::Label22, ui.Label22},
           {&TFormTexts::Label23, ui.Label23},
           {&TFormTexts::Label24, ui.Label24}}};
}

// The controls' fonts, all Tahoma: bold in pixel sizes with a text colour.
struct TFontKey {
  int PixelSize;
  QColor Color;
};
const TFontKey kNavy{13, QColor(0, 0, 128)};     // N: captions and results
const TFontKey kTeal{13, QColor(0, 128, 128)};   // T: catalogue sizes, warning
const TFontKey kPurple{13, QColor(128, 0, 128)}; // P: message line
const TFontKey kEdit{12, Qt::black};             // E
const TFontKey kCombo{11, Qt::black};            // C
const TFontKey kButton{12, QColor(0, 128, 0)};   // B

void SetFont(QWidget *widget, TFontKey key, bool bold = true) {
  QFont font("Tahoma");
  font.setPixelSize(key.PixelSize);
  font.setBold(bold);
  widget->setFont(font);
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, key.Color);
  widget->setPalette(palette);
}

void SetFonts(Ui::TForm1 &ui) {
  SetFont(ui.GroupBox1, {13, QColor(0, 128, 0)}, false);
  for (QLabel *label : ui.GroupBox1->findChildren<QLabel *>())
    SetFont(label, kNavy);
  for (QLabel *label : {ui.Label11, ui.Label12, ui.Label21, ui.Label22, ui.Label24})
    SetFont(label, kTeal);
  SetFont(ui.Label20, kPurple);
  for (QLineEdit *edit : {ui.Edit1, ui.Edit2, ui.Edit3})
    SetFont(edit, kEdit);
  for (QComboBox *combo : {ui.ComboBox1, ui.ComboBox2})
    SetFont(combo, kCombo);
  SetFont(ui.Button1, kButton);
}

} // namespace

TForm1::TForm1(QWidget *parent, TCalculation calculation)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>()), Calculation(std::move(calculation)) {
  ui->setupUi(this);
  SetFonts(*ui);
  ui->GroupBox1->setTitle(QString::fromUtf8(" ARVEQ sp. z o. o.  " ARVEQ_CONTACT " "));
  // Typed text stays as typed: no completion, no new list items.
  ui->ComboBox1->setCompleter(nullptr);
  ui->ComboBox2->setCompleter(nullptr);
  for (QLabel *label : findChildren<QLabel *>())
    label->adjustSize();
  move(192, 71);

  for (QComboBox *combo : {ui->ComboBox1, ui->ComboBox2})
    combo->view()->installEventFilter(this);
  connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui->ComboBox2, &QComboBox::currentTextChanged, this, &TForm1::ComboBox2Change);
  ui->Edit1->setFocus();
}

TForm1::~TForm1() = default;

// Button1 is the cancel button: an Escape that no control took clicks it, as
// it climbs from the focused control to the form. An open drop-down list
// takes its Escape: it closes while the key is offered to it as a shortcut
// override, and the same key press then reaches the focused control of the
// form, which must not calculate.
void TForm1::keyPressEvent(QKeyEvent *event) {
  const bool listTookIt = std::exchange(ListEscapeTimestamp, std::nullopt) == event->timestamp();
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !listTookIt)
    ui->Button1->click();
  else
    QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject *list, QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
      static_cast<QWidget *>(list)->isVisible())
    ListEscapeTimestamp = static_cast<QKeyEvent *>(event)->timestamp();
  return false;
}

void TForm1::Button1Click() {
  const TFormTexts before = ReadTexts();
  TFormTexts after = before;
  try {
    Calculation(after);
  } catch (const EArithmeticError &fault) {
    WriteChangedTexts(before, after);
    QMessageBox::critical(this, "ARVEQ", QString::fromUtf8(fault.what()));
    return;
  }
  WriteChangedTexts(before, after);
}

void TForm1::ComboBox2Change() {
  const int count = ui->ComboBox1->count();
  const QString type = ui->ComboBox2->currentText();
  // The list changes, the size box's text does not.
  const QString size = ui->ComboBox1->currentText();
  if (type == "PVC" && count == 10) {
    ui->ComboBox1->addItem(kSixInch);
    ui->ComboBox1->addItem(kEightInch);
  } else if (type == "CPVC" && count == 12) {
    ui->ComboBox1->removeItem(11);
    ui->ComboBox1->removeItem(10);
  } else {
    return;
  }
  if (ui->ComboBox1->currentText() != size)
    ui->ComboBox1->setEditText(size);
}

TFormTexts TForm1::ReadTexts() const {
  TFormTexts texts;
  texts.Edit1 = Text(ui->Edit1->text());
  texts.Edit2 = Text(ui->Edit2->text());
  texts.Edit3 = Text(ui->Edit3->text());
  texts.ComboBox1 = Text(ui->ComboBox1->currentText());
  texts.ComboBox2 = Text(ui->ComboBox2->currentText());
  for (const auto &[field, label] : LabelFields(*ui))
    texts.*field = Text(label->text());
  return texts;
}

void TForm1::WriteChangedTexts(const TFormTexts &before, const TFormTexts &after) {
  const std::pair<std::string TFormTexts::*, QLineEdit *> edits[] = {
      {&TFormTexts::Edit1, ui->Edit1},
      {&TFormTexts::Edit2, ui->Edit2},
      {&TFormTexts::Edit3, ui->Edit3}};
  for (const auto &[field, edit] : edits)
    if (before.*field != after.*field)
      edit->setText(QString::fromStdString(after.*field));
  if (before.ComboBox1 != after.ComboBox1)
    ui->ComboBox1->setEditText(QString::fromStdString(after.ComboBox1));
  for (const auto &[field, label] : LabelFields(*ui))
    if (before.*field != after.*field) {
      label->setText(QString::fromStdString(after.*field));
      label->adjustSize();
    }
}
