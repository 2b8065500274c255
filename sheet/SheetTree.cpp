// The sheet's parts of a run fed by its outlets or branching: where each
// section starts and what it feeds, the flow method with its outlet table,
// the flows found, the ends and the critical path.

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_set>

#include "RunTree.h"
#include "RunWords.h"
#include "SheetContent.h"
#include "Texts.h"

namespace sheet {

namespace {

constexpr TTextStyle kNote{TFace::Sans, 10};

bool HasOutlets(const TRunSection &section) {
  return std::any_of(section.Outlets.begin(), section.Outlets.end(),
                     [](const TOutletCount &outlet) { return outlet.Count > 0; });
}

bool Branches(const TRun &run) {
  return std::any_of(run.Sections.begin(), run.Sections.end(),
                     [](const TRunSection &s) { return !s.From.empty(); });
}

std::string OutletsText(const TRunSection &section, const TTexts &texts) {
  std::string text;
  for (const TOutletCount &outlet : section.Outlets)
    if (outlet.Count > 0)
      (text += text.empty() ? "" : "\n") +=
          FormatText(texts.Tr("{0}× {1}"),
                     {std::to_string(outlet.Count), OutletKindWords(outlet.Kind, texts)});
  return text.empty() ? "–" : text;
}

std::string StartText(const TRun &run, std::size_t index, const TTexts &texts) {
  if (index == 0)
    return std::string(texts.Tr("zdroj"));
  const std::string &from = run.Sections[index].From;
  return from.empty() ? SectionLabel(run.Sections[index - 1], index - 1) : from;
}

std::string LimitText(const std::optional<double> &own) { return own ? Given(*own) : "–"; }

// The constant as the run library holds it: "1.48".
std::string Constant(long double value) {
  std::array<char, 64> text{};
  const auto [end, error] = std::to_chars(text.begin(), text.end(), value);
  return {text.data(), end};
}

// The paragraph of the method of design flows, its formula and constants.
std::string MethodParagraph(const TRun &run, const TTexts &texts) {
  switch (run.FlowMethod) {
  case TFlowMethod::Sum:
    return std::string(texts.Tr(
        "Výpočtový průtok <i>Q</i><sub>D</sub> výtoků podle metody součet průtoků výtoků: "
        "<i>Q</i><sub>D</sub> = Σ <i>q</i> · <i>n</i>. Je-li menší než průtok největšího "
        "jednotlivého výtoku, zvýší se na něj („největší výtok“); je-li větší než Σ <i>q</i> · "
        "<i>n</i>, sníží se na tento součet („součet výtoků“). <i>q</i> průtok výtoku [l/s], "
        "<i>n</i> jejich počet."));
  case TFlowMethod::Din1988300: {
    const TBuilding building = run.Building.value_or(TBuilding::Residential);
    const TDinConstants k = DinConstants(building);
    return FormatText(
        texts.Tr(
            "Výpočtový průtok <i>Q</i><sub>D</sub> výtoků podle metody DIN 1988-300: "
            "<i>Q</i><sub>D</sub> = <i>a</i> · (Σ <i>q</i> · <i>n</i>)<sup><i>b</i></sup> − "
            "<i>c</i> &nbsp; [l/s], pro budovu „{0}“ <i>a</i> = {1}, <i>b</i> = {2}, <i>c</i> = "
            "{3}. Budova podle DIN: {4}. Do Σ <i>q</i> · <i>n</i> = 0,2 l/s je "
            "<i>Q</i><sub>D</sub> tento součet („součet do 0,2 l/s“), neboť vztah platí až nad "
            "ním; průtok úseku není nikdy menší než průtok úseku, který napájí („průtok dalšího "
            "úseku“). Nutzungseinheiten (jednotky užívání) se neuplatňují. Je-li menší než "
            "průtok největšího jednotlivého výtoku, zvýší se na něj („největší výtok“); je-li "
            "větší než Σ <i>q</i> · <i>n</i>, sníží se na tento součet („součet výtoků“). "
            "<i>q</i> průtok výtoku [l/s], <i>n</i> jejich počet."),
        {BuildingWords(building, texts), Constant(k.A), Constant(k.B), Constant(k.C),
         BuildingStandardWords(TFlowMethod::Din1988300, building)});
  }
  case TFlowMethod::SqrtSumSquares:
    return std::string(texts.Tr(
        "Výpočtový průtok <i>Q</i><sub>D</sub> výtoků podle metody odmocnina ze součtu "
        "čtverců: <i>Q</i><sub>D</sub> = √(Σ <i>q</i><sup>2</sup> · <i>n</i>). ČSN 75 "
        "5455:2014, vztah (1). Je-li menší než průtok největšího jednotlivého výtoku, zvýší se "
        "na něj („největší výtok“); je-li větší než Σ <i>q</i> · <i>n</i>, sníží se na tento "
        "součet („součet výtoků“). <i>q</i> průtok výtoku [l/s], <i>n</i> jejich počet."));
  case TFlowMethod::Simultaneity:
    return std::string(texts.Tr(
        "Výpočtový průtok <i>Q</i><sub>D</sub> výtoků podle metody součinitele současnosti: "
        "<i>Q</i><sub>D</sub> = Σ φ · <i>q</i> · <i>n</i>. ČSN 75 5455:2014, vztah (2); φ "
        "každého druhu zadává trasa. Je-li menší než průtok největšího jednotlivého výtoku, "
        "zvýší se na něj („největší výtok“); je-li větší než Σ <i>q</i> · <i>n</i>, sníží se "
        "na tento součet („součet výtoků“). <i>q</i> průtok výtoku [l/s], <i>n</i> jejich "
        "počet."));
  case TFlowMethod::Pn92B01706: {
    const TBuilding building = run.Building.value_or(TBuilding::Residential);
    return FormatText(
        texts.Tr(
            "Výpočtový průtok <i>Q</i><sub>D</sub> výtoků podle metody PN-92/B-01706: "
            "<i>Q</i><sub>D</sub> = <i>a</i> · (Σ <i>q</i> · <i>n</i>)<sup><i>b</i></sup> + "
            "<i>c</i> &nbsp; [l/s], pro budovu „{0}“ ({1}) konstanty podle rozsahu součtu do 20 "
            "l/s a nad ním; obytná budova s výtokem <i>q</i> ≥ 0,5 l/s bere vztah pro součet nad "
            "20 l/s, škola do 1,5 l/s součet sám. Je-li menší než průtok největšího "
            "jednotlivého výtoku, zvýší se na něj („největší výtok“); je-li větší než Σ <i>q</i> "
            "· <i>n</i>, sníží se na tento součet („součet výtoků“). <i>q</i> průtok výtoku "
            "[l/s], <i>n</i> jejich počet."),
        {BuildingWords(building, texts), BuildingStandardWords(TFlowMethod::Pn92B01706, building)});
  }
  }
  return {};
}

// The kinds the run's sections name, the built-in ones in their table's
// order, then the run's own.
std::vector<TOutletKind> UsedOutletKinds(const TRun &run) {
  std::vector<std::string_view> names;
  std::unordered_set<std::string_view> seen;
  for (const TRunSection &section : run.Sections)
    for (const TOutletCount &outlet : section.Outlets)
      if (outlet.Count > 0 && seen.insert(outlet.Kind).second)
        names.emplace_back(outlet.Kind);
  const auto order = [](std::string_view name) {
    const TOutletKind *builtIn = FindBuiltInOutletKind(name);
    return builtIn == nullptr ? BuiltInOutletKindCount
                              : static_cast<std::size_t>(builtIn - BuiltInOutletKinds.data());
  };
  std::stable_sort(names.begin(), names.end(), [&order](std::string_view a, std::string_view b) {
    return order(a) < order(b);
  });
  std::vector<TOutletKind> kinds;
  for (const std::string_view name : names)
    if (TOutletKind kind; FindOutletKind(run, name, kind))
      kinds.push_back(kind);
  return kinds;
}

void AddOutletTable(TSheetFlow &flow, const TRun &run) {
  const TTexts &texts = flow.Texts();
  const std::vector<TOutletKind> kinds = UsedOutletKinds(run);
  if (kinds.empty())
    return;
  const bool withPhi = run.FlowMethod == TFlowMethod::Simultaneity;
  // Hot water flows where the run is hot, or where it feeds the heater.
  const bool withHot = run.Water == TWaterKind::Hot ||
                       std::any_of(run.Sections.begin(), run.Sections.end(),
                                   [](const TRunSection &section) { return section.IsHeater; });
  const bool withContinuous =
      std::any_of(kinds.begin(), kinds.end(), [](const TOutletKind &k) { return k.IsContinuous; });
  const std::optional<TOutletTable> outletTable = RunOutletTable(run);
  const std::string table =
      !outletTable ? std::string(texts.Tr("podle tabulky zadané v trase"))
      : *outletTable == TOutletTable::Din1988300
          ? std::string(texts.Tr("podle tabulky DIN 1988-300"))
          : FormatText(texts.Tr("podle tabulky {0}"), {OutletTableWords(*outletTable, texts)});
  flow.RichParagraph(
      FormatText(run.OutletKinds.empty()
                     ? texts.Tr("Výtoky v této trase {0}:")
                     : texts.Tr("Výtoky v této trase {0}; tučně hodnoty zadané v trase:"),
                 {table}),
      true);
  std::vector<TTableColumn> columns = {
      {std::string(texts.Tr("výtok")), 0, false, 3, 100},
      {std::string(texts.Tr("v souboru trasy")), 130, false, 3, 90},
      {"q\n[l/s]", 60},
      {"p_min\n[kPa]", 60}};
  if (withHot)
    columns.push_back({"q_hot\n[l/s]", 60});
  if (withPhi)
    columns.push_back({"φ", 50});
  if (withContinuous)
    columns.push_back({std::string(texts.Tr("trvalý\nodběr")), 60, false});
  double taken = 0;
  for (const TTableColumn &column : columns)
    taken += column.Width;
  columns[0].Width = flow.PageWidth() - taken;
  std::vector<TTableRow> rows;
  for (const TOutletKind &kind : kinds) {
    const auto given = run.OutletKinds.find(kind.Name);
    const bool isOwn = given != run.OutletKinds.end();
    const auto cell = [isOwn](const std::optional<double> &member, double value) {
      return TTableCell{Given(value), kBlack, isOwn && member.has_value()};
    };
    const TOutletKindGiven none;
    const TOutletKindGiven &g = isOwn ? given->second : none;
    TTableRow row = {{std::string(OutletKindWords(kind.Name, texts))},
                     {std::string(kind.Name)},
                     cell(g.FlowRate, kind.FlowRate),
                     cell(g.LeastPressure, kind.LeastPressure)};
    if (withHot)
      row.push_back(kind.HotFlowRate > 0 ? cell(g.HotFlowRate, kind.HotFlowRate)
                                         : TTableCell{"–", kBlack, g.IsHot.has_value()});
    if (withPhi)
      row.push_back(cell(g.Simultaneity, kind.Simultaneity));
    if (withContinuous)
      row.push_back({kind.IsContinuous ? std::string(texts.Tr("ano")) : std::string(texts.Tr("ne")),
                     kBlack, g.IsContinuous.has_value()});
    rows.push_back(row);
  }
  flow.Table(columns, rows, {.KeepTogether = true});
}

TTableRow FlowRow(const TRun &run, const TRunResult &result, std::size_t i, const TTexts &texts) {
  const TSectionResult &r = result.Sections[i];
  const bool isGiven = r.FlowSource == TFlowSource::Given;
  return {{std::to_string(i + 1)},
          {SectionLabel(run.Sections[i], i)},
          {StartWords(run, r, texts)},
          {isGiven ? "–" : Quantity(r.OutletFlowSum)},
          {isGiven ? "–" : Quantity(r.ContinuousFlow)},
          {Quantity(r.FlowRate)},
          r.IsGivenBelowOutlets
              ? TTableCell{std::string(texts.Tr("zadaný, pod průtokem výtoků")), kBlack, true}
              : TTableCell{std::string(FlowSourceWords(r.FlowSource, texts))}};
}

std::string Kpa(double value) { return Quantity(value) + "  kPa"; }

// The sections of the critical path with their losses, and the path's
// totals.
void AddCriticalPathTable(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  const TTexts &texts = flow.Texts();
  const std::vector<TTableColumn> columns = {
      {std::string(texts.Tr("č.")), 26},
      {std::string(texts.Tr("úsek")), flow.PageWidth() - 326, false, 3, 100},
      {std::string(texts.Tr("tření\n[kPa]")), 60},
      {std::string(texts.Tr("místní\n[kPa]")), 60},
      {std::string(texts.Tr("zařízení\n[kPa]")), 60},
      {std::string(texts.Tr("výška\n[kPa]")), 60},
      {std::string(texts.Tr("ztráta\n[kPa]")), 60}};
  std::vector<TTableRow> rows;
  for (std::size_t i = 0; i < result.Sections.size(); ++i)
    if (const TSectionResult &r = result.Sections[i]; r.IsOnCriticalPath)
      rows.push_back({{std::to_string(i + 1)},
                      {SectionLabel(run.Sections[i], i)},
                      {Quantity(r.FrictionLoss)},
                      {Quantity(r.LocalLoss)},
                      {Quantity(r.DeviceLoss)},
                      {Quantity(r.StaticLoss)},
                      {Quantity(r.Loss)}});
  const TRunTotals &t = result.Totals;
  rows.push_back({{""},
                  {std::string(texts.Tr("celkem"))},
                  {Quantity(t.FrictionLoss)},
                  {Quantity(t.LocalLoss)},
                  {Quantity(t.DeviceLoss)},
                  {Quantity(t.StaticLoss)},
                  {Quantity(t.Loss)}});
  flow.Table(columns, rows, {.LastIsTotals = true, .KeepTogether = true});
}

} // namespace

bool IsFedByOutlets(const TRun &run) {
  return run.FlowMethod != TFlowMethod::Sum || !run.OutletKinds.empty() || Branches(run) ||
         std::any_of(run.Sections.begin(), run.Sections.end(),
                     [](const TRunSection &s) { return HasOutlets(s) || s.FlowRate == 0; });
}

void AddStartsAndOutlets(TSheetFlow &flow, const TRun &run) {
  const TTexts &texts = flow.Texts();
  flow.Space(8);
  flow.Caption(
      std::string(texts.Tr("Začátky úseků, jejich vlastní meze a výtoky na jejich koncích:")));
  const std::vector<TTableColumn> columns = {
      {std::string(texts.Tr("č.")), 26},
      {std::string(texts.Tr("úsek")), 130, false, 3, 80},
      {std::string(texts.Tr("začátek")), 130, false, 3, 80},
      {std::string(texts.Tr("výtoky")), flow.PageWidth() - 392, false, 20, 120},
      {"v max\n[m/s]", 50},
      {std::string(texts.Tr("R max\n[Pa/mb]")), 56}};
  std::vector<TTableRow> rows;
  rows.reserve(run.Sections.size());
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    const TRunSection &s = run.Sections[i];
    rows.push_back({{std::to_string(i + 1)},
                    {SectionLabel(s, i)},
                    {StartText(run, i, texts)},
                    {OutletsText(s, texts)},
                    {LimitText(s.MaxVelocity)},
                    {LimitText(s.MaxPressureDrop)}});
  }
  flow.Table(columns, rows);
  flow.Paragraph(std::string(texts.Tr(
                     "„zdroj“: úsek začíná u dispozičního tlaku. Meze „–“: platí meze trasy.")),
                 kNote, kSheetGrey);
}

