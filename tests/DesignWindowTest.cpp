// Drives the design window offscreen: files, cells, dialogs and the question
// before unsaved changes would be lost.

#include <gtest/gtest.h>

#include <QSettings>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

#include "ChartTab.h"
#include "ChartView.h"
#include "DesignWindow.h"
#include "DesignWindowFixture.h"
#include "FittingKDialog.h"
#include "FittingsDialog.h"
#include "Fonts.h"
#include "QtPrinting.h"
#include "RunColumns.h"
#include "RunEditor.h"
#include "RunFieldsPanel.h"
#include "RunFile.h"
#include "RunTableView.h"
#include "SizeTable.h"
#include "SizeTableTab.h"
#include "WorkedRun.h"

namespace {

TEST_F(DesignWindowTest, ALengthTypedChangesTheTotalsAndSurvivesSaveAndReopen) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  EXPECT_EQ(Model().Run(), worked::Run());
  EXPECT_EQ(TotalText(TRunColumn::Length), "83.5");
  EXPECT_EQ(TotalText(TRunColumn::Loss), "191.6");
  EXPECT_EQ(Window->StatusVerdict(), "trasa nevyhovuje");
  EXPECT_EQ(Window->windowTitle(), QString::fromUtf8("worked.json – Návrh potrubí ARVEQ"));
  EXPECT_EQ(QString::fromStdString(Window->App().Recent().Files().at(0)), Worked);

  TypeIntoCell(0, TRunColumn::Length, "50");
  EXPECT_EQ(Model().Run().Sections[0].Length, 50);
  EXPECT_EQ(TotalText(TRunColumn::Length), "91");
  EXPECT_NE(TotalText(TRunColumn::Loss), "191.6");
  EXPECT_TRUE(Window->App().Document().IsModified());

  const QString saved = Folder.filePath("saved.json");
  ASSERT_TRUE(Window->SaveTo(saved));
  EXPECT_FALSE(Window->App().Document().IsModified());
  EXPECT_EQ(QString::fromStdString(Window->App().Document().FilePath()), saved);
  const TRun edited = Model().Run();

  TDesignWindow reopened;
  ASSERT_TRUE(reopened.OpenFile(saved));
  EXPECT_EQ(reopened.Model().Run(), edited);
  EXPECT_EQ(reopened.Model().Result(), Model().Result());
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), WriteJsonRun(edited));
}

