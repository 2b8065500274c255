// The design window on a run that branches: the start picked from a list,
// indented labels, the outlets and kinds dialogs, found flows cleared back,
// the method above the table, and the ends with the critical one.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "DesignWindowFixture.h"
#include "HouseRun.h"
#include "OutletsDialog.h"
#include "RunFieldsPanel.h"
#include "RunTableModel.h"

namespace {

class DesignTreeWindow : public DesignWindowTest {
protected:
  void SetUp() override {
    DesignWindowTest::SetUp();
    ASSERT_TRUE(Window->OpenFile(Write("house.json", kHouseRun)));
  }
  QString Shown(int row, TRunColumn column) { return Cell(row, column).data().toString(); }
};

TEST_F(DesignTreeWindow, LabelsStepInByBranchAndTheCriticalEndIsInView) {
  EXPECT_EQ(Shown(0, TRunColumn::Label), QStringLiteral("přípojka"));
  EXPECT_EQ(Shown(1, TRunColumn::Label), QStringLiteral("    stoupačka"));
  EXPECT_EQ(Shown(3, TRunColumn::Label), QStringLiteral("        byt 2"));
  EXPECT_EQ(Shown(3, TRunColumn::From), QStringLiteral("stoupačka"));
  EXPECT_EQ(Cell(3, TRunColumn::Label).data(Qt::EditRole).toString(), QStringLiteral("byt 2"));

  const TRunResult &result = Model().Result();
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(Cell(row, TRunColumn::Loss).data(Qt::BackgroundRole).isValid(),
              result.Sections[static_cast<std::size_t>(row)].IsOnCriticalPath);
  QTableWidget *ends = Window->Editor()->Ends();
  EXPECT_FALSE(ends->isHidden());
  ASSERT_EQ(ends->rowCount(), 3);
  const int critical = static_cast<int>(result.CriticalEnd);
  EXPECT_EQ(ends->item(critical, 0)->text(), QStringLiteral("kritický"));
  // A click on an end goes to its section.
  ends->cellClicked(critical, 1);
  EXPECT_EQ(Table()->currentIndex().row(),
            static_cast<int>(result.Ends[result.CriticalEnd].Section));

  Window->Model().Core().ResetRun(worked::Run());
  EXPECT_TRUE(Window->Editor()->Ends()->isHidden());
}

TEST_F(DesignTreeWindow, AStartIsPickedFromTheEarlierSections) {
  EXPECT_FALSE(Model().flags(Cell(0, TRunColumn::From)) & Qt::ItemIsEditable);
  Table()->setCurrentIndex(Cell(4, TRunColumn::From));
  Table()->edit(Cell(4, TRunColumn::From));
  auto *combo = qobject_cast<QComboBox *>(Table()->indexWidget(Cell(4, TRunColumn::From)));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->currentText(), QStringLiteral("přípojka"));
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  EXPECT_EQ(Model().Run().Sections[4].From, "stoupačka");
  EXPECT_EQ(Model().Core().History().Count(), 1u);
}

TEST_F(DesignTreeWindow, OutletsAreCountedInADialogAndATypedFlowClearedByDelete) {
  TOutletsPage page(Model().Core(), 2);
  TOutletsDialog dialog(page);
  ASSERT_NE(dialog.CountEdit("basin"), nullptr);
  EXPECT_EQ(dialog.CountEdit("basin")->text(), QStringLiteral("2"));
  dialog.CountEdit("basin")->setText(QStringLiteral("tři"));
  dialog.accept();
  EXPECT_NE(dialog.Message().indexOf(QStringLiteral("„tři“")), -1);
  dialog.CountEdit("basin")->setText(QStringLiteral("3"));
  dialog.accept();
  EXPECT_EQ(Model().Run().Sections[2].Outlets[0].Count, 3);
  EXPECT_EQ(Shown(2, TRunColumn::Outlets), QStringLiteral("3× umyvadlo, 1× sprcha"));

  ASSERT_TRUE(Model().setData(Cell(3, TRunColumn::FlowRate), QStringLiteral("0.5")));
  EXPECT_EQ(Cell(3, TRunColumn::FlowRate).data(Qt::ForegroundRole).value<QColor>(), Qt::black);
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(3, TRunColumn::FlowRate));
  QTest::keyClick(Table(), Qt::Key_Delete);
  EXPECT_EQ(Model().Run().Sections[3].FlowRate, 0);
  EXPECT_NE(Cell(3, TRunColumn::FlowRate).data(Qt::ForegroundRole).value<QColor>(), Qt::black);
}

TEST_F(DesignTreeWindow, TheMethodBuildingAndKindsAreSetAboveTheTable) {
  QComboBox *method = Window->Editor()->Fields()->List(TRunMember::FlowMethod);
  QComboBox *building = Window->Editor()->Fields()->List(TRunMember::Building);
  EXPECT_FALSE(building->isEnabled());
  method->setCurrentIndex(method->findData(QStringLiteral("din_1988_300")));
  emit method->activated(method->currentIndex());
  EXPECT_EQ(Model().Run().FlowMethod, TFlowMethod::Din1988300);
  EXPECT_TRUE(building->isEnabled());
  building->setCurrentIndex(building->findData(QStringLiteral("hotel")));
  emit building->activated(building->currentIndex());
  EXPECT_EQ(Model().Run().Building, TBuilding::Hotel);

  TOutletKindsPage kindsPage(Model().Core());
  TOutletKindsDialog kinds(kindsPage);
  QTableWidget *table = kinds.Table();
  ASSERT_EQ(table->rowCount(), 1);
  table->item(0, 0)->setText(QStringLiteral("sprinkler"));
  table->item(0, 1)->setText(QStringLiteral("0.1"));
  kinds.accept();
  EXPECT_NE(kinds.Message().indexOf(QStringLiteral("sprinkler")), -1);
  table->item(0, 2)->setText(QStringLiteral("20"));
  table->item(0, 4)->setCheckState(Qt::Checked);
  kinds.accept();
  ASSERT_EQ(Model().Run().OutletKinds.count("sprinkler"), 1u);
  EXPECT_EQ(Model().Run().OutletKinds.at("sprinkler").IsContinuous, true);
  EXPECT_EQ(Model().Run().OutletKinds.at("sprinkler").LeastPressure, 20);
}

} // namespace
