// pipecalc: the pipe calculator's calculate command without a window.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QStringDecoder>
#include <cstdio>
#include <iostream>
#include <memory>

#include "ArithmeticError.h"
#include "Batch.h"
#include "Chart.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "ParseQuantity.h"
#include "Report.h"
#include "Table.h"

namespace {

enum ExitStatus { kSuccess = 0, kInputError = 1, kUsageError = 2 };

const char *kDescription =
    "Hydraulic sizing of PVC and CPVC pressure pipes. Give exactly two of the\n"
    "nominal size, the pressure drop R, the flow rate Q and the velocity v;\n"
    "pipecalc computes the others as the calculator window does.\n"
    "\n"
    "  pipecalc [--type T] [--size S] [--r R] [--q Q] [--v V] [--json]\n"
    "  pipecalc --batch [--json]                  JSON Lines from standard input\n"
    "  pipecalc table --type T --q Q [--max-v V] [--max-r R] [--json|--csv]\n"
    "  pipecalc chart --type T -o FILE.svg|FILE.png [--q Q --r R]\n"
    "\n"
    "table lists every catalogue size the window offers for the material at one\n"
    "flow rate, with velocity and pressure drop; with --max-v or --max-r it\n"
    "marks the smallest size within the limits. chart draws the pressure drop\n"
    "against the flow rate for every size, with lines of equal velocity.\n"
    "\n"
    "Examples:\n"
    "  pipecalc --r 500 --q 1                          one run, for a person\n"
    "  pipecalc --type CPVC --size 2 --v 1.5 --json    one run as JSON\n"
    "  pipecalc --batch --json < runs.jsonl            many runs\n"
    "  pipecalc table --type PVC --q 2 --max-v 1.5     the sizes at 2 l/s\n"
    "  pipecalc chart --type PVC -o pvc.svg            the friction chart\n"
    "\n"
    "With --batch, each input line is a JSON object with any of the string\n"
    "members \"type\", \"size\", \"r\", \"q\" and \"v\"; each gives one output line.\n"
    "JSON objects hold every text the window shows (\"message\", \"diameter\",\n"
    "\"pressure_drop\", \"flow_rate\", \"velocity\", \"warning\", \"nominal\",\n"
    "\"lower_nominal\", \"lower_diameter\", \"upper_nominal\", \"upper_diameter\",\n"
    "the inputs as corrected) and, when \"ok\", the exact \"values\" d, R, Q, v\n"
    "and the bracketing sizes \"lower\" and \"upper\".\n"
    "The one-letter options may be written -r or --r.\n"
    "\n"
    "Exit status:\n"
    "  0    success\n"
    "  1    input error: the message line's text, a malformed batch line or a\n"
    "       chart that could not be written\n"
    "  2    usage error";

int UsageError(const std::string &message) {
  std::fprintf(stderr, "pipecalc: %s (see pipecalc --help)\n", message.c_str());
  return kUsageError;
}

// The arguments as texts, or the position of one that is not valid UTF-8.
int DecodeArguments(int argc, char **argv, QStringList &arguments) {
  for (int i = 0; i < argc; ++i) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    arguments << decoder(QByteArrayView(argv[i]));
    if (decoder.hasError())
      return i;
  }
  return 0;
}

struct TOptions {
  QCommandLineParser Parser;
  // Qt's own help and version options would take -v, the velocity.
  QCommandLineOption Help{QStringList{"h", "help"}, "Show this help."};
  QCommandLineOption Version{"version", "Show the version."};
  QCommandLineOption Type{"type", "Pipe type: PVC (default) or CPVC.", "TEXT", "PVC"};
  QCommandLineOption Size{"size", "Nominal size in inches, e.g. 2 or '1 1/2 \"'.", "TEXT"};
  QCommandLineOption R{"r", "Pressure drop R in Pa/m (1 to 100000).", "TEXT"};
  QCommandLineOption Q{"q", "Flow rate Q in l/s (0.01 to 10000).", "TEXT"};
  QCommandLineOption V{"v", "Velocity v in m/s (0.0001 to 2.5).", "TEXT"};
  QCommandLineOption Json{"json", "Print JSON."};
  QCommandLineOption Batch{"batch", "Read JSON Lines runs from standard input."};
  QCommandLineOption Csv{"csv", "table: print RFC 4180 CSV."};
  QCommandLineOption MaxV{"max-v", "table: largest velocity for the recommended size.", "NUMBER"};
  QCommandLineOption MaxR{"max-r", "table: largest pressure drop for the recommended size.",
                          "NUMBER"};
  QCommandLineOption Output{"o", "chart: the file to write, .svg or .png.", "FILE"};