// Saving and the sheet take a value still being typed, as Enter would; one
// that is refused stops them and stays in its cell.
TEST_F(DesignWindowTest, SavingTakesTheTextOfAnOpenEditor) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(0, TRunColumn::Length));
  for (const char key : {'5', '0'})
    QTest::keyClick(QApplication::focusWidget(), key);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Model().Run().Sections[0].Length, 50);
  EXPECT_FALSE(Window->App().Document().IsModified());
  TRun saved;
  bool isJson = false;
  std::string error;
  ASSERT_TRUE(ReadRunFile(Worked.toStdString(), saved, isJson, error)) << error;
  EXPECT_EQ(saved, Model().Run());

  Table()->setCurrentIndex(Cell(0, TRunColumn::Length));
  for (const char key : {'-', '1'})
    QTest::keyClick(QApplication::focusWidget(), key);
  EXPECT_FALSE(Window->ExportPdfTo(Folder.filePath("sheet.pdf")));
  EXPECT_TRUE(Table()->IsEditing());
  EXPECT_FALSE(QFile::exists(Folder.filePath("sheet.pdf")));
  EXPECT_EQ(Model().Run().Sections[0].Length, 50);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(DesignWindowTest, ARefusedCellKeepsItsTextUntilPutRight) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  TypeIntoCell(1, TRunColumn::FlowRate, "20000");
  EXPECT_EQ(Model().Run(), worked::Run());
  EXPECT_TRUE(Table()->IsEditing());
  EXPECT_EQ(Window->Editor()->Message(),
            QString::fromUtf8(
                "úsek 2 „stoupačka“: průtok Q musí být mezi 0.01 a 10000 l/s, zadáno 20000"));
  auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "20000");
  EXPECT_EQ(line->selectedText(), "20000");

  QTest::keyClicks(line, "2");
  QTest::keyClick(line, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(Table()->IsEditing());
  EXPECT_EQ(Model().Run().Sections[1].FlowRate, 2);
  EXPECT_EQ(Window->Editor()->Message(), "");

  // Ctrl+Z takes it back, Ctrl+Y does it again.
  QTest::keyClick(Table(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Model().Run(), worked::Run());
  QTest::keyClick(Table(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Model().Run().Sections[1].FlowRate, 2);
}

TEST_F(DesignWindowTest, RunValuesAreTakenFromTheirLines) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  QLineEdit *supply = Window->Editor()->Fields()->Field(TRunMember::Supply);
  supply->setFocus();
  supply->selectAll();
  QTest::keyClicks(supply, "abc");
  QTest::keyClick(supply, Qt::Key_Return);
  EXPECT_EQ(Model().Run().Supply, 300);
  EXPECT_EQ(supply->text(), "abc");
  EXPECT_EQ(
      Window->Editor()->Message(),
      QString::fromUtf8("trasa: dispoziční tlak musí být číslo mezi 0 a 100000 kPa, zadáno „abc“"));

  supply->selectAll();
  QTest::keyClicks(supply, "400");
  QTest::keyClick(supply, Qt::Key_Return);
  EXPECT_EQ(Model().Run().Supply, 400);
  Model().Core().Undo();
  EXPECT_EQ(supply->text(), "300");
}

TEST_F(DesignWindowTest, AValueStillTypedInALineIsTakenByEveryCommandThatLeavesOrSaves) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  QLineEdit *supply = Window->Editor()->Fields()->Field(TRunMember::Supply);
  supply->setFocus();
  supply->selectAll();
  QTest::keyClicks(supply, "400");
  EXPECT_TRUE(Window->App().Document().IsModified());
  QTest::keyClick(supply, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(Window->App().Document().IsModified());
  TRun saved;
  bool isJson = false;
  std::string error;
  ASSERT_TRUE(ReadRunFile(Worked.toStdString(), saved, isJson, error)) << error;
  EXPECT_EQ(saved.Supply, 400);

  // Closing asks about a note still being typed, and saves it.
  QLineEdit *note = Window->Editor()->Fields()->Field(TRunMember::Note);
  note->setFocus();
  QTest::keyClicks(note, "!");
  {
    TBoxAnswer answer(QStringLiteral("Uložit"));
    Window->close();
    EXPECT_EQ(answer.Text, QString::fromUtf8("Trasa má neuložené změny. Uložit je?"));
  }
  EXPECT_FALSE(Window->isVisible());
  ASSERT_TRUE(ReadRunFile(Worked.toStdString(), saved, isJson, error)) << error;
  EXPECT_EQ(saved.Note, worked::Run().Note + "!");

  // A value the run refuses stops the command, and stays to be put right.
  Window->show();
  supply->setFocus();
  supply->selectAll();
  QTest::keyClicks(supply, "abc");
  EXPECT_FALSE(Window->NewRun());
  EXPECT_FALSE(Window->Save());
  EXPECT_EQ(supply->text(), "abc");
  EXPECT_EQ(Model().Run().Supply, 400);
  EXPECT_TRUE(Window->Editor()->Message().contains(QString::fromUtf8("zadáno „abc“")));
}

TEST_F(DesignWindowTest, ARefusedRunValueStaysWithItsReasonUntilMendedOrDropped) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  QLineEdit *supply = Window->Editor()->Fields()->Field(TRunMember::Supply);
  supply->setFocus();
  supply->selectAll();
  QTest::keyClicks(supply, "abc");
  QTest::keyClick(supply, Qt::Key_Tab);
  EXPECT_EQ(supply->text(), "abc");
  EXPECT_EQ(QApplication::focusWidget(), supply);
  const QString reason =
      QString::fromUtf8("trasa: dispoziční tlak musí být číslo mezi 0 a 100000 kPa, zadáno „abc“");
  EXPECT_EQ(Window->Editor()->Message(), reason);
  // Another edit leaves it as it is.
  Model().Core().SetSectionMemberText(0, TRunMember::Length, "50");
  EXPECT_EQ(supply->text(), "abc");

  QTest::keyClick(supply, Qt::Key_Escape);
  EXPECT_EQ(supply->text(), "300");
  EXPECT_EQ(Window->Editor()->Message(), "");
  Model().Core().Undo();
  EXPECT_FALSE(Window->App().Document().IsModified());
}

