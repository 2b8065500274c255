// The Qt design window's wiring to the application: the command list
// reaches its menus and keys, the pages reach their controls, the shell's
// questions reach the core. What the commands do is the core's, tested by
// the workflow table (DesignWorkflowTest).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>

#include "DesignWindowFixture.h"
#include "HouseRun.h"
#include "RunFieldsPage.h"
#include "RunFieldsPanel.h"
#include "RunFile.h"

namespace {

using DesignWiring = DesignWindowTest;

// The menu bar holds the core's menus, item by item, and every action the
// core's keys; Ctrl+Shift+S is Save As wherever the desktop is.
TEST_F(DesignWiring, TheCommandListReachesTheMenusAndKeys) {
  const QList<QAction *> bar = Window->menuBar()->actions();
  ASSERT_EQ(bar.size(), static_cast<int>(DesignMenus().size()));
  for (std::size_t m = 0; m < DesignMenus().size(); ++m) {
    const TMenu &menu = DesignMenus()[m];
    SCOPED_TRACE(menu.Text);
    EXPECT_EQ(bar[static_cast<int>(m)]->text(), QString::fromUtf8(MenuTitle(menu)));
    const QList<QAction *> items = bar[static_cast<int>(m)]->menu()->actions();
    ASSERT_EQ(items.size(), static_cast<int>(menu.Items.size()));
    for (std::size_t i = 0; i < menu.Items.size(); ++i) {
      if (menu.Items[i].Kind == TMenuItem::Command) {
        EXPECT_EQ(items[static_cast<int>(i)], Window->Action(menu.Items[i].Id));
      }
    }
  }
  for (int i = 0; i < CommandCount; ++i) {
    const auto command = static_cast<TCommand>(i);
    SCOPED_TRACE(CommandInfo(command).Text);
    EXPECT_EQ(Window->Action(command)->shortcuts().isEmpty(),
              CommandInfo(command).Shortcuts[0].Key == TKey::None);
  }
  EXPECT_EQ(Window->Action(TCommand::SaveAs)->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  // A chosen language has its mark and is kept in the settings.
  Window->Action(TCommand::LanguagePolish)->trigger();
  EXPECT_TRUE(Window->Action(TCommand::LanguagePolish)->isChecked());
  EXPECT_FALSE(Window->Action(TCommand::LanguageOfUser)->isChecked());
  EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("pl"));
  Window->Action(TCommand::LanguageOfUser)->trigger();
  EXPECT_TRUE(Window->Action(TCommand::LanguageOfUser)->isChecked());
  EXPECT_FALSE(QSettings().contains(QStringLiteral("language")));

  QString title;
  QTimer::singleShot(50, [&title] {
    if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      dialog->reject();
    }
  });
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  QTest::keyClick(Table(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(title, QStringLiteral("Uložit trasu"));
}

// The run fields stand as the page places them, Tab goes through them in the
// page's order, and the building's caption is the core's.
TEST_F(DesignWiring, TheRunFieldsPageReachesItsControls) {
  TRunFieldsPanel *fields = Window->Editor()->Fields();
  QStringList captions;
  for (const QLabel *label : fields->findChildren<QLabel *>())
    captions << label->text();
  for (const TRunField &field : RunFields())
    EXPECT_TRUE(captions.contains(QString::fromUtf8(FieldCaption(field)))) << field.Caption;
  EXPECT_TRUE(captions.contains(QString::fromUtf8("druh budovy:")));
  QWidget *widget = fields->Field(TRunMember::Name);
  for (const TRunField &field : RunFields()) {
    SCOPED_TRACE(field.Caption);
    QWidget *control = field.Kind == TFieldKind::Line
                           ? static_cast<QWidget *>(fields->Field(field.Member))
                           : static_cast<QWidget *>(fields->List(field.Member));
    if (!control->isEnabled())
      continue;
    EXPECT_EQ(widget, control);
    widget = widget->nextInFocusChain();
    while (widget->focusPolicy() == Qt::NoFocus || !widget->isEnabled())
      widget = widget->nextInFocusChain();
  }
  EXPECT_EQ(qobject_cast<QPushButton *>(widget)->text(),
            QString::fromUtf8(ButtonText(RunFieldButtons()[0])));
}

// A question the core asks shows its own answers, and the one picked goes
// back: Close with unsaved changes, kept.
TEST_F(DesignWiring, TheShellsQuestionsReachTheCore) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  TypeIntoCell(0, TRunColumn::Length, "50");
  TBoxAnswer answer(QStringLiteral("Zrušit"));
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(answer.Text, QString::fromUtf8("Trasa má neuložené změny. Uložit je?"));
  EXPECT_TRUE(Window->isVisible());
}

// The start list selects by what is typed and commits only on Enter.
TEST_F(DesignWiring, TheStartListSelectsByPrefixAndCommitsOnEnter) {
  TRun house;
  TRunProblem problem;
  ASSERT_TRUE(ReadJsonRun(kHouseRun, house, problem));
  Model().Core().ResetRun(house);
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(4, TRunColumn::From));
  QTest::keyClick(Table(), Qt::Key_F2);
  auto *starts = qobject_cast<QComboBox *>(QApplication::focusWidget());
  ASSERT_NE(starts, nullptr);
  QTest::keyClicks(starts, QStringLiteral("byt 2"));
  EXPECT_EQ(starts->currentText(), QStringLiteral("byt 2"));
  EXPECT_EQ(Model().Run(), house) << "no pick while typing";
  QTest::keyClick(starts, Qt::Key_Backspace);
  QTest::keyClick(starts, Qt::Key_Backspace);
  QTest::keyClicks(starts, QStringLiteral("t 1"));
  EXPECT_EQ(starts->currentText(), QStringLiteral("byt 1"));
  QTest::keyClick(starts, Qt::Key_Down);
  EXPECT_EQ(Model().Run(), house) << "nor while moving through the list";
  QTest::keyClick(starts, Qt::Key_Up);
  QTest::keyClick(starts, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Model().Run().Sections[4].From, "byt 1");
}

