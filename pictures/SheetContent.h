#pragma once

// What the calculation sheet says, part by part, added to its page flow.

#include <QDate>
#include <QString>
#include <string>
#include <string_view>

#include "PipeRun.h"
#include "SheetPages.h"

// The sheet's title.
inline const char *const kSheetTitle = "Výpočet tlakových ztrát potrubní trasy";

// The title and the title block: name, project, author, date, note.
void AddTitleBlock(TSheetFlow &flow, const TRun &run, const QDate &date);
// The run's values and its sections as given.
void AddInputs(TSheetFlow &flow, const TRun &run);
// The method in words and formulas, with the tables of f_T and L/D.
void AddMethod(TSheetFlow &flow, const TRun &run);
// A row per section with what it costs, and the totals.
void AddResults(TSheetFlow &flow, const TRun &run, const TRunResult &result);
// The totals, the supply the run needs, the verdict and every flag.
void AddSummary(TSheetFlow &flow, const TRun &run, const TRunResult &result);

// Helpers of the parts.
QString Words(std::string_view text);
// A quantity as the calculator shows it: "341.6".
QString Quantity(double value);
// A value as given in the run: every digit, "42.5".
QString Given(double value);
// "1 1/2 \""
QString Nominal(double nominal);
// "1.4.2025"-style Czech date: "1. 4. 2025".
QString CzechDate(const QDate &date);
// Rows of a label and a value, the labels in a column of the given width.
void AddLabelledValues(TSheetFlow &flow, const std::vector<std::pair<QString, QString>> &values,
                       double labelWidth);
