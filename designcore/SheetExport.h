#pragma once

// What the calculation sheet of a design window's run bears on every page,
// for each skin's print, preview and PDF export alike.

#include <optional>
#include <string>

#include "SheetLayout.h"

struct TSheetDay {
  int Year = 0, Month = 0, Day = 0;
};

// The day a sheet made now bears: today's local date, or the UTC day of
// SOURCE_DATE_EPOCH when that is set, so that sheets can be made again
// alike. None when SOURCE_DATE_EPOCH is set but no whole number of seconds.
std::optional<TSheetDay> SheetDay();

// The day, this program's version and the name of the run file (a UTF-8
// path; empty for a run never saved).
TSheetStamp SheetStamp(const TSheetDay &day, const std::string &runFile);
