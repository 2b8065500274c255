#include "SheetContent.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "Calculate.h"
#include "FlowState.h"
#include "RunNumber.h"
#include "RunWords.h"
#include "SolveFlow.h"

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
  const TTableCell type = s.Type ? TTableCell{std::string(PipeTypeWords(*s.Type))}
                                 : TTableCell{std::string(PipeTypeWords(run.Type)), kSheetGrey};
  return {{std::to_string(index + 1)},
          {SectionLabel(s, index)},
          type,
          {s.IsAutoSize ? "auto" : Nominal(s.NominalSize)},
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

} // namespace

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
  AddLabelledValues(
      flow,
      {{"typ trubky trasy", std::string(PipeTypeWords(run.Type))},
       {"dispoziční tlak na začátku", OrNotGiven(run.Supply, "kPa", "nezadán")},
       {"nejmenší tlak na konci", Given(run.Residual) + "  kPa"},
       {"největší rychlost v",
        OrNotGiven(run.MaxVelocity, "m/s",
                   "nezadána; označí se rychlost nad 5 m/s, kdy varuje kalkulátor")},
       {"největší pokles tlaku R", OrNotGiven(run.MaxPressureDrop, "Pa/mb", "nezadán")},
       {"náhradní součinitele K", ReplacedK(run)}},
      190);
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

void AddMethod(TSheetFlow &flow, const TRun &run) {
  flow.Heading("2  Postup výpočtu");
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
  for (const std::string &paragraph : paragraphs)
    flow.RichParagraph(paragraph);
  if (IsFedByOutlets(run))
    AddFlowMethod(flow, run);
  flow.Space(6);
  AddTurbulentFactors(flow);
  flow.Space(8);
  AddLengthRatios(flow, run);
}

} // namespace sheet
