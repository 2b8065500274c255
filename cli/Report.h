#pragma once

#include <QJsonObject>
#include <string>

#include "Calculate.h"

// The inputs of one run, before the calculate command reads them.
TFormTexts InputTexts(std::string type, std::string size, std::string r, std::string q,
                      std::string v);

// One run as a JSON object: every text the window would show and, when the
// solver ran, the exact numbers of FlowState.
QJsonObject RunObject(const TFormTexts &texts);

// One run for a person: a line per result, as the window lays them out.
std::string RunReport(const TFormTexts &texts, const TFormTexts &inputs);

// One run for a person on a single line, for batches.
std::string RunLine(const TFormTexts &texts);