void AddFlowMethod(TSheetFlow &flow, const TRun &run) {
  const TTexts &texts = flow.Texts();
  std::vector<std::string> paragraphs = {
      std::string(texts.Tr(
          "Průtok úseku <i>Q</i> je zadaný, nebo <i>Q</i> = <i>Q</i><sub>D</sub>(<i>N</i>) + "
          "<i>C</i>: <i>N</i> jsou výtoky na konci úseku a všech úseků za ním (které z něj "
          "začínají, přímo či dál), kromě trvalých odběrů; <i>C</i> je součet <i>q</i> · "
          "<i>n</i> trvalých odběrů a zadaných průtoků úseků za ním. Úsek se zadaným průtokem "
          "přispívá jen tímto průtokem, výtoky za ním se znovu nepočítají.")),
      MethodParagraph(run, texts)};
  if (Branches(run))
    paragraphs.emplace_back(texts.Tr(
        "Odbočení: tvarovka „T-kus, průchod“ patří k úseku, který pokračuje přímo, „T-kus, "
        "odbočka“ k úseku, který odbočuje; ztráta každé se počítá z rychlosti jejího úseku."));
  paragraphs.emplace_back(texts.Tr(
      "Konce trasy jsou úseky, ze kterých žádný další nezačíná, a úseky s výtoky na konci. "
      "Nejmenší tlak konce je největší <i>p</i><sub>min</sub> jeho výtoků, bez výtoků nejmenší "
      "tlak na konci trasy. Potřebný tlak konce = Σ Δ<i>p</i> úseků na cestě od zdroje + jeho "
      "nejmenší tlak; potřebný tlak trasy je největší z nich (kritický konec) a nejméně tolik, "
      "aby přetlak na konci žádného úseku nebyl záporný."));
  for (const std::string &paragraph : paragraphs)
    flow.RichParagraph(paragraph);
  flow.Space(6);
  AddOutletTable(flow, run);
}

