#pragma once

#include <string>
#include <string_view>

#include "PipeRun.h"
#include "Texts.h"

// A run's results in words, as the calculator speaks, for every front end
// that shows them: pipecalc's table, the calculation sheet. Each speaks in the
// texts it is given: the interface's, or the sheet's own language.

// "koleno 90°"
std::string_view FittingKindWords(TFittingKind kind, const TTexts &texts = UiTexts());

// "PVC" or "CPVC".
std::string_view PipeTypeWords(TPipeType type);

// A quantity with its unit, two blanks between as in the calculator's labels:
// "341.6  kPa".
std::string QuantityWords(double value, std::string_view unit);

// A result as the calculator shows it, four significant digits; one too small
// for that to stay short (below 1e-6) with an exponent instead: "1.318e-300".
std::string ShownQuantity(double value);

// "potřebný tlak na začátku: 341.6  kPa"
std::string RequiredSupplyWords(const TRunTotals &totals, const TTexts &texts = UiTexts());

// The pressure at the critical end with that end's least pressure, "tlak na
// konci: 108.4  kPa (nejméně 150  kPa)"; empty without a supply.
std::string EndPressureWords(const TRunResult &result, const TTexts &texts = UiTexts());

// What decided a section's flow: "zadaný", "výtoky", "největší výtok",
// "součet výtoků".
std::string_view FlowSourceWords(TFlowSource source, const TTexts &texts = UiTexts());

// The name of an outlet kind as run files name it, "basin" → "umyvadlo"; a
// run's own kind keeps its own name.
std::string_view OutletKindWords(std::string_view name, const TTexts &texts = UiTexts());

// "obytná budova"
std::string_view BuildingWords(TBuilding building, const TTexts &texts = UiTexts());

// The standard's own term for the building, "Wohngebäude" in DIN 1988-300,
// "budynki mieszkalne" in PN-92/B-01706; empty for another method.
std::string_view BuildingStandardWords(TFlowMethod method, TBuilding building);

// Where a section starts: "zdroj" for the supply, else the label of the
// section it starts from.
std::string StartWords(const TRun &run, const TSectionResult &section,
                       const TTexts &texts = UiTexts());

// The warnings that do not fail a run, one per line: a given q below what its
// outlets call for, a high point that sets the required supply.
std::string NoteWords(const TRun &run, const TRunResult &result, const TTexts &texts = UiTexts());

// Whether the run passes: it has sections and a supply, and no end is short
// of its pressure nor any section over a limit.
bool IsRunPassed(const TRun &run, const TRunResult &result);

// "trasa vyhovuje", or "trasa nevyhovuje: " and every reason; each end short
// of its least pressure is named with the pressure it lacks. Without a
// supply, never "vyhovuje": the supply was not checked, and the supply the
// run needs; "trasa nemá žádný úsek" without sections.
std::string VerdictWords(const TRun &run, const TRunResult &result,
                         const TTexts &texts = UiTexts());

// The marks of a section over a limit, as the calculator marks a velocity;
// in Czech, a translation through Tr.
inline constexpr std::string_view VelocityMarkWords = TrNoop("Rychlost!");
inline constexpr std::string_view PressureDropMarkWords = TrNoop("Tření!");
