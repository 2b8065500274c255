#pragma once

#include <optional>
#include <string>

#include "SheetLayout.h"

class TDesignDocument;

// The design window's calculation sheet, as pipecalc run --pdf makes it:
// its date and stamp, the PDF file and its name, for every skin.

struct TSheetDay {
  int Year = 1970, Month = 1, Day = 1;
};

// The day a sheet made now bears: today's local date, or the UTC date of
// SOURCE_DATE_EPOCH when that is set, so that sheets can be made again
// alike. None when SOURCE_DATE_EPOCH is set but no whole number of seconds.
std::optional<TSheetDay> SheetDayNow();

// Why a sheet cannot be made now; empty when it can, with day set.
std::string SheetProblem(const TDesignDocument &document, TSheetDay &day);

// What every page names: the day, this program's version and the run file;
// the sheet's language.
TSheetStamp SheetStampOf(const TSheetDay &day, const std::string &runFile, TLanguage language);

// Writes the document's sheet in language as PDF to path, whole or not at
// all; false with the error, naming the file.
bool ExportSheetPdf(const TDesignDocument &document, const TSheetDay &day, TLanguage language,
                    const std::string &path, std::string &error);

// The PDF's name without its folder: the run file's name with ".pdf", else
// the run's name with the characters no desktop allows in a file name as
// "_", else "trasa.pdf".
std::string SheetPdfName(const TDesignDocument &document);
