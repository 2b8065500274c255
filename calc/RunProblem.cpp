#include "RunProblem.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "PipeSeries.h"
#include "RunMembers.h"
#include "RunNumber.h"

namespace {

constexpr std::array<std::string_view, 42> kMemberNames = {"",
                                                           "version",
                                                           "name",
                                                           "project",
                                                           "author",
                                                           "note",
                                                           "type",
                                                           "supply",
                                                           "residual",
                                                           "max_v",
                                                           "max_r",
                                                           "fitting_k",
                                                           "sections",
                                                           "label",
                                                           "size",
                                                           "q",
                                                           "length",
                                                           "rise",
                                                           "fittings",
                                                           "zeta",
                                                           "kv",
                                                           "extra",
                                                           "from",
                                                           "outlets",
                                                           "flow_method",
                                                           "building",
                                                           "outlet_kinds",
                                                           "p_min",
                                                           "phi",
                                                           "continuous",
                                                           "series",
                                                           "pipe_series",
                                                           "friction",
                                                           "temperature",
                                                           "water",
                                                           "outlet_table",
                                                           "fitting_zeta",
                                                           "heater",
                                                           "q_hot",
                                                           "hot",
                                                           "roughness",
                                                           "sizes"};

static_assert(kMemberNames.size() == static_cast<std::size_t>(TRunMember::Sizes) + 1);

std::string Quoted(std::string_view text) { return '"' + ShownText(text) + '"'; }

// The member at fault, "fittings.elbow_90", or what the problem is about.
std::string Subject(const TRunProblem &p) {
  if (p.Member == TRunMember::None)
    return p.Place == TProblemPlace::Section ? "the section" : "the run";
  std::string subject(MemberName(p.Member));
  if (!p.Series.empty() && (p.Member == TRunMember::Roughness || p.Member == TRunMember::Sizes))
    return "pipe_series." + ShownText(p.Series) + '.' + subject;
  if (!p.Outlet.empty())
    return p.Member == TRunMember::Outlets || p.Member == TRunMember::OutletKinds
               ? subject + '.' + ShownText(p.Outlet)
               : "outlet_kinds." + ShownText(p.Outlet) + '.' + subject;
  if (p.Fitting)
    (subject += '.') += FittingKindName(*p.Fitting);
  return subject;
}

std::string_view TypeWords(TValueType type) {
  switch (type) {
  case TValueType::Text:
    return "a text";
  case TValueType::Number:
    return "a number";
  case TValueType::Object:
    return "an object";
  case TValueType::Array:
    return "an array";
  case TValueType::Bool:
    return "true or false";
  }
  return {};
}

// "between 0.01 and 10000 l/s"
std::string RangeWords(const TValueRange &range) {
  std::string words = "between " + RunNumberText(range.Low) + " and " + RunNumberText(range.High);
  if (!range.Unit.empty())
    (words += ' ') += range.Unit;
  return words;
}

std::string RangeReason(const TRunProblem &p) {
  // phi's range leaves out its low end.
  if (p.Member == TRunMember::Simultaneity)
    return Subject(p) + " must be above " + RunNumberText(p.Range.Low) + " and at most " +
           RunNumberText(p.Range.High) + ", got " + ShownText(p.Given);
  return Subject(p) + " must be " + RangeWords(p.Range) + ", got " + ShownText(p.Given);
}

std::string SizeReason(const TRunProblem &p) {
  const bool isCPVC = p.Type == TPipeType::CPVC;
  return std::string("size must be a ") +
         (isCPVC ? "CPVC size from 1/2 to 4" : "PVC size from 1/2 to 8") +
         " inch or \"auto\", got " + ShownText(p.Given);
}

std::string SeriesSizeReason(const TRunProblem &p) {
  const TPipeSeries *series = FindBuiltInSeries(p.Series);
  std::string sizes;
  if (series != nullptr)
    for (const TSeriesSize &size : series->Sizes)
      (sizes += sizes.empty() ? "" : ", ") += size.Key;
  return "size must be a size of the series " + Quoted(p.Series) +
         (sizes.empty() ? std::string() : " (" + sizes + ")") + " or \"auto\", got " +
         Quoted(p.Given);
}

std::string NotANumberReason(const TRunProblem &p) {
  if (p.Member == TRunMember::Size)
    return "size must be a size in inches or \"auto\", got " + Quoted(p.Given);
  const bool hasRange = p.Range.High > p.Range.Low;
  return Subject(p) + " must be a number" + (hasRange ? " " + RangeWords(p.Range) : "") + ", got " +
         Quoted(p.Given);
}

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string KindNameReason(const TRunProblem &p) {
  const std::string given =
      p.Given.empty() ? "an empty one"
                      : std::to_string(CharacterCount(p.Given)) + " in " + Quoted(p.Given);
  return "an outlet kind's name in " + std::string(MemberName(p.Member)) + " must have " +
         RunNumberText(p.Range.Low) + " to " + RunNumberText(p.Range.High) + " characters, got " +
         given;
}

} // namespace

