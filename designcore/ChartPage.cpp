#include "ChartPage.h"

#include <algorithm>
#include <cmath>

#include "DesignDocument.h"
#include "SizeTable.h"
#include "SizeTablePage.h"

namespace {

// How near the pointer must come to a point, in pixels.
constexpr double kReach = 7;

} // namespace

TChartPage::TChartPage(const TDesignDocument &document) : Document(document) { Follow(); }

void TChartPage::Follow() {
  SeriesList = SeriesNames(Document.Run());
  std::string runSeries = RunSeriesName(Document.Run());
  if (RunSeries != runSeries ||
      std::find(SeriesList.begin(), SeriesList.end(), Shown) == SeriesList.end()) {
    Shown = runSeries;
    RunSeries = std::move(runSeries);
  }
  ShowPoints();
}

void TChartPage::Choose(const std::string &series) {
  if (std::find(SeriesList.begin(), SeriesList.end(), series) == SeriesList.end())
    return;
  Shown = series;
  ShowPoints();
}

void TChartPage::LayOut(ICanvas &canvas) const {
  if (Chart)
    LayOutSeriesChart(canvas, *Chart, Drawn);
  else
    LayOutChart(canvas, Shown == "CPVC", Drawn);
}

void TChartPage::ShowPoints() {
  Chart = RunSeriesChart(Document.Run(), Shown);
  Points = ChartPointsOf(Document.Run(), Document.Result(), Shown);
  Note = Chart ? SeriesWaterProblem(*Chart) : "";
  if (Note.empty())
    Note = Points.OtherMaterial;
  Drawn.clear();
  MarkedSections.clear();
  for (const TChartPoint &point : Points.Points) {
    Drawn.push_back({point.FlowRate, point.PressureDrop, point.Caption});
    MarkedSections.push_back(point.Section);
  }
  Decades = ChartDecades(Drawn);
}

TPoint TChartPage::MarkPosition(std::size_t mark) const {
  return Decades.Position(Drawn[mark].FlowRate, Drawn[mark].PressureDrop);
}

// The axes are logarithmic: a decade is a fixed length along each.
TChartPointer TChartPage::PointerAt(TPoint page, double pixelsPerUnit) const {
  const TPoint one = Decades.Position(1, 1), tenQ = Decades.Position(10, 1),
               tenR = Decades.Position(1, 10);
  const double decadeQ = tenQ.X - one.X, decadeR = tenR.Y - one.Y;
  return {std::pow(10.0, (page.X - one.X) / decadeQ), std::pow(10.0, (page.Y - one.Y) / decadeR),
          kReach / std::abs(decadeQ * pixelsPerUnit), kReach / std::abs(decadeR * pixelsPerUnit)};
}

std::vector<std::size_t> TChartPage::MarksAt(TPoint page, double pixelsPerUnit) const {
  if (pixelsPerUnit <= 0)
    return {};
  return PointsUnder(Points, PointerAt(page, pixelsPerUnit));
}

std::string TChartPage::PointerWords(TPoint page, double pixelsPerUnit) const {
  if (pixelsPerUnit <= 0)
    return Hint();
  const TChartPointer pointer = PointerAt(page, pixelsPerUnit);
  if (const std::vector<std::size_t> under = PointsUnder(Points, pointer); !under.empty())
    return PointsWords(Document.Run(), Document.Result(), Points, under);
  const double logQ = std::log10(pointer.FlowRate), logR = std::log10(pointer.PressureDrop);
  const bool isInside = logQ >= Decades.FirstQ && logQ <= Decades.LastQ && logR >= Decades.FirstR &&
                        logR <= Decades.LastR;
  if (!isInside)
    return Hint();
  if (Chart)
    return SeriesPointWords(*Chart, pointer.FlowRate, pointer.PressureDrop);
  return ChartPointWords(Shown == "CPVC", pointer.FlowRate, pointer.PressureDrop);
}

std::string TChartPage::Hint() const { return std::string(ChartHintWords()); }