  TOptions() {
    Parser.setApplicationDescription(kDescription);
    Parser.addOptions({Help, Version, Type, Size, R, Q, V, Json, Batch, Csv, MaxV, MaxR, Output});
  }
  std::string Text(const QCommandLineOption &option) const {
    return Parser.value(option).toStdString();
  }
  // The first option given that the command does not take.
  const QCommandLineOption *Stray(std::initializer_list<const QCommandLineOption *> taken) const {
    for (const QCommandLineOption *option :
         {&Size, &R, &Q, &V, &Json, &Batch, &Csv, &MaxV, &MaxR, &Output, &Type})
      if (Parser.isSet(*option) && std::find(taken.begin(), taken.end(), option) == taken.end())
        return option;
    return nullptr;
  }
};

int RunSingle(const TFormTexts &inputs, bool json) {
  TFormTexts texts = inputs;
  try {
    RunCalculation(texts);
  } catch (const EArithmeticError &fault) {
    std::fprintf(stderr, "pipecalc: %s\n", fault.what());
    return kInputError;
  }
  const bool ok = CalculationSucceeded(texts);
  if (json) {
    std::cout << RunJson(texts) << '\n';
  } else {
    std::cout << RunReport(texts, inputs);
    if (!ok)
      std::cerr << "pipecalc: " << MessageText(texts) << '\n';
  }
  return ok ? kSuccess : kInputError;
}

// The material of --type, which table and chart need spelt as the window has it.
bool ReadType(const TOptions &options, bool &cpvc) {
  const std::string type = options.Text(options.Type);
  cpvc = type == "CPVC";
  return type == "PVC" || type == "CPVC";
}

// A number option read as the window reads a quantity.
bool ReadNumber(const TOptions &options, const QCommandLineOption &option,
                std::optional<double> &value) {
  if (!options.Parser.isSet(option))
    return true;
  double number = 0;
  bool ok = false;
  ParseQuantity(options.Text(option), number, ok);
  if (ok)
    value = number;
  return ok;
}

int RunTable(const TOptions &options) {
  if (const QCommandLineOption *stray = options.Stray(
          {&options.Type, &options.Q, &options.Json, &options.Csv, &options.MaxV, &options.MaxR}))
    return UsageError("table does not take --" + stray->names().first().toStdString());
  bool cpvc = false;
  if (!ReadType(options, cpvc))
    return UsageError("unknown pipe type '" + options.Text(options.Type) + "' (PVC or CPVC)");
  std::optional<double> flowRate;
  if (!options.Parser.isSet(options.Q) || !ReadNumber(options, options.Q, flowRate))
    return UsageError("table needs a readable flow rate --q, e.g. --q 1.5");
  TTableLimits limits;
  if (!ReadNumber(options, options.MaxV, limits.MaxVelocity))
    return UsageError("--max-v is not a number: '" + options.Text(options.MaxV) + "'");
  if (!ReadNumber(options, options.MaxR, limits.MaxPressureDrop))
    return UsageError("--max-r is not a number: '" + options.Text(options.MaxR) + "'");
  if (options.Parser.isSet(options.Json) && options.Parser.isSet(options.Csv))
    return UsageError("--json and --csv exclude each other");

  const TTable table = SizeTable(cpvc, options.Text(options.Q), limits);
  if (options.Parser.isSet(options.Json))
    std::cout << TableJson(table);
  else if (options.Parser.isSet(options.Csv))
    std::cout << TableCsv(table);
  else
    std::cout << TableText(table);
  return kSuccess;
}