// Scrolled to the right, the labels stay in view; a width a person gave a
// column stays through an edit.
TEST_F(DesignWiring, LabelsStayInViewAndAGivenWidthStays) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Window->resize(700, 600);
  QApplication::processEvents();
  EXPECT_FALSE(Table()->LabelColumn()->isVisible());
  Table()->horizontalScrollBar()->setValue(Table()->horizontalScrollBar()->maximum());
  EXPECT_TRUE(Table()->LabelColumn()->isVisible());
  EXPECT_EQ(Table()->LabelColumn()->columnWidth(0), Table()->columnWidth(0));
  EXPECT_EQ(Table()->LabelColumn()->model()->index(0, 0).data().toString(),
            QString::fromUtf8("přívod"));

  Window->App().SetColumnWidth(TRunColumn::Length, 150);
  EXPECT_EQ(Table()->columnWidth(static_cast<int>(TRunColumn::Length)), 150);
  TypeIntoCell(0, TRunColumn::Length, "12345.678");
  EXPECT_EQ(Table()->columnWidth(static_cast<int>(TRunColumn::Length)), 150);
  ASSERT_TRUE(Window->Action(TCommand::ResetWidths)->isEnabled());
  Window->Action(TCommand::ResetWidths)->trigger();
  EXPECT_EQ(Window->App().ColumnWidth(TRunColumn::Length), 0);
  EXPECT_NE(Table()->columnWidth(static_cast<int>(TRunColumn::Length)), 150);
}

// A text typed when a window crashed comes back into its cell's editor.
TEST_F(DesignWiring, ATypedTextComesBackIntoItsEditor) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Window->App().RestoreTyped({{{TRunMember::Length, 2}, "12,5"}});
  EXPECT_EQ(Table()->currentIndex(), Cell(2, TRunColumn::Length));
  ASSERT_TRUE(Table()->Typed());
  EXPECT_EQ(Table()->Typed()->Text, "12,5");
  EXPECT_TRUE(Window->App().Document().IsModified());
  EXPECT_EQ(Window->App().StillTyped().size(), 1u);
}

} // namespace
