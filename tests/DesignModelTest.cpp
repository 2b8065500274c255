// The design window's run model, without widgets: the application's cells
// reach Qt's roles, its edits the model's signals.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "DesignFormat.h"
#include "DesignShellFake.h"
#include "DesignWords.h"
#include "QtPrinting.h"
#include "RunCheck.h"
#include "RunColumns.h"
#include "RunFile.h"
#include "RunSummary.h"
#include "RunTableModel.h"
#include "TotalsModel.h"
#include "WorkedRun.h"

namespace {

class DesignModel : public testing::Test {
protected:
  void SetUp() override { Model.Core().ResetRun(worked::Run()); }

  QModelIndex Cell(int row, TRunColumn column) {
    return Model.index(row, static_cast<int>(column));
  }
  QString Text(int row, TRunColumn column, int role = Qt::DisplayRole) {
    return Cell(row, column).data(role).toString();
  }
  bool Set(int row, TRunColumn column, const QString &text) {
    return Model.setData(Cell(row, column), text);
  }

  TFakeShell Shell;
  TDesignApp App{Shell, {}};
  TRunTableModel Model{App};
};

TEST_F(DesignModel, ShowsTheWorkedRunAsTheCalculatorFormatsIt) {
  EXPECT_EQ(Model.rowCount(), 4);
  EXPECT_EQ(Model.columnCount(), RunColumnCount);
  EXPECT_EQ(Text(0, TRunColumn::Label), QString::fromUtf8("přívod"));
  EXPECT_EQ(Text(0, TRunColumn::Size), "auto (2 1/2 \")");
  EXPECT_EQ(Text(1, TRunColumn::Size), "1 1/2 \"");
  EXPECT_EQ(Text(1, TRunColumn::Size, Qt::EditRole), "1 1/2 \"");
  EXPECT_EQ(Text(1, TRunColumn::FlowRate), "1.5");
  EXPECT_EQ(Text(3, TRunColumn::Rise), "-4.5");
  EXPECT_EQ(Text(0, TRunColumn::Fittings), "7 ks");
  EXPECT_EQ(Text(0, TRunColumn::Diameter), "67.87");
  EXPECT_EQ(Text(2, TRunColumn::Velocity), "2.349");
  EXPECT_EQ(Text(2, TRunColumn::PressureDrop), "1465");
  EXPECT_EQ(Text(3, TRunColumn::StaticLoss), "-44.05");
  EXPECT_EQ(Text(0, TRunColumn::PressureAfter), "294");
  EXPECT_EQ(Text(2, TRunColumn::Kv), "10");
  EXPECT_EQ(Text(0, TRunColumn::Kv), "");

  // The material a section takes from the run shows in grey.
  EXPECT_EQ(Text(0, TRunColumn::Type), "PVC");
  EXPECT_EQ(Cell(0, TRunColumn::Type).data(Qt::ForegroundRole).value<QColor>(), GreyColor);
  EXPECT_EQ(Cell(1, TRunColumn::Type).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
}

TEST_F(DesignModel, MarksVelocityAndPressureDropOverTheirLimits) {
  const auto mark = [&](int row, TRunColumn column) {
    return Cell(row, column).data(TRunTableModel::MarkRole).toString();
  };
  const auto color = [&](int row, TRunColumn column) {
    return Cell(row, column).data(Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_EQ(mark(2, TRunColumn::Velocity), "Rychlost!");
  EXPECT_EQ(color(2, TRunColumn::Velocity), QColor(0, 128, 128));
  EXPECT_EQ(mark(1, TRunColumn::Velocity), "");
  EXPECT_EQ(color(1, TRunColumn::Velocity), NavyColor);
  EXPECT_EQ(mark(1, TRunColumn::PressureDrop), QString::fromUtf8("Tření!"));
  EXPECT_EQ(color(1, TRunColumn::PressureDrop), PurpleColor);
  EXPECT_EQ(mark(0, TRunColumn::PressureDrop), "");
  EXPECT_EQ(Cell(2, TRunColumn::Velocity).data(Qt::ToolTipRole).toString(),
            QString::fromUtf8("rychlost 2.349  m/s je nad 2  m/s"));

  // Without a velocity limit the calculator's 5 m/s warns.
  ASSERT_TRUE(Model.Core().SetRunMemberText(TRunMember::MaxVelocity, ""));
  EXPECT_EQ(mark(2, TRunColumn::Velocity), "");
  ASSERT_TRUE(Set(2, TRunColumn::FlowRate, "5"));
  EXPECT_EQ(mark(2, TRunColumn::Velocity), "Rychlost!");
}

TEST_F(DesignModel, AnEditRecomputesTheRowsAndTheTotalsAndUndoRestoresThem) {
  TTotalsModel totals(Model);
  QSignalSpy changed(&Model, &QAbstractItemModel::dataChanged);
  QSignalSpy totalsChanged(&totals, &QAbstractItemModel::dataChanged);
  const TRunResult before = Model.Result();

  ASSERT_TRUE(Set(0, TRunColumn::Length, "50"));
  TRun expected = worked::Run();
  expected.Sections[0].Length = 50;
  EXPECT_EQ(Model.Run(), expected);
  EXPECT_EQ(Model.Result(), ComputeRun(expected));
  EXPECT_NE(Model.Result().Sections[3].PressureAfter, before.Sections[3].PressureAfter);
  EXPECT_EQ(Model.Result().Totals.Length, 91);
  EXPECT_EQ(totals.index(0, static_cast<int>(TRunColumn::Length)).data().toString(), "91");
  EXPECT_EQ(totals.index(0, static_cast<int>(TRunColumn::Label)).data().toString(), "celkem");
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][1].toModelIndex(), Cell(3, TRunColumn::PressureAfter));
  EXPECT_EQ(totalsChanged.size(), 1);
  EXPECT_EQ(Model.Core().History().Count(), 1);
  EXPECT_FALSE(Model.Core().History().IsClean());

  Model.Core().Undo();
  EXPECT_EQ(Model.Run(), worked::Run());
  EXPECT_EQ(Model.Result(), before);
  EXPECT_TRUE(Model.Core().History().IsClean());
  Model.Core().Redo();
  EXPECT_EQ(Model.Run(), expected);

  // The same text again changes nothing and adds no step.
  ASSERT_TRUE(Set(0, TRunColumn::Length, "50.0"));
  EXPECT_EQ(Model.Core().History().Count(), 1);
}

TEST_F(DesignModel, ARefusedValueLeavesTheRunAsItWasAndSaysWhy) {
  struct TCase {
    int Row;
    TRunColumn Column;
    const char *Text;
    const char *Reason;
  };
  const TCase cases[] = {
      {1, TRunColumn::FlowRate, "20000",
       "úsek 2 „stoupačka“: průtok Q musí být mezi 0.01 a 10000 l/s, zadáno 20000"},
      {0, TRunColumn::Length, "-1", "úsek 1 „přívod“: délka musí být mezi 0 a 100000 m, zadáno -1"},
      {2, TRunColumn::Kv, "nula",
       "úsek 3 „vodoměr“: kv musí být číslo mezi 0.001 a 1000000 m³/h, zadáno „nula“"},
      {1, TRunColumn::Size, "8",
       "úsek 2 „stoupačka“: rozměr musí být rozměr CPVC od 1/2 do 4 palců nebo „auto“, zadáno 8"},
      {3, TRunColumn::Size, "7/8",
       "úsek 4 „spád“: rozměr musí být rozměr PVC od 1/2 do 8 palců nebo „auto“, zadáno 7/8"},
      // The material's column names a series or an inch type.
      {0, TRunColumn::Type, "PE",
       "úsek 1 „přívod“: řada trubek „PE“ není vestavěná ani zadaná v pipe_series"},
      {3, TRunColumn::Zeta, "1e9", "úsek 4 „spád“: součet ζ musí být mezi 0 a 10000, zadáno 1e9"},
  };
  QSignalSpy refused(&Model, &TRunTableModel::EditRefused);
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_FALSE(Set(c.Row, c.Column, QString::fromUtf8(c.Text)));
    EXPECT_EQ(Model.Run(), worked::Run());
    EXPECT_EQ(Model.LastRefusal(), QString::fromUtf8(c.Reason));
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_EQ(refused.takeLast()[0].toString(), QString::fromUtf8(c.Reason));
  }
  EXPECT_EQ(Model.Core().History().Count(), 0);
  // A computed cell takes no text.
  EXPECT_FALSE(Set(0, TRunColumn::Loss, "1"));
  EXPECT_FALSE(Model.flags(Cell(0, TRunColumn::Loss)) & Qt::ItemIsEditable);
  EXPECT_FALSE(Model.flags(Cell(0, TRunColumn::Fittings)) & Qt::ItemIsEditable);
  // The next edit that passes clears the reason.
  ASSERT_TRUE(Set(0, TRunColumn::Length, "40"));
  EXPECT_EQ(Model.LastRefusal(), "");
}

TEST_F(DesignModel, RunLevelEditsAreCheckedAgainstTheWholeRun) {
  ASSERT_TRUE(Model.Core().SetRunMemberText(TRunMember::MaxVelocity, ""));
  // "auto" needs a limit: the last one cannot go.
  EXPECT_FALSE(Model.Core().SetRunMemberText(TRunMember::MaxPressureDrop, " "));
  EXPECT_EQ(Model.LastRefusal(),
            QString::fromUtf8("úsek 1 „přívod“: rozměr „auto“ potřebuje největší rychlost v nebo "
                              "největší pokles tlaku R"));
  EXPECT_EQ(Model.Run().MaxPressureDrop, 350);
  // Nor may the run's material become one whose sizes a section lacks.
  ASSERT_TRUE(Set(3, TRunColumn::Size, "8"));
  EXPECT_FALSE(Model.Core().SetRunMemberText(TRunMember::Type, "CPVC"));
  EXPECT_EQ(Model.Run().Type, TPipeType::PVC);
  EXPECT_FALSE(Model.Core().SetRunMemberText(TRunMember::Supply, "-5"));
  EXPECT_EQ(Model.LastRefusal(),
            QString::fromUtf8("trasa: dispoziční tlak musí být mezi 0 a 100000 kPa, zadáno -5"));

  // Without a supply there is no pressure after a section nor at the end.
  ASSERT_TRUE(Model.Core().SetRunMemberText(TRunMember::Supply, ""));
  EXPECT_EQ(Text(0, TRunColumn::PressureAfter), "");
  EXPECT_FALSE(Model.Result().Totals.EndPressure);
  ASSERT_TRUE(Model.Core().SetRunMemberText(TRunMember::Name, "Objekt C"));
  EXPECT_EQ(Model.Run().Name, "Objekt C");
  EXPECT_EQ(Model.Core().History().Count(), 4);
  while (Model.Core().History().CanUndo())
    Model.Core().Undo();
  EXPECT_EQ(Model.Run(), worked::Run());
}

TEST_F(DesignModel, SectionsAreInsertedRemovedAndMovedUndoably) {
  QSignalSpy inserted(&Model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&Model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy moved(&Model, &QAbstractItemModel::rowsMoved);

  ASSERT_TRUE(Model.Core().InsertSection(2));
  ASSERT_EQ(Model.rowCount(), 5);
  ASSERT_EQ(inserted.size(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 2);
  // The new section goes on with the material and size before it, with no
  // flow; the section it came before keeps its start, as a branch beside it.
  const TRunSection &added = Model.Run().Sections[2];
  EXPECT_EQ(added.Type, TPipeType::CPVC);
  EXPECT_EQ(added.NominalSize, 1.5);
  EXPECT_EQ(added.FlowRate, 0);
  EXPECT_EQ(added.Length, 0);
  EXPECT_EQ(Text(2, TRunColumn::Label), "    3");

  ASSERT_TRUE(Model.Core().MoveSection(2, 3));
  EXPECT_EQ(Model.Run().Sections[2].Label, worked::Run().Sections[2].Label);
  EXPECT_EQ(moved.size(), 1);
  ASSERT_TRUE(Model.Core().RemoveSection(0));
  EXPECT_EQ(removed.size(), 1);
  EXPECT_EQ(Model.rowCount(), 4);

  while (Model.Core().History().CanUndo())
    Model.Core().Undo();
  EXPECT_EQ(Model.Run(), worked::Run());
  EXPECT_EQ(Model.rowCount(), 4);

  // The last section can go too; a new first one starts at 1 inch, with no
  // flow yet.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(Model.Core().RemoveSection(0));
  EXPECT_EQ(Model.Result().Totals.Loss, 0);
  ASSERT_TRUE(Model.Core().InsertSection(0));
  EXPECT_EQ(Model.Run().Sections[0].NominalSize, 1);
  EXPECT_EQ(Model.Run().Sections[0].FlowRate, 0);
}

TEST_F(DesignModel, FittingCountsAndCoefficientsAreEditedWhole) {
  TPerFitting<std::string> counts;
  for (const TFittingKindInfo &info : FittingKinds)
    counts[FittingIndex(info.Kind)] =
        std::to_string(Model.Run().Sections[3].Fittings[FittingIndex(info.Kind)]);
  counts[FittingIndex(TFittingKind::Elbow90)] = "2.5";
  EXPECT_FALSE(Model.Core().SetFittingCountTexts(3, counts));
  EXPECT_EQ(Model.LastRefusal(),
            QString::fromUtf8("úsek 4 „spád“: počet – koleno 90° musí být celé číslo, zadáno 2.5"));
  counts[FittingIndex(TFittingKind::Elbow90)] = "3";
  ASSERT_TRUE(Model.Core().SetFittingCountTexts(3, counts));
  TRun expected = worked::Run();
  expected.Sections[3].Fittings[FittingIndex(TFittingKind::Elbow90)] = 3;
  EXPECT_EQ(Model.Result(), ComputeRun(expected));

  TPerFitting<std::string> k;
  k[FittingIndex(TFittingKind::TeeBranch)] = "1.8";
  k[FittingIndex(TFittingKind::Elbow90)] = "-0.5";
  EXPECT_FALSE(Model.Core().SetFittingKTexts(k));
  EXPECT_EQ(
      Model.LastRefusal(),
      QString::fromUtf8("trasa: součinitel K – koleno 90° musí být mezi 0 a 10000, zadáno -0.5"));
  k[FittingIndex(TFittingKind::Elbow90)] = "0.9";
  ASSERT_TRUE(Model.Core().SetFittingKTexts(k));
  expected.FittingK[FittingIndex(TFittingKind::Elbow90)] = 0.9;
  EXPECT_EQ(Model.Result(), ComputeRun(expected));
  // A blank K is the built-in one again.
  k[FittingIndex(TFittingKind::TeeBranch)] = "";
  ASSERT_TRUE(Model.Core().SetFittingKTexts(k));
  EXPECT_FALSE(Model.Run().FittingK[FittingIndex(TFittingKind::TeeBranch)]);

  Model.Core().Undo();
  Model.Core().Undo();
  Model.Core().Undo();
  EXPECT_EQ(Model.Run(), worked::Run());
}

TEST_F(DesignModel, TheVerdictNamesEveryReason) {
  const TRunTotals &totals = Model.Result().Totals;
  EXPECT_EQ(RequiredSupplyText(totals), QString::fromUtf8("potřebný tlak na začátku: 341.6  kPa"));
  EXPECT_EQ(EndPressureText(Model.Result()),
            QString::fromUtf8("tlak na konci: 108.4  kPa (nejméně 150  kPa)"));
  EXPECT_EQ(
      Utf8Text(DesignVerdictWords(Model.Run(), Model.Result())),
      QString::fromUtf8("trasa nevyhovuje: dispoziční tlak nestačí, chybí 41.64  kPa; "
                        "rychlost nad mezí v úseku 3; pokles tlaku R nad mezí v úsecích 2, 3, 4"));

  ASSERT_TRUE(Model.Core().SetRunMemberText(TRunMember::MaxPressureDrop, "2000"));
  ASSERT_TRUE(Model.Core().SetRunMemberText(TRunMember::MaxVelocity, "3"));
  ASSERT_TRUE(Model.Core().SetRunMemberText(TRunMember::Supply, "500"));
  EXPECT_EQ(Utf8Text(DesignVerdictWords(Model.Run(), Model.Result())), "trasa vyhovuje");
}

} // namespace