TEST_F(DesignWindowTest, ABadFileLeavesTheOpenRunUntouched) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  TypeIntoCell(0, TRunColumn::Length, "50");
  const TRun before = Model().Run();
  const QString title = Window->windowTitle();

  struct TCase {
    const char *Bytes;
    const char *Message;
  };
  const TCase cases[] = {
      {"{\"sections\": [\n  {\"size\": 1, \"q\": 1, \"length\": 1},\n  {\"size\": 1 \"q\": 1}\n]}",
       "soubor „bad.json“ nelze načíst: řádek 3, sloupec 14: neplatný JSON (Missing a comma or '}' "
       "after an object member.)"},
      {"{\"sections\": [{\"label\": \"a\", \"size\": 1, \"q\": 1, \"length\": 1},\n"
       "{\"label\": \"b\", \"size\": 1, \"q\": 20000, \"length\": 1}]}",
       "soubor „bad.json“ nelze načíst: úsek 2 „b“: průtok Q („q“) musí být mezi 0.01 a 10000 l/s, "
       "zadáno 20000"},
      {"label;size;q;length\nx;auto;1;1\n", "soubor „bad.json“ nelze načíst: úsek 1 „x“: rozměr "
                                            "„auto“ potřebuje největší rychlost v nebo "
                                            "největší pokles tlaku R"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Bytes);
    const QString bad = Write("bad.json", c.Bytes);
    TBoxAnswer answer(QStringLiteral("OK"));
    EXPECT_FALSE(Window->OpenFile(bad));
    // Only the error shows: with nothing to replace the run, no question.
    EXPECT_EQ(answer.Text, QString::fromUtf8(c.Message));
    EXPECT_EQ(Model().Run(), before);
    EXPECT_EQ(QString::fromStdString(Window->App().Document().FilePath()), Worked);
    EXPECT_EQ(Window->windowTitle(), title);
    EXPECT_TRUE(Window->App().Document().IsModified());
    EXPECT_EQ(Model().Core().History().Count(), 1);
  }
}

TEST_F(DesignWindowTest, ClosingWithUnsavedChangesAsks) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  // Unchanged, it closes without a word.
  Window->close();
  EXPECT_FALSE(Window->isVisible());
  Window->show();

  TypeIntoCell(3, TRunColumn::Rise, "-2");
  {
    TBoxAnswer answer(QStringLiteral("Zrušit"));
    Window->close();
    EXPECT_EQ(answer.Text, QString::fromUtf8("Trasa má neuložené změny. Uložit je?"));
  }
  EXPECT_TRUE(Window->isVisible());
  EXPECT_EQ(Model().Run().Sections[3].Rise, -2);
  {
    TBoxAnswer answer(QStringLiteral("Zrušit"));
    EXPECT_FALSE(Window->NewRun());
  }
  EXPECT_EQ(Model().Run().Sections[3].Rise, -2);
  {
    TBoxAnswer answer(QStringLiteral("Uložit"));
    Window->close();
  }
  EXPECT_FALSE(Window->isVisible());
  TRun saved;
  bool isJson = false;
  std::string error;
  ASSERT_TRUE(ReadRunFile(Worked.toStdString(), saved, isJson, error)) << error;
  EXPECT_EQ(saved.Sections[3].Rise, -2);

  Window->show();
  TypeIntoCell(3, TRunColumn::Rise, "-3");
  {
    TBoxAnswer answer(QStringLiteral("Neukládat"));
    EXPECT_TRUE(Window->NewRun());
  }
  EXPECT_EQ(Model().rowCount(), 1);
  EXPECT_FALSE(Window->App().Document().IsModified());
}

