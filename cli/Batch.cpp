#include "Batch.h"

#include <string>

#include "ArithmeticError.h"
#include "BatchLine.h"
#include "Corrections.h"
#include "Report.h"

bool RunBatch(TLineReader &in, TOutput &out, const TBatchOptions &options) {
  bool allValid = true;
  TLineInputs parser;
  TFormTexts given, texts;
  TCorrections corrections;
  std::string error;
  std::string_view line;
  for (long long number = 1;; ++number) {
    const TLineReader::TResult result = in.Next(line);
    if (result == TLineReader::TResult::End)
      break;
    if (result == TLineReader::TResult::TooLong) {
      error = "line longer than " + std::to_string(TLineReader::kMaxLine) + " bytes";
    } else if (parser.Read(line, given, error)) {
      try {
        CalculateChecked(given, texts, corrections, options.Strict);
        allValid = allValid && !Refused(texts);
      } catch (const EArithmeticError &fault) {
        error = fault.what();
      }
    }
    if (!error.empty()) {
      allValid = false;
      if (options.Json) {
        AppendErrorJson(out.Text, number, error);
      } else {
        out.Text.Append("řádek " + std::to_string(number) + ": ");
        out.Text.Append(error);
      }
    } else if (options.Json) {
      AppendRunJson(out.Text, texts, corrections);
    } else {
      AppendRunLine(out.Text, texts, corrections);
    }
    out.Text.Append('\n');
    if (options.Interactive)
      out.Flush();
    else
      out.Written();
  }
  return allValid;
}
