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

// An extended constant in the shortest digits that tell it from every other,
// "1637.05966698816", with a typeset minus sign.
std::string Extended(long double value) {
  std::array<char, 64> text{};
  const auto [end, error] = std::to_chars(text.begin(), text.end(), value);
  std::string shown;
  for (const char *c = text.data(); c != end; ++c)
    shown += *c == '-' ? std::string("\u2212") : std::string(1, *c);
  return shown;
}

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

std::string FittingsText(const TRunSection &section) {
  std::vector<std::string> lines;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const int count = section.Fittings[FittingIndex(info.Kind)]; count > 0)
      lines.push_back(std::to_string(count) + "× " + std::string(FittingKindWords(info.Kind)));
  return lines.empty() ? "–" : Joined(lines, "\n");
}

TTableRow SectionInputRow(const TRun &run, std::size_t index) {
  const TRunSection &s = run.Sections[index];
  const bool isOwn = s.Type.has_value() || !s.Series.empty();
  const TTableCell type{std::string(SectionSeriesName(run, s)), isOwn ? kBlack : kSheetGrey};
  return {{std::to_string(index + 1)},
          {SectionLabel(s, index)},
          type,
          {s.IsAutoSize         ? "auto"
           : !s.SizeKey.empty() ? s.SizeKey
                                : Nominal(s.NominalSize)},
          {s.FlowRate > 0 ? Given(s.FlowRate) : "–"}, // none: found from the outlets
          {Given(s.Length)},
          {Given(s.Rise)},
          {Given(s.Zeta)},
          {s.Kv ? Given(*s.Kv) : "–"},
          {Given(s.Extra)},
          {FittingsText(s)}};
}

std::string ReplacedK(const TRun &run) {
  std::vector<std::string> replaced;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const std::optional<double> &k = run.FittingK[FittingIndex(info.Kind)])
      replaced.push_back(std::string(FittingKindWords(info.Kind)) + ": K = " + Given(*k));
  return replaced.empty() ? "žádné" : Joined(replaced, "; ");
}

void AddTurbulentFactors(TSheetFlow &flow) {
  flow.RichParagraph("Součinitel tření <i>f</i><sub>T</sub> podle jmenovitého rozměru:", true);
  std::vector<TTableColumn> columns;
  TTableRow row;
  const double width = flow.PageWidth() / static_cast<double>(PVCSizes.size());
  for (std::size_t i = 0; i < PVCSizes.size(); ++i) {
    columns.push_back({Nominal(PVCSizes[i].Nominal), width});
    row.push_back({Given(TurbulentFrictionFactors[i])});
  }
  flow.Table(columns, {row}, {.KeepTogether = true});
}