TEST_F(DesignWindowTest, SectionsAreAddedMovedAndRemovedFromTheKeyboard) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(1, TRunColumn::Label));
  QTest::keyClick(Table(), Qt::Key_Insert, Qt::ControlModifier);
  ASSERT_EQ(Model().rowCount(), 5);
  EXPECT_EQ(Table()->currentIndex(), Cell(2, TRunColumn::Length));
  // Beside the section after it, which keeps its start.
  QTest::keyClick(Table(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Model().Run().Sections[2].Label, worked::Run().Sections[2].Label);
  EXPECT_EQ(Table()->currentIndex().row(), 3);
  QTest::keyClick(Table(), Qt::Key_Delete, Qt::ControlModifier);
  QTest::keyClick(Table(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Table(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Table(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Model().Run(), worked::Run());

  // Enter on a section's fittings opens their dialog.
  QString title;
  QTimer::singleShot(0, [&title] {
    if (auto *dialog = qobject_cast<TFittingsDialog *>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      dialog->reject();
    }
  });
  Table()->setCurrentIndex(Cell(2, TRunColumn::Fittings));
  QTest::keyClick(Table(), Qt::Key_Return);
  EXPECT_EQ(title, QString::fromUtf8("Tvarovky úseku vodoměr"));

  // Tab takes a typed value and goes on to the next cell, editing it where
  // it takes a text; on the fittings, Enter would open their dialog, and a
  // key typed on a cell starts its edit.
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(1, TRunColumn::Length));
  const auto typeAndTab = [this](const char *text) {
    // Key by key, as typed: the first may open the editor that takes the rest.
    for (const char *c = text; *c != '\0'; ++c)
      QTest::keyClick(QApplication::focusWidget(), *c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  };
  typeAndTab("30");
  EXPECT_EQ(Table()->currentIndex(), Cell(1, TRunColumn::Rise));
  EXPECT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  typeAndTab("7");
  EXPECT_EQ(Table()->currentIndex(), Cell(1, TRunColumn::Fittings));
  EXPECT_EQ(QApplication::focusWidget(), Table());
  QTest::keyClick(Table(), Qt::Key_Tab);
  EXPECT_EQ(Table()->currentIndex(), Cell(1, TRunColumn::Zeta));
  typeAndTab("1.5");
  EXPECT_EQ(Table()->currentIndex(), Cell(1, TRunColumn::Kv));
  EXPECT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  const TRunSection &edited = Model().Run().Sections[1];
  EXPECT_EQ(edited.Length, 30);
  EXPECT_EQ(edited.Rise, 7);
  EXPECT_EQ(edited.Zeta, 1.5);
}

TEST_F(DesignWindowTest, FittingDialogsRefuseAndStayOpen) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  TFittingsPage fittingsPage(Model().Core(), 0);
  TFittingsDialog fittings(fittingsPage, Window.get());
  EXPECT_EQ(fittings.CountEdit(TFittingKind::Elbow90)->text(), "4");
  fittings.CountEdit(TFittingKind::Elbow45)->setText("-1");
  fittings.accept();
  EXPECT_EQ(fittings.result(), QDialog::Rejected);
  EXPECT_EQ(
      fittings.Message(),
      QString::fromUtf8("úsek 1 „přívod“: počet – koleno 45° musí být mezi 0 a 10000, zadáno -1"));
  fittings.CountEdit(TFittingKind::Elbow45)->setText("2");
  fittings.accept();
  EXPECT_EQ(fittings.result(), QDialog::Accepted);
  EXPECT_EQ(Model().Run().Sections[0].Fittings[FittingIndex(TFittingKind::Elbow45)], 2);

  TFittingKPage coefficientsPage(Model().Core());
  TFittingKDialog coefficients(coefficientsPage, Window.get());
  QTableWidget *table = coefficients.Table();
  const int row = static_cast<int>(FittingIndex(TFittingKind::TeeBranch));
  EXPECT_EQ(table->item(row, coefficients.ReplacementColumn())->text(), "1.8");
  // 1/2": f_T 0.027 × L/D 60.
  EXPECT_EQ(table->item(row, 1)->text(), "1.62");
  table->item(row, coefficients.ReplacementColumn())->setText("x");
  coefficients.accept();
  EXPECT_EQ(coefficients.Message(),
            QString::fromUtf8(
                "trasa: součinitel K – T-kus, odbočka musí být číslo mezi 0 a 10000, zadáno „x“"));
  table->item(row, coefficients.ReplacementColumn())->setText("");
  coefficients.accept();
  EXPECT_EQ(coefficients.result(), QDialog::Accepted);
  EXPECT_FALSE(Model().Run().FittingK[FittingIndex(TFittingKind::TeeBranch)]);
  Model().Core().Undo();
  Model().Core().Undo();
  EXPECT_EQ(Model().Run(), worked::Run());
}

TEST_F(DesignWindowTest, SizeTableMarksTheSizeWithinTheRunsLimits) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  TSizeTableTab *tab = Window->SizeTable();
  tab->FlowEdit()->setText("2");
  tab->ShowTable();
  const TTable expected = SizeTable(false, "2", {2.0, 350.0});
  QTableWidget *rows = tab->Table();
  ASSERT_EQ(rows->rowCount(), static_cast<int>(expected.Rows.size()));
  for (int i = 0; i < rows->rowCount(); ++i) {
    const TTableRow &row = expected.Rows[i];
    SCOPED_TRACE(row.Nominal);
    EXPECT_EQ(rows->item(i, 0)->text().toStdString(), row.Nominal);
    EXPECT_EQ(rows->item(i, 2)->text().toStdString(), row.Velocity);
    EXPECT_EQ(rows->item(i, 3)->text().toStdString(), row.PressureDrop);
    EXPECT_EQ(rows->item(i, 4)->text().contains(QString::fromUtf8("doporučeno")), row.Recommended);
  }
  EXPECT_EQ(rows->item(0, 4)->text(), "Rychlost!");

  tab->TypeBox()->setCurrentText("CPVC");
  EXPECT_EQ(rows->rowCount(), 9);
  tab->FlowEdit()->setText("0");
  tab->ShowTable();
  EXPECT_EQ(rows->rowCount(), 0);
  EXPECT_EQ(tab->Message(), QString::fromUtf8("průtok Q musí být mezi 0.01 a 10000 l/s, zadáno 0"));
}

TEST_F(DesignWindowTest, CsvSectionsComeInAsOneEdit) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  TypeIntoCell(0, TRunColumn::Length, "1");
  // After the current section, the open ones staying.
  ASSERT_TRUE(Window->ImportCsv(Write("sections.csv", worked::kCsv)));
  const std::vector<TRunSection> &sections = Model().Run().Sections;
  ASSERT_EQ(sections.size(), 8u);
  EXPECT_EQ(std::vector<TRunSection>(sections.begin() + 1, sections.begin() + 5),
            worked::Run().Sections);
  EXPECT_EQ(sections[0].Length, 1);
  Model().Core().Undo();
  EXPECT_EQ(Model().rowCount(), 4);
  EXPECT_EQ(Model().Run().Sections[0].Length, 1);

  // Without limits the "auto" section of the file cannot come in.
  {
    TBoxAnswer answer(QStringLiteral("Neukládat"));
    ASSERT_TRUE(Window->NewRun());
  }
  TBoxAnswer answer(QStringLiteral("OK"));
  EXPECT_FALSE(Window->ImportCsv(Folder.filePath("sections.csv")));
  EXPECT_TRUE(
      answer.Text.startsWith(QString::fromUtf8("soubor „sections.csv“ nelze vložit: úsek 2")))
      << answer.Text.toStdString();
  EXPECT_EQ(Model().rowCount(), 1);
}