int RunChart(const TOptions &options, int argc, char **argv) {
  if (const QCommandLineOption *stray =
          options.Stray({&options.Type, &options.Output, &options.Q, &options.R}))
    return UsageError("chart does not take --" + stray->names().first().toStdString());
  bool cpvc = false;
  if (!ReadType(options, cpvc))
    return UsageError("unknown pipe type '" + options.Text(options.Type) + "' (PVC or CPVC)");
  if (!options.Parser.isSet(options.Output))
    return UsageError("chart needs an output file: -o FILE.svg or -o FILE.png");
  if (options.Parser.isSet(options.Q) != options.Parser.isSet(options.R))
    return UsageError("to mark a point, give both --q and --r");

  std::optional<TChartPoint> point;
  if (options.Parser.isSet(options.Q)) {
    TFormTexts texts =
        InputTexts(cpvc ? "CPVC" : "PVC", "", options.Text(options.R), options.Text(options.Q), "");
    RunCalculation(texts);
    if (!CalculationSucceeded(texts))
      return UsageError("--q and --r must be readable numbers");
    const TFlowState &s = FlowState;
    point = TChartPoint{s.FlowRate, s.PressureDrop,
                        "Q " + FormatQuantity(s.FlowRate) + " l/s, R " +
                            FormatQuantity(s.PressureDrop) + " Pa/m: d " +
                            FormatQuantity(s.InnerDiameter) + " mm"};
  }
  // Charts are drawn off screen: no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const std::string error = DrawChart(cpvc, options.Text(options.Output), point);
  if (!error.empty()) {
    std::fprintf(stderr, "pipecalc: %s\n", error.c_str());
    return kInputError;
  }
  return kSuccess;
}

} // namespace

int main(int argc, char **argv) {
  QStringList arguments;
  if (const int bad = DecodeArguments(argc, argv, arguments))
    return UsageError("argument " + std::to_string(bad) + " is not valid UTF-8");

  TOptions options;
  QCommandLineParser &parser = options.Parser;
  if (!parser.parse(arguments))
    return UsageError(parser.errorText().toStdString());
  if (parser.isSet(options.Help)) {
    std::cout << parser.helpText().replace("<executable_name>", "pipecalc").toStdString();
    return kSuccess;
  }
  if (parser.isSet(options.Version)) {
    std::cout << "pipecalc " ARVEQ_VERSION "\n";
    return kSuccess;
  }
  const QStringList positional = parser.positionalArguments();
  const QString command = positional.value(0);
  const bool isCommand = command == "table" || command == "chart";
  if (!command.isEmpty() && !isCommand)
    return UsageError("unexpected argument '" + command.toStdString() + "'");
  if (positional.size() > 1)
    return UsageError("unexpected argument '" + positional[1].toStdString() + "'");
  if (command == "table")
    return RunTable(options);
  if (command == "chart")
    return RunChart(options, argc, argv);

  if (parser.isSet(options.Batch)) {
    if (const QCommandLineOption *stray = options.Stray({&options.Batch, &options.Json}))
      return UsageError("--" + stray->names().first().toStdString() +
                        " cannot be used with --batch");
    std::ios::sync_with_stdio(false);
    return RunBatch(std::cin, std::cout, parser.isSet(options.Json)) ? kSuccess : kInputError;
  }
  if (const QCommandLineOption *stray = options.Stray(
          {&options.Type, &options.Size, &options.R, &options.Q, &options.V, &options.Json}))
    return UsageError("--" + stray->names().first().toStdString() +
                      " belongs to the table or chart command");
  return RunSingle(InputTexts(options.Text(options.Type), options.Text(options.Size),
                              options.Text(options.R), options.Text(options.Q),
                              options.Text(options.V)),
                   parser.isSet(options.Json));
}
