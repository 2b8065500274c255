// The calculation sheet in its stamp's language, whatever the interface's,
// and no text on it that did not come from the catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Language.h"
#include "PseudoTexts.h"
#include "RunWords.h"
#include "SheetLayout.h"
#include "SheetRecording.h"
#include "WorkedRun.h"

namespace {

TSheetStamp Stamp(TLanguage language) { return {"1. 4. 2025", "1.0.0", "trasa.json", language}; }

TRecordingCanvas SheetOf(const TRun &run, const TSheetStamp &stamp, const TTexts &texts) {
  TRecordingCanvas canvas;
  LayOutSheet(canvas, run, ComputeRun(run), stamp, texts);
  return canvas;
}

// Every text of every page, a line each.
std::string AllTexts(const TRecordingCanvas &canvas) {
  std::string all;
  for (const TRecordingCanvas::TPage &page : canvas.Pages)
    for (const TPlacedText &text : page.Texts)
      (all += text.Text) += '\n';
  return all;
}

TRunSection Auto(const std::string &label, double length, const std::string &series = "") {
  TRunSection section = sheetruns::Section(label, length);
  section.Series = series;
  return section;
}

// A branching run that reaches every part of the sheet: inch and metric
// series, the heater, a device with an extra loss, fittings and a replaced
// K, the run's own outlet kind, a given flow below its outlets, and limits
// that its sections exceed.
TRun RichRun(TFlowMethod method, TOutletTable table, TWaterKind water) {
  TRun run;
  run.Name = "Dům";
  run.Supply = 120;
  run.Residual = 80;
  run.MaxVelocity = 1.2;
  run.MaxPressureDrop = 300;
  run.FlowMethod = method;
  run.Building = TBuilding::Residential;
  run.OutletTable = table;
  run.Water = water;
  run.FittingK[FittingIndex(TFittingKind::GateValve)] = 0.2;
  run.OutletKinds["postřikovač"] = {0.1, 20, 0.5, true, {}, {}};
  if (method == TFlowMethod::Simultaneity)
    for (const char *kind : {"basin", "shower", "wc_cistern", "kitchen_sink", "tap_15"})
      run.OutletKinds[kind].Simultaneity = 0.8;
  TRunSection service = Auto("přípojka", 10);
  service.IsAutoSize = false;
  service.NominalSize = 0.5;
  service.Fittings[FittingIndex(TFittingKind::GateValve)] = 1;
  service.Fittings[FittingIndex(TFittingKind::Elbow90)] = 2;
  service.Kv = 2.5;
  service.Extra = 5;
  TRunSection heater = Auto("ohřívač", 2, "PP-R S2.5");
  heater.IsHeater = water == TWaterKind::Cold; // a hot run starts after it
  TRunSection riser = Auto("stoupačka", 6, "Cu");
  riser.Rise = 6;
  riser.Fittings[FittingIndex(TFittingKind::TeeRun)] = 1;
  TRunSection flat = Auto("byt", 4, "Cu");
  flat.From = "stoupačka";
  flat.Outlets = {{"basin", 2}, {"shower", 1}, {"wc_cistern", 1}, {"kitchen_sink", 1}};
  TRunSection garden = Auto("zahrada", 20, "PE-X S3.2");
  garden.From = "přípojka";
  garden.FlowRate = 0.05;
  garden.Fittings[FittingIndex(TFittingKind::TeeBranch)] = 1;
  garden.Outlets = {{"tap_15", 1}, {"postřikovač", 1}};
  run.Sections = {service, heater, riser, flat, garden};
  return run;
}

// A word drawn on the sheet that no catalogue disguised: one with a plain
// letter that the pseudo-language accents. Units, symbols and the run's own
// names pass as they are.
bool IsUndisguised(const std::string &word, const std::set<std::string> &own) {
  static const std::set<std::string> kKept = {
      "kPa", "°C", "m/s", "l/s",  "mm",       "m",   "Pa/m", "m³/h", "kg/m³", "mm²/s", "L/D",
      "K",   "C",  "Q",   "d",    "v",        "R",   "kv",   "ΣK",   "Σq·n",  "p_min", "q_hot",
      "q",   "φ",  "ζ",   "auto", "pipecalc", "e",   "Re",   "n",    "t",     "z",     "h",
      "i",   "s",  "T",   "D",    "N",        "min", "max",  "!",    "T-"};
  static constexpr std::string_view kPlain = "acdeinorstuyzACDEINORSTUYZ";
  if (word.find_first_of(kPlain) == std::string::npos || kKept.count(word) || own.count(word))
    return false;
  return true;
}

// The words of a text, without the punctuation around them.
std::vector<std::string> Words(const std::string &text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    const std::string_view trim = ",;:.()[]„“\"";
    while (!word.empty() && trim.find(word.back()) != std::string_view::npos)
      word.pop_back();
    while (!word.empty() && trim.find(word.front()) != std::string_view::npos)
      word.erase(0, 1);
    if (!word.empty())
      words.push_back(word);
  }
  return words;
}

