#pragma once

// The friction chart as a file's bytes, on one A4 landscape page.

#include <optional>
#include <string>
#include <vector>

#include "ChartLayout.h"

// The chart's title, as the files name it.
inline const char *const kChartTitle = "Pokles tlaku v důsledku tření";

std::string ChartSvg(bool cpvc, const std::vector<TOperatingPoint> &points);
// Created: seconds since 1970 UTC, the file's creation date.
std::string ChartPdf(bool cpvc, const std::vector<TOperatingPoint> &points,
                     std::optional<long long> created);

// The chart of a series, likewise.
std::string SeriesChartSvg(const TSeriesChart &chart, const std::vector<TOperatingPoint> &points);
std::string SeriesChartPdf(const TSeriesChart &chart, const std::vector<TOperatingPoint> &points,
                           std::optional<long long> created);
