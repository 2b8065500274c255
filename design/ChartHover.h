#pragma once

#include <QString>

#include "PipeRun.h"

// What the friction chart shows under the pointer: the core's ChartPointWords
// and SectionPointWords as the window's text.
QString ChartPointText(bool cpvc, double flowRate, double pressureDrop);
QString SectionPointText(const TRun &run, const TRunResult &result, std::size_t index);
