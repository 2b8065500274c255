#include "Commands.h"

#include <cstdio>

#include "Help.h"
#include "Language.h"
#include "Text.h"

int UsageError(const std::string &message) {
  std::fprintf(stderr, "pipecalc: %s (see pipecalc --help)\n", message.c_str());
  return kUsageError;
}

void Say(TOutput &out, const std::string &message) {
  // What belongs before the message on a terminal goes first.
  out.Flush();
  std::fprintf(stderr, "pipecalc: %s\n", message.c_str());
}

int InputError(TOutput &out, const std::string &message) {
  Say(out, message);
  return kInputError;
}

bool ReadType(const TCommandLine &line, bool &cpvc, int &status) {
  const std::string &type = line.Text(TOption::Type);
  cpvc = type == "CPVC";
  if (type == "PVC" || type == "CPVC")
    return true;
  status = UsageError("unknown pipe type '" + Echo(type) + "' (PVC or CPVC)");
  return false;
}

// Every text pipecalc writes for a person, and the sheet, in the language
// --lang names; Czech without it.
bool ChooseLanguage(const TCommandLine &line, int &status) {
  std::optional<TLanguage> language = TLanguage::Czech;
  if (line.IsSet(TOption::Lang))
    language = LanguageOfCode(line.Text(TOption::Lang));
  if (!language) {
    status = UsageError("unknown language '" + Echo(line.Text(TOption::Lang)) + "' (cs, pl or en)");
    return false;
  }
  SetUiLanguage(*language);
  return true;
}

int Pipecalc(const std::vector<std::string> &arguments, TOutput &out) {
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (!IsValidUtf8(arguments[i]))
      return UsageError("argument " + std::to_string(i + 1) + " is not valid UTF-8");
  TCommandLine line;
  if (const std::string error = ReadCommandLine(arguments, line); !error.empty())
    return UsageError(error);
  if (int status = kSuccess; !ChooseLanguage(line, status))
    return status;
  if (line.IsSet(TOption::Help)) {
    out.Text.Append(kHelpText);
    return kSuccess;
  }
  if (line.IsSet(TOption::Version)) {
    out.Text.Append("pipecalc " ARVEQ_VERSION "\n");
    return kSuccess;
  }
  const std::vector<std::string> &positional = line.Positional;
  const std::string command = positional.empty() ? "" : positional[0];
  if (command == "run")
    return RunPipeRunCommand(line, out);
  if (!positional.empty() && command != "table" && command != "chart")
    return UsageError("unexpected argument '" + Echo(command) + "'");
  if (positional.size() > 1)
    return UsageError("unexpected argument '" + Echo(positional[1]) + "'");
  if (command == "table")
    return RunTableCommand(line, out);
  if (command == "chart")
    return RunChartCommand(line, out);
  return RunCalculateCommand(line, out);
}
