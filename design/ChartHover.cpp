#include "ChartHover.h"

#include "ChartPoints.h"
#include "DesignFormat.h"

QString ChartPointText(bool cpvc, double flowRate, double pressureDrop) {
  return Utf8Text(ChartPointWords(cpvc, flowRate, pressureDrop));
}

QString SectionPointText(const TRun &run, const TRunResult &result, std::size_t index) {
  return Utf8Text(SectionPointWords(run, result, index));
}
