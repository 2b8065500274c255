#pragma once

// What the calculation sheet says, part by part, added to its page flow.

#include <string>

#include "PipeRun.h"
#include "SheetFlow.h"
#include "Texts.h"

namespace sheet {

// The sheet's title, in Czech; a translation through Tr.
inline constexpr std::string_view kSheetTitle = TrNoop("Výpočet tlakových ztrát potrubní trasy");

// The title and the title block: name, project, author, date, note, and
// room for the checking engineer's signature and stamp and the revision.
void AddTitleBlock(TSheetFlow &flow, const TRun &run, const std::string &date);
// The run's values and its sections as given.
void AddInputs(TSheetFlow &flow, const TRun &run);
// The method in words and formulas, with the tables of f_T and L/D where
// the run uses the inch catalogue.
void AddMethod(TSheetFlow &flow, const TRun &run);
// Whether the run's sections use metric series alone, none the inch
// catalogue: their fittings take a ζ each, not f_T · L/D.
bool IsMetricRun(const TRun &run);
// A row per section with what it costs, and the totals.
void AddResults(TSheetFlow &flow, const TRun &run, const TRunResult &result);
// The totals, the supply the run needs, the verdict and every flag.
void AddSummary(TSheetFlow &flow, const TRun &run, const TRunResult &result);

// Whether the run uses the members of a run fed by its outlets: a start,
// outlets, a flow to find, a flow method or outlet kinds.
bool IsFedByOutlets(const TRun &run);
// Where each section starts, its own limits and the outlets at its end.
void AddStartsAndOutlets(TSheetFlow &flow, const TRun &run);
// How the flows are found, the outlet table, where the tees go and how the
// ends set the supply.
void AddFlowMethod(TSheetFlow &flow, const TRun &run);
// Each section's flow and what decided it.
void AddFlows(TSheetFlow &flow, const TRun &run, const TRunResult &result);
// The ends, when there are more than one, the critical one marked.
void AddEnds(TSheetFlow &flow, const TRun &run, const TRunResult &result);
// The path from the supply to the critical end with its losses, when the
// run has more than one end.
void AddCriticalPath(TSheetFlow &flow, const TRun &run, const TRunResult &result);

// A quantity as the calculator shows it: "341.6".
std::string Quantity(double value);
// An extended constant in the shortest digits that tell it from every other,
// "1637.05966698816", with a typeset minus sign.
std::string Extended(long double value);

// "DIN 1988-300:2012-05, tabulka 2": an outlet table with its edition.
std::string OutletTableWords(TOutletTable table, const TTexts &texts = UiTexts());
// A value as given in the run: the shortest text that reads back the same,
// with an exponent outside 1e-6 to 1e15: "42.5", "1e-300".
std::string Given(double value);
// "1 1/2 \""
std::string Nominal(double nominal);
// Rows of a label and a value, the labels in a column of the given width,
// kept on one page where one holds them, and with what follows if asked.
void AddLabelledValues(TSheetFlow &flow,
                       const std::vector<std::pair<std::string, std::string>> &values,
                       double labelWidth, bool keepWithNext = false);

} // namespace sheet
