#pragma once

#include <QString>

#include "PipeRun.h"

// What the friction chart shows under the pointer, in the core's words.

// The Q and R at a point of the chart, to three significant digits, with
// what the calculate command finds for them: the diameter, the catalogue
// sizes around it and the velocity.
// "Q 1  l/s, R 500  Pa/mb: d 31.9  mm, v 1.251  m/s; nejbližší menší rozměr
// 1 \" (26.14 mm); nejbližší větší rozměr 1 1/4 \" (34.53 mm)". Outside the
// calculator's ranges only Q and R, and that it computes nothing there.
QString ChartPointText(bool cpvc, double flowRate, double pressureDrop);

// A section's operating point: its label, size, Q, R and v, and its marks.
// "úsek 2 „stoupačka“: 1 1/2 \", Q 1.5  l/s, R 885.4  Pa/mb, v 1.743  m/s  Tření!";
// the size of an "auto" section as the table shows it, "auto (2 \")".
QString SectionPointText(const TRun &run, const TRunResult &result, std::size_t index);
