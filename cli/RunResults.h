#pragma once

#include <string>

#include "PipeRun.h"

// A computed pipe run as pipecalc prints it.

// An aligned Czech table for a person: a row per section (label, material,
// size as the window writes it, d, v, R, length, the four losses, the
// section's loss and, with a supply, the pressure after it), the totals, the
// supply the run needs, the end pressure and the verdict. "Rychlost!" and
// "Tření!" end the row of a section whose v or R is over its limit. A run of
// no sections is said to have none. Names and labels show their control
// characters escaped.
std::string RunResultText(const TRun &run, const TRunResult &result);

class TOutput;

// One line of JSON: {"name", "sections": [...], "ends": [...],
// "critical_end": {...}, "totals": {...}}, numbers in their shortest exact
// form, written to the output as it is formed.
void WriteRunResultJson(const TRun &run, const TRunResult &result, TOutput &out);

// RFC 4180 CSV: a header of the JSON's member names after "row", a row per
// section ("section" in that column), then the totals ("totals" there, and
// no label, material or size). Columns that a row has no value for are
// empty; flags are 1 or 0.
std::string RunResultCsv(const TRun &run, const TRunResult &result);
