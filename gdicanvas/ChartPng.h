#pragma once

// The friction chart as a PNG file's bytes, drawn through GDI.

#include <string>
#include <vector>

#include "ChartLayout.h"

// Empty when the picture cannot be made.
std::string ChartPng(bool cpvc, const std::vector<TOperatingPoint> &points);