TEST_F(DesignWindowTest, ListsOpenWithAltDownAndSectionsMoveOnlyOutsideAnEditor) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(1, TRunColumn::Size));
  QTest::keyClick(Table(), Qt::Key_F2);
  QWidget *focus = QApplication::focusWidget();
  auto *size = qobject_cast<QComboBox *>(focus);
  if (size == nullptr)
    size = qobject_cast<QComboBox *>(focus->parentWidget());
  ASSERT_NE(size, nullptr) << focus->metaObject()->className();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(size->view()->isVisible());
  EXPECT_EQ(Model().Run(), worked::Run());
  size->hidePopup();

  // Ctrl+Shift+Down moves a section, but not while a cell is edited.
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(1, TRunColumn::Length));
  QTest::keyClick(Table(), Qt::Key_F2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down,
                  Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Model().Run(), worked::Run());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTest::keyClick(Table(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Model().Run().Sections[2].Label, worked::Run().Sections[1].Label);
  EXPECT_EQ(Table()->currentIndex(), Cell(2, TRunColumn::Length));
}

TEST_F(DesignWindowTest, TabSkipsComputedCellsAndCtrlTabSwitchesTabsFromAnywhere) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(0, TRunColumn::MaxPressureDrop));
  QTest::keyClick(Table(), Qt::Key_Tab);
  EXPECT_EQ(Table()->currentIndex(), Cell(1, TRunColumn::Label));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTest::keyClick(Table(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Table()->currentIndex(), Cell(0, TRunColumn::MaxPressureDrop));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  struct TCase {
    QWidget *Focus;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    int Tab;
  };
  QLineEdit *supply = Window->Editor()->Fields()->Field(TRunMember::Supply);
  const TCase cases[] = {
      {Table(), Qt::Key_Tab, Qt::ControlModifier, 1},
      {Table(), Qt::Key_PageDown, Qt::ControlModifier, 1},
      {supply, Qt::Key_PageDown, Qt::ControlModifier, 1},
      {supply, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
      {Table(), Qt::Key_PageUp, Qt::ControlModifier, 2},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Tab);
    Window->Tabs()->setCurrentIndex(0);
    c.Focus->setFocus();
    Table()->setCurrentIndex(Cell(0, TRunColumn::Length));
    QTest::keyClick(c.Focus, static_cast<Qt::Key>(c.Key), c.Modifiers);
    EXPECT_EQ(Window->Tabs()->currentIndex(), c.Tab);
    EXPECT_EQ(Table()->currentIndex(), Cell(0, TRunColumn::Length));
    EXPECT_EQ(Model().Run(), worked::Run());
    EXPECT_FALSE(Window->App().Document().IsModified());
  }
}

