// pipecalc: the pipe calculator's calculate command without a window.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>
#include <cstdio>
#include <iostream>

#include "ArithmeticError.h"
#include "Batch.h"
#include "Report.h"

namespace {

enum ExitStatus { kSuccess = 0, kInputError = 1, kUsageError = 2 };

const char *kDescription =
    "Hydraulic sizing of PVC and CPVC pressure pipes. Give exactly two of the\n"
    "nominal size, the pressure drop R, the flow rate Q and the velocity v;\n"
    "pipecalc computes the others as the calculator window does.\n"
    "\n"
    "Examples:\n"
    "  pipecalc --r 500 --q 1\n"
    "  pipecalc --type CPVC --size '1 1/2 \"' --v 1.5 --json\n"
    "  echo '{\"r\": \"500\", \"q\": \"1\"}' | pipecalc --batch --json\n"
    "\n"
    "With --batch, each input line is a JSON object with any of the string\n"
    "members \"type\", \"size\", \"r\", \"q\" and \"v\"; each gives one output line.\n"
    "The one-letter options may be written -r or --r.\n"
    "\n"
    "Exit status: 0 success, 1 input error (or a malformed batch line),\n"
    "2 usage error.";

int UsageError(const QString &message) {
  std::fprintf(stderr, "pipecalc: %s\nTry 'pipecalc --help'.\n", qPrintable(message));
  return kUsageError;
}

// The position of the first argument that is not valid UTF-8, or 0.
int FirstNonUtf8Argument(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(QByteArrayView(argv[i]));
    if (decoder.hasError())
      return i;
  }
  return 0;
}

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
      std::cerr << "pipecalc: " << QString::fromStdString(texts.Label20).trimmed().toStdString()
                << '\n';
  }
  return ok ? kSuccess : kInputError;
}

} // namespace

int main(int argc, char **argv) {
  if (const int bad = FirstNonUtf8Argument(argc, argv))
    return UsageError(QString("argument %1 is not valid UTF-8").arg(bad));

  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("pipecalc");
  QCoreApplication::setApplicationVersion(ARVEQ_VERSION);

  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  // Qt's own help and version options would take -v, the velocity.
  const QCommandLineOption help(QStringList{"h", "help"}, "Show this help.");
  const QCommandLineOption version(QStringLiteral("version"), "Show the version.");
  const QCommandLineOption type(QStringLiteral("type"), "Pipe type: PVC (default) or CPVC.", "TEXT",
                                "PVC");
  const QCommandLineOption size(QStringLiteral("size"),
                                "Nominal size in inches, e.g. 2 or '1 1/2 \"'.", "TEXT");
  const QCommandLineOption r(QStringLiteral("r"), "Pressure drop R in Pa/m (1 to 100000).", "TEXT");
  const QCommandLineOption q(QStringLiteral("q"), "Flow rate Q in l/s (0.01 to 10000).", "TEXT");
  const QCommandLineOption v(QStringLiteral("v"), "Velocity v in m/s (0.0001 to 2.5).", "TEXT");
  const QCommandLineOption json(QStringLiteral("json"), "Print one JSON object per run.");
  const QCommandLineOption batch(QStringLiteral("batch"),
                                 "Read JSON Lines runs from standard input.");
  parser.addOptions({help, version, type, size, r, q, v, json, batch});

  if (!parser.parse(QCoreApplication::arguments()))
    return UsageError(parser.errorText());
  if (parser.isSet(help)) {
    std::cout << parser.helpText().toStdString();
    return kSuccess;
  }
  if (parser.isSet(version)) {
    std::cout << "pipecalc " ARVEQ_VERSION "\n";
    return kSuccess;
  }
  if (!parser.positionalArguments().isEmpty())
    return UsageError(
        QString("unexpected argument '%1'").arg(parser.positionalArguments().first()));

  if (parser.isSet(batch)) {
    for (const QCommandLineOption *input : {&type, &size, &r, &q, &v})
      if (parser.isSet(*input))
        return UsageError(QString("--%1 cannot be used with --batch").arg(input->names().first()));
    std::ios::sync_with_stdio(false);
    return RunBatch(std::cin, std::cout, parser.isSet(json)) ? kSuccess : kInputError;
  }
  const auto text = [&](const QCommandLineOption &option) {
    return parser.value(option).toStdString();
  };
  return RunSingle(InputTexts(text(type), text(size), text(r), text(q), text(v)),
                   parser.isSet(json));
}