// The run's own names, as a person gave them: labels, kinds, series.
std::set<std::string> OwnWords(const TRun &run, const TSheetStamp &stamp) {
  std::set<std::string> own;
  const auto add = [&own](const std::string &text) {
    for (const std::string &word : Words(text))
      own.insert(word);
  };
  add(run.Name), add(run.Project), add(run.Author), add(run.Note);
  add(stamp.RunFile), add(stamp.Date);
  for (const TRunSection &section : run.Sections) {
    add(section.Label), add(section.Series);
    for (const TOutletCount &outlet : section.Outlets)
      add(outlet.Kind);
  }
  for (const TFittingKindInfo &info : FittingKinds)
    add(std::string(info.Name));
  // The series and the standards they cite, and the standard's own term for
  // the building.
  for (const TPipeSeries &series : BuiltInSeries())
    add(series.Name), add(series.Source);
  add(std::string(
      BuildingStandardWords(run.FlowMethod, run.Building.value_or(TBuilding::Residential))));
  return own;
}

} // namespace

// The worked run's sheet, laid out under an interface in another language,
// speaks its stamp's language on every page, the chart's too; numbers stay
// as they are.
TEST(SheetLanguage, SpeaksTheStampsLanguageOnEveryPage) {
  const struct {
    TLanguage Language;
    TLanguage Interface;
    std::vector<std::string> Words;
  } cases[] = {
      {TLanguage::Czech,
       TLanguage::English,
       {"Výpočet tlakových ztrát potrubní trasy", "2  Postup výpočtu", "kontroloval",
        "3× koleno 90°", "trasa nevyhovuje", "strana 4 / 4", "Pokles tlaku v důsledku tření, CPVC",
        "885.4\u00A0!"}},
      {TLanguage::Polish,
       TLanguage::Czech,
       {"Obliczenie strat ciśnienia trasy przewodów", "2  Metoda obliczeń", "sprawdził",
        "3× kolano 90°", "trasa nie spełnia wymagań", "strona 4 / 4",
        "Spadek ciśnienia wskutek tarcia, CPVC", "885.4\u00A0!"}},
      {TLanguage::English,
       TLanguage::Polish,
       {"Pressure loss calculation of a pipe run", "2  Calculation method", "checked by",
        "3× elbow 90°", "the run fails", "page 4 / 4", "Friction pressure drop, CPVC",
        "885.4\u00A0!"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(LanguageCode(c.Language));
    SetUiLanguage(c.Interface);
    TRecordingCanvas canvas;
    const TRun run = worked::Run();
    LayOutSheet(canvas, run, ComputeRun(run), Stamp(c.Language));
    const std::string all = AllTexts(canvas);
    for (const std::string &words : c.Words)
      EXPECT_NE(all.find(words), std::string::npos) << words;
    if (c.Language != TLanguage::Czech) {
      EXPECT_EQ(all.find("úsek"), std::string::npos) << "no Czech word left";
    }
  }
  SetUiLanguage(TLanguage::Czech);
}

// Every page of runs that reach every part of the sheet, in the
// pseudo-language: each word is the catalogue's, but for numbers, units and
// the run's own names.
TEST(SheetLanguage, EveryTextOfEveryPageComesFromTheCatalogue) {
  TRun metric = RichRun(TFlowMethod::Sum, TOutletTable::Din1988300, TWaterKind::Cold);
  metric.Sections[0].IsAutoSize = true;
  metric.Sections[0].NominalSize = 0;
  metric.Sections[0].Series = "PVC-U PN16";
  const struct {
    const char *Name;
    TRun Run;
  } cases[] = {
      {"worked", worked::Run()},
      {"DIN", RichRun(TFlowMethod::Din1988300, TOutletTable::Din1988300, TWaterKind::Cold)},
      {"ČSN", RichRun(TFlowMethod::SqrtSumSquares, TOutletTable::Csn755455, TWaterKind::Cold)},
      {"φ", RichRun(TFlowMethod::Simultaneity, TOutletTable::Csn755455, TWaterKind::Hot)},
      {"PN", RichRun(TFlowMethod::Pn92B01706, TOutletTable::Pn92B01706, TWaterKind::Hot)},
      {"metric", metric},
  };
  std::string reached;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const TSheetStamp stamp = Stamp(TLanguage::Czech);
    const std::set<std::string> own = OwnWords(c.Run, stamp);
    const TRecordingCanvas canvas = SheetOf(c.Run, stamp, PseudoTexts());
    ASSERT_GE(canvas.Pages.size(), 3U);
    reached += AllTexts(canvas);
    for (std::size_t p = 0; p < canvas.Pages.size(); ++p)
      for (const TPlacedText &text : canvas.Pages[p].Texts)
        for (const std::string &word : Words(text.Text))
          EXPECT_FALSE(IsUndisguised(word, own))
              << "page " << p + 1 << ": \"" << word << "\" in \"" << text.Text << "\"";
  }
  // The runs reach every part of the sheet.
  for (const char *part :
       {"Součinitel tření <i>f</i><sub>T</sub> podle jmenovitého rozměru:", "Překročené meze:",
        "Začátky úseků, jejich vlastní meze a výtoky na jejich koncích:", "úsek k ohřívači",
        "Průtoky úseků a co je určilo:", "Konce trasy:", "zadaný, pod průtokem výtoků",
        "trvalý\nodběr", "řady trubek"})
    EXPECT_NE(reached.find(std::string(Disguised(part)).substr(0, 8)), std::string::npos) << part;
}

// A run of metric series alone words its local losses as it takes them, a
// ζ per fitting, without the inch catalogue's f_T · L/D and its tables; a
// run in the inch catalogue keeps them.
TEST(SheetMethod, AMetricRunWordsTheLocalLossesItTakes) {
  TRun metric = RichRun(TFlowMethod::Sum, TOutletTable::Din1988300, TWaterKind::Cold);
  metric.Sections[0] = Auto("přípojka", 10, "PVC-U PN16");
  const struct {
    const char *Name;
    TRun Run;
    bool IsMetric;
  } cases[] = {{"metric", metric, true}, {"inch", worked::Run(), false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string all =
        AllTexts(SheetOf(c.Run, Stamp(TLanguage::Czech), TTexts(TLanguage::Czech)));
    EXPECT_EQ(all.find("Craneova metoda") != std::string::npos, !c.IsMetric);
    EXPECT_EQ(all.find("Součinitel tření") != std::string::npos, !c.IsMetric);
    EXPECT_EQ(all.find("jeden součinitel druhu") != std::string::npos, c.IsMetric);
    EXPECT_EQ(all.find("součinitelů ζ tvarovek") != std::string::npos, c.IsMetric);
  }
}
