// pipecalc-draw: the pictures of pipecalc, drawn off screen. pipecalc checks
// the user's arguments and calls it with a canonical command line:
//
//   pipecalc-draw chart PVC|CPVC FILE.png [Q R]
//
// Q and R are the flow rate and pressure drop of the point to mark, exact
// decimal texts of doubles. Messages name pipecalc, which the user ran.
// Exit status: 0 drawn, 1 the file could not be written, 2 bad arguments.

#include <QGuiApplication>
#include <QPainter>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ArithmeticError.h"
#include "ChartLayout.h"
#include "Drawing.h"
#include "PainterCanvas.h"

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

int DrawChartFile(const std::vector<std::string> &arguments) {
  // chart TYPE FILE [Q R]
  if ((arguments.size() != 3 && arguments.size() != 5) ||
      (arguments[1] != "PVC" && arguments[1] != "CPVC"))
    return Fail(2, "pipecalc-draw chart PVC|CPVC FILE [Q R]: unexpected arguments");
  const bool cpvc = arguments[1] == "CPVC";
  const std::string &file = arguments[2];
  std::vector<TOperatingPoint> points;
  if (arguments.size() == 5) {
    double flowRate = 0, pressureDrop = 0;
    if (!ReadNumber(arguments[3], flowRate) || !ReadNumber(arguments[4], pressureDrop))
      return Fail(2, "pipecalc-draw chart: the point must be two positive numbers");
    try {
      points.push_back(OperatingPoint(cpvc, flowRate, pressureDrop));
    } catch (const EArithmeticError &fault) {
      return Fail(1, fault.what());
    }
  }
  // The chart pipecalc lays out itself, drawn on the QPainter canvas.
  const std::string error =
      SaveDrawing(file, QSize(kChartWidth, kChartHeight), [&](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        TPainterCanvas canvas(painter, [](double, double) {});
        LayOutChart(canvas, cpvc, points);
      });
  return error.empty() ? 0 : Fail(1, "cannot write " + Shown(file) + ": " + error);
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
  if (arguments.empty() || arguments[0] != "chart")
    return Fail(2, "pipecalc-draw: the first argument names the drawing: chart");
  QGuiApplication application(argc, argv);
  return DrawChartFile(arguments);
}
