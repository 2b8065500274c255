#include "RunMembers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "RunNumber.h"

namespace {

bool IsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

// What a byte that starts no UTF-8 character stands for.
constexpr char32_t kNoCharacter = 0xFFFD;

// The offset of the character that ends at end (exclusive).
std::size_t CharacterStartBefore(std::string_view text, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
    --start;
  return start;
}

TRunProblem Problem(TProblemKind kind, TProblemPlace place, TRunMember member,
                    std::string_view given = {}) {
  TRunProblem problem;
  problem.Kind = kind;
  problem.Place = place;
  problem.Member = member;
  problem.Given = given;
  return problem;
}

TProblemPlace PlaceOf(TRunMember member) {
  const bool isRunMember = member <= TRunMember::Sections || member == TRunMember::FlowMethod ||
                           member == TRunMember::Building ||
                           (member >= TRunMember::OutletKinds && member != TRunMember::Heater);
  return isRunMember ? TProblemPlace::Run : TProblemPlace::Section;
}

TRunProblem RangeProblem(TRunMember member, std::string_view given) {
  TRunProblem problem = Problem(TProblemKind::OutOfRange, PlaceOf(member), member, given);
  problem.Range = MemberRange(member);
  return problem;
}

bool IsInRange(TRunMember member, double value) {
  const TValueRange range = MemberRange(member);
  const bool isAboveLow =
      member == TRunMember::Simultaneity ? value > range.Low : value >= range.Low;
  return isAboveLow && value <= range.High;
}

// A number member's value from a text that is not blank.
bool ReadValue(TRunMember member, std::string_view text, double &value, TRunProblem &problem) {
  double read;
  if (!ReadRunNumber(text, read)) {
    // "1e400" is a number to a person: the range says which it must be.
    problem = Problem(TProblemKind::NotANumber, PlaceOf(member), member, text);
    problem.Range = MemberRange(member);
    return false;
  }
  if (!IsInRange(member, read)) {
    problem = RangeProblem(member, TrimBlanks(text));
    return false;
  }
  value = read;
  return true;
}

bool SetOptional(std::optional<double> &value, TRunMember member, std::string_view text,
                 TRunProblem &problem) {
  if (IsBlank(text)) {
    value.reset();
    return true;
  }
  double read;
  if (!ReadValue(member, text, read, problem))
    return false;
  value = read;
  return true;
}

bool SetWithDefault(double &value, TRunMember member, std::string_view text, TRunProblem &problem) {
  if (IsBlank(text)) {
    value = 0;
    return true;
  }
  return ReadValue(member, text, value, problem);
}

bool SetRequired(double &value, TRunMember member, std::string_view text, TRunProblem &problem) {
  if (IsBlank(text)) {
    problem = Problem(TProblemKind::MissingMember, PlaceOf(member), member);
    return false;
  }
  return ReadValue(member, text, value, problem);
}

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The most characters a text member holds: a line of a table or a title
// block, a paragraph for the note.
std::size_t LongestText(TRunMember member) { return member == TRunMember::Note ? 2000 : 200; }

// An outlet kind's name without its outer blanks, 1 to LongestOutletKindName
// characters.
bool ReadKindName(std::string_view text, TRunMember member, std::string_view &name,
                  TRunProblem &problem) {
  name = WithoutOuterBlanks(text);
  const std::size_t count = CharacterCount(name);
  if (count >= 1 && count <= LongestOutletKindName)
    return true;
  problem = Problem(TProblemKind::KindNameLength, PlaceOf(member), member, name);
  problem.Range = {1, static_cast<double>(LongestOutletKindName), {}};
  return false;
}

bool SetText(std::string &value, TRunMember member, std::string_view text, TRunProblem &problem) {
  const std::size_t count = CharacterCount(text);
  if (count > LongestText(member)) {
    problem = Problem(TProblemKind::TooLong, PlaceOf(member), member, std::to_string(count));
    problem.Range = {0, static_cast<double>(LongestText(member)), {}};
    return false;
  }
  value = IsBlank(text) ? std::string_view() : text;
  return true;
}

// The pipe type as the calculator's type box takes it: exactly "PVC" or "CPVC".
bool ReadType(TRunMember member, std::string_view text, TPipeType &type, TRunProblem &problem) {
  if (text != "PVC" && text != "CPVC") {
    problem = Problem(TProblemKind::UnknownPipeType, PlaceOf(member), member, text);
    return false;
  }
  type = text == "CPVC" ? TPipeType::CPVC : TPipeType::PVC;
  return true;
}

// "auto", or a size as the calculator's size box reads it: one trailing inch
// mark cut off, then the number; any other text is a series' key, "20x3.4",
// which the run's check looks up in the section's series.
bool SetSize(TRunSection &section, std::string_view text, TRunProblem &problem) {
  if (IsBlank(text)) {
    problem = Problem(TProblemKind::MissingMember, TProblemPlace::Section, TRunMember::Size);
    return false;
  }
  if (text == "auto") {
    section.IsAutoSize = true;
    section.NominalSize = 0;
    section.SizeKey.clear();
    return true;
  }
  std::string_view number = text;
  if (number.ends_with('"'))
    number.remove_suffix(1);
  double nominal;
  if (!ReadRunNumber(number, nominal)) {
    if (CharacterCount(text) > LongestSeriesName) {
      problem = Problem(TProblemKind::TooLong, TProblemPlace::Section, TRunMember::Size,
                        std::to_string(CharacterCount(text)));
      problem.Range = {0, static_cast<double>(LongestSeriesName), {}};
      return false;
    }
    section.IsAutoSize = false;
    section.NominalSize = 0;
    section.SizeKey = TrimBlanks(text);
    return true;
  }
  section.IsAutoSize = false;
  section.NominalSize = nominal;
  section.SizeKey.clear();
  return true;
}

// A series' name: a text of at most 64 characters; blank for none.
bool SetSeriesName(std::string &value, TRunMember member, std::string_view text,
                   TRunProblem &problem) {
  if (CharacterCount(text) > LongestSeriesName) {
    problem = Problem(TProblemKind::TooLong, PlaceOf(member), member,
                      std::to_string(CharacterCount(text)));
    problem.Range = {0, static_cast<double>(LongestSeriesName), {}};
    return false;
  }
  value = TrimBlanks(text);
  return true;
}

// "1" or "true", "0" or "false"; blank for false.
bool SetFlag(bool &value, TRunMember member, std::string_view text, TRunProblem &problem) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty() || trimmed == "0" || trimmed == "false") {
    value = false;
    return true;
  }
  if (trimmed == "1" || trimmed == "true") {
    value = true;
    return true;
  }
  problem = Problem(TProblemKind::WrongType, PlaceOf(member), member, text);
  problem.Expected = TValueType::Bool;
  return false;
}

