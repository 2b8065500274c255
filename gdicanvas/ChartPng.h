#pragma once

// The friction chart as a PNG file's bytes, drawn through GDI.

#include <functional>
#include <string>

#include "ChartLayout.h"

// The chart the layout draws onto the page; empty when the picture cannot be
// made.
std::string ChartPng(const std::function<void(ICanvas &)> &layOut);
