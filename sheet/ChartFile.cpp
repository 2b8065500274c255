#include "ChartFile.h"

#include "Language.h"
#include "PdfCanvas.h"
#include "SvgCanvas.h"

std::string ChartSvg(bool cpvc, const std::vector<TOperatingPoint> &points) {
  TSvgCanvas canvas;
  canvas.NewPage(kChartWidth, kChartHeight);
  LayOutChart(canvas, cpvc, points);
  return canvas.Document(kChartTitle);
}

std::string ChartPdf(bool cpvc, const std::vector<TOperatingPoint> &points,
                     std::optional<long long> created) {
  TPdfCanvas canvas;
  canvas.NewPage(kChartWidth, kChartHeight);
  LayOutChart(canvas, cpvc, points);
  return canvas.Document({kChartTitle, "ARVEQ pipecalc", cpvc ? "CPVC" : "PVC",
                          std::string(LanguageCode(UiTexts().Language())), created});
}

std::string SeriesChartSvg(const TSeriesChart &chart, const std::vector<TOperatingPoint> &points) {
  TSvgCanvas canvas;
  canvas.NewPage(kChartWidth, kChartHeight);
  LayOutSeriesChart(canvas, chart, points);
  return canvas.Document(kChartTitle);
}

std::string SeriesChartPdf(const TSeriesChart &chart, const std::vector<TOperatingPoint> &points,
                           std::optional<long long> created) {
  TPdfCanvas canvas;
  canvas.NewPage(kChartWidth, kChartHeight);
  LayOutSeriesChart(canvas, chart, points);
  return canvas.Document({kChartTitle, "ARVEQ pipecalc", chart.Series.Name,
                          std::string(LanguageCode(UiTexts().Language())), created});
}
