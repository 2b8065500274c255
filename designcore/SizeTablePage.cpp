#include "SizeTablePage.h"

#include "DesignWords.h"
#include "ParseQuantity.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "RunWords.h"
#include "Texts.h"

namespace {

// The limits the recommendation keeps, in words.
std::string LimitsWords(const TRun &run) {
  std::string limits;
  if (run.MaxVelocity)
    limits = "v ≤ " + QuantityWords(*run.MaxVelocity, "m/s");
  if (run.MaxPressureDrop)
    limits +=
        (limits.empty() ? "" : ", ") + ("R ≤ " + QuantityWords(*run.MaxPressureDrop, "Pa/mb"));
  if (limits.empty())
    return "trasa nemá meze: žádný rozměr není doporučen";
  return "doporučen nejmenší rozměr v mezích trasy: " + limits;
}

// A flow rate as the calculator's Q box reads it, within its range; empty
// when it is fit, else why not.
std::string FlowProblem(const std::string &text) {
  double value = 0;
  bool ok = false;
  ParseQuantity(text, value, ok);
  const TValueRange range = MemberRange(TRunMember::FlowRate);
  if (!ok)
    return "průtok Q musí být číslo, zadáno „" + text + "“";
  if (value < range.Low || value > range.High) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
    return "průtok Q musí být mezi " + RunNumberText(range.Low) + " a " +
           RunNumberText(range.High) + " l/s, zadáno " + text.substr(first, last - first + 1);
  }
  return {};
}

} // namespace

TSizeTablePage SizeTablePage(const TRun &run, bool cpvc, const std::string &flowRate) {
  TSizeTablePage page{LimitsWords(run), FlowProblem(flowRate), {}};
  if (page.Problem.empty())
    page.Table = SizeTable(cpvc, flowRate, {run.MaxVelocity, run.MaxPressureDrop});
  return page;
}

std::string RunSeriesName(const TRun &run) {
  return run.Series.empty() ? std::string(PipeTypeWords(run.Type)) : run.Series;
}

TSizeTablePage SeriesSizeTablePage(const TRun &run, const std::string &series,
                                   const std::string &flowRate) {
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  const TPipeSeries *found = FindSeries(own, series);
  if (found == nullptr || found->IsInchCatalogue)
    return SizeTablePage(run, series == "CPVC", flowRate);
  TRun underColebrook = run;
  underColebrook.Friction = TFrictionLaw::Colebrook;
  const TWater water = RunWater(underColebrook);
  TSizeTablePage page{LimitsWords(run), FlowProblem(flowRate), {}};
  if (page.Problem.empty() && found->MaxTemperature && water.Temperature > *found->MaxTemperature)
    page.Problem = FormatText(
        Tr("řada „{0}“ snese nejvýše {1} °C, voda má {2} °C"),
        {found->Name, RunNumberText(*found->MaxTemperature), RunNumberText(water.Temperature)});
  if (page.Problem.empty()) {
    double flow = 0;
    bool ok = false;
    ParseQuantity(flowRate, flow, ok);
    page.Table = SeriesSizeTable(*found, TFrictionLaw::Colebrook, water, flow,
                                 {run.MaxVelocity, run.MaxPressureDrop});
  }
  return page;
}

std::string SizeRowMark(const TTableRow &row) {
  std::string mark = row.TooFast ? std::string(VelocityMarkWords) : std::string();
  if (row.Recommended)
    mark += (mark.empty() ? "" : "  ") + std::string("doporučeno");
  return mark;
}