void AddLengthRatios(TSheetFlow &flow, const TRun &run) {
  flow.RichParagraph("Ekvivalentní délka <i>L</i>/<i>D</i> podle druhu tvarovky a součinitel "
                     "<i>K</i> v této trase:",
                     true);
  const std::vector<TTableColumn> columns = {
      {"tvarovka", 200, false}, {"v souboru trasy", 130, false}, {"L/D", 50}, {"K", 160, false}};
  std::vector<TTableRow> rows;
  for (const TFittingKindInfo &info : FittingKinds) {
    const std::optional<double> &k = run.FittingK[FittingIndex(info.Kind)];
    rows.push_back({{std::string(FittingKindWords(info.Kind))},
                    {std::string(info.Name)},
                    {Given(info.LengthRatio)},
                    k ? TTableCell{Given(*k) + " (náhradní)", kBlack, true}
                      : TTableCell{"podle rozměru", kSheetGrey}});
  }
  flow.Table(columns, rows, {.KeepTogether = true});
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

std::string LawWords(TFrictionLaw law) {
  return std::string(law == TFrictionLaw::Colebrook
                         ? Tr("Darcy–Weisbach, λ podle Colebrooka–Whitea (pod Re 2320 λ = 64/Re)")
                         : Tr("zákon kalkulátoru pro vodu 20 °C"));
}

// "studená, 10 °C: ρ = 999.7 kg/m³, ν = 1.306 mm²/s (IAPWS-IF97, IAPWS 2008)"
std::string WaterWords(const TRun &run, TFrictionLaw law) {
  const TWater water = RunWater(run);
  const std::string_view kind = run.Water == TWaterKind::Hot ? Tr("teplá") : Tr("studená");
  if (law == TFrictionLaw::Catalogue)
    return FormatText(Tr("{0}, 20 °C: ρ = {1} kg/m³"), {kind, Extended(WaterDensity)});
  return FormatText(
      Tr("{0}, {1} °C: ρ = {2} kg/m³, ν = {3} mm²/s (hustota podle IAPWS-IF97, "
         "viskozita podle IAPWS 2008)"),
      {kind, Given(water.Temperature), Quantity(water.Density), Quantity(water.Viscosity * 1e6)});
}

// "PP-R S2.5: k = 0.007 mm, EN ISO 15874-2, …; Cu: …"
std::string SeriesWords(const std::vector<const TPipeSeries *> &used) {
  std::vector<std::string> parts;
  parts.reserve(used.size());
  for (const TPipeSeries *series : used)
    parts.push_back(FormatText(
        Tr("{0}: k = {1} mm, {2}"),
        {series->Name, Given(series->Roughness),
         series->Source.empty()
             ? (series->IsInchCatalogue ? Tr("katalog kalkulátoru") : Tr("řada zadaná v trase"))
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

std::string OutletTableWords(TOutletTable table) {
  switch (table) {
  case TOutletTable::Din1988300:
    return std::string(Tr("DIN 1988-300:2012-05, tabulka 2"));
  case TOutletTable::Csn755455:
    return std::string(Tr("ČSN 75 5455:2014 se změnou Z1:2018, tabulka 3"));
  case TOutletTable::Pn92B01706:
    return std::string(Tr("PN-92/B-01706, tablica 1"));
  }
  return {};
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
  flow.Paragraph(kSheetTitle, {TFace::SansBold, 20}, kSheetNavy);
  flow.Space(6);
  struct TTitleRow {
    const char *Label;
    std::string Value;
    double Height = 0; // room to write in by hand
  };
  const TTitleRow rows[] = {
      {"název", run.Name},    {"projekt", run.Project}, {"zpracoval", run.Author}, {"datum", date},
      {"poznámka", run.Note}, {"revize", ""},           {"kontroloval", "", 44}};
  constexpr double kLabelWidth = 100, kPadding = 5;
  const double width = flow.PageWidth();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto label = std::make_shared<TTextLines>(rows[i].Label, kText,
                                                    kLabelWidth - 2 * kPadding, 1, TCut::End);
    const bool isName = i == 0;
    const auto value = std::make_shared<TTextLines>(
        rows[i].Value, TTextStyle{isName ? TFace::SansBold : TFace::Sans, isName ? 13.0 : 11.0},
        width - kLabelWidth - 2 * kPadding, rows[i].Label == std::string("poznámka") ? 6 : 3,
        TCut::End);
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

void AddInputs(TSheetFlow &flow, const TRun &run) {
  flow.Heading("1  Zadání");
  const TFrictionLaw law = RunFrictionLaw(run);
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  const std::vector<const TPipeSeries *> used = UsedSeries(run, own);
  std::vector<std::pair<std::string, std::string>> conditions = {
      {std::string(Tr("tření")), LawWords(law)}, {std::string(Tr("voda")), WaterWords(run, law)}};
  if (IsSeriesRun(used))
    conditions.emplace_back(Tr("řady trubek"), SeriesWords(used));
  if (const std::string heaters = HeaterWords(run); !heaters.empty())
    conditions.emplace_back(Tr("úsek k ohřívači"), heaters);
  if (const std::optional<TOutletTable> table = RunOutletTable(run); table && IsFedByOutlets(run))
    conditions.emplace_back(Tr("tabulka výtoků"), OutletTableWords(*table));
  AddLabelledValues(
      flow,
      {{run.Series.empty() ? "typ trubky trasy" : std::string(Tr("řada trubek trasy")),
        run.Series.empty() ? std::string(PipeTypeWords(run.Type)) : run.Series},
       {"dispoziční tlak na začátku", OrNotGiven(run.Supply, "kPa", "nezadán")},
       {"nejmenší tlak na konci", Given(run.Residual) + "  kPa"},
       {"největší rychlost v",
        OrNotGiven(run.MaxVelocity, "m/s",
                   "nezadána; označí se rychlost nad 5 m/s, kdy varuje kalkulátor")},
       {"největší pokles tlaku R", OrNotGiven(run.MaxPressureDrop, "Pa/mb", "nezadán")},
       {"náhradní součinitele K", ReplacedK(run)}},
      190);
  AddLabelledValues(flow, conditions, 190);
  flow.Space(8);
  const std::vector<TTableColumn> columns = {{"č.", 26},
                                             {"úsek", 92, false, 3, 60},
                                             {"typ", 34, false},
                                             {"rozměr", 44, false},
                                             {"Q\n[l/s]", 44},
                                             {"délka\n[m]", 44},
                                             {"převýšení\n[m]", 58},
                                             {"ζ", 32},
                                             {"kv\n[m³/h]", 44},
                                             {"další\nztráta\n[kPa]", 50},
                                             {"tvarovky", flow.PageWidth() - 468, false, 10, 120}};
  std::vector<TTableRow> rows;
  rows.reserve(run.Sections.size());
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    rows.push_back(SectionInputRow(run, i));
  flow.Table(columns, rows);
  flow.Paragraph("Šedě typ trasy u úseků bez vlastního typu. Převýšení je výška konce úseku nad "
                 "jeho začátkem, spád záporně.",
                 {TFace::Sans, 10}, kSheetGrey);
  if (IsFedByOutlets(run))
    AddStartsAndOutlets(flow, run);
}

// Where the pressure after a section comes from: a chain's sections in
// turn, or a tree's path from the supply.
constexpr const char *kChainPressureWords =
    "tlak za úsekem <i>i</i> je dispoziční tlak bez ztrát úseků 1 až <i>i</i>; potřebný tlak na "
    "začátku = nejmenší tlak na konci + Σ Δ<i>p</i>.";
constexpr const char *kPathPressureWords =
    "tlak za úsekem je dispoziční tlak bez ztrát úseků na cestě od zdroje až po něj.";

// The paragraphs of Darcy–Weisbach with Colebrook–White, in place of the
// calculator's water and law.
void AddColebrookParagraphs(TSheetFlow &flow, const TRun &run) {
  const TWater water = RunWater(run);
  for (const std::string &paragraph :
       {FormatText(Tr("Voda {0} °C: hustota ρ = {1} kg/m³ (IAPWS-IF97, oblast 1, při tlaku "
                      "101,325 kPa), kinematická viskozita ν = {2} mm²/s (IAPWS 2008), tíhové "
                      "zrychlení g = {3} m/s²."),
                   {Given(water.Temperature), Quantity(water.Density),
                    Quantity(water.Viscosity * 1e6), Extended(GravityAcceleration)}),
        std::string(
            Tr("Pokles tlaku třením podle Darcyho–Weisbacha: <i>R</i> = λ · ρ · "
               "<i>v</i><sup>2</sup> / (2 · <i>d</i>) [Pa/m, <i>d</i> v m]; Reynoldsovo číslo "
               "Re = <i>v</i> · <i>d</i> / ν. Pod Re 2320 je proudění laminární a λ = 64 / Re; "
               "jinak λ podle Colebrooka–Whitea, 1 / √λ = −2 · log<sub>10</sub>(<i>k</i> / "
               "(3,71 · <i>d</i>) + 2,51 / (Re · √λ)), <i>k</i> drsnost řady, řešeno z odhadu "
               "Swameeho a Jaina třemi kroky Newtonovy metody. Ztráta třením "
               "Δ<i>p</i><sub>t</sub> = <i>R</i> · <i>L</i> / 1000 [kPa].")),
        std::string(
            Tr("V metrických řadách má každý druh tvarovky jeden součinitel ζ: "
               "<i>L</i>/<i>D</i> podle Crane TP-410 krát 0,02 (součinitel tření trubek 20 až "
               "50 mm při plně turbulentním proudění), nebo ζ zadané v trase "
               "(<code>fitting_zeta</code>); výrobcem udané hodnoty mají přednost. Zařízení: "
               "Δ<i>p</i><sub>z</sub> = 100 · (3.6 · <i>Q</i> / <i>k</i><sub>v</sub>)<sup>2</sup> "
               "· ρ / 1000 [kPa]."))})
    flow.RichParagraph(paragraph);
}

void AddMethod(TSheetFlow &flow, const TRun &run) {
  flow.Heading("2  Postup výpočtu");
  if (RunFrictionLaw(run) == TFrictionLaw::Colebrook)
    AddColebrookParagraphs(flow, run);
  // Each paragraph is a long literal split over lines, not a missing comma.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  const std::string paragraphs[] = {
      "Voda 20 °C: hustota ρ = " + Extended(WaterDensity) +
          " kg/m³, tíhové zrychlení g = " + Extended(GravityAcceleration) + " m/s².",
      "Vnitřní průměr <i>d</i> [mm] je katalogový vnitřní rozměr trubky daného materiálu a "
      "jmenovitého rozměru. Rozměr „auto“ je nejmenší rozměr, který kalkulátor pro materiál "
      "nabízí a při kterém rychlost ani pokles tlaku nepřekročí zadané meze trasy; "
      "nevyhoví-li žádný, použije se největší.",
      "Rychlost z rovnice kontinuity: <i>v</i> = 4000 · <i>Q</i> / (π · <i>d</i><sup>2</sup>) "
      "&nbsp; [<i>v</i> m/s, <i>Q</i> l/s, <i>d</i> mm].",
      "Pokles tlaku třením: <i>R</i> = <i>C</i> · <i>Q</i><sup>" + Extended(FrictionFlowExponent) +
          "</sup> · (<i>d</i> / 25)<sup>" + Extended(FrictionDiameterExponent) +
          "</sup>, <i>C</i> = " + Extended(FrictionCoefficient) +
          " &nbsp; [<i>R</i> Pa/m, <i>Q</i> l/s, <i>d</i> mm]; ztráta třením "
          "Δ<i>p</i><sub>t</sub> = <i>R</i> · <i>L</i> / 1000 [kPa], <i>L</i> délka úseku [m].",
      "Místní ztráty: Δ<i>p</i><sub>m</sub> = (Σ<i>K</i> + ζ) · ρ · <i>v</i><sup>2</sup> / 2 / "
      "1000 [kPa]. Σ<i>K</i> = Σ <i>n</i> · <i>K</i> přes tvarovky úseku, <i>K</i> = "
      "<i>f</i><sub>T</sub> · <i>L</i>/<i>D</i> (Craneova metoda): <i>f</i><sub>T</sub> "
      "součinitel tření při plně turbulentním proudění podle jmenovitého rozměru, "
      "<i>L</i>/<i>D</i> ekvivalentní délka tvarovky v průměrech trubky (tabulky níže). "
      "Náhradní součinitel trasy platí při každém rozměru. ζ je součet dalších součinitelů "
      "místních ztrát úseku.",
      "Zařízení: Δ<i>p</i><sub>z</sub> = 100 · (3.6 · <i>Q</i> / <i>k</i><sub>v</sub>)<sup>2</sup> "
      "+ Δ<i>p</i><sub>další</sub> [kPa]; <i>k</i><sub>v</sub> [m³/h] je průtok zařízením při "
      "tlakové ztrátě 1 bar (100 kPa), 3.6 · <i>Q</i> je průtok v m³/h.",
      "Převýšení: Δ<i>p</i><sub>h</sub> = ρ · <i>g</i> · Δ<i>h</i> / 1000 [kPa]; Δ<i>h</i> [m] "
      "převýšení konce úseku nad začátkem, spád záporně.",
      "Ztráta úseku Δ<i>p</i> = Δ<i>p</i><sub>t</sub> + Δ<i>p</i><sub>m</sub> + "
      "Δ<i>p</i><sub>z</sub> + Δ<i>p</i><sub>h</sub>; " +
          std::string(IsFedByOutlets(run) ? kPathPressureWords : kChainPressureWords),
      "Meze: rychlost nad největší rychlostí <i>v</i> (bez ní nad 5 m/s, kdy varuje kalkulátor) "
      "označuje „Rychlost!“, pokles tlaku nad největším poklesem <i>R</i> „Tření!“. Trasa "
      "vyhovuje, když žádný úsek mez nepřekračuje a tlak na konci není menší než nejmenší tlak "
      "na konci.",
      "Každá hodnota se počítá v rozšířené přesnosti a ukládá jako číslo double, stejně jako v "
      "kalkulátoru; výsledky jsou uvedeny na 4 platné číslice."};
  // NOLINTEND(bugprone-suspicious-missing-comma)
  // Under Colebrook–White its own water and law stand for the first and
  // fourth paragraph, the calculator's, and its devices at 1,000 kg/m³ the sixth.
  const bool isColebrook = RunFrictionLaw(run) == TFrictionLaw::Colebrook;
  for (std::size_t i = 0; i < std::size(paragraphs); ++i)
    if (!isColebrook || (i != 0 && i != 3 && i != 5))
      flow.RichParagraph(paragraphs[i]);
  if (IsFedByOutlets(run))
    AddFlowMethod(flow, run);
  // The inch catalogue's f_T and L/D give its fittings' K; a run of metric
  // series alone takes ζ and has no use for them.
  const std::vector<const TPipeSeries *> used = UsedSeries(run, OwnSeriesOf(run));
  if (std::none_of(used.begin(), used.end(),
                   [](const TPipeSeries *series) { return series->IsInchCatalogue; }))
    return;
  flow.Space(6);
  AddTurbulentFactors(flow);
  flow.Space(8);
  AddLengthRatios(flow, run);
}

} // namespace sheet
