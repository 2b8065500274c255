// The friction chart's layout: every mark and its caption on the plot.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "Chart.h"
#include "FlowState.h"

namespace {

class ChartTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "chart_tests";
    static char *argv[] = {name, nullptr};
    Application = std::make_unique<QGuiApplication>(argc, argv);
  }
  static void TearDownTestSuite() { Application.reset(); }
  static inline std::unique_ptr<QGuiApplication> Application;
};

// Points at the ends of the ranges the calculate command allows, and at
// the corners of the default axes, stay inside the plot with their captions.
TEST_F(ChartTest, EveryMarkAndCaptionLieInsideThePlot) {
  const std::pair<double, double> points[] = {{1, 500},       {10000, 500},   {5000, 1},
                                              {0.01, 1},      {0.01, 100000}, {10000, 100000},
                                              {1000, 100000}, {1000, 1}};
  for (bool cpvc : {false, true})
    for (const auto &[q, r] : points) {
      SCOPED_TRACE(testing::Message() << "Q " << q << " R " << r << " CPVC " << cpvc);
      const TChartMark mark = MarkOf(cpvc, q, r);
      const TMarkPlace place = PlaceMarks({mark}).at(0);
      const QRectF plot = ChartPlot();
      EXPECT_TRUE(plot.contains(place.Point));
      EXPECT_TRUE(plot.contains(place.Caption))
          << place.Caption.left() << " " << place.Caption.right();
      EXPECT_FALSE(place.Caption.contains(place.Point));
    }
}

TEST_F(ChartTest, CaptionsTheDiameterAndKeepsTheFlowState) {
  FlowState = TFlowState{};
  FlowState.FlowRate = 42;
  EXPECT_EQ(MarkOf(false, 1, 500).Caption, "Q 1 l/s, R 500 Pa/m: d 31.9 mm");
  QImage image(kChartPage, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawChart(painter, true, {MarkOf(true, 2, 100)});
  painter.end();
  EXPECT_EQ(FlowState.FlowRate, 42);
  EXPECT_FALSE(FlowState.HasFlowRate);
}

// The axes widen by whole decades to hold a mark; positions and values map
// both ways, and the marks lie where the axes put them.
TEST_F(ChartTest, AxesMapValuesToThePageAndBack) {
  EXPECT_EQ(ChartAxes({}).LastR, 5);
  const std::vector<TChartMark> marks = {{5000, 200000, "a"}, {0.5, 100, "b"}};
  const TChartAxes axes = ChartAxes(marks);
  EXPECT_EQ(axes.FirstQ, -2);
  EXPECT_EQ(axes.LastQ, 4);
  EXPECT_EQ(axes.FirstR, 0);
  EXPECT_EQ(axes.LastR, 6);
  const QRectF plot = ChartPlot();
  EXPECT_EQ(axes.Position(0.01, 1), plot.bottomLeft());
  EXPECT_EQ(axes.Position(10000, 1000000), plot.topRight());
  const std::vector<TMarkPlace> places = PlaceMarks(marks);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(marks[i].Caption);
    EXPECT_EQ(places[i].Point, axes.Position(marks[i].FlowRate, marks[i].PressureDrop));
    const TChartValue value = axes.ValueAt(places[i].Point);
    EXPECT_NEAR(value.FlowRate / marks[i].FlowRate, 1, 1e-12);
    EXPECT_NEAR(value.PressureDrop / marks[i].PressureDrop, 1, 1e-12);
  }
}

} // namespace
