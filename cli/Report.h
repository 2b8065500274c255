#pragma once

#include <string>
#include <string_view>

#include "Calculate.h"
#include "Corrections.h"
#include "Streams.h"

// The inputs of one run, before the calculate command reads them.
TFormTexts InputTexts(std::string type, std::string size, std::string r, std::string q,
                      std::string v);

// One run as a JSON object on one line: every text the window would show,
// the corrected inputs and, when the solver ran, the exact numbers of
// FlowState.
void AppendRunJson(TTextBuffer &out, const TFormTexts &texts, const TCorrections &corrections);

// The list of corrections as a JSON array, and the most bytes it takes.
std::size_t CorrectionsJsonBound(const TCorrections &corrections);
char *PutCorrectionsJson(char *at, const TCorrections &corrections);
std::string CorrectionsJson(const TCorrections &corrections);

// A batch line that is no run, as a JSON object on one line.
void AppendErrorJson(TTextBuffer &out, long long line, std::string_view error);

// One run for a person: a line per corrected input and per result, as the
// window lays them out.
std::string RunReport(const TFormTexts &texts, const TCorrections &corrections);

// A row of a report: the caption, then the value in the column of the others.
std::string ReportRow(const std::string &caption, const std::string &value);

// The row that names a corrected input with what was given.
std::string CorrectionRow(const TCorrection &correction);

// The message line without the blanks that pad it.
std::string MessageText(const TFormTexts &texts);

// One run for a person on a single line, for batches, with its corrections.
void AppendRunLine(TTextBuffer &out, const TFormTexts &texts, const TCorrections &corrections);