TEST_F(DesignWindowTest, CellsAreCopiedAndPastedAsASpreadsheetDoes) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  Table()->setFocus();
  const QItemSelection cells(Cell(1, TRunColumn::Label), Cell(2, TRunColumn::Length));
  Table()->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(Table(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            QString::fromUtf8("stoupačka\tpřívod\tCPVC\t\"1 1/2 \"\"\"\t1.5\t\t12\r\n"
                              "vodoměr\tstoupačka\tPVC\t\"1 1/4 \"\"\"\t2.2\t\t3.2\r\n"));
  const QString copied = QApplication::clipboard()->text();

  // Into the cells from the selection's top left, as one step.
  QApplication::clipboard()->setText(QStringLiteral("7\t1,5\n8\t-2\n"));
  Table()->selectionModel()->setCurrentIndex(Cell(0, TRunColumn::Length),
                                             QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(Table(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Model().Run().Sections[0].Length, 7);
  EXPECT_EQ(Model().Run().Sections[1].Rise, -2);
  Model().Core().Undo();
  EXPECT_EQ(Model().Run(), worked::Run());

  // Under whole rows, as new sections after them.
  QApplication::clipboard()->setText(copied);
  Table()->selectRow(3);
  QTest::keyClick(Table(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Model().rowCount(), 6) << Window->Editor()->Message().toStdString();
  EXPECT_EQ(Model().Run().Sections[4].Label, QString::fromUtf8("stoupačka").toStdString());
  EXPECT_EQ(Model().Run().Sections[5].Type, TPipeType::PVC);
  Model().Core().Undo();

  // What does not fit is refused with the reason.
  QApplication::clipboard()->setText(QStringLiteral("x"));
  Table()->selectionModel()->setCurrentIndex(Cell(2, TRunColumn::FlowRate),
                                             QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(Table(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Model().Run(), worked::Run());
  EXPECT_TRUE(
      Window->Editor()->Message().startsWith(QString::fromUtf8("úsek 3 „vodoměr“: průtok Q")))
      << Window->Editor()->Message().toStdString();
}

TEST_F(DesignWindowTest, FilesThatAreNoRegularFilesOrTooLargeAreRefusedWithoutWaiting) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  const QString fifo = Folder.filePath(QStringLiteral("fifo.json"));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString zero = Folder.filePath(QStringLiteral("zero.csv"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  const QString large = Folder.filePath(QStringLiteral("large.json"));
  {
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(17) << 20));
  }
  struct TCase {
    QString Path;
    const char *Reason;
  };
  const TCase cases[] = {{fifo, "není to obyčejný soubor"},
                         {zero, "není to obyčejný soubor"},
                         {large, "je větší než 16 MiB"}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    for (const bool isImport : {false, true}) {
      TBoxAnswer answer(QStringLiteral("OK"));
      EXPECT_FALSE(isImport ? Window->ImportCsv(c.Path) : Window->OpenFile(c.Path));
      EXPECT_TRUE(answer.Text.endsWith(QString::fromUtf8(c.Reason))) << answer.Text.toStdString();
    }
  }
  // From the recent files too, which a window takes from the settings.
  QSettings().setValue(QStringLiteral("recentFiles"), QStringList{fifo});
  TDesignWindow other;
  auto *recent = other.findChild<QMenu *>();
  for (QMenu *menu : other.findChildren<QMenu *>())
    if (menu->title() == QString::fromUtf8("Na&posledy otevřené"))
      recent = menu;
  emit recent->aboutToShow();
  TBoxAnswer answer(QStringLiteral("OK"));
  recent->actions().first()->trigger();
  EXPECT_TRUE(answer.Text.endsWith(QString::fromUtf8("není to obyčejný soubor")));
  EXPECT_EQ(other.App().Recent().Files(), std::vector<std::string>{fifo.toStdString()});
}

TEST_F(DesignWindowTest, ANewRunSaysWhatItLacks) {
  EXPECT_EQ(Window->StatusVerdict(), QString::fromUtf8("dispoziční tlak není zadán"));
  ASSERT_TRUE(Model().Core().SetRunMemberText(TRunMember::Supply, "500"));
  EXPECT_EQ(Window->StatusVerdict(), "trasa vyhovuje");
}

// The pointer at a page position of the chart, as the mouse would bring it.
void MovePointer(TChartView *view, TPoint page) {
  const QPointF at = view->PageToWidget().map(QPointF(page.X, page.Y)).toPoint();
  QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view, &move);
}

// The chart tab draws the page of the core and hands the pointer to it; what
// the pointer names is the core's (DesignChartCoreTest).
TEST_F(DesignWindowTest, TheChartTabDrawsThePageAndItsPointer) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  TChartTab *tab = Window->Chart();
  Window->Tabs()->setCurrentWidget(tab);
  TChartView *view = tab->View();
  EXPECT_EQ(tab->TypeBox()->currentText(), "PVC");
  EXPECT_EQ(tab->MarkedSections(), (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(tab->OtherMaterialText(),
            QString::fromUtf8("úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“"));

  // Each section's point is painted where the page puts it, and the pointer
  // there names the section.
  const QImage painted = view->grab().toImage();
  const TChartPage &page = tab->Page();
  for (std::size_t i = 0; i < page.Marks().size(); ++i) {
    SCOPED_TRACE(i);
    const TPoint at = page.MarkPosition(i);
    const QPoint pixel =
        view->PageToWidget().map(QPointF(at.X, at.Y)).toPoint() * painted.devicePixelRatio();
    EXPECT_EQ(painted.pixelColor(pixel), QColor(200, 0, 0));
    MovePointer(view, at);
    EXPECT_TRUE(
        tab->PointerText().startsWith(QStringLiteral("úsek %1 ").arg(page.Sections()[i] + 1)));
  }
  // The other series' chart, chosen; an edit keeps the choice.
  tab->TypeBox()->setCurrentIndex(1);
  emit tab->TypeBox()->activated(1);
  EXPECT_EQ(tab->MarkedSections(), (std::vector<std::size_t>{1}));
  ASSERT_TRUE(Model().setData(Cell(3, TRunColumn::Type), "CPVC"));
  EXPECT_EQ(tab->TypeBox()->currentText(), "CPVC");
  EXPECT_EQ(tab->MarkedSections(), (std::vector<std::size_t>{1, 3}));
  // Hidden, the tab follows the run when it shows again.
  Window->Tabs()->setCurrentIndex(0);
  ASSERT_TRUE(Model().Core().SetRunMemberText(TRunMember::Type, "CPVC"));
  EXPECT_EQ(tab->MarkedSections(), (std::vector<std::size_t>{1, 3}));
  Window->Tabs()->setCurrentWidget(tab);
  EXPECT_EQ(tab->MarkedSections(), (std::vector<std::size_t>{0, 1, 2, 3}));
  // A metric series of the run brings its chart, titled with the series,
  // the law and the water's temperature.
  const QImage catalogue = view->grab().toImage();
  ASSERT_TRUE(Model().Core().SetRunMemberText(TRunMember::Series, "PP-R S2.5"));
  EXPECT_EQ(tab->TypeBox()->currentText(), "PP-R S2.5");
  EXPECT_EQ(tab->TypeBox()->count(), static_cast<int>(tab->Page().Names().size()));
  EXPECT_EQ(tab->MarkedSections(), (std::vector<std::size_t>{0, 2}));
  EXPECT_TRUE(tab->OtherMaterialText().startsWith(QStringLiteral("úseky z CPVC")));
  EXPECT_NE(view->grab().toImage(), catalogue);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window's settings go to a folder of the test's own.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ARVEQ"));
  QApplication::setApplicationName(QStringLiteral("arveq-pipe-design-test"));
  InstallWindowFonts();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
