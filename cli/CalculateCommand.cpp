// One run of the calculate command from options, or a batch of them.

#include <cstdio>

#include "ArithmeticError.h"
#include "Batch.h"
#include "Commands.h"
#include "Corrections.h"
#include "Platform.h"
#include "Report.h"

namespace {

int RunBatchCommand(const TCommandLine &line, TOutput &out) {
  if (const std::optional<TOption> stray =
          line.Stray({TOption::Batch, TOption::Json, TOption::Strict}))
    return UsageError(OptionName(*stray) + " cannot be used with --batch");
  TBatchOptions options;
  options.Json = line.IsSet(TOption::Json);
  options.Strict = line.IsSet(TOption::Strict);
  options.Interactive = StandardInputIsTerminal();
  TLineReader in(stdin, options.Interactive);
  try {
    return RunBatch(in, out, options) ? kSuccess : kInputError;
  } catch (const EStreamError &) {
    // The lines answered before a read error are worth keeping.
    out.Flush();
    throw;
  }
}

int RunSingle(const TCommandLine &line, TOutput &out) {
  if (const std::optional<TOption> stray =
          line.Stray({TOption::Type, TOption::Size, TOption::R, TOption::Q, TOption::V,
                      TOption::Json, TOption::Strict}))
    return UsageError(OptionName(*stray) + " belongs to the table or chart command");
  const TFormTexts given =
      InputTexts(line.Text(TOption::Type), line.Text(TOption::Size), line.Text(TOption::R),
                 line.Text(TOption::Q), line.Text(TOption::V));
  TFormTexts texts;
  TCorrections corrections;
  try {
    CalculateChecked(given, texts, corrections, line.IsSet(TOption::Strict));
  } catch (const EArithmeticError &fault) {
    return InputError(out, fault.what());
  }
  const bool ok = CalculationSucceeded(texts);
  if (line.IsSet(TOption::Json)) {
    AppendRunJson(out.Text, texts, corrections);
    out.Text.Append('\n');
  } else {
    out.Text.Append(RunReport(texts, corrections));
    if (!ok)
      Say(out, MessageText(texts));
  }
  return ok ? kSuccess : kInputError;
}

} // namespace

int RunCalculateCommand(const TCommandLine &line, TOutput &out) {
  return line.IsSet(TOption::Batch) ? RunBatchCommand(line, out) : RunSingle(line, out);
}