std::string_view MemberName(TRunMember member) {
  return kMemberNames[static_cast<std::size_t>(member)];
}

std::string ProblemPlaceText(const TRunProblem &p) {
  switch (p.Place) {
  case TProblemPlace::File:
    if (p.Line == 0)
      return {};
    return "line " + std::to_string(p.Line) +
           (p.Column > 0 ? ", column " + std::to_string(p.Column) : std::string());
  case TProblemPlace::Run:
    return "run";
  case TProblemPlace::Section:
    break;
  }
  std::string place = "section " + std::to_string(p.Section);
  if (!p.Label.empty())
    (place += ' ') += Quoted(p.Label);
  if (p.Line > 0)
    place += " (line " + std::to_string(p.Line) + ")";
  return place;
}

std::string ProblemReason(const TRunProblem &p) {
  switch (p.Kind) {
  case TProblemKind::EmptyFile:
    return "the file is empty";
  case TProblemKind::NotJson:
    return "not valid JSON: " + p.Detail;
  case TProblemKind::UndefinedByte:
    return "byte " + ShownText(p.Given) + " is neither UTF-8 nor Windows-1250";
  case TProblemKind::UnclosedQuote:
    return "a quoted cell has no closing quote";
  case TProblemKind::TooManyCells:
    return "the row has more cells than the header";
  case TProblemKind::UnnamedColumn:
    return "a value stands in a column whose header is empty";
  case TProblemKind::MissingMember:
    return Subject(p) + " must be given";
  case TProblemKind::UnknownMember:
    return "unknown member " + Quoted(p.Given) +
           (p.Detail.empty() ? std::string() : "; the columns are " + p.Detail);
  case TProblemKind::DuplicateMember:
    return Quoted(p.Given) + " is given twice";
  case TProblemKind::UnknownFittingKind:
    return "unknown fitting kind " + Quoted(p.Given) + " in " + std::string(MemberName(p.Member));
  case TProblemKind::WrongType:
    return Subject(p) + " must be " + std::string(TypeWords(p.Expected));
  case TProblemKind::UnsupportedVersion:
    return "version must be 1, got " + ShownText(p.Given);
  case TProblemKind::NotANumber:
    return NotANumberReason(p);
  case TProblemKind::NotAWholeNumber:
    return Subject(p) + " must be a whole number, got " + ShownText(p.Given);
  case TProblemKind::OutOfRange:
    return RangeReason(p);
  case TProblemKind::UnknownPipeType:
    return Subject(p) + " must be \"PVC\" or \"CPVC\", got " + Quoted(p.Given);
  case TProblemKind::SizeNotOffered:
    return SizeReason(p);
  case TProblemKind::AutoWithoutLimit:
    return "size \"auto\" needs max_v or max_r";
  case TProblemKind::UnsupportedEncoding:
    return "the file is in " + p.Given + ", which no run file is; save it as UTF-8 or UTF-16";
  case TProblemKind::NotValidEncoding:
    return (p.Detail == "UTF-16" ? "unit " : "byte ") + ShownText(p.Given) + " is not valid " +
           p.Detail + ", which the rest of the file is";
  case TProblemKind::TooLong:
    return Subject(p) + " must be at most " + RunNumberText(p.Range.High) + " characters, got " +
           p.Given;
  case TProblemKind::UnknownFlowMethod:
    return "flow_method must be \"sum\", \"din_1988_300\", \"sqrt_sum_squares\", "
           "\"simultaneity\" or \"pn_92_b_01706\", got " +
           Quoted(p.Given);
  case TProblemKind::UnknownBuilding:
    return "building must be \"residential\", \"senior_housing\", \"nursing_home\", "
           "\"hospital_ward\", \"hotel\", \"school\", \"office\" or \"department_store\", got " +
           Quoted(p.Given);
  case TProblemKind::UnknownStart:
    return "from names no earlier section: " + Quoted(p.Given);
  case TProblemKind::LabelNeeded:
    return "a run whose sections start from others needs a label on every section";
  case TProblemKind::DuplicateLabel:
    return "label " + Quoted(p.Given) + " is given to an earlier section too";
  case TProblemKind::UnknownOutletKind:
    return "unknown outlet kind " + Quoted(p.Given) + " in outlets";
  case TProblemKind::KindNameTaken:
    return "outlet kind " + Quoted(p.Given) + " is named as a member or fitting kind";
  case TProblemKind::NoFlow:
    return "q must be given, or outlets at the section's end or below it";
  case TProblemKind::FlowTooLarge:
    return "the flow found from the outlets must be at most " + RunNumberText(p.Range.High) +
           " l/s, got " + ShownText(p.Given);
  case TProblemKind::UnknownSeries:
    return Subject(p) + " names no built-in series nor one of pipe_series: " + Quoted(p.Given);
  case TProblemKind::SizeNotInSeries:
    return SeriesSizeReason(p);
  case TProblemKind::UnknownChoice:
    return Subject(p) + " must be " + p.Detail + ", got " + Quoted(p.Given);
  case TProblemKind::LawNotForSeries:
    return "friction \"catalogue\" is the law of the inch catalogue alone, not of the series " +
           Quoted(p.Series) + "; take \"colebrook\"";
  case TProblemKind::SeriesTooHot:
    return "the series " + Quoted(p.Series) + " is rated to " + RunNumberText(p.Range.High) +
           " °C, below the water's " + ShownText(p.Given) + " °C";
  case TProblemKind::TemperatureWithoutColebrook:
    return "temperature needs friction \"colebrook\": the catalogue law is for water at 20 °C";
  case TProblemKind::BuildingNotInMethod:
    return "building " + Quoted(p.Given) + " has no constants in " + p.Detail;
  case TProblemKind::HeaterInHotRun:
    return "heater marks the section that feeds the water heater in a run of cold water";
  case TProblemKind::SeriesNameTaken:
    return "pipe_series " + Quoted(p.Given) + " is named as a built-in series";
  case TProblemKind::TooManySizes:
    return Subject(p) + " must hold at most " + RunNumberText(p.Range.High) + " sizes, got " +
           p.Given;
  case TProblemKind::KindNameLength:
    return KindNameReason(p);
  }
  return {};
}

std::string ProblemText(const TRunProblem &problem) {
  const std::string place = ProblemPlaceText(problem);
  const std::string reason = ProblemReason(problem);
  return place.empty() ? reason : place + ": " + reason;
}

std::string ShownText(std::string_view text) {
  constexpr std::size_t kLongestQuote = 60;
  std::string quoted;
  std::size_t shown = 0;
  // The cut falls between characters, not inside one.
  while (shown < text.size() && shown < kLongestQuote) {
    std::size_t length = 0;
    const char32_t c = CharacterAt(text, shown, length);
    char escape[16];
    if (c < 0x20 || c == 0x7f) {
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
      quoted += escape;
    } else if ((c >= 0x80 && c < 0xA0) || (c > 0x7f && IsBlankCharacter(c))) {
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted += text.substr(shown, length);
    }
    shown += length;
  }
  if (shown < text.size())
    quoted += "…";
  return quoted;
}