void AddFlows(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  const TTexts &texts = flow.Texts();
  flow.Space(8);
  flow.Caption(std::string(texts.Tr("Průtoky úseků a co je určilo:")));
  const std::vector<TTableColumn> columns = {
      {std::string(texts.Tr("č.")), 26},
      {std::string(texts.Tr("úsek")), 130, false, 3, 80},
      {std::string(texts.Tr("začátek")), 130, false, 3, 80},
      {"Σq·n\n[l/s]", 60},
      {"C\n[l/s]", 60},
      {"Q\n[l/s]", 60},
      {std::string(texts.Tr("průtok")), flow.PageWidth() - 466, false, 3, 100}};
  std::vector<TTableRow> rows;
  rows.reserve(result.Sections.size());
  for (std::size_t i = 0; i < result.Sections.size(); ++i)
    rows.push_back(FlowRow(run, result, i, texts));
  flow.Table(columns, rows);
  flow.Space(8);
}

void AddEnds(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  if (result.Ends.size() < 2)
    return;
  const TTexts &texts = flow.Texts();
  flow.Space(8);
  flow.Caption(std::string(texts.Tr("Konce trasy:")));
  std::vector<TTableColumn> columns = {{std::string(texts.Tr("č.")), 26},
                                       {std::string(texts.Tr("konec")), 0, false, 3, 100},
                                       {std::string(texts.Tr("nejmenší\ntlak [kPa]")), 80},
                                       {std::string(texts.Tr("potřebný\ntlak [kPa]")), 80}};
  if (run.Supply)
    columns.push_back({std::string(texts.Tr("tlak\n[kPa]")), 70});
  columns.push_back({"", 110, false, 3, 60});
  double taken = 0;
  for (const TTableColumn &column : columns)
    taken += column.Width;
  columns[1].Width = flow.PageWidth() - taken;
  std::vector<TTableRow> rows;
  for (std::size_t e = 0; e < result.Ends.size(); ++e) {
    const TRunEnd &end = result.Ends[e];
    const bool isCritical = e == result.CriticalEnd;
    TTableRow row = {{std::to_string(end.Section + 1)},
                     {SectionLabel(run.Sections[end.Section], end.Section), kBlack, isCritical},
                     {Quantity(end.LeastPressure)},
                     {Quantity(end.RequiredSupply), kBlack, isCritical}};
    if (end.Pressure)
      row.push_back(end.IsShort ? TTableCell{Quantity(*end.Pressure) + "\u00A0!", {170, 0, 0}, true}
                                : TTableCell{Quantity(*end.Pressure)});
    row.push_back({isCritical ? std::string(texts.Tr("kritický")) : "", kBlack, true});
    rows.push_back(row);
  }
  flow.Table(columns, rows, {.KeepTogether = true});
  flow.Paragraph(std::string(texts.Tr("„!“ a červeně: tlak pod nejmenším tlakem konce.")), kNote,
                 kSheetGrey);
}

