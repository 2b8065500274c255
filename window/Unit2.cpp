#include "Unit2.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMessageBox>
#include <utility>

#include "ui_Unit2.h"

namespace {

QString ToQString(const std::string &text) { return QString::fromStdString(text); }

// The form's controls by their names, as the shared window routines use them.
class TQtControls : public TFormControls {
public:
  explicit TQtControls(QWidget &form) : Form(form) {}

  std::string Text(std::string_view control) const override {
    QWidget *widget = Find(control);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
      return edit->text().toStdString();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
      return combo->currentText().toStdString();
    return qobject_cast<QLabel *>(widget)->text().toStdString();
  }

  void SetText(std::string_view control, const std::string &text) override {
    QWidget *widget = Find(control);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
      edit->setText(ToQString(text));
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
      combo->setEditText(ToQString(text));
    } else {
      auto *label = qobject_cast<QLabel *>(widget);
      label->setText(ToQString(text));
      label->adjustSize();
    }
  }

private:
  QWidget *Find(std::string_view control) const {
    return Form.findChild<QWidget *>(QString::fromUtf8(control.data(), qsizetype(control.size())));
  }

  QWidget &Form;
};

class TQtSizeList : public TSizeList {
public:
  explicit TQtSizeList(QComboBox &box) : Box(box) {}

  int Count() const override { return Box.count(); }
  void Append(std::string_view item) override {
    Box.addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
  }
  void Delete(int index) override { Box.removeItem(index); }
  std::string Text() const override { return Box.currentText().toStdString(); }
  void SetText(const std::string &text) override { Box.setEditText(ToQString(text)); }

private:
  QComboBox &Box;
};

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
  TQtControls controls(*this);
  if (const auto error = CalculateOnForm(controls, Calculation))
    QMessageBox::critical(this, "ARVEQ", ToQString(*error));
}

void TForm1::ComboBox2Change() {
  TQtSizeList sizes(*ui->ComboBox1);
  SwitchSizeList(ui->ComboBox2->currentText().toStdString(), sizes);
}
