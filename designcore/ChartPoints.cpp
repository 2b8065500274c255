#include "ChartPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Calculate.h"
#include "DesignRun.h"
#include "DesignWords.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "RunCells.h"
#include "RunNumber.h"
#include "RunWords.h"
#include "SolveFlow.h"
#include "Texts.h"

namespace {

// A value to three significant digits, as far as the pointer can tell a
// point on the chart.
double ThreeDigits(double value) {
  const int decade = static_cast<int>(std::floor(std::log10(value)));
  const double step = std::pow(10.0, decade - 2);
  return std::round(value / step) * step;
}

// A value as a person would type it into the calculator: three significant
// digits.
std::string TypedText(double value) {
  const int decade = static_cast<int>(std::floor(std::log10(value)));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, 2 - decade), ThreeDigits(value));
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0')
      text.pop_back();
    if (text.back() == '.')
      text.pop_back();
  }
  return text;
}

// A catalogue size beside the diameter, when the calculator shows one.
void AddSize(std::string &text, const char *which, const std::string &nominal,
             const std::string &diameter) {
  if (nominal != " ")
    text += std::string("; nejbližší ") + which + " rozměr " + nominal + " (" + diameter + ')';
}

// "2 „stoupačka“", or the number alone for a section without a label.
std::string SectionName(const TRunSection &section, std::size_t index) {
  std::string name = std::to_string(index + 1);
  if (!section.Label.empty())
    name += ' ' + QuotedWords(section.Label);
  return name;
}

// A series' size beside the diameter: "nejbližší menší rozměr 25x3.5 (18 mm)".
void AddSeriesSize(std::string &text, std::string_view which, const TSeriesSize &size) {
  text += "; " + FormatText(which, {size.Key, FormatQuantity(size.InnerDiameter)});
}

} // namespace

TChartPoints ChartPointsOf(const TRun &run, const TRunResult &result, std::string_view series) {
  TChartPoints chart;
  // The sections of each other series, in the order the run first uses them.
  std::vector<std::pair<std::string_view, std::string>> others;
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    const TRunSection &section = run.Sections[i];
    const TSectionResult &computed = result.Sections[i];
    // A section without a flow yet has no point on any chart.
    if (IsFlowless(computed))
      continue;
    const std::string_view name = result.Series[computed.Series].Name;
    if (name == series) {
      chart.Points.push_back(
          {i, computed.FlowRate, computed.PressureDrop, SectionLabel(section, i)});
      continue;
    }
    auto other = std::find_if(others.begin(), others.end(),
                              [name](const auto &listed) { return listed.first == name; });
    if (other == others.end())
      other = others.insert(others.end(), {name, ""});
    other->second += (other->second.empty() ? "" : ", ") + SectionName(section, i);
  }
  for (const auto &[name, sections] : others)
    chart.OtherMaterial += (chart.OtherMaterial.empty() ? "" : "; ") +
                           FormatText(Tr("úseky z {0} jsou v grafu {0}: {1}"), {name, sections});
  return chart;
}

std::optional<TSeriesChart> RunSeriesChart(const TRun &run, std::string_view series) {
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  const TPipeSeries *found = FindSeries(own, series);
  if (found == nullptr)
    return std::nullopt;
  TRun underLaw = run;
  // The catalogue law holds for the inch catalogue alone.
  if (!found->IsInchCatalogue)
    underLaw.Friction = TFrictionLaw::Colebrook;
  const TFrictionLaw law = RunFrictionLaw(underLaw);
  if (law == TFrictionLaw::Catalogue)
    return std::nullopt;
  return TSeriesChart{*found, law, RunWater(underLaw)};
}

std::string SeriesWaterProblem(const TSeriesChart &chart) {
  const std::optional<double> rated = chart.Series.MaxTemperature;
  if (!rated || chart.Water.Temperature <= *rated)
    return "";
  return FormatText(
      Tr("řada „{0}“ snese nejvýše {1} °C, voda má {2} °C"),
      {chart.Series.Name, RunNumberText(*rated), RunNumberText(chart.Water.Temperature)});
}

