// The sheet's results: the table of sections and the summary with the
// verdict.

#include "RunNumber.h"
#include "RunWords.h"
#include "SheetContent.h"

namespace sheet {

namespace {

// The calculator's colours of the two marks; a sign beside the colour tells
// a breach in a black-and-white print too.
constexpr TColour kVelocityColour{0, 128, 128}; // teal, as its velocity warning
constexpr TColour kFrictionColour{128, 0, 128}; // purple
constexpr TColour kGood{0, 128, 0};
constexpr TColour kBad{170, 0, 0};
const char *const kBreachSign = "\u00A0!";

TTableCell Marked(double value, bool isOver, TColour colour) {
  return isOver ? TTableCell{Quantity(value) + kBreachSign, colour, true}
                : TTableCell{Quantity(value)};
}

std::vector<TTableColumn> ResultColumns(const TRun &run, double width) {
  std::vector<TTableColumn> columns = {{"č.", 26},
                                       {"úsek", 0, false, 3, 56},
                                       {"typ", 34, false},
                                       {"rozměr", 44, false},
                                       {"Q\n[l/s]", 40},
                                       {"d\n[mm]", 36},
                                       {"v\n[m/s]", 44},
                                       {"R\n[Pa/mb]", 50},
                                       {"délka\n[m]", 36},
                                       {"ΣK", 34},
                                       {"tření\n[kPa]", 38},
                                       {"místní\n[kPa]", 40},
                                       {"zařízení\n[kPa]", 46},
                                       {"výška\n[kPa]", 38},
                                       {"ztráta\n[kPa]", 40}};
  if (run.Supply)
    columns.push_back({"tlak za\núsekem\n[kPa]", 50});
  double taken = 0;
  for (const TTableColumn &column : columns)
    taken += column.Width;
  columns[1].Width = width - taken;
  return columns;
}

// The size as its series names it: "1 1/2 \"", "20x3.4".
std::string SizeOf(const TRunResult &result, const TSectionResult &r) {
  const TPipeSeries &series = result.Series[r.Series];
  return series.IsInchCatalogue ? Nominal(r.NominalSize) : series.Sizes[r.Size].Key;
}

TTableRow ResultRow(const TRun &run, const TRunResult &result, std::size_t i) {
  const TSectionResult &r = result.Sections[i];
  TTableRow row = {{std::to_string(i + 1)},
                   {SectionLabel(run.Sections[i], i)},
                   {result.Series[r.Series].Name},
                   {SizeOf(result, r)},
                   {Quantity(r.FlowRate)},
                   {Quantity(r.Diameter)},
                   Marked(r.Velocity, r.IsOverVelocity, kVelocityColour),
                   Marked(r.PressureDrop, r.IsOverPressureDrop, kFrictionColour),
                   {RunNumberText(run.Sections[i].Length)}, // as given, as pipecalc prints it
                   {Quantity(r.KFittings)},
                   {Quantity(r.FrictionLoss)},
                   {Quantity(r.LocalLoss)},
                   {Quantity(r.DeviceLoss)},
                   {Quantity(r.StaticLoss)},
                   {Quantity(r.Loss)}};
  if (r.PressureAfter)
    row.push_back({Quantity(*r.PressureAfter)});
  return row;
}

TTableRow TotalsRow(const TRunTotals &t) {
  TTableRow row(15);
  row[1] = {"celkem"};
  row[8] = {Quantity(t.Length)};
  row[10] = {Quantity(t.FrictionLoss)};
  row[11] = {Quantity(t.LocalLoss)};
  row[12] = {Quantity(t.DeviceLoss)};
  row[13] = {Quantity(t.StaticLoss)};
  row[14] = {Quantity(t.Loss)};
  return row;
}

std::string Place(const TRun &run, std::size_t i) {
  return "úsek " + std::to_string(i + 1) + " „" + SectionLabel(run.Sections[i], i) + "“";
}

// Every flag of every section, in words.
std::vector<std::string> Flags(const TRun &run, const TRunResult &result) {
  std::vector<std::string> flags;
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    const TSectionResult &r = result.Sections[i];
    if (r.IsAutoSizeOverLimits)
      flags.push_back(Place(run, i) + ": žádný rozměr nevyhoví mezím, použit největší " +
                      SizeOf(result, r));
    if (r.IsOverVelocity)
      flags.push_back(Place(run, i) + ": " + std::string(VelocityMarkWords) + " rychlost " +
                      Quantity(r.Velocity) + "  m/s je nad " +
                      Quantity(run.MaxVelocity.value_or(WarningVelocity)) + "  m/s");
    if (r.IsOverPressureDrop)
      flags.push_back(Place(run, i) + ": " + std::string(PressureDropMarkWords) +
                      " pokles tlaku R " + Quantity(r.PressureDrop) + "  Pa/mb je nad " +
                      Quantity(run.MaxPressureDrop.value_or(0)) + "  Pa/mb");
  }
  return flags;
}

std::string Kpa(double value) { return Quantity(value) + "  kPa"; }

// What sets the supply the run needs: the critical end, or a high point
// whose end would otherwise fall below gauge 0.
std::string SupplyReason(const TRun &run, const TRunResult &result, double least) {
  if (const std::optional<std::size_t> high = result.HighPoint)
    return " (určuje vysoký bod: přetlak 0 na konci úseku " + std::to_string(*high + 1) + " „" +
           SectionLabel(run.Sections[*high], *high) + "“)";
  return " (nejmenší tlak na konci " + Kpa(least) + " + ztráta " + Kpa(result.Totals.Loss) + ")";
}

} // namespace

