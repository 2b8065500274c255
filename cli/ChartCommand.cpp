// pipecalc chart: checks every argument, then writes the chart: SVG and PDF
// itself, PNG through the program's own drawer where it has one (GDI on
// Windows) and through the picture drawer elsewhere.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <ctime>

#include "ArithmeticError.h"
#include "ChartFile.h"
#include "Commands.h"
#include "Corrections.h"
#include "FileOnDisk.h"
#include "FlowState.h"
#include "Friction.h"
#include "JsonText.h"
#include "Platform.h"
#include "Report.h"
#include "RunNumber.h"
#include "SaveFile.h"
#include "SeriesOptions.h"
#include "Text.h"

namespace {

// A point to mark: l/s and Pa/m.
struct TMarkValue {
  double FlowRate, PressureDrop;
};

// The file's suffix in lower case: "svg" of "Chart.SVG".
std::string Suffix(const std::string &path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos)
    return "";
  std::string suffix = path.substr(dot + 1);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix;
}

// The point to mark, as the calculate command bounds it: its flow rate and
// pressure drop.
int ReadPoint(const TCommandLine &line, TOutput &out, std::vector<TMarkValue> &points) {
  const TFormTexts given =
      InputTexts(line.Text(TOption::Type), "", line.Text(TOption::R), line.Text(TOption::Q), "");
  TFormTexts texts;
  TCorrections corrections;
  try {
    CalculateChecked(given, texts, corrections, false);
  } catch (const EArithmeticError &fault) {
    return InputError(out, fault.what());
  }
  if (!CalculationSucceeded(texts))
    return UsageError("--q and --r must be readable numbers");
  if (line.IsSet(TOption::Strict) && !corrections.empty())
    return InputError(out, RefusalMessage(corrections));
  for (const TCorrection &correction : corrections)
    Say(out, CorrectionNote(correction));
  points.push_back({FlowState.FlowRate, FlowState.PressureDrop});
  return kSuccess;
}

// The creation date of a PDF: SOURCE_DATE_EPOCH when set, so that a file can
// be made again alike, else now. False when it is set but no whole number of
// seconds.
bool CreationTime(long long &seconds) {
  const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) {
    seconds = static_cast<long long>(std::time(nullptr));
    return true;
  }
  const std::string_view text(epoch);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && seconds >= 0;
}

// The points captioned; throws EArithmeticError should the solver fault.
std::vector<TOperatingPoint> OperatingPoints(bool cpvc, const std::vector<TMarkValue> &values) {
  std::vector<TOperatingPoint> points;
  points.reserve(values.size());
  for (const TMarkValue &value : values)
    points.push_back(OperatingPoint(cpvc, value.FlowRate, value.PressureDrop));
  return points;
}

// The chart drawn here, as SVG or PDF.
int WriteChart(const std::string &file, bool isPdf, bool cpvc,
               const std::vector<TMarkValue> &values, TOutput &out) {
  long long created = 0;
  if (isPdf && !CreationTime(created))
    return UsageError("SOURCE_DATE_EPOCH must be a whole number of seconds since 1970");
  std::string bytes;
  try {
    const std::vector<TOperatingPoint> points = OperatingPoints(cpvc, values);
    bytes = isPdf ? ChartPdf(cpvc, points, created) : ChartSvg(cpvc, points);
  } catch (const EArithmeticError &fault) {
    return InputError(out, fault.what());
  }
  const std::string error = SaveFileWhole(file, bytes);
  return error.empty() ? kSuccess : InputError(out, "cannot write " + Echo(file) + ": " + error);
}

// The chart drawn by the program's own drawer, as PNG.
int DrawChart(const std::string &file, const TChartLayOut &layOut, TPngDrawer drawPng,
              TOutput &out) {
  std::string png;
  try {
    png = drawPng(layOut);
  } catch (const EArithmeticError &fault) {
    return InputError(out, fault.what());
  }
  if (png.empty())
    return InputError(out, "cannot draw the chart: Windows refused a picture of it");
  const std::string error = SaveFileWhole(file, png);
  return error.empty() ? kSuccess : InputError(out, "cannot write " + Echo(file) + ": " + error);
}

// The chart drawn by the picture drawer, on its canonical command line.
int RunChartDrawer(std::vector<std::string> arguments, const std::vector<TMarkValue> &values,
                   TOutput &out) {
  for (const TMarkValue &value : values) {
    arguments.push_back(ShortestText(value.FlowRate));
    arguments.push_back(ShortestText(value.PressureDrop));
  }
  std::string error;
  const int status = RunDrawer(arguments, error);
  return status >= 0 ? status : InputError(out, error);
}

// The catalogue's chart as PNG: chart TYPE FILE [Q R] for the picture drawer.
int CataloguePng(const std::string &file, bool cpvc, const std::vector<TMarkValue> &values,
                 TPngDrawer drawPng, TOutput &out) {
  if (!drawPng)
    return RunChartDrawer({"chart", cpvc ? "CPVC" : "PVC", file}, values, out);
  std::vector<TOperatingPoint> points;
  try {
    points = OperatingPoints(cpvc, values);
  } catch (const EArithmeticError &fault) {
    return InputError(out, fault.what());
  }
  return DrawChart(
      file, [&](ICanvas &canvas) { LayOutChart(canvas, cpvc, points); }, drawPng, out);
}

