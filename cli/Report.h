#pragma once

#include <string>

#include "Calculate.h"

// The inputs of one run, before the calculate command reads them.
TFormTexts InputTexts(std::string type, std::string size, std::string r, std::string q,
                      std::string v);

// One run as a JSON object on one line: every text the window would show
// and, when the solver ran, the exact numbers of FlowState.
std::string RunJson(const TFormTexts &texts);

// A batch line that is no run, as a JSON object on one line.
std::string ErrorJson(long long line, const std::string &error);

// One run for a person: a line per result, as the window lays them out.
std::string RunReport(const TFormTexts &texts, const TFormTexts &inputs);

// The message line without the blanks that pad it.
std::string MessageText(const TFormTexts &texts);

// One run for a person on a single line, for batches.
std::string RunLine(const TFormTexts &texts);

// Characters, not bytes, of a UTF-8 text, so that Czech captions line up.
std::size_t DisplayWidth(const std::string &text);
