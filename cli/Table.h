#pragma once

#include <string>

#include "Corrections.h"
#include "SizeTable.h"

// The size table's corrections of the flow rate, the same in every row.
TCorrections TableCorrections(const TTable &table);

// An aligned table with a Czech header, for a person; a corrected flow rate
// is named above it as a single run names it.
std::string TableText(const TTable &table);
// An array of row objects with the texts, the corrections and the exact
// numbers.
std::string TableJson(const TTable &table);
// RFC 4180 CSV with a header row.
std::string TableCsv(const TTable &table);