std::vector<std::size_t> PointsUnder(const TChartPoints &points, const TChartPointer &pointer) {
  std::vector<std::size_t> under;
  for (std::size_t i = 0; i < points.Points.size(); ++i) {
    const TChartPoint &point = points.Points[i];
    const double q = std::log10(point.FlowRate / pointer.FlowRate) / pointer.ReachQ;
    const double r = std::log10(point.PressureDrop / pointer.PressureDrop) / pointer.ReachR;
    if (q * q + r * r <= 1)
      under.push_back(i);
  }
  return under;
}

std::string ChartPointWords(bool cpvc, double flowRate, double pressureDrop) {
  TFormTexts texts;
  texts.Edit1 = TypedText(pressureDrop);
  texts.Edit2 = TypedText(flowRate);
  texts.ComboBox2 = cpvc ? "CPVC" : "PVC";
  const TFormTexts typed = texts;
  // The run and the chart find the module's state as they left it.
  const TFlowState kept = FlowState;
  RunCalculation(texts);
  FlowState = kept;
  // The calculator would move a value outside its range to the bound.
  if (texts.Edit1 != typed.Edit1 || texts.Edit2 != typed.Edit2)
    return "Q " + typed.Edit2 + "  l/s, R " + typed.Edit1 + "  Pa/mb: mimo rozsah kalkulátoru";
  std::string text = "Q " + texts.Label18 + ", R " + texts.Label17 + ": d " + texts.Label16 +
                     ", v " + texts.Label19;
  AddSize(text, "menší", texts.Label12, texts.Label11);
  AddSize(text, "větší", texts.Label22, texts.Label21);
  if (!texts.Label24.empty())
    text += "  " + texts.Label24;
  return text;
}

std::string SeriesPointWords(const TSeriesChart &chart, double flowRate, double pressureDrop) {
  const double q = ThreeDigits(flowRate), r = ThreeDigits(pressureDrop);
  TFlowGiven given;
  given.HasFlowRate = given.HasPressureDrop = true;
  given.Values.FlowRate = q;
  given.Values.PressureDrop = r;
  const TFlowResult found = SolveFlow({chart.Law, chart.Series.Roughness}, chart.Water, given);
  if (found.Outcome != TFlowOutcome::Solved)
    return SeriesOperatingPoint(chart, q, r).Caption;
  const double d = found.Flow.Diameter;
  std::string text = FormatText(Tr("Q {0} l/s, R {1} Pa/m: d {2} mm, v {3} m/s"),
                                {FormatQuantity(q), FormatQuantity(r), FormatQuantity(d),
                                 FormatQuantity(found.Flow.Velocity)});
  const std::vector<TSeriesSize> &sizes = chart.Series.Sizes;
  const auto larger = std::find_if(sizes.begin(), sizes.end(),
                                   [d](const TSeriesSize &size) { return size.InnerDiameter > d; });
  if (larger != sizes.begin())
    AddSeriesSize(text, Tr("nejbližší menší rozměr {0} ({1} mm)"), *std::prev(larger));
  if (larger != sizes.end())
    AddSeriesSize(text, Tr("nejbližší větší rozměr {0} ({1} mm)"), *larger);
  return text;
}

std::string SectionPointWords(const TRun &run, const TRunResult &result, std::size_t index) {
  const TRunSection &section = run.Sections[index];
  const TSectionResult &computed = result.Sections[index];
  std::string text = "úsek " + std::to_string(index + 1);
  if (!section.Label.empty())
    text += ' ' + QuotedWords(section.Label);
  text += ": " + SectionCell(run, result, index, TRunColumn::Size).Text + ", Q " +
          QuantityWords(computed.FlowRate, "l/s") + ", R " +
          QuantityWords(computed.PressureDrop, "Pa/mb") + ", v " +
          QuantityWords(computed.Velocity, "m/s");
  if (computed.IsOverVelocity)
    text += "  " + std::string(VelocityMarkWords);
  if (computed.IsOverPressureDrop)
    text += "  " + std::string(PressureDropMarkWords);
  return text;
}

std::string PointsWords(const TRun &run, const TRunResult &result, const TChartPoints &points,
                        const std::vector<std::size_t> &under) {
  std::string text;
  for (const std::size_t point : under)
    text +=
        (text.empty() ? "" : "; ") + SectionPointWords(run, result, points.Points[point].Section);
  return text;
}

std::string_view ChartHintWords() {
  return "ukažte na graf: Q a R v tom místě, průměr, rychlost a rozměry kolem něj; "
         "na bodu úseku jeho hodnoty";
}