void AddResults(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  flow.Heading("3  Výsledky po úsecích");
  const bool isFed = IsFedByOutlets(run);
  if (isFed)
    AddFlows(flow, run, result);
  std::vector<TTableRow> rows;
  rows.reserve(result.Sections.size() + 1);
  for (std::size_t i = 0; i < result.Sections.size(); ++i)
    rows.push_back(ResultRow(run, result, i));
  rows.push_back(TotalsRow(result.Totals));
  flow.Table(ResultColumns(run, flow.PageWidth()), rows, {.LastIsTotals = true});
  flow.Paragraph("„!“ a tyrkysově rychlost nad mezí („Rychlost!“), „!“ a fialově pokles tlaku R "
                 "nad mezí („Tření!“). ΣK je součet součinitelů K tvarovek.",
                 {TFace::Sans, 10}, kSheetGrey);
  if (isFed) {
    AddEnds(flow, run, result);
    AddCriticalPath(flow, run, result);
  }
}

void AddSummary(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  flow.Heading("4  Souhrn");
  const TRunTotals &t = result.Totals;
  // With more than one end the losses are those of the critical path.
  const bool branches = result.Ends.size() > 1;
  const std::string along = branches ? " na kritické cestě" : "";
  const double least =
      result.Ends.empty() ? run.Residual : result.Ends[result.CriticalEnd].LeastPressure;
  std::vector<std::pair<std::string, std::string>> values = {
      {branches ? "délka všech úseků" : "délka trasy", Quantity(t.Length) + "  m"},
      {"ztráta třením" + along, Kpa(t.FrictionLoss)},
      {"místní ztráty" + along, Kpa(t.LocalLoss)},
      {"ztráty zařízení" + along, Kpa(t.DeviceLoss)},
      {"ztráta převýšením" + along, Kpa(t.StaticLoss)},
      {branches ? "tlaková ztráta kritické cesty" : "tlaková ztráta trasy", Kpa(t.Loss)},
      {"potřebný tlak na začátku", Kpa(t.RequiredSupply) + SupplyReason(run, result, least)}};
  if (t.EndPressure)
    values.emplace_back(branches ? "tlak na kritickém konci" : "tlak na konci",
                        Kpa(*t.EndPressure) + " (dispoziční tlak " + Kpa(*run.Supply) +
                            ", nejméně " + Kpa(least) + ")");
  // The figures stay with the verdict they lead to.
  AddLabelledValues(flow, values, branches ? 230 : 190, true);
  flow.Space(8);
  flow.Paragraph(VerdictWords(run, result), {TFace::SansBold, 13}, t.IsOk ? kGood : kBad);
  const std::string allNotes = NoteWords(run, result);
  for (std::string_view notes = allNotes; !notes.empty();) {
    const std::size_t end = notes.find('\n');
    flow.Paragraph(std::string(notes.substr(0, end)), {TFace::Sans, 11});
    notes.remove_prefix(end == std::string_view::npos ? notes.size() : end + 1);
  }
  const std::vector<std::string> flags = Flags(run, result);
  if (!flags.empty()) {
    flow.Space(4);
    flow.Caption("Překročené meze:");
    for (const std::string &flag : flags)
      flow.Paragraph("• " + flag, {TFace::Sans, 11});
  }
}

} // namespace sheet
