#include "ChartPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Calculate.h"
#include "DesignRun.h"
#include "DesignWords.h"
#include "FlowState.h"
#include "RunCells.h"
#include "RunWords.h"

namespace {

// A value as a person would type it into the calculator: three significant
// digits, as far as the pointer can tell a point on the chart.
std::string TypedText(double value) {
  const int decade = static_cast<int>(std::floor(std::log10(value)));
  const double step = std::pow(10.0, decade - 2);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, 2 - decade),
                std::round(value / step) * step);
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

} // namespace

TChartPoints ChartPointsOf(const TRun &run, const TRunResult &result, TPipeType type) {
  TChartPoints chart;
  std::string others;
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    const TRunSection &section = run.Sections[i];
    // A section without a flow yet has no point on any chart.
    if (IsFlowless(result.Sections[i]))
      continue;
    if (result.Sections[i].Type != type) {
      others += (others.empty() ? "" : ", ") + SectionName(section, i);
      continue;
    }
    chart.Points.push_back({i, result.Sections[i].FlowRate, result.Sections[i].PressureDrop,
                            SectionLabel(section, i)});
  }
  if (!others.empty()) {
    const std::string other(
        PipeTypeWords(type == TPipeType::CPVC ? TPipeType::PVC : TPipeType::CPVC));
    chart.OtherMaterial = "úseky z " + other + " jsou v grafu " + other + ": " + others;
  }
  return chart;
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