// One of a member's names, or blank for its default.
template <typename T>
bool SetChoice(std::optional<T> &value, TRunMember member, std::string_view text,
               bool (*find)(std::string_view, T &), std::string_view choices,
               TRunProblem &problem) {
  if (IsBlank(text)) {
    value.reset();
    return true;
  }
  T found;
  if (!find(TrimBlanks(text), found)) {
    problem = Problem(TProblemKind::UnknownChoice, PlaceOf(member), member, text);
    problem.Detail = choices;
    return false;
  }
  value = found;
  return true;
}

bool FindWaterKind(std::string_view name, TWaterKind &water) {
  if (name != "cold" && name != "hot")
    return false;
  water = name == "hot" ? TWaterKind::Hot : TWaterKind::Cold;
  return true;
}

std::string TypeText(TPipeType type) { return type == TPipeType::CPVC ? "CPVC" : "PVC"; }

std::string OptionalText(const std::optional<double> &value) {
  return value ? RunNumberText(*value) : std::string();
}

bool SetSectionValue(TRunSection &section, TRunMember member, std::string_view text,
                     TRunProblem &problem) {
  switch (member) {
  case TRunMember::Label:
    return SetText(section.Label, member, WithoutOuterBlanks(text), problem);
  case TRunMember::Type: {
    if (IsBlank(text)) {
      section.Type.reset();
      return true;
    }
    TPipeType type;
    if (!ReadType(member, text, type, problem))
      return false;
    section.Type = type;
    return true;
  }
  case TRunMember::Size:
    return SetSize(section, text, problem);
  case TRunMember::FlowRate:
    return SetWithDefault(section.FlowRate, member, text, problem);
  case TRunMember::From:
    return SetText(section.From, member, WithoutOuterBlanks(text), problem);
  case TRunMember::MaxVelocity:
    return SetOptional(section.MaxVelocity, member, text, problem);
  case TRunMember::MaxPressureDrop:
    return SetOptional(section.MaxPressureDrop, member, text, problem);
  case TRunMember::Length:
    return SetRequired(section.Length, member, text, problem);
  case TRunMember::Rise:
    return SetWithDefault(section.Rise, member, text, problem);
  case TRunMember::Zeta:
    return SetWithDefault(section.Zeta, member, text, problem);
  case TRunMember::Kv:
    return SetOptional(section.Kv, member, text, problem);
  case TRunMember::Extra:
    return SetWithDefault(section.Extra, member, text, problem);
  case TRunMember::Series:
    return SetSeriesName(section.Series, member, text, problem);
  case TRunMember::Heater:
    return SetFlag(section.IsHeater, member, text, problem);
  default:
    throw std::invalid_argument("not a section member of one value");
  }
}

