// pipecalc-draw: the pictures of pipecalc, drawn off screen. pipecalc checks
// the user's arguments and calls it with a canonical command line:
//
//   pipecalc-draw chart PVC|CPVC FILE.png [Q R]
//   pipecalc-draw series-chart SERIES catalogue|colebrook TEMPERATURE FILE.png [Q R]
//
// SERIES is a built-in series' name; TEMPERATURE, the water's in °C, and Q
// and R, the flow rate and pressure drop of the point to mark, are exact
// decimal texts of doubles. Messages name pipecalc, which the user ran.
// Exit status: 0 drawn, 1 the file could not be written, 2 bad arguments.

#include <QGuiApplication>
#include <QPainter>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ArithmeticError.h"
#include "ChartLayout.h"
#include "Drawing.h"
#include "Friction.h"
#include "PainterCanvas.h"
#include "PipeRun.h"

namespace {

int Fail(int status, const std::string &message) {
  std::fprintf(stderr, "pipecalc: %s\n", message.c_str());
  return status;
}

// Qt's own diagnostics are for its developers; the user hears only of
// what fails.
void QuietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "pipecalc: %s\n", message.toLocal8Bit().constData());
}

// A file name fit for a message: control characters shown as '?'.
std::string Shown(std::string text) {
  for (char &c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = '?';
  return text;
}

bool ReadNumber(const std::string &text, double &value) {
  const char *end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value > 0;
}

// The point after the file, if any: Q R.
bool ReadPoint(const std::vector<std::string> &arguments, std::size_t at,
               std::optional<std::pair<double, double>> &point) {
  if (arguments.size() == at)
    return true;
  double flowRate = 0, pressureDrop = 0;
  if (arguments.size() != at + 2 || !ReadNumber(arguments[at], flowRate) ||
      !ReadNumber(arguments[at + 1], pressureDrop))
    return false;
  point = {flowRate, pressureDrop};
  return true;
}

// The chart pipecalc lays out itself, drawn on the QPainter canvas; the
// point's caption is found first, should the solver fault.
template <class TCaption, class TLayOut>
int SaveChart(const std::string &file, const std::optional<std::pair<double, double>> &point,
              TCaption caption, TLayOut layOut) {
  std::vector<TOperatingPoint> points;
  try {
    if (point)
      points.push_back(caption(point->first, point->second));
  } catch (const EArithmeticError &fault) {
    return Fail(1, fault.what());
  }
  const std::string error =
      SaveDrawing(file, QSize(kChartWidth, kChartHeight), [&](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        TPainterCanvas canvas(painter, [](double, double) {});
        layOut(canvas, points);
      });
  return error.empty() ? 0 : Fail(1, "cannot write " + Shown(file) + ": " + error);
}

int DrawChartFile(const std::vector<std::string> &arguments) {
  // chart TYPE FILE [Q R]
  std::optional<std::pair<double, double>> point;
  if (arguments.size() < 3 || (arguments[1] != "PVC" && arguments[1] != "CPVC") ||
      !ReadPoint(arguments, 3, point))
    return Fail(2, "pipecalc-draw chart PVC|CPVC FILE [Q R]: unexpected arguments");
  const bool cpvc = arguments[1] == "CPVC";
  return SaveChart(
      arguments[2], point, [cpvc](double q, double r) { return OperatingPoint(cpvc, q, r); },
      [cpvc](ICanvas &canvas, const std::vector<TOperatingPoint> &points) {
        LayOutChart(canvas, cpvc, points);
      });
}

// A series' chart, with the water a run of that law and temperature has.
int DrawSeriesChartFile(const std::vector<std::string> &arguments) {
  // series-chart SERIES LAW TEMPERATURE FILE [Q R]
  std::optional<std::pair<double, double>> point;
  TRun run;
  TFrictionLaw law = TFrictionLaw::Colebrook;
  double temperature = 0;
  const TPipeSeries *series = arguments.size() < 5 ? nullptr : FindBuiltInSeries(arguments[1]);
  if (series == nullptr || !FindFrictionLaw(arguments[2], law) ||
      !ReadNumber(arguments[3], temperature) || !ReadPoint(arguments, 5, point))
    return Fail(2, "pipecalc-draw series-chart SERIES catalogue|colebrook TEMPERATURE FILE [Q R]: "
                   "unexpected arguments");
  run.Series = series->Name;
  run.Friction = law;
  run.Temperature = temperature;
  const TSeriesChart chart{*series, law, RunWater(run)};
  return SaveChart(
      arguments[4], point,
      [&chart](double q, double r) { return SeriesOperatingPoint(chart, q, r); },
      [&chart](ICanvas &canvas, const std::vector<TOperatingPoint> &points) {
        LayOutSeriesChart(canvas, chart, points);
      });
}

} // namespace

int main(int argc, char **argv) {
  // The picture needs no display, whatever the environment names.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtMessages);
  // Past a file size limit the write fails with a reason to report, rather
  // than ending the drawer by a signal that would tell the user nothing.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty() || (arguments[0] != "chart" && arguments[0] != "series-chart"))
    return Fail(2, "pipecalc-draw: the first argument names the drawing: chart or series-chart");
  QGuiApplication application(argc, argv);
  return arguments[0] == "chart" ? DrawChartFile(arguments) : DrawSeriesChartFile(arguments);
}