// The points on a series' chart, captioned; throws EArithmeticError should
// the solver fault.
std::vector<TOperatingPoint> SeriesPoints(const TSeriesChart &chart,
                                          const std::vector<TMarkValue> &values) {
  std::vector<TOperatingPoint> points;
  points.reserve(values.size());
  for (const TMarkValue &value : values)
    points.push_back(SeriesOperatingPoint(chart, value.FlowRate, value.PressureDrop));
  return points;
}

// A series' chart as PNG: series-chart SERIES LAW TEMPERATURE FILE [Q R] for
// the picture drawer, which finds the water of the temperature as a run does.
int SeriesPng(const std::string &file, const TSeriesChart &chart,
              const std::vector<TMarkValue> &values, TPngDrawer drawPng, TOutput &out) {
  if (!drawPng)
    return RunChartDrawer({"series-chart", chart.Series.Name,
                           std::string(FrictionLawName(chart.Law)),
                           ShortestText(chart.Water.Temperature), file},
                          values, out);
  std::vector<TOperatingPoint> points;
  try {
    points = SeriesPoints(chart, values);
  } catch (const EArithmeticError &fault) {
    return InputError(out, fault.what());
  }
  return DrawChart(
      file, [&](ICanvas &canvas) { LayOutSeriesChart(canvas, chart, points); }, drawPng, out);
}

// The chart of a series at a temperature under its law; its point, when one
// is given, read as the run files read numbers.
int RunSeriesChart(const TCommandLine &line, const std::string &file, TPngDrawer drawPng,
                   TOutput &out) {
  TSeriesChart chart;
  int status = kSuccess;
  if (!ReadSeriesOptions(line, chart, status))
    return status;
  std::vector<TMarkValue> values;
  if (line.IsSet(TOption::Q)) {
    double q = 0, r = 0;
    if (!ReadRunNumber(line.Text(TOption::Q), q) || !ReadRunNumber(line.Text(TOption::R), r) ||
        q <= 0 || r <= 0)
      return UsageError("--q and --r must be numbers above 0");
    values.push_back({q, r});
  }
  const std::string suffix = Suffix(file);
  if (suffix == "png")
    return SeriesPng(file, chart, values, drawPng, out);
  if (suffix != "svg" && suffix != "pdf")
    return InputError(out, "the chart file must end in .svg, .pdf or .png: " + Echo(file));
  long long created = 0;
  if (suffix == "pdf" && !CreationTime(created))
    return UsageError("SOURCE_DATE_EPOCH must be a whole number of seconds since 1970");
  std::string bytes;
  try {
    const std::vector<TOperatingPoint> points = SeriesPoints(chart, values);
    bytes =
        suffix == "pdf" ? SeriesChartPdf(chart, points, created) : SeriesChartSvg(chart, points);
  } catch (const EArithmeticError &fault) {
    return InputError(out, fault.what());
  }
  const std::string error = SaveFileWhole(file, bytes);
  return error.empty() ? kSuccess : InputError(out, "cannot write " + Echo(file) + ": " + error);
}

} // namespace

int RunChartCommand(const TCommandLine &line, TOutput &out, TPngDrawer drawPng) {
  if (const std::optional<TOption> stray =
          line.Stray({TOption::Type, TOption::Output, TOption::Q, TOption::R, TOption::Strict,
                      TOption::Series, TOption::Friction, TOption::Water, TOption::Temperature}))
    return UsageError("chart does not take " + OptionName(*stray));
  int status = kSuccess;
  bool cpvc = false;
  if (!ReadType(line, cpvc, status))
    return status;
  if (!line.IsSet(TOption::Output))
    return UsageError("chart needs an output file: -o FILE.svg, FILE.pdf or FILE.png");
  if (line.IsSet(TOption::Q) != line.IsSet(TOption::R))
    return UsageError("to mark a point, give both --q and --r");

  const std::string &file = line.Text(TOption::Output);
  // Standard input may hold a run and no other copy of it: no output
  // replaces its file.
  if (IsStandardInput(file))
    return InputError(out, "-o " + Echo(file) +
                               " is the file standard input reads, which it would replace");
  if (line.IsSet(TOption::Series))
    return RunSeriesChart(line, file, drawPng, out);
  std::vector<TMarkValue> points;
  if (line.IsSet(TOption::Q) && (status = ReadPoint(line, out, points)) != kSuccess)
    return status;
  const std::string suffix = Suffix(file);
  if (suffix == "svg" || suffix == "pdf")
    return WriteChart(file, suffix == "pdf", cpvc, points, out);
  if (suffix == "png")
    return CataloguePng(file, cpvc, points, drawPng, out);
  return InputError(out, "the chart file must end in .svg, .pdf or .png: " + Echo(file));
}