bool SetFlowMethod(TRun &run, std::string_view text, TRunProblem &problem) {
  if (IsBlank(text)) {
    run.FlowMethod = TFlowMethod::Sum;
    return true;
  }
  if (FindFlowMethod(text, run.FlowMethod))
    return true;
  problem =
      Problem(TProblemKind::UnknownFlowMethod, TProblemPlace::Run, TRunMember::FlowMethod, text);
  return false;
}

bool SetBuilding(TRun &run, std::string_view text, TRunProblem &problem) {
  if (IsBlank(text)) {
    run.Building.reset();
    return true;
  }
  TBuilding building;
  if (!FindBuilding(text, building)) {
    problem =
        Problem(TProblemKind::UnknownBuilding, TProblemPlace::Run, TRunMember::Building, text);
    return false;
  }
  run.Building = building;
  return true;
}

// A whole count of a member's range from a text that is not blank.
bool ReadCount(TRunMember member, std::string_view text, int &count, TRunProblem &problem) {
  double value;
  if (!ReadRunNumber(text, value)) {
    problem = Problem(TProblemKind::NotANumber, TProblemPlace::Section, member, text);
  } else if (value != std::floor(value)) {
    problem =
        Problem(TProblemKind::NotAWholeNumber, TProblemPlace::Section, member, TrimBlanks(text));
  } else if (!IsInRange(member, value)) {
    problem = RangeProblem(member, TrimBlanks(text));
  } else {
    count = static_cast<int>(value);
    return true;
  }
  return false;
}

// A count from a text, 0 for a blank one.
bool ReadOutletCount(std::string_view kind, std::string_view text, int &count,
                     TRunProblem &problem) {
  count = 0;
  if (IsBlank(text) || ReadCount(TRunMember::Outlets, text, count, problem))
    return true;
  problem.Outlet = kind;
  return false;
}

} // namespace

