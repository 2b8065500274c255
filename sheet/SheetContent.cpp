#include "SheetContent.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "Calculate.h"
#include "FlowState.h"
#include "RunNumber.h"
#include "RunTree.h"
#include "RunWords.h"
#include "SolveFlow.h"
#include "Texts.h"

namespace sheet {

namespace {

constexpr TTextStyle kText{TFace::Sans, 11};

std::string OrNotGiven(const std::optional<double> &value, const std::string &unit,
                       const std::string &none) {
  return value ? Given(*value) + "  " + unit : none;
}

std::string Joined(const std::vector<std::string> &parts, const std::string &between) {
  std::string joined;
  for (const std::string &part : parts)
    joined += (joined.empty() ? "" : between) + part;
  return joined;
}

std::string FittingsText(const TRunSection &section, const TTexts &texts) {
  std::vector<std::string> lines;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const int count = section.Fittings[FittingIndex(info.Kind)]; count > 0)
      lines.push_back(FormatText(texts.Tr("{0}× {1}"),
                                 {std::to_string(count), FittingKindWords(info.Kind, texts)}));
  return lines.empty() ? "–" : Joined(lines, "\n");
}

TTableRow SectionInputRow(const TRun &run, std::size_t index, const TTexts &texts) {
  const TRunSection &s = run.Sections[index];
  const bool isOwn = s.Type.has_value() || !s.Series.empty();
  const TTableCell type{std::string(SectionSeriesName(run, s)), isOwn ? kBlack : kSheetGrey};
  return {{std::to_string(index + 1)},
          {SectionLabel(s, index)},
          type,
          {s.IsAutoSize         ? std::string(texts.Tr("auto"))
           : !s.SizeKey.empty() ? s.SizeKey
                                : Nominal(s.NominalSize)},
          {s.FlowRate > 0 ? Given(s.FlowRate) : "–"}, // none: found from the outlets
          {Given(s.Length)},
          {Given(s.Rise)},
          {Given(s.Zeta)},
          {s.Kv ? Given(*s.Kv) : "–"},
          {Given(s.Extra)},
          {FittingsText(s, texts)}};
}

std::string ReplacedK(const TRun &run, const TTexts &texts) {
  std::vector<std::string> replaced;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const std::optional<double> &k = run.FittingK[FittingIndex(info.Kind)])
      replaced.push_back(
          FormatText(texts.Tr("{0}: K = {1}"), {FittingKindWords(info.Kind, texts), Given(*k)}));
  return replaced.empty() ? std::string(texts.Tr("žádné")) : Joined(replaced, "; ");
}

// The series the run's sections name, each once, in the order named.
std::vector<const TPipeSeries *> UsedSeries(const TRun &run, const std::vector<TPipeSeries> &own) {
  std::vector<const TPipeSeries *> used;
  for (const TRunSection &section : run.Sections)
    if (const TPipeSeries *series = FindSeries(own, SectionSeriesName(run, section));
        series != nullptr && std::find(used.begin(), used.end(), series) == used.end())
      used.push_back(series);
  return used;
}

bool IsSeriesRun(const std::vector<const TPipeSeries *> &used) {
  return std::any_of(used.begin(), used.end(),
                     [](const TPipeSeries *series) { return !series->IsInchCatalogue; });
}

std::string LawWords(TFrictionLaw law, const TTexts &texts) {
  return std::string(
      law == TFrictionLaw::Colebrook
          ? texts.Tr("Darcy–Weisbach, λ podle Colebrooka–Whitea (pod Re 2320 λ = 64/Re)")
          : texts.Tr("zákon kalkulátoru pro vodu 20 °C"));
}

// "studená, 10 °C: ρ = 999.7 kg/m³, ν = 1.306 mm²/s (IAPWS-IF97, IAPWS 2008)"
std::string WaterWords(const TRun &run, TFrictionLaw law, const TTexts &texts) {
  const TWater water = RunWater(run);
  const std::string_view kind =
      run.Water == TWaterKind::Hot ? texts.Tr("teplá") : texts.Tr("studená");
  if (law == TFrictionLaw::Catalogue)
    return FormatText(texts.Tr("{0}, 20 °C: ρ = {1} kg/m³"), {kind, Extended(WaterDensity)});
  return FormatText(
      texts.Tr("{0}, {1} °C: ρ = {2} kg/m³, ν = {3} mm²/s (hustota podle IAPWS-IF97, "
               "viskozita podle IAPWS 2008)"),
      {kind, Given(water.Temperature), Quantity(water.Density), Quantity(water.Viscosity * 1e6)});
}

