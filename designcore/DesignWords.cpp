#include "DesignWords.h"

#include <algorithm>
#include <array>

#include "Calculate.h"
#include "DesignRun.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "RunWords.h"
#include "Texts.h"

namespace {

// Texts from a file are shown as pipecalc shows them: on one line, cut when long.
std::string Shown(std::string_view text) { return ShownText(text); }

std::string Number(double value) { return RunNumberText(value); }

// The calculator writes a pressure drop per metre as "Pa/mb".
std::string UnitText(std::string_view unit) {
  return unit == "Pa/m" ? std::string("Pa/mb") : std::string(unit);
}

// The member at fault, "počet – koleno 90°", or what the problem is about.
std::string Subject(const TRunProblem &p, TProblemAudience audience) {
  if (p.Member == TRunMember::None)
    return p.Place == TProblemPlace::Section ? "úsek" : "trasa";
  std::string subject = MemberWords(p.Member);
  std::string name(MemberName(p.Member));
  if (p.Fitting) {
    subject += " – " + std::string(FittingKindWords(*p.Fitting));
    name += '.' + std::string(FittingKindName(*p.Fitting));
  }
  if (!p.Outlet.empty())
    subject += " – " + std::string(OutletKindWords(p.Outlet));
  if (audience == TProblemAudience::File)
    subject += " (" + QuotedWords(name) + ')';
  return subject;
}

std::string TypeWords(TValueType type) {
  switch (type) {
  case TValueType::Text:
    return "text";
  case TValueType::Number:
    return "číslo";
  case TValueType::Object:
    return "objekt";
  case TValueType::Array:
    return "pole";
  case TValueType::Bool:
    return "true nebo false";
  }
  return {};
}

std::string RangeReason(const TRunProblem &p, TProblemAudience audience) {
  std::string reason =
      Subject(p, audience) + " musí být mezi " + Number(p.Range.Low) + " a " + Number(p.Range.High);
  if (!p.Range.Unit.empty())
    reason += ' ' + UnitText(p.Range.Unit);
  return reason + ", zadáno " + Shown(p.Given);
}

std::string SizeReason(const TRunProblem &p) {
  const bool isCPVC = p.Type == TPipeType::CPVC;
  return std::string("rozměr musí být rozměr ") +
         (isCPVC ? "CPVC od 1/2 do 4" : "PVC od 1/2 do 8") + " palců nebo „auto“, zadáno " +
         Shown(p.Given);
}

std::string NotANumberReason(const TRunProblem &p, TProblemAudience audience) {
  if (p.Member == TRunMember::Size)
    return "rozměr musí být rozměr v palcích nebo „auto“, zadáno " + QuotedWords(p.Given);
  std::string range;
  if (p.Range.High > p.Range.Low) {
    range = " mezi " + Number(p.Range.Low) + " a " + Number(p.Range.High);
    if (!p.Range.Unit.empty())
      range += ' ' + UnitText(p.Range.Unit);
  }
  return Subject(p, audience) + " musí být číslo" + range + ", zadáno " + QuotedWords(p.Given);
}

std::string KindNameReason(const TRunProblem &p, TProblemAudience audience) {
  const std::string subject = Subject(p, audience);
  const std::string low = Number(p.Range.Low), high = Number(p.Range.High);
  if (p.Given.empty())
    return FormatText(Tr("název druhu výtoku v položce {0} musí mít {1} až {2} znaků, je prázdný"),
                      {subject, low, high});
  const auto count =
      static_cast<long long>(std::count_if(p.Given.begin(), p.Given.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
  return FormatText(
      TrN("název druhu výtoku v položce {0} musí mít {1} až {2} znaků, zadán je {3} znak: {4}",
          "název druhu výtoku v položce {0} musí mít {1} až {2} znaků, zadáno je {3} znaků: {4}",
          count),
      {subject, low, high, std::to_string(count), QuotedWords(p.Given)});
}

} // namespace

std::string NumberWords(double value) { return ShownQuantity(value); }

std::string NominalWords(double nominal) { return NominalCaption(nominal) + " \""; }

std::string MemberWords(TRunMember member) {
  static constexpr std::array<const char *, 42> kCaptions = {"",
                                                             "verze",
                                                             "název",
                                                             "projekt",
                                                             "zpracoval",
                                                             "poznámka",
                                                             "typ trubky",
                                                             "dispoziční tlak",
                                                             "nejmenší tlak na konci",
                                                             "největší rychlost v",
                                                             "největší pokles tlaku R",
                                                             "součinitel K",
                                                             "úseky",
                                                             "označení úseku",
                                                             "rozměr",
                                                             "průtok Q",
                                                             "délka",
                                                             "převýšení",
                                                             "počet",
                                                             "součet ζ",
                                                             "kv",
                                                             "další ztráta",
                                                             "začátek úseku",
                                                             "výtoky",
                                                             "metoda průtoku",
                                                             "druh budovy",
                                                             "druhy výtoků",
                                                             "nejmenší tlak výtoku",
                                                             "součinitel současnosti φ",
                                                             "trvalý odběr",
                                                             "řada trubek",
                                                             "řady trubek trasy",
                                                             "tření",
                                                             "teplota vody",
                                                             "voda",
                                                             "tabulka výtoků",
                                                             "součinitel ζ tvarovky",
                                                             "ohřívač",
                                                             "průtok teplé vody",
                                                             "teplá voda",
                                                             "drsnost",
                                                             "rozměry řady"};
  static_assert(kCaptions.size() == static_cast<std::size_t>(TRunMember::Sizes) + 1,
                "a caption for every member");
  return std::string(Tr(kCaptions[static_cast<std::size_t>(member)]));
}

std::string QuotedWords(std::string_view text) { return "„" + Shown(text) + "“"; }

std::string ProblemPlaceWords(const TRunProblem &p) {
  switch (p.Place) {
  case TProblemPlace::File:
    if (p.Line == 0)
      return {};
    return "řádek " + std::to_string(p.Line) +
           (p.Column > 0 ? ", sloupec " + std::to_string(p.Column) : std::string());
  case TProblemPlace::Run:
    return "trasa";
  case TProblemPlace::Section:
    break;
  }
  std::string place = "úsek " + std::to_string(p.Section);
  if (!p.Label.empty())
    place += ' ' + QuotedWords(p.Label);
  if (p.Line > 0)
    place += " (řádek " + std::to_string(p.Line) + ')';
  return place;
}

std::string ProblemReasonWords(const TRunProblem &p, TProblemAudience audience) {
  switch (p.Kind) {
  case TProblemKind::EmptyFile:
    return "soubor je prázdný";
  case TProblemKind::NotJson:
    return "neplatný JSON (" + p.Detail + ')';
  case TProblemKind::UndefinedByte:
    return "bajt " + Shown(p.Given) + " není UTF-8 ani Windows-1250";
  case TProblemKind::UnclosedQuote:
    return "buňka v uvozovkách nemá uzavírací uvozovky";
  case TProblemKind::TooManyCells:
    return "řádek má více buněk než záhlaví";
  case TProblemKind::UnnamedColumn:
    return "hodnota ve sloupci bez záhlaví";
  case TProblemKind::MissingMember:
    return "chybí " + Subject(p, audience);
  case TProblemKind::UnknownMember:
    return "neznámá položka " + QuotedWords(p.Given) +
           (p.Detail.empty() ? std::string() : "; sloupce jsou " + p.Detail);
  case TProblemKind::DuplicateMember:
    return "položka " + QuotedWords(p.Given) + " je zadána dvakrát";
  case TProblemKind::UnknownFittingKind:
    return "neznámý druh tvarovky " + QuotedWords(p.Given) + " v " +
           QuotedWords(MemberName(p.Member));
  case TProblemKind::WrongType:
    return Subject(p, audience) + " musí být " + TypeWords(p.Expected);
  case TProblemKind::UnsupportedVersion:
    return "verze musí být 1, zadáno " + Shown(p.Given);
  case TProblemKind::NotANumber:
    return NotANumberReason(p, audience);
  case TProblemKind::NotAWholeNumber:
    return Subject(p, audience) + " musí být celé číslo, zadáno " + Shown(p.Given);
  case TProblemKind::OutOfRange:
    return RangeReason(p, audience);
  case TProblemKind::UnknownPipeType:
    return Subject(p, audience) + " musí být „PVC“ nebo „CPVC“, zadáno " + QuotedWords(p.Given);
  case TProblemKind::SizeNotOffered:
    return SizeReason(p);
  case TProblemKind::AutoWithoutLimit:
    return "rozměr „auto“ potřebuje největší rychlost v nebo největší pokles tlaku R";
  case TProblemKind::UnsupportedEncoding:
    return "soubor je v kódování " + p.Given +
           ", v němž trasa být nemůže; uložte ho jako UTF-8 nebo UTF-16";
  case TProblemKind::NotValidEncoding:
    return (p.Detail == "UTF-16" ? "znak " : "bajt ") + Shown(p.Given) + " není platné " +
           p.Detail + ", v němž je zbytek souboru";
  case TProblemKind::TooLong:
    return Subject(p, audience) + " smí mít nejvýše " + Number(p.Range.High) + " znaků, zadáno " +
           p.Given;
  case TProblemKind::UnknownFlowMethod:
    return "neznámá metoda průtoku " + QuotedWords(p.Given);
  case TProblemKind::UnknownBuilding:
    return "neznámý druh budovy " + QuotedWords(p.Given);
  case TProblemKind::UnknownStart:
    return "začátek úseku neoznačuje žádný dřívější úsek: " + QuotedWords(p.Given);
  case TProblemKind::LabelNeeded:
    return "ve větvené trase musí mít každý úsek označení";
  case TProblemKind::DuplicateLabel:
    return "označení " + QuotedWords(p.Given) + " má i dřívější úsek";
  case TProblemKind::UnknownOutletKind:
    return "neznámý druh výtoku " + QuotedWords(p.Given);
  case TProblemKind::KindNameTaken:
    return "druh výtoku " + QuotedWords(p.Given) + " se jmenuje jako položka nebo tvarovka";
  case TProblemKind::NoFlow:
    return "chybí průtok Q nebo výtoky na konci úseku či za ním";
  case TProblemKind::FlowTooLarge:
    return "průtok z výtoků smí být nejvýše " + Number(p.Range.High) + " l/s, vychází " +
           Shown(p.Given);
  case TProblemKind::UnknownSeries:
    return "řada trubek „" + Shown(p.Given) + "“ není vestavěná ani zadaná v pipe_series";
  case TProblemKind::SizeNotInSeries:
    return "rozměr musí být z řady „" + Shown(p.Series) + "“ nebo „auto“, zadáno „" +
           Shown(p.Given) + "“";
  case TProblemKind::UnknownChoice:
    return std::string(MemberName(p.Member)) + " musí být " + p.Detail + ", zadáno „" +
           Shown(p.Given) + "“";
  case TProblemKind::LawNotForSeries:
    return "zákon „catalogue“ platí jen pro palcový katalog, ne pro řadu „" + Shown(p.Series) +
           "“; zvolte „colebrook“";
  case TProblemKind::SeriesTooHot:
    return "řada „" + Shown(p.Series) + "“ snese nejvýše " + Number(p.Range.High) +
           " °C, voda má " + Shown(p.Given) + " °C";
  case TProblemKind::TemperatureWithoutColebrook:
    return "teplota vody platí jen se zákonem „colebrook“; zákon kalkulátoru je pro vodu 20 °C";
  case TProblemKind::BuildingNotInMethod:
    return "budova „" + Shown(p.Given) + "“ nemá v metodě " + p.Detail + " konstanty";
  case TProblemKind::HeaterInHotRun:
    return "ohřívač se značí v trase studené vody";
  case TProblemKind::SeriesNameTaken:
    return "řada „" + Shown(p.Given) + "“ se jmenuje jako vestavěná";
  case TProblemKind::TooManySizes:
    return "řada smí mít nejvýše " + Number(p.Range.High) + " rozměrů, má " + p.Given;
  case TProblemKind::KindNameLength:
    return KindNameReason(p, audience);
  }
  return {};
}

std::string ProblemWords(const TRunProblem &problem, TProblemAudience audience) {
  const std::string place = ProblemPlaceWords(problem);
  const std::string reason = ProblemReasonWords(problem, audience);
  return place.empty() ? reason : place + ": " + reason;
}

namespace {

bool IsIncomplete(const TRunResult &result) {
  return std::any_of(result.Sections.begin(), result.Sections.end(),
                     [](const TSectionResult &section) { return IsFlowless(section); });
}

} // namespace

std::string FlowlessWords(const TRun &run, const TRunResult &result) {
  constexpr int kNamed = 10;
  std::string words;
  int named = 0;
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    if (!IsFlowless(result.Sections[i]))
      continue;
    if (named++ == kNamed)
      return words + ", …";
    words += (words.empty() ? "" : ", ") + std::to_string(i + 1);
    if (!run.Sections[i].Label.empty())
      words += ' ' + QuotedWords(run.Sections[i].Label);
  }
  return words;
}

std::string DesignVerdictWords(const TRun &run, const TRunResult &result) {
  if (!IsIncomplete(result))
    return VerdictWords(run, result);
  const auto count = static_cast<long long>(
      std::count_if(result.Sections.begin(), result.Sections.end(),
                    [](const TSectionResult &section) { return IsFlowless(section); }));
  return FormatText(TrN("trasa není úplná: chybí průtok v úseku {0}",
                        "trasa není úplná: chybí průtok v úsecích {0}", count),
                    {FlowlessWords(run, result)});
}

bool IsDesignRunPassed(const TRun &run, const TRunResult &result) {
  return !IsIncomplete(result) && IsRunPassed(run, result);
}

std::string_view ShortVerdictWords(const TRun &run, const TRunResult &result) {
  if (result.Sections.empty())
    return "trasa nemá žádný úsek";
  if (IsIncomplete(result))
    return Tr("trasa není úplná");
  if (!result.Totals.IsOk)
    return "trasa nevyhovuje";
  return run.Supply ? "trasa vyhovuje" : "dispoziční tlak není zadán";
}