char32_t CharacterAt(std::string_view text, std::size_t at, std::size_t &length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  length = 1;
  if (lead < 0x80)
    return lead;
  const std::size_t wanted = lead < 0xC0   ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF8 ? 4
                                           : 0;
  if (wanted == 0 || at + wanted > text.size())
    return kNoCharacter;
  char32_t c = lead & (0x7F >> wanted);
  for (std::size_t i = 1; i < wanted; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return kNoCharacter;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  length = wanted;
  return c;
}

bool IsBlankCharacter(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string_view WithoutOuterBlanks(std::string_view text) {
  std::size_t length = 0;
  while (!text.empty() && IsBlankCharacter(CharacterAt(text, 0, length)))
    text.remove_prefix(length);
  while (!text.empty()) {
    const std::size_t start = CharacterStartBefore(text, text.size());
    if (!IsBlankCharacter(CharacterAt(text, start, length)) || start + length != text.size())
      break;
    text.remove_suffix(length);
  }
  return text;
}

bool FindRunMember(std::string_view name, TRunMember &member) {
  for (TRunMember candidate :
       {TRunMember::Name, TRunMember::Project, TRunMember::Author, TRunMember::Note,
        TRunMember::Type, TRunMember::Supply, TRunMember::Residual, TRunMember::MaxVelocity,
        TRunMember::MaxPressureDrop, TRunMember::FlowMethod, TRunMember::Building,
        TRunMember::Series, TRunMember::Friction, TRunMember::Temperature, TRunMember::Water,
        TRunMember::OutletTable})
    if (MemberName(candidate) == name) {
      member = candidate;
      return true;
    }
  return false;
}

const std::array<TRunMember, 14> SectionMembers = {TRunMember::Label,
                                                   TRunMember::From,
                                                   TRunMember::Type,
                                                   TRunMember::Series,
                                                   TRunMember::Size,
                                                   TRunMember::FlowRate,
                                                   TRunMember::Length,
                                                   TRunMember::Rise,
                                                   TRunMember::Zeta,
                                                   TRunMember::Kv,
                                                   TRunMember::Extra,
                                                   TRunMember::MaxVelocity,
                                                   TRunMember::MaxPressureDrop,
                                                   TRunMember::Heater};

bool FindSectionMember(std::string_view name, TRunMember &member) {
  for (TRunMember candidate : SectionMembers)
    if (MemberName(candidate) == name) {
      member = candidate;
      return true;
    }
  return false;
}

TValueRange MemberRange(TRunMember member) {
  switch (member) {
  case TRunMember::Supply:
  case TRunMember::Residual:
  case TRunMember::Extra:
    return {0, 100000, "kPa"};
  case TRunMember::MaxVelocity:
    return {0.01, 100, "m/s"};
  case TRunMember::MaxPressureDrop:
    return {1, 100000, "Pa/m"};
  case TRunMember::FlowRate:
  case TRunMember::HotFlowRate:
    return {0.01, 10000, "l/s"};
  case TRunMember::Temperature:
    return {LowestWaterTemperature, HighestWaterTemperature, "°C"};
  case TRunMember::Roughness:
    return {0, LargestRoughness, "mm"};
  case TRunMember::Sizes:
    return {SmallestInnerDiameter, LargestInnerDiameter, "mm"};
  case TRunMember::Length:
    return {0, 100000, "m"};
  case TRunMember::Rise:
    return {-10000, 10000, "m"};
  case TRunMember::Kv:
    return {0.001, 1000000, "m³/h"};
  case TRunMember::LeastPressure:
    return {0, 10000, "kPa"};
  case TRunMember::Simultaneity:
    return {0, 1, ""};
  case TRunMember::FittingK:
  case TRunMember::FittingZeta:
  case TRunMember::Fittings:
  case TRunMember::Outlets:
  case TRunMember::Zeta:
    return {0, 10000, ""};
  default:
    throw std::invalid_argument("not a number member");
  }
}

bool SetRunMember(TRun &run, TRunMember member, std::string_view text, TRunProblem &problem) {
  switch (member) {
  case TRunMember::Name:
    return SetText(run.Name, member, text, problem);
  case TRunMember::Project:
    return SetText(run.Project, member, text, problem);
  case TRunMember::Author:
    return SetText(run.Author, member, text, problem);
  case TRunMember::Note:
    return SetText(run.Note, member, text, problem);
  case TRunMember::Type:
    if (IsBlank(text)) {
      run.Type = TPipeType::PVC;
      return true;
    }
    return ReadType(member, text, run.Type, problem);
  case TRunMember::Supply:
    return SetOptional(run.Supply, member, text, problem);
  case TRunMember::Residual:
    return SetWithDefault(run.Residual, member, text, problem);
  case TRunMember::MaxVelocity:
    return SetOptional(run.MaxVelocity, member, text, problem);
  case TRunMember::MaxPressureDrop:
    return SetOptional(run.MaxPressureDrop, member, text, problem);
  case TRunMember::FlowMethod:
    return SetFlowMethod(run, text, problem);
  case TRunMember::Building:
    return SetBuilding(run, text, problem);
  case TRunMember::Series:
    return SetSeriesName(run.Series, member, text, problem);
  case TRunMember::Friction:
    return SetChoice(run.Friction, member, text, &FindFrictionLaw, "\"catalogue\" or \"colebrook\"",
                     problem);
  case TRunMember::Temperature:
    return SetOptional(run.Temperature, member, text, problem);
  case TRunMember::Water: {
    std::optional<TWaterKind> water;
    if (!SetChoice(water, member, text, &FindWaterKind, "\"cold\" or \"hot\"", problem))
      return false;
    run.Water = water.value_or(TWaterKind::Cold);
    return true;
  }
  case TRunMember::OutletTable:
    return SetChoice(run.OutletTable, member, text, &FindOutletTable,
                     "\"din_1988_300\", \"csn_75_5455\" or \"pn_92_b_01706\"", problem);
  default:
    throw std::invalid_argument("not a run member of one value");
  }
}

bool SetFittingZeta(TRun &run, TFittingKind kind, std::string_view text, TRunProblem &problem) {
  if (SetOptional(run.FittingZeta[FittingIndex(kind)], TRunMember::FittingZeta, text, problem))
    return true;
  problem.Fitting = kind;
  return false;
}

bool SetFittingK(TRun &run, TFittingKind kind, std::string_view text, TRunProblem &problem) {
  if (SetOptional(run.FittingK[FittingIndex(kind)], TRunMember::FittingK, text, problem))
    return true;
  problem.Fitting = kind;
  return false;
}

bool SetSectionMember(TRunSection &section, TRunMember member, std::string_view text,
                      TRunProblem &problem) {
  if (SetSectionValue(section, member, text, problem))
    return true;
  problem.Place = TProblemPlace::Section;
  return false;
}

bool SetFittingCount(TRunSection &section, TFittingKind kind, std::string_view text,
                     TRunProblem &problem) {
  int &count = section.Fittings[FittingIndex(kind)];
  if (IsBlank(text)) {
    count = 0;
    return true;
  }
  if (ReadCount(TRunMember::Fittings, text, count, problem))
    return true;
  problem.Fitting = kind;
  return false;
}

bool SetOutletCount(TRunSection &section, std::string_view kind, std::string_view text,
                    TRunProblem &problem) {
  std::string_view name;
  int count = 0;
  if (!ReadKindName(kind, TRunMember::Outlets, name, problem) ||
      !ReadOutletCount(name, text, count, problem))
    return false;
  std::vector<TOutletCount> &outlets = section.Outlets;
  const auto found = std::find_if(outlets.begin(), outlets.end(),
                                  [&](const TOutletCount &outlet) { return outlet.Kind == name; });
  if (found == outlets.end() && count > 0)
    outlets.push_back({std::string(name), count});
  else if (found != outlets.end() && count > 0)
    found->Count = count;
  else if (found != outlets.end())
    outlets.erase(found);
  return true;
}

bool AddOutletCount(TRunSection &section, std::string_view kind, std::string_view text,
                    TRunProblem &problem) {
  std::string_view name;
  int count = 0;
  if (!ReadKindName(kind, TRunMember::Outlets, name, problem) ||
      !ReadOutletCount(name, text, count, problem))
    return false;
  if (count > 0)
    section.Outlets.push_back({std::string(name), count});
  return true;
}

bool AddOutletKind(TRun &run, std::string_view name, const TOutletKindGiven &given,
                   TRunProblem &problem) {
  std::string_view trimmed;
  if (!ReadKindName(name, TRunMember::OutletKinds, trimmed, problem))
    return false;
  if (run.OutletKinds.emplace(trimmed, given).second)
    return true;
  problem =
      Problem(TProblemKind::DuplicateMember, TProblemPlace::Run, TRunMember::OutletKinds, trimmed);
  return false;
}

int OutletCount(const TRunSection &section, std::string_view kind) {
  for (const TOutletCount &outlet : section.Outlets)
    if (outlet.Kind == kind)
      return outlet.Count;
  return 0;
}

bool SetOutletKindValue(TOutletKindGiven &given, TRunMember member, std::string_view text,
                        TRunProblem &problem) {
  std::optional<double> *value = member == TRunMember::FlowRate        ? &given.FlowRate
                                 : member == TRunMember::LeastPressure ? &given.LeastPressure
                                 : member == TRunMember::Simultaneity  ? &given.Simultaneity
                                 : member == TRunMember::HotFlowRate   ? &given.HotFlowRate
                                                                       : nullptr;
  if (value == nullptr)
    throw std::invalid_argument("not a number member of an outlet kind");
  if (SetOptional(*value, member, text, problem))
    return true;
  problem.Place = TProblemPlace::Run;
  return false;
}

std::string RunMemberText(const TRun &run, TRunMember member) {
  switch (member) {
  case TRunMember::Name:
    return run.Name;
  case TRunMember::Project:
    return run.Project;
  case TRunMember::Author:
    return run.Author;
  case TRunMember::Note:
    return run.Note;
  case TRunMember::Type:
    return TypeText(run.Type);
  case TRunMember::Supply:
    return OptionalText(run.Supply);
  case TRunMember::Residual:
    return RunNumberText(run.Residual);
  case TRunMember::MaxVelocity:
    return OptionalText(run.MaxVelocity);
  case TRunMember::MaxPressureDrop:
    return OptionalText(run.MaxPressureDrop);
  case TRunMember::FlowMethod:
    return std::string(FlowMethodName(run.FlowMethod));
  case TRunMember::Building:
    return run.Building ? std::string(BuildingName(*run.Building)) : std::string();
  case TRunMember::Series:
    return run.Series;
  case TRunMember::Friction:
    return run.Friction ? std::string(FrictionLawName(*run.Friction)) : std::string();
  case TRunMember::Temperature:
    return OptionalText(run.Temperature);
  case TRunMember::Water:
    return run.Water == TWaterKind::Hot ? "hot" : "cold";
  case TRunMember::OutletTable:
    return run.OutletTable ? std::string(OutletTableName(*run.OutletTable)) : std::string();
  default:
    throw std::invalid_argument("not a run member of one value");
  }
}

std::string SectionMemberText(const TRunSection &section, TRunMember member) {
  switch (member) {
  case TRunMember::Label:
    return section.Label;
  case TRunMember::Type:
    return section.Type ? TypeText(*section.Type) : std::string();
  case TRunMember::Size:
    return section.IsAutoSize         ? "auto"
           : !section.SizeKey.empty() ? section.SizeKey
                                      : RunNumberText(section.NominalSize);
  case TRunMember::Series:
    return section.Series;
  case TRunMember::Heater:
    return section.IsHeater ? "1" : "";
  case TRunMember::FlowRate:
    return section.FlowRate == 0 ? std::string() : RunNumberText(section.FlowRate);
  case TRunMember::From:
    return section.From;
  case TRunMember::MaxVelocity:
    return OptionalText(section.MaxVelocity);
  case TRunMember::MaxPressureDrop:
    return OptionalText(section.MaxPressureDrop);
  case TRunMember::Length:
    return RunNumberText(section.Length);
  case TRunMember::Rise:
    return RunNumberText(section.Rise);
  case TRunMember::Zeta:
    return RunNumberText(section.Zeta);
  case TRunMember::Kv:
    return OptionalText(section.Kv);
  case TRunMember::Extra:
    return RunNumberText(section.Extra);
  default:
    throw std::invalid_argument("not a section member of one value");
  }
}

bool CheckMemberValue(TRunMember member, double value, TRunProblem &problem) {
  if (IsInRange(member, value))
    return true;
  problem = RangeProblem(member, RunNumberText(value));
  return false;
}