void AddCriticalPath(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  if (result.Ends.size() < 2)
    return;
  const TTexts &texts = flow.Texts();
  const std::size_t end = result.Ends[result.CriticalEnd].Section;
  const std::string number = std::to_string(end + 1), label = SectionLabel(run.Sections[end], end);
  flow.Space(8);
  const TRunTotals &t = result.Totals;
  // A path through every section would repeat the table of results.
  if (std::all_of(result.Sections.begin(), result.Sections.end(),
                  [](const TSectionResult &r) { return r.IsOnCriticalPath; })) {
    flow.Paragraph(FormatText(texts.Tr("Kritická cesta od zdroje ke konci úseku {0} „{1}“ vede "
                                       "všemi úseky; jejich ztráty a jejich součet jsou v "
                                       "tabulce výsledků."),
                              {number, label}),
                   {TFace::SansBold, 11});
  } else {
    flow.Caption(FormatText(texts.Tr("Kritická cesta od zdroje ke konci úseku {0} „{1}“:"),
                            {number, label}));
    AddCriticalPathTable(flow, run, result);
  }
  flow.Paragraph(FormatText(texts.Tr("Potřebný tlak kritického konce: nejmenší tlak {0} + "
                                     "ztráta {1} = {2}."),
                            {Kpa(result.Ends[result.CriticalEnd].LeastPressure), Kpa(t.Loss),
                             Kpa(result.Ends[result.CriticalEnd].RequiredSupply)}),
                 {TFace::Sans, 11});
}

} // namespace sheet