// "PP-R S2.5: k = 0.007 mm, EN ISO 15874-2, …; Cu: …"
std::string SeriesWords(const std::vector<const TPipeSeries *> &used, const TTexts &texts) {
  std::vector<std::string> parts;
  parts.reserve(used.size());
  for (const TPipeSeries *series : used)
    parts.push_back(FormatText(texts.Tr("{0}: k = {1} mm, {2}"),
                               {series->Name, Given(series->Roughness),
                                series->Source.empty()
                                    ? (series->IsInchCatalogue ? texts.Tr("katalog kalkulátoru")
                                                               : texts.Tr("řada zadaná v trase"))
                                    : std::string_view(series->Source)}));
  return Joined(parts, "; ");
}

std::string HeaterWords(const TRun &run) {
  std::vector<std::string> heaters;
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    if (run.Sections[i].IsHeater)
      heaters.push_back(SectionLabel(run.Sections[i], i));
  return heaters.empty() ? std::string() : Joined(heaters, ", ");
}

} // namespace

std::string OutletTableWords(TOutletTable table, const TTexts &texts) {
  switch (table) {
  case TOutletTable::Din1988300:
    return std::string(texts.Tr("DIN 1988-300:2012-05, tabulka 2"));
  case TOutletTable::Csn755455:
    return std::string(texts.Tr("ČSN 75 5455:2014 se změnou Z1:2018, tabulka 3"));
  case TOutletTable::Pn92B01706:
    return std::string(texts.Tr("PN-92/B-01706, tablica 1"));
  }
  return {};
}

std::string Extended(long double value) {
  std::array<char, 64> text{};
  const auto [end, error] = std::to_chars(text.begin(), text.end(), value);
  std::string shown;
  for (const char *c = text.data(); c != end; ++c)
    shown += *c == '-' ? std::string("\u2212") : std::string(1, *c);
  return shown;
}

std::string Quantity(double value) { return ShownQuantity(value); }

std::string Given(double value) {
  const double size = std::fabs(value);
  if (value == 0 || (size >= 1e-6 && size < 1e15))
    return RunNumberText(value);
  std::array<char, 32> text{};
  const auto [end, error] =
      std::to_chars(text.begin(), text.end(), value, std::chars_format::scientific);
  return {text.data(), end};
}

std::string Nominal(double nominal) { return NominalCaption(nominal) + " \""; }

void AddLabelledValues(TSheetFlow &flow,
                       const std::vector<std::pair<std::string, std::string>> &values,
                       double labelWidth, bool keepWithNext) {
  const double valueWidth = flow.PageWidth() - labelWidth;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto &[label, value] = values[i];
    const auto caption = std::make_shared<TTextLines>(label, kText, labelWidth - 8, 2);
    const auto text = std::make_shared<TTextLines>(value, kText, valueWidth, 6, TCut::End);
    const double height = std::max(caption->Height(), text->Height()) + 2;
    TBlock block{
        height, [caption, text, labelWidth, valueWidth](ICanvas &canvas) {
          caption->Draw(canvas, {0, 0, labelWidth - 8, caption->Height()}, kSheetGrey,
                        TAlign::Left);
          text->Draw(canvas, {labelWidth, 0, valueWidth, text->Height()}, kBlack, TAlign::Left);
        }};
    block.KeepInGroup = keepWithNext || i + 1 < values.size();
    flow.Add(std::move(block));
  }
}

void AddTitleBlock(TSheetFlow &flow, const TRun &run, const std::string &date) {
  const TTexts &texts = flow.Texts();
  flow.Paragraph(std::string(texts.Tr(kSheetTitle)), {TFace::SansBold, 20}, kSheetNavy);
  flow.Space(6);
  struct TTitleRow {
    std::string_view Label;
    std::string Value;
    double Height = 0; // room to write in by hand
    std::size_t Lines = 3;
  };
  const TTitleRow rows[] = {
      {texts.Tr("název"), run.Name},          {texts.Tr("projekt"), run.Project},
      {texts.Tr("zpracoval"), run.Author},    {texts.Tr("datum"), date},
      {texts.Tr("poznámka"), run.Note, 0, 6}, {texts.Tr("revize"), ""},
      {texts.Tr("kontroloval"), "", 44}};
  constexpr double kLabelWidth = 100, kPadding = 5;
  const double width = flow.PageWidth();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto label = std::make_shared<TTextLines>(std::string(rows[i].Label), kText,
                                                    kLabelWidth - 2 * kPadding, 1, TCut::End);
    const bool isName = i == 0;
    const auto value = std::make_shared<TTextLines>(
        rows[i].Value, TTextStyle{isName ? TFace::SansBold : TFace::Sans, isName ? 13.0 : 11.0},
        width - kLabelWidth - 2 * kPadding, rows[i].Lines, TCut::End);
    const double height =
        std::max({label->Height(), value->Height(), rows[i].Height}) + 2 * kPadding;
    const bool isLast = i + 1 == std::size(rows);
    TBlock block{height, [=](ICanvas &canvas) {
                   const TPen pen{kSheetNavy, 1.2};
                   canvas.Line({0, 0}, {width, 0}, pen);
                   canvas.Line({0, 0}, {0, height}, pen);
                   canvas.Line({width, 0}, {width, height}, pen);
                   canvas.Line({kLabelWidth, 0}, {kLabelWidth, height}, pen);
                   if (isLast)
                     canvas.Line({0, height}, {width, height}, pen);
                   label->Draw(canvas, {kPadding, kPadding, kLabelWidth, label->Height()},
                               kSheetGrey, TAlign::Left);
                   value->Draw(canvas,
                               {kLabelWidth + kPadding, kPadding,
                                width - kLabelWidth - 2 * kPadding, value->Height()},
                               kBlack, TAlign::Left);
                 }};
    block.KeepWithNext = !isLast;
    flow.Add(std::move(block));
  }
}

