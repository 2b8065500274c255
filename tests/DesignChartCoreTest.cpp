// The chart tab's page in the design core: what the pointer names at every
// scale, the points the shared layout draws, the material it follows.

#include <gtest/gtest.h>

#include "ChartPage.h"
#include "DesignDocument.h"
#include "DesignRun.h"
#include "WorkedRun.h"

namespace {

// What the chart says under the pointer is what the calculator shows for
// that Q and R, typed to three digits; beyond its ranges it computes nothing.
TEST(DesignChart, APlaceNamesWhatTheCalculatorFindsThere) {
  struct TCase {
    bool Cpvc;
    double FlowRate, PressureDrop;
    const char *Text;
  } const cases[] = {
      {false, 0.999996, 500.002,
       "Q 1  l/s, R 500  Pa/mb: d 31.9  mm, v 1.251  m/s; nejbližší menší rozměr 1 \" "
       "(26.14 mm); nejbližší větší rozměr 1 1/4 \" (34.53 mm)"},
      {true, 10.04, 49960,
       "Q 10  l/s, R 50000  Pa/mb: d 29.74  mm, v 14.39  m/s; nejbližší menší rozměr 1 1/4 \" "
       "(27.9 mm); nejbližší větší rozměr 1 1/2 \" (33.1 mm)  Rychlost!"},
      {false, 0.0123456, 1234.56,
       "Q 0.0123  l/s, R 1230  Pa/mb: d 4.971  mm, v 0.6339  m/s; nejbližší větší rozměr "
       "1/2 \" (15.26 mm)"},
      {true, 1000, 1.2,
       "Q 1000  l/s, R 1.2  Pa/mb: d 1528  mm, v 0.5452  m/s; nejbližší menší rozměr 4 \" "
       "(96.16 mm)"},
      {false, 20004, 500, "Q 20000  l/s, R 500  Pa/mb: mimo rozsah kalkulátoru"},
      {false, 3, 0.5, "Q 3  l/s, R 0.5  Pa/mb: mimo rozsah kalkulátoru"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ChartPointWords(c.Cpvc, c.FlowRate, c.PressureDrop), c.Text);
  }
}

TEST(DesignChart, ASectionsPointNamesItsSizeFlowAndMarks) {
  TDesignDocument document;
  document.ResetRun(worked::Run());
  EXPECT_EQ(SectionPointWords(document.Run(), document.Result(), 0),
            "úsek 1 „přívod“: auto (2 1/2 \"), Q 3.2  l/s, R 109.5  Pa/mb, v 0.8845  m/s");
  EXPECT_EQ(SectionPointWords(document.Run(), document.Result(), 2),
            "úsek 3 „vodoměr“: 1 1/4 \", Q 2.2  l/s, R 1465  Pa/mb, v 2.349  m/s  Rychlost!  "
            "Tření!");
  ASSERT_TRUE(document.SetSectionMemberText(3, TRunMember::Label, ""));
  EXPECT_TRUE(SectionPointWords(document.Run(), document.Result(), 3).starts_with("úsek 4: 1 \","));
}

// The page's marks lie where the shared layout draws them; the pointer
// names a section on its point at any scale and the place between points;
// a section without a flow has no point; the run's series brings its
// chart, a series chosen stays.
TEST(DesignChart, ThePagePointsAndNamesWhatThePointerIsOn) {
  TDesignDocument document;
  document.ResetRun(worked::Run());
  TChartPage page(document);
  EXPECT_EQ(page.Series(), "PVC");
  EXPECT_EQ(page.Sections(), (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(page.OtherMaterial(), "úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“");
  const std::vector<TPointPlace> places = PlacePoints(page.Marks());
  for (const double scale : {0.5, 1.0, 2.0})
    for (std::size_t mark = 0; mark < page.Marks().size(); ++mark) {
      SCOPED_TRACE(testing::Message() << scale << ' ' << mark);
      const TPoint at = page.MarkPosition(mark);
      EXPECT_DOUBLE_EQ(at.X, places[mark].Point.X);
      EXPECT_DOUBLE_EQ(at.Y, places[mark].Point.Y);
      EXPECT_EQ(page.MarksAt(at, scale), std::vector<std::size_t>{mark});
      EXPECT_EQ(page.PointerWords(at, scale),
                SectionPointWords(document.Run(), document.Result(), page.Sections()[mark]));
      // Six pixels away still reaches it, nine do not.
      EXPECT_EQ(page.MarksAt({at.X + 6 / scale, at.Y}, scale).size(), 1u);
      EXPECT_TRUE(page.MarksAt({at.X + 9 / scale, at.Y}, scale).empty());
    }
  const TPoint between = ChartDecades(page.Marks()).Position(20, 5);
  EXPECT_TRUE(page.PointerWords(between, 1).starts_with("Q 20  l/s, R 5"));
  EXPECT_EQ(page.PointerWords({1, 1}, 1), page.Hint()) << "outside the plot";

  page.Choose("CPVC");
  EXPECT_EQ(page.Sections(), (std::vector<std::size_t>{1}));
  EXPECT_EQ(page.OtherMaterial(),
            "úseky z PVC jsou v grafu PVC: 1 „přívod“, 3 „vodoměr“, 4 „spád“");
  ASSERT_TRUE(document.SetSectionMemberText(3, TRunMember::FlowRate, ""));
  ASSERT_TRUE(document.SetSectionMemberText(3, TRunMember::Type, "CPVC"));
  page.Follow();
  EXPECT_EQ(page.Series(), "CPVC") << "the choice stays";
  EXPECT_EQ(page.Sections(), (std::vector<std::size_t>{1})) << "no flow, no point";
  ASSERT_TRUE(document.SetRunMemberText(TRunMember::Type, "CPVC"));
  page.Follow();
  document.Undo();
  page.Follow();
  EXPECT_EQ(page.Series(), "PVC");
}

// A series' chart is the one pipecalc chart --series draws, under the run's
// law with its water: its pointer finds the diameter by that law and the
// series' sizes around it, and says where no diameter gives the R.
TEST(DesignChart, AMetricSeriesChartFollowsTheRunsSeriesLawAndWater) {
  struct TCase {
    double FlowRate, PressureDrop;
    const char *Text;
  } const cases[] = {
      // Re 17,000, λ 0.0275 at k/d 0.00025: R = λ/d ρv²/2 = 301 Pa/m.
      {0.5, 300,
       "Q 0.5 l/s, R 300 Pa/m: d 28.4 mm, v 0.7891 m/s; nejbližší menší rozměr 40x6.7 "
       "(26.6 mm); nejbližší větší rozměr 50x8.3 (33.4 mm)"},
      {0.0503, 18.04, "Q 0.0503 l/s, R 18 Pa/m: žádný průměr (skok na mezi laminárního proudění)"},
      // Below every size: Re 5,400, λ 0.039 at k/d 0.0019.
      {0.02, 20000,
       "Q 0.02 l/s, R 20000 Pa/m: d 3.628 mm, v 1.935 m/s; nejbližší větší rozměr "
       "16x2.7 (10.6 mm)"},
  };
  TDesignDocument document;
  document.ResetRun(worked::Run());
  ASSERT_TRUE(document.SetRunMemberText(TRunMember::Series, "PP-R S2.5"));
  TChartPage page(document);
  EXPECT_EQ(page.Series(), "PP-R S2.5");
  EXPECT_EQ(page.Sections(), (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(page.OtherMaterial(), "úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“");
  const std::optional<TSeriesChart> chart = RunSeriesChart(document.Run(), page.Series());
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->Law, TFrictionLaw::Colebrook);
  EXPECT_EQ(chart->Water.Temperature, 10);
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(SeriesPointWords(*chart, c.FlowRate, c.PressureDrop), c.Text);
    EXPECT_EQ(page.PointerWords(ChartDecades(page.Marks()).Position(c.FlowRate, c.PressureDrop), 1),
              c.Text);
  }

  // The inch catalogue under Colebrook–White has a series' chart too; hot
  // water is too hot for PVC-U, which the page says instead of the sections
  // of other series.
  ASSERT_TRUE(document.SetRunMemberText(TRunMember::Water, "hot"));
  page.Choose("CPVC");
  EXPECT_EQ(RunSeriesChart(document.Run(), "CPVC")->Water.Temperature, 60);
  EXPECT_TRUE(page.OtherMaterial().starts_with("úseky z PP-R S2.5 jsou v grafu PP-R S2.5: 1"));
  page.Choose("PVC-U PN16");
  EXPECT_EQ(page.OtherMaterial(), "řada „PVC-U PN16“ snese nejvýše 45 °C, voda má 60 °C");
  page.Choose("no such series");
  EXPECT_EQ(page.Series(), "PVC-U PN16");
  EXPECT_FALSE(RunSeriesChart(worked::Run(), "PVC")) << "the calculator's own chart";
}

// The sections of each other series are named in a clause of their own.
TEST(DesignChart, TheSectionsOfEachOtherSeriesAreNamed) {
  TDesignDocument document;
  document.ResetRun(worked::Run());
  ASSERT_TRUE(document.SetRunMemberText(TRunMember::Friction, "colebrook"));
  ASSERT_TRUE(document.SetSectionMemberText(3, TRunMember::Type, "Cu"));
  const TChartPoints points = ChartPointsOf(document.Run(), document.Result(), "PVC");
  ASSERT_EQ(points.Points.size(), 2U);
  EXPECT_EQ(points.OtherMaterial, "úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“; úseky z Cu jsou "
                                  "v grafu Cu: 4 „spád“");
}

} // namespace
