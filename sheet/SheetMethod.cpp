// The sheet's method: the formulas the run's sections are computed by, in
// words, with the inch catalogue's tables where the run uses it.

#include <algorithm>
#include <string>
#include <vector>

#include "Calculate.h"
#include "FlowState.h"
#include "RunTree.h"
#include "RunWords.h"
#include "SheetContent.h"
#include "SolveFlow.h"
#include "Texts.h"

namespace sheet {

namespace {

void AddTurbulentFactors(TSheetFlow &flow) {
  flow.RichParagraph(std::string(flow.Texts().Tr(
                         "Součinitel tření <i>f</i><sub>T</sub> podle jmenovitého rozměru:")),
                     true);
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
  const TTexts &texts = flow.Texts();
  flow.RichParagraph(std::string(texts.Tr("Ekvivalentní délka <i>L</i>/<i>D</i> podle druhu "
                                          "tvarovky a součinitel <i>K</i> v této trase:")),
                     true);
  const std::vector<TTableColumn> columns = {{std::string(texts.Tr("tvarovka")), 200, false},
                                             {std::string(texts.Tr("v souboru trasy")), 130, false},
                                             {"L/D", 50},
                                             {"K", 160, false}};
  std::vector<TTableRow> rows;
  for (const TFittingKindInfo &info : FittingKinds) {
    const std::optional<double> &k = run.FittingK[FittingIndex(info.Kind)];
    rows.push_back(
        {{std::string(FittingKindWords(info.Kind, texts))},
         {std::string(info.Name)},
         {Given(info.LengthRatio)},
         k ? TTableCell{FormatText(texts.Tr("{0} (náhradní)"), {Given(*k)}), kBlack, true}
           : TTableCell{std::string(texts.Tr("podle rozměru")), kSheetGrey}});
  }
  flow.Table(columns, rows, {.KeepTogether = true});
}

// The paragraphs of Darcy–Weisbach with Colebrook–White, in place of the
// calculator's water and law.
void AddColebrookParagraphs(TSheetFlow &flow, const TRun &run) {
  const TTexts &texts = flow.Texts();
  const TWater water = RunWater(run);
  for (const std::string &paragraph :
       {FormatText(texts.Tr("Voda {0} °C: hustota ρ = {1} kg/m³ (IAPWS-IF97, oblast 1, při tlaku "
                            "101,325 kPa), kinematická viskozita ν = {2} mm²/s (IAPWS 2008), "
                            "tíhové zrychlení g = {3} m/s²."),
                   {Given(water.Temperature), Quantity(water.Density),
                    Quantity(water.Viscosity * 1e6), Extended(GravityAcceleration)}),
        std::string(texts.Tr(
            "Pokles tlaku třením podle Darcyho–Weisbacha: <i>R</i> = λ · ρ · "
            "<i>v</i><sup>2</sup> / (2 · <i>d</i>) [Pa/m, <i>d</i> v m]; Reynoldsovo číslo "
            "Re = <i>v</i> · <i>d</i> / ν. Pod Re 2320 je proudění laminární a λ = 64 / Re; "
            "jinak λ podle Colebrooka–Whitea, 1 / √λ = −2 · log<sub>10</sub>(<i>k</i> / "
            "(3,71 · <i>d</i>) + 2,51 / (Re · √λ)), <i>k</i> drsnost řady, řešeno z odhadu "
            "Swameeho a Jaina třemi kroky Newtonovy metody. Ztráta třením "
            "Δ<i>p</i><sub>t</sub> = <i>R</i> · <i>L</i> / 1000 [kPa].")),
        std::string(texts.Tr(
            "V metrických řadách má každý druh tvarovky jeden součinitel ζ: "
            "<i>L</i>/<i>D</i> podle Crane TP-410 krát 0,02 (součinitel tření trubek 20 až "
            "50 mm při plně turbulentním proudění), nebo ζ zadané v trase "
            "(<code>fitting_zeta</code>); výrobcem udané hodnoty mají přednost. Zařízení: "
            "Δ<i>p</i><sub>z</sub> = 100 · (3.6 · <i>Q</i> / <i>k</i><sub>v</sub>)<sup>2</sup> "
            "· ρ / 1000 [kPa]."))})
    flow.RichParagraph(paragraph);
}

// The method's paragraphs in order: the calculator's water, the diameter,
// the velocity, the calculator's law, the local losses, the devices, the
// rise, the section's loss, the limits and the precision.
std::vector<std::string> MethodParagraphs(const TRun &run, bool isMetric, const TTexts &texts) {
  // Where the pressure after a section comes from: a chain's sections in
  // turn, or a tree's path from the supply.
  const std::string_view pressure =
      IsFedByOutlets(run)
          ? texts.Tr("tlak za úsekem je dispoziční tlak bez ztrát úseků na cestě od zdroje až "
                     "po něj.")
          : texts.Tr("tlak za úsekem <i>i</i> je dispoziční tlak bez ztrát úseků 1 až <i>i</i>; "
                     "potřebný tlak na začátku = nejmenší tlak na konci + Σ Δ<i>p</i>.");
  return {
      FormatText(texts.Tr("Voda 20 °C: hustota ρ = {0} kg/m³, tíhové zrychlení g = {1} m/s²."),
                 {Extended(WaterDensity), Extended(GravityAcceleration)}),
      std::string(
          isMetric
              ? texts.Tr("Vnitřní průměr <i>d</i> [mm] je vnitřní průměr rozměru řady trubek, "
                         "vnější průměr bez dvou tlouštěk stěny. Rozměr „auto“ je nejmenší "
                         "rozměr řady, při kterém rychlost ani pokles tlaku nepřekročí zadané "
                         "meze trasy; nevyhoví-li žádný, použije se největší.")
              : texts.Tr("Vnitřní průměr <i>d</i> [mm] je katalogový vnitřní rozměr trubky "
                         "daného materiálu a jmenovitého rozměru. Rozměr „auto“ je nejmenší "
                         "rozměr, který kalkulátor pro materiál nabízí a při kterém rychlost ani "
                         "pokles tlaku nepřekročí zadané meze trasy; nevyhoví-li žádný, použije "
                         "se největší.")),
      std::string(texts.Tr("Rychlost z rovnice kontinuity: <i>v</i> = 4000 · <i>Q</i> / (π · "
                           "<i>d</i><sup>2</sup>) &nbsp; [<i>v</i> m/s, <i>Q</i> l/s, <i>d</i> "
                           "mm].")),
      FormatText(texts.Tr("Pokles tlaku třením: <i>R</i> = <i>C</i> · <i>Q</i><sup>{0}</sup> · "
                          "(<i>d</i> / 25)<sup>{1}</sup>, <i>C</i> = {2} &nbsp; [<i>R</i> Pa/m, "
                          "<i>Q</i> l/s, <i>d</i> mm]; ztráta třením Δ<i>p</i><sub>t</sub> = "
                          "<i>R</i> · <i>L</i> / 1000 [kPa], <i>L</i> délka úseku [m]."),
                 {Extended(FrictionFlowExponent), Extended(FrictionDiameterExponent),
                  Extended(FrictionCoefficient)}),
      std::string(
          isMetric
              ? texts.Tr("Místní ztráty: Δ<i>p</i><sub>m</sub> = (Σζ<sub>T</sub> + ζ) · ρ · "
                         "<i>v</i><sup>2</sup> / 2 / 1000 [kPa]. Σζ<sub>T</sub> = Σ <i>n</i> · "
                         "ζ<sub>T</sub> přes tvarovky úseku (ve výsledcích sloupec ΣK), "
                         "ζ<sub>T</sub> jeden součinitel druhu tvarovky při každém rozměru: "
                         "<i>L</i>/<i>D</i> podle Crane TP-410 krát 0,02, nebo ζ zadané v trase "
                         "(<code>fitting_zeta</code>). ζ je součet dalších součinitelů místních "
                         "ztrát úseku.")
              : texts.Tr("Místní ztráty: Δ<i>p</i><sub>m</sub> = (Σ<i>K</i> + ζ) · ρ · "
                         "<i>v</i><sup>2</sup> / 2 / 1000 [kPa]. Σ<i>K</i> = Σ <i>n</i> · "
                         "<i>K</i> přes tvarovky úseku, <i>K</i> = <i>f</i><sub>T</sub> · "
                         "<i>L</i>/<i>D</i> (Craneova metoda): <i>f</i><sub>T</sub> součinitel "
                         "tření při plně turbulentním proudění podle jmenovitého rozměru, "
                         "<i>L</i>/<i>D</i> ekvivalentní délka tvarovky v průměrech trubky "
                         "(tabulky níže). Náhradní součinitel trasy platí při každém rozměru. ζ "
                         "je součet dalších součinitelů místních ztrát úseku.")),
      std::string(texts.Tr("Zařízení: Δ<i>p</i><sub>z</sub> = 100 · (3.6 · <i>Q</i> / "
                           "<i>k</i><sub>v</sub>)<sup>2</sup> + Δ<i>p</i><sub>další</sub> [kPa]; "
                           "<i>k</i><sub>v</sub> [m³/h] je průtok zařízením při tlakové ztrátě 1 "
                           "bar (100 kPa), 3.6 · <i>Q</i> je průtok v m³/h.")),
      std::string(texts.Tr("Převýšení: Δ<i>p</i><sub>h</sub> = ρ · <i>g</i> · Δ<i>h</i> / 1000 "
                           "[kPa]; Δ<i>h</i> [m] převýšení konce úseku nad začátkem, spád "
                           "záporně.")),
      FormatText(texts.Tr("Ztráta úseku Δ<i>p</i> = Δ<i>p</i><sub>t</sub> + "
                          "Δ<i>p</i><sub>m</sub> + Δ<i>p</i><sub>z</sub> + "
                          "Δ<i>p</i><sub>h</sub>; {0}"),
                 {pressure}),
      std::string(texts.Tr("Meze: rychlost nad největší rychlostí <i>v</i> (bez ní nad 5 m/s, "
                           "kdy varuje kalkulátor) označuje „Rychlost!“, pokles tlaku nad "
                           "největším poklesem <i>R</i> „Tření!“. Trasa vyhovuje, když žádný "
                           "úsek mez nepřekračuje a tlak na konci není menší než nejmenší tlak "
                           "na konci.")),
      std::string(texts.Tr("Každá hodnota se počítá v rozšířené přesnosti a ukládá jako číslo "
                           "double, stejně jako v kalkulátoru; výsledky jsou uvedeny na 4 "
                           "platné číslice."))};
}

} // namespace

void AddMethod(TSheetFlow &flow, const TRun &run) {
  flow.Heading(std::string(flow.Texts().Tr("2  Postup výpočtu")));
  const bool isColebrook = RunFrictionLaw(run) == TFrictionLaw::Colebrook;
  if (isColebrook)
    AddColebrookParagraphs(flow, run);
  // A run of metric series alone takes each fitting's ζ and its series'
  // diameters; the inch catalogue's f_T and L/D give its fittings' K.
  const bool isMetric = IsMetricRun(run);
  const std::vector<std::string> paragraphs = MethodParagraphs(run, isMetric, flow.Texts());
  // Under Colebrook–White its own water and law stand for the first and
  // fourth paragraph, the calculator's, and its devices at 1,000 kg/m³ the sixth.
  for (std::size_t i = 0; i < paragraphs.size(); ++i)
    if (!isColebrook || (i != 0 && i != 3 && i != 5))
      flow.RichParagraph(paragraphs[i]);
  if (IsFedByOutlets(run))
    AddFlowMethod(flow, run);
  if (isMetric)
    return;
  flow.Space(6);
  AddTurbulentFactors(flow);
  flow.Space(8);
  AddLengthRatios(flow, run);
}

} // namespace sheet