namespace {

// The run's own values: its pipe, pressures and limits.
std::vector<std::pair<std::string, std::string>> RunValues(const TRun &run, const TTexts &texts) {
  const std::string notGiven = std::string(texts.Tr("nezadán"));
  return {{run.Series.empty() ? std::string(texts.Tr("typ trubky trasy"))
                              : std::string(texts.Tr("řada trubek trasy")),
           run.Series.empty() ? std::string(PipeTypeWords(run.Type)) : run.Series},
          {std::string(texts.Tr("dispoziční tlak na začátku")),
           OrNotGiven(run.Supply, "kPa", notGiven)},
          {std::string(texts.Tr("nejmenší tlak na konci")), Given(run.Residual) + "  kPa"},
          {std::string(texts.Tr("největší rychlost v")),
           OrNotGiven(run.MaxVelocity, "m/s",
                      std::string(texts.Tr(
                          "nezadána; označí se rychlost nad 5 m/s, kdy varuje kalkulátor")))},
          {std::string(texts.Tr("největší pokles tlaku R")),
           OrNotGiven(run.MaxPressureDrop, std::string(texts.Tr("Pa/mb")), notGiven)},
          {std::string(texts.Tr("náhradní součinitele K")), ReplacedK(run, texts)}};
}

// The friction law, the water, the series, the heater and the outlet table.
std::vector<std::pair<std::string, std::string>> RunConditions(const TRun &run,
                                                               const TTexts &texts) {
  const TFrictionLaw law = RunFrictionLaw(run);
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  const std::vector<const TPipeSeries *> used = UsedSeries(run, own);
  std::vector<std::pair<std::string, std::string>> conditions = {
      {std::string(texts.Tr("tření")), LawWords(law, texts)},
      {std::string(texts.Tr("voda")), WaterWords(run, law, texts)}};
  if (IsSeriesRun(used))
    conditions.emplace_back(texts.Tr("řady trubek"), SeriesWords(used, texts));
  if (const std::string heaters = HeaterWords(run); !heaters.empty())
    conditions.emplace_back(texts.Tr("úsek k ohřívači"), heaters);
  if (const std::optional<TOutletTable> table = RunOutletTable(run); table && IsFedByOutlets(run))
    conditions.emplace_back(texts.Tr("tabulka výtoků"), OutletTableWords(*table, texts));
  return conditions;
}

} // namespace

void AddInputs(TSheetFlow &flow, const TRun &run) {
  const TTexts &texts = flow.Texts();
  flow.Heading(std::string(texts.Tr("1  Zadání")));
  AddLabelledValues(flow, RunValues(run, texts), 190);
  AddLabelledValues(flow, RunConditions(run, texts), 190);
  flow.Space(8);
  const std::vector<TTableColumn> columns = {
      {std::string(texts.Tr("č.")), 26},
      {std::string(texts.Tr("úsek")), 92, false, 3, 60},
      {std::string(texts.Tr("typ")), 34, false},
      {std::string(texts.Tr("rozměr")), 44, false},
      {"Q\n[l/s]", 44},
      {std::string(texts.Tr("délka\n[m]")), 44},
      {std::string(texts.Tr("převýšení\n[m]")), 58},
      {"ζ", 32},
      {"kv\n[m³/h]", 44},
      {std::string(texts.Tr("další\nztráta\n[kPa]")), 50},
      {std::string(texts.Tr("tvarovky")), flow.PageWidth() - 468, false, 10, 120}};
  std::vector<TTableRow> rows;
  rows.reserve(run.Sections.size());
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    rows.push_back(SectionInputRow(run, i, texts));
  flow.Table(columns, rows);
  flow.Paragraph(std::string(texts.Tr(
                     "Šedě typ trasy u úseků bez vlastního typu. Převýšení je výška konce úseku "
                     "nad jeho začátkem, spád záporně.")),
                 {TFace::Sans, 10}, kSheetGrey);
  if (IsFedByOutlets(run))
    AddStartsAndOutlets(flow, run);
}

bool IsMetricRun(const TRun &run) {
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  const std::vector<const TPipeSeries *> used = UsedSeries(run, own);
  return std::none_of(used.begin(), used.end(),
                      [](const TPipeSeries *series) { return series->IsInchCatalogue; });
}

} // namespace sheet
