// Drives the real window offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include "ArithmeticError.h"
#include "FlowState.h"
#include "Fonts.h"
#include "Unit2.h"

namespace {

class WindowTest : public testing::Test {
protected:
  void SetUp() override {
    FlowState = TFlowState{};
    Form = std::make_unique<TForm1>();
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  }

  template <class T = QWidget> T *Control(const char *name) {
    T *control = Form->findChild<T *>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit *Edit(const char *name) { return Control<QLineEdit>(name); }
  QComboBox *Combo(const char *name) { return Control<QComboBox>(name); }
  QString Label(const char *name) { return Control<QLabel>(name)->text(); }

  QStringList SizeItems() {
    QStringList items;
    for (int i = 0; i < Combo("ComboBox1")->count(); ++i)
      items << Combo("ComboBox1")->itemText(i);
    return items;
  }

  void Pick(QComboBox *combo, const QString &item) {
    combo->setCurrentIndex(combo->findText(item));
    EXPECT_EQ(combo->currentText(), item);
  }

  // Types into a combo box's own text, one key at a time.
  void Type(QComboBox *combo, const QString &text) {
    combo->setFocus();
    QTest::keyClicks(combo->lineEdit(), text);
  }

  std::unique_ptr<TForm1> Form;
};

const QStringList kPvcSizes = {"",     "1/2 \"",   "3/4 \"", "1 \"", "1 1/4 \"", "1 1/2 \"",
                               "2 \"", "2 1/2 \"", "3 \"",   "4 \"", "6\"",      "8\""};
const QStringList kCpvcSizes = kPvcSizes.mid(0, 10);

TEST_F(WindowTest, StartsAsDesigned) {
  EXPECT_EQ(Form->windowTitle(), "ARVEQ");
  EXPECT_EQ(Form->size(), QSize(550, 350));
  EXPECT_FALSE(Form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(SizeItems(), kPvcSizes);
  EXPECT_EQ(Combo("ComboBox2")->currentText(), "PVC");
  EXPECT_EQ(Combo("ComboBox1")->currentText(), "");
  EXPECT_TRUE(Combo("ComboBox1")->isEditable());
  EXPECT_TRUE(Combo("ComboBox2")->isEditable());
  EXPECT_EQ(Control<QPushButton>("Button1")->text(), QString::fromUtf8("výpočet"));
  EXPECT_EQ(Control("Edit1")->geometry(), QRect(272, 84, 80, 22));
  EXPECT_EQ(Control("Button1")->geometry(), QRect(16, 294, 120, 40));
  EXPECT_EQ(Control("GroupBox1")->geometry(), QRect(0, 0, 546, 346));
  EXPECT_EQ(Label("Label16"), "");
  EXPECT_EQ(QApplication::focusWidget(), Control("Edit1"));
}

TEST_F(WindowTest, TabMovesThroughTheInputsInOrder) {
  const char *order[] = {"Edit2", "Edit3", "ComboBox1", "Button1", "ComboBox2", "Edit1"};
  for (const char *name : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget *focus = QApplication::focusWidget();
    // An editable combo box focuses through its line edit.
    if (focus && focus->parentWidget() && qobject_cast<QComboBox *>(focus->parentWidget()))
      focus = focus->parentWidget();
    EXPECT_EQ(focus, Control(name)) << name;
  }
}

TEST_F(WindowTest, PickingThePipeTypeSwitchesTheSizeList) {
  QComboBox *type = Combo("ComboBox2");
  Pick(type, "CPVC");
  EXPECT_EQ(SizeItems(), kCpvcSizes);
  Pick(type, "PVC");
  EXPECT_EQ(SizeItems(), kPvcSizes);
  Form->ComboBox2Change(); // PVC with the PVC list shown adds nothing
  EXPECT_EQ(SizeItems(), kPvcSizes);
  Pick(type, "CPVC");
  Form->ComboBox2Change(); // nor does CPVC with the CPVC list
  EXPECT_EQ(SizeItems(), kCpvcSizes);
}

TEST_F(WindowTest, TypingThePipeTypeSwitchesAtTheLastLetter) {
  QComboBox *type = Combo("ComboBox2");
  type->setEditText("");
  for (const char *prefix : {"C", "P", "V"}) {
    Type(type, prefix);
    EXPECT_EQ(SizeItems(), kPvcSizes) << qPrintable(type->currentText());
  }
  Type(type, "C");
  EXPECT_EQ(type->currentText(), "CPVC");
  EXPECT_EQ(SizeItems(), kCpvcSizes);

  type->setEditText("");
  Type(type, "PV");
  EXPECT_EQ(SizeItems(), kCpvcSizes);
  Type(type, "C");
  EXPECT_EQ(SizeItems(), kPvcSizes);
  EXPECT_EQ(type->count(), 2) << "typed texts never become items";
}

TEST_F(WindowTest, SwitchingTheListKeepsTheSizeText) {
  Pick(Combo("ComboBox1"), "8\"");
  Pick(Combo("ComboBox2"), "CPVC");
  EXPECT_EQ(Combo("ComboBox1")->currentText(), "8\"");
}

TEST_F(WindowTest, CalculatesExampleTwoThroughTheWindow) {
  Pick(Combo("ComboBox1"), "1/2 \"");
  Edit("Edit2")->setText("2");
  QTest::mouseClick(Control("Button1"), Qt::LeftButton);
  EXPECT_EQ(Label("Label16"), "15.26  mm");
  EXPECT_EQ(Label("Label17"), "65260  Pa/mb");
  EXPECT_EQ(Label("Label18"), "2  l/s");
  EXPECT_EQ(Label("Label19"), "10.94  m/s");
  EXPECT_EQ(Label("Label24"), "Rychlost!");
  EXPECT_EQ(Label("Label10"), "PVC");
  EXPECT_EQ(Label("Label23"), "1/2 \"");
  EXPECT_EQ(Label("Label20"), " ");
  EXPECT_EQ(Label("Label12"), " ");
  // Labels size themselves to their text.
  QLabel *diameter = Control<QLabel>("Label16");
  EXPECT_GE(diameter->width(), diameter->fontMetrics().horizontalAdvance(diameter->text()));
  EXPECT_EQ(diameter->pos(), QPoint(280, 184));
}

TEST_F(WindowTest, EscapeRunsTheCalculationFromAnyControl) {
  Edit("Edit1")->setText("500");
  Edit("Edit2")->setText("1");
  Edit("Edit2")->setFocus();
  QTest::keyClick(Edit("Edit2"), Qt::Key_Escape);
  EXPECT_EQ(Label("Label16"), "31.9  mm");
  EXPECT_TRUE(Form->isVisible());

  Edit("Edit1")->setText("100");
  Combo("ComboBox2")->setFocus();
  QTest::keyClick(Combo("ComboBox2")->lineEdit(), Qt::Key_Escape);
  EXPECT_EQ(Label("Label17"), "100  Pa/mb");

  Edit("Edit1")->setText("200");
  QTest::keyClick(Edit("Edit2"), Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_EQ(Label("Label17"), "100  Pa/mb") << "Shift+Escape does not calculate";
}

TEST_F(WindowTest, EscapeClosesAnOpenDropDownListWithoutCalculating) {
  Edit("Edit1")->setText("500");
  Edit("Edit2")->setText("1");
  for (const char *name : {"ComboBox1", "ComboBox2"}) {
    SCOPED_TRACE(name);
    // The list opened by a click, the key pressed as the keyboard presses it:
    // through the window system to the window that has the focus.
    QComboBox *combo = Combo(name);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(Form->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(Label("Label16"), "");
  }
  QTest::keyClick(Form->windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(Label("Label16"), "31.9  mm") << "with the list closed, Escape calculates";
}

TEST_F(WindowTest, EnterClicksTheButtonOnlyWhileItHasTheFocus) {
  Edit("Edit1")->setText("500");
  Edit("Edit2")->setText("1");
  QTest::keyClick(Edit("Edit2"), Qt::Key_Return);
  EXPECT_EQ(Label("Label16"), "");
  Control("Button1")->setFocus();
  QTest::keyClick(Control("Button1"), Qt::Key_Return);
  EXPECT_EQ(Label("Label16"), "31.9  mm");
}

TEST_F(WindowTest, AnUnchangedInputKeepsItsCaretAndSelection) {
  Edit("Edit1")->setText("500");
  Edit("Edit2")->setText("20000");
  Edit("Edit1")->setSelection(1, 2);
  Form->Button1Click();
  EXPECT_EQ(Edit("Edit2")->text(), "10000");
  EXPECT_EQ(Edit("Edit1")->selectionStart(), 1);
  EXPECT_EQ(Edit("Edit1")->selectedText(), "00");
}

TEST(WindowErrorReport, ShowsTheErrorAfterWritingTheTextsBack) {
  TForm1 form(nullptr, [](TFormTexts &texts) {
    texts.Edit1 = "1";
    throw EArithmeticError("Dělení nulou (division by zero)");
  });
  form.show();
  QString shown;
  QTimer::singleShot(0, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text();
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    box->accept();
  });
  form.Button1Click();
  EXPECT_EQ(shown, QString::fromUtf8("Dělení nulou (division by zero)"));
  EXPECT_EQ(form.findChild<QLineEdit *>("Edit1")->text(), "1");
  EXPECT_TRUE(form.isVisible());
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InstallWindowFonts();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
