#include <algorithm>
#include <array>
#include <cstdint>
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <unordered_set>
#include <vector>

#include "RunFile.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "TextEncoding.h"

namespace {

using TValue = rapidjson::Value;

// Iterative parsing keeps its state on the heap, so that deep nesting cannot
// overflow the stack; every number arrives as its text. The texts' UTF-8 is
// checked by rapidjson only in a file that is not UTF-8 throughout, so that
// the error names where it fails: rapidjson's check is as strict as IsUtf8's
// and took a sixth of reading a long run.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
constexpr unsigned kCheckingParseFlags = kParseFlags | rapidjson::kParseValidateEncodingFlag;

// A number's text is kept as a text behind this byte, which no text of a
// document whose UTF-8 is checked can begin with: so a number still differs
// from a text holding one.
constexpr char kNumberMark = '\xFF';

// A run file nests three deep (run, sections, a section's fittings); deeper
// documents only cost memory.
constexpr int kDeepest = 8;

// Builds the document as rapidjson does, marking the numbers: also the texts
// that end where a number too large for rapidjson ended before it was
// quoted (see TParse). Refuses to nest deeper than kDeepest.
class TMarkingHandler {
public:
  TMarkingHandler(rapidjson::Document &document, const rapidjson::MemoryStream &stream,
                  const std::vector<std::size_t> &quotedNumberEnds)
      : Document(document), Stream(stream), QuotedNumberEnds(quotedNumberEnds) {}

  bool IsTooDeep() const { return Depth > kDeepest; }

  bool RawNumber(const char *text, rapidjson::SizeType length, bool) {
    std::string marked(1, kNumberMark);
    marked.append(text, length);
    return Document.String(marked.data(), static_cast<rapidjson::SizeType>(marked.size()), true);
  }
  bool String(const char *text, rapidjson::SizeType length, bool copy) {
    if (std::binary_search(QuotedNumberEnds.begin(), QuotedNumberEnds.end(), Stream.Tell()))
      return RawNumber(text, length, copy);
    return Document.String(text, length, copy);
  }
  bool Key(const char *text, rapidjson::SizeType length, bool copy) {
    return Document.Key(text, length, copy);
  }
  bool Null() { return Document.Null(); }
  bool Bool(bool value) { return Document.Bool(value); }
  // Numbers come as text only; these complete the handler.
  bool Int(int value) { return Document.Int(value); }
  bool Uint(unsigned value) { return Document.Uint(value); }
  bool Int64(std::int64_t value) { return Document.Int64(value); }
  bool Uint64(std::uint64_t value) { return Document.Uint64(value); }
  bool Double(double value) { return Document.Double(value); }
  bool StartObject() { return ++Depth <= kDeepest && Document.StartObject(); }
  bool EndObject(rapidjson::SizeType count) {
    --Depth;
    return Document.EndObject(count);
  }
  bool StartArray() { return ++Depth <= kDeepest && Document.StartArray(); }
  bool EndArray(rapidjson::SizeType count) {
    --Depth;
    return Document.EndArray(count);
  }

private:
  rapidjson::Document &Document;
  const rapidjson::MemoryStream &Stream;
  const std::vector<std::size_t> &QuotedNumberEnds;
  int Depth = 0;
};

struct TParse {
  std::string_view Text;
  const std::vector<std::size_t> &QuotedNumberEnds;
  bool IsUtf8Throughout;
  rapidjson::ParseResult Result;
  bool IsTooDeep = false;

  bool operator()(rapidjson::Document &document) {
    rapidjson::MemoryStream memory(Text.data(), Text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
    TMarkingHandler handler(document, memory, QuotedNumberEnds);
    rapidjson::Reader reader;
    Result = IsUtf8Throughout ? reader.Parse<kParseFlags>(stream, handler)
                              : reader.Parse<kCheckingParseFlags>(stream, handler);
    IsTooDeep = handler.IsTooDeep();
    return !Result.IsError();
  }
};

// rapidjson refuses a number beyond a double's range even when it hands
// numbers over as text. Such a number is quoted and the text parsed again,
// so that the member it stands for is named with its range; the handler
// tells it from a text by where it ends. A few are quoted, each costing a
// parse; more are a syntax error.
constexpr std::size_t kMostQuotedNumbers = 4;

// Quotes the number at offset of the text, which then is the quoted text.
void QuoteNumber(std::string_view &text, std::size_t offset, std::string &quoted,
                 std::vector<std::size_t> &ends) {
  const std::size_t end = std::min(text.find_first_not_of("+-.0123456789eE", offset), text.size());
  std::string next(text.substr(0, offset));
  ((next += '"') += text.substr(offset, end - offset)) += '"';
  next += text.substr(end);
  quoted = std::move(next);
  text = quoted;
  ends.push_back(end + 2);
}

std::string_view StringOf(const TValue &value) {
  return {value.GetString(), value.GetStringLength()};
}

bool IsNumber(const TValue &value) {
  return value.IsString() && value.GetStringLength() > 0 && value.GetString()[0] == kNumberMark;
}

bool IsText(const TValue &value) { return value.IsString() && !IsNumber(value); }

// A number's text, or a text as it stands.
std::string_view TextOf(const TValue &value) {
  const std::string_view text = StringOf(value);
  return IsNumber(value) ? text.substr(1) : text;
}

// Line and column, both from 1, of an offset into the text; the column counts
// characters.
void LocateOffset(std::string_view text, std::size_t offset, TRunProblem &problem) {
  offset = std::min(offset, text.size());
  problem.Line = 1;
  problem.Column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++problem.Line;
      problem.Column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++problem.Column;
    }
  }
}

// Where the problems of one object are.
struct TPlace {
  TProblemPlace Place = TProblemPlace::Run;
  std::size_t Section = 0;
  std::string Label;
};

// Places a problem unless a section within has placed it already.
void Locate(TRunProblem &problem, const TPlace &place) {
  if (problem.Section != 0)
    return;
  problem.Place = place.Place;
  problem.Section = place.Section;
  problem.Label = place.Label;
}

TRunProblem Problem(TProblemKind kind, TRunMember member, std::string_view given = {}) {
  TRunProblem problem;
  problem.Kind = kind;
  problem.Member = member;
  problem.Given = given;
  return problem;
}

TRunProblem WrongType(TRunMember member, TValueType expected) {
  TRunProblem problem = Problem(TProblemKind::WrongType, member);
  problem.Expected = expected;
  return problem;
}

// A member's value checked for its type: a text, or a number or a text.
bool IsOfType(const TValue &value, TRunMember member, TValueType expected, TRunProblem &problem) {
  const bool isOk = expected == TValueType::Text     ? IsText(value)
                    : expected == TValueType::Number ? value.IsString()
                    : expected == TValueType::Object ? value.IsObject()
                                                     : value.IsArray();
  if (!isOk)
    problem = WrongType(member, expected);
  return isOk;
}

// The names of one object seen so far: a few compared one by one, more
// through a hash set, so that an object of thousands of members costs each
// the same.
class TSeenNames {
public:
  explicit TSeenNames(std::size_t count) : IsHashed(count > kFew) {
    if (IsHashed)
      Hashed.reserve(count);
  }

  // False for a name seen before.
  bool Add(std::string_view name) {
    if (IsHashed)
      return Hashed.insert(name).second;
    const auto end = Few.begin() + static_cast<std::ptrdiff_t>(FewCount);
    if (std::find(Few.begin(), end, name) != end)
      return false;
    Few[FewCount++] = name;
    return true;
  }

private:
  static constexpr std::size_t kFew = 8;
  bool IsHashed;
  std::array<std::string_view, kFew> Few;
  std::size_t FewCount = 0;
  std::unordered_set<std::string_view> Hashed;
};

// How an object's member names are taken: as written, or without their
// outer blanks (names a person gives, such as outlet kinds).
enum class TNames { AsWritten, Trimmed };

// Calls read(name, value) for each member in order; a repeated name is a
// problem. Problems are located at place.
template <typename TRead>
bool ReadMembers(const TValue &object, const TPlace &place, TRunProblem &problem, TRead read,
                 TNames names = TNames::AsWritten) {
  TSeenNames seen(object.MemberCount());
  // By index: rapidjson's iterator comparisons are ambiguous under C++20.
  for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i) {
    const auto &member = object.MemberBegin()[i];
    const std::string_view written = StringOf(member.name);
    const std::string_view name = names == TNames::Trimmed ? WithoutOuterBlanks(written) : written;
    bool isRead;
    if (!seen.Add(name)) {
      problem = Problem(TProblemKind::DuplicateMember, TRunMember::None, name);
      isRead = false;
    } else {
      isRead = read(name, member.value);
    }
    if (!isRead) {
      Locate(problem, place);
      return false;
    }
  }
  return true;
}

// An object of fitting kinds, each with a number; set(kind, text) takes one.
template <typename TSet>
bool ReadFittings(const TValue &object, TRunMember member, const TPlace &place,
                  TRunProblem &problem, TSet set) {
  return ReadMembers(object, place, problem, [&](std::string_view name, const TValue &value) {
    TFittingKind kind;
    if (!FindFittingKind(name, kind)) {
      problem = Problem(TProblemKind::UnknownFittingKind, member, name);
      return false;
    }
    if (!IsOfType(value, member, TValueType::Number, problem)) {
      problem.Fitting = kind;
      return false;
    }
    return set(kind, TextOf(value));
  });
}

TValueType TypeOfSectionMember(TRunMember member) {
  return member == TRunMember::Label || member == TRunMember::Type || member == TRunMember::From ||
                 member == TRunMember::Series
             ? TValueType::Text
             : TValueType::Number;
}

// true or false.
bool ReadBool(const TValue &value, TRunMember member, bool &flag, TRunProblem &problem) {
  if (!value.IsBool()) {
    problem = WrongType(member, TValueType::Bool);
    return false;
  }
  flag = value.GetBool();
  return true;
}

// "outlets": an object of counts by kind; which kinds the run knows is
// CheckRun's to say, as they may be the run's own.
bool ReadOutlets(const TValue &value, const TPlace &place, TRunSection &section,
                 TRunProblem &problem) {
  return IsOfType(value, TRunMember::Outlets, TValueType::Object, problem) &&
         ReadMembers(
             value, place, problem,
             [&](std::string_view kind, const TValue &count) {
               if (IsOfType(count, TRunMember::Outlets, TValueType::Number, problem))
                 return AddOutletCount(section, kind, TextOf(count), problem);
               problem.Outlet = kind;
               return false;
             },
             TNames::Trimmed);
}

bool ReadOutletKindMember(std::string_view name, const TValue &value, TOutletKindGiven &kind,
                          TRunProblem &problem) {
  for (const TRunMember member : {TRunMember::Continuous, TRunMember::Hot})
    if (name == MemberName(member)) {
      bool flag = false;
      if (!ReadBool(value, member, flag, problem))
        return false;
      (member == TRunMember::Hot ? kind.IsHot : kind.IsContinuous) = flag;
      return true;
    }
  // "q_cold" is the cold q, which files of old call "q".
  if (name == "q_cold")
    return IsOfType(value, TRunMember::FlowRate, TValueType::Number, problem) &&
           SetOutletKindValue(kind, TRunMember::FlowRate, TextOf(value), problem);
  for (TRunMember member : {TRunMember::FlowRate, TRunMember::LeastPressure,
                            TRunMember::Simultaneity, TRunMember::HotFlowRate})
    if (name == MemberName(member))
      return IsOfType(value, member, TValueType::Number, problem) &&
             SetOutletKindValue(kind, member, TextOf(value), problem);
  problem = Problem(TProblemKind::UnknownMember, TRunMember::None, name);
  return false;
}

// "outlet_kinds": an object of kinds, each an object of q, p_min, phi and
// continuous.
bool ReadOutletKinds(const TValue &value, TRun &run, TRunProblem &problem) {
  const TPlace place;
  return IsOfType(value, TRunMember::OutletKinds, TValueType::Object, problem) &&
         ReadMembers(
             value, place, problem,
             [&](std::string_view name, const TValue &members) {
               TOutletKindGiven kind;
               const bool isRead =
                   IsOfType(members, TRunMember::OutletKinds, TValueType::Object, problem) &&
                   ReadMembers(members, place, problem,
                               [&](std::string_view member, const TValue &v) {
                                 return ReadOutletKindMember(member, v, kind, problem);
                               });
               if (!isRead) {
                 problem.Outlet = name;
                 return false;
               }
               return AddOutletKind(run, name, kind, problem);
             },
             TNames::Trimmed);
}

// A number of a series' own: its roughness, or a size's inner diameter.
bool ReadSeriesNumber(const TValue &value, TRunMember member, const std::string &series,
                      double &number, TRunProblem &problem) {
  problem = Problem(TProblemKind::NotANumber, member, TextOf(value));
  problem.Series = series;
  problem.Range = MemberRange(member);
  return IsOfType(value, member, TValueType::Number, problem) &&
         ReadRunNumber(TextOf(value), number);
}

// "pipe_series": {"NAME": {"roughness": k, "sizes": {"SIZE": d, …}}, …}; the
// values' ranges are CheckRun's to say.
bool ReadPipeSeries(const TValue &value, TRun &run, TRunProblem &problem) {
  const TPlace place;
  return IsOfType(value, TRunMember::PipeSeries, TValueType::Object, problem) &&
         ReadMembers(value, place, problem, [&](std::string_view name, const TValue &members) {
           const std::string series(name);
           TSeriesGiven given;
           bool hasRoughness = false, hasSizes = false;
           const bool isRead =
               IsOfType(members, TRunMember::PipeSeries, TValueType::Object, problem) &&
               ReadMembers(members, place, problem, [&](std::string_view member, const TValue &v) {
                 if (member == MemberName(TRunMember::Roughness)) {
                   hasRoughness = true;
                   return ReadSeriesNumber(v, TRunMember::Roughness, series, given.Roughness,
                                           problem);
                 }
                 if (member != MemberName(TRunMember::Sizes)) {
                   problem = Problem(TProblemKind::UnknownMember, TRunMember::None, member);
                   return false;
                 }
                 hasSizes = true;
                 return IsOfType(v, TRunMember::Sizes, TValueType::Object, problem) &&
                        ReadMembers(v, place, problem, [&](std::string_view key, const TValue &d) {
                          double inner = 0;
                          if (!ReadSeriesNumber(d, TRunMember::Sizes, series, inner, problem))
                            return false;
                          given.Sizes.emplace_back(std::string(key), inner);
                          return true;
                        });
               });
           if (isRead && (!hasRoughness || !hasSizes)) {
             problem = Problem(TProblemKind::MissingMember,
                               hasRoughness ? TRunMember::Sizes : TRunMember::Roughness);
             problem.Series = series;
             problem.Place = TProblemPlace::Run;
             return false;
           }
           if (isRead)
             run.PipeSeries.emplace(series, std::move(given));
           return isRead;
         });
}

bool ReadSection(const TValue &value, std::size_t index, TRunSection &section,
                 TRunProblem &problem) {
  TPlace place{TProblemPlace::Section, index + 1, {}};
  if (!value.IsObject()) {
    problem = WrongType(TRunMember::None, TValueType::Object);
    Locate(problem, place);
    return false;
  }
  const auto label = value.FindMember("label");
  if (label != value.MemberEnd() && IsText(label->value))
    place.Label = WithoutOuterBlanks(StringOf(label->value));

  bool hasSize = false, hasLength = false;
  const bool isRead =
      ReadMembers(value, place, problem, [&](std::string_view name, const TValue &v) {
        TRunMember member;
        if (name == MemberName(TRunMember::Outlets))
          return ReadOutlets(v, place, section, problem);
        if (name == "fittings") {
          return IsOfType(v, TRunMember::Fittings, TValueType::Object, problem) &&
                 ReadFittings(v, TRunMember::Fittings, place, problem,
                              [&](TFittingKind kind, std::string_view text) {
                                return SetFittingCount(section, kind, text, problem);
                              });
        }
        if (!FindSectionMember(name, member)) {
          problem = Problem(TProblemKind::UnknownMember, TRunMember::None, name);
          return false;
        }
        hasSize = hasSize || member == TRunMember::Size;
        hasLength = hasLength || member == TRunMember::Length;
        if (member == TRunMember::Heater)
          return ReadBool(v, member, section.IsHeater, problem);
        return IsOfType(v, member, TypeOfSectionMember(member), problem) &&
               SetSectionMember(section, member, TextOf(v), problem);
      });
  if (!isRead)
    return false;
  if (!hasSize || !hasLength) {
    problem = Problem(TProblemKind::MissingMember, hasSize ? TRunMember::Length : TRunMember::Size);
    Locate(problem, place);
    return false;
  }
  return true;
}

bool ReadSections(const TValue &value, TRun &run, TRunProblem &problem) {
  if (!IsOfType(value, TRunMember::Sections, TValueType::Array, problem))
    return false;
  run.Sections.reserve(value.Size());
  for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
    TRunSection section;
    if (!ReadSection(value[i], i, section, problem))
      return false;
    run.Sections.push_back(std::move(section));
  }
  return true;
}

bool ReadVersion(const TValue &value, TRunProblem &problem) {
  if (!IsOfType(value, TRunMember::Version, TValueType::Number, problem))
    return false;
  double version;
  if (ReadRunNumber(TextOf(value), version) && version == 1)
    return true;
  problem = Problem(TProblemKind::UnsupportedVersion, TRunMember::Version, TextOf(value));
  return false;
}

TValueType TypeOfRunMember(TRunMember member) {
  switch (member) {
  case TRunMember::Name:
  case TRunMember::Project:
  case TRunMember::Author:
  case TRunMember::Note:
  case TRunMember::Type:
  case TRunMember::FlowMethod:
  case TRunMember::Building:
  case TRunMember::Series:
  case TRunMember::Friction:
  case TRunMember::Water:
  case TRunMember::OutletTable:
    return TValueType::Text;
  default:
    return TValueType::Number;
  }
}

bool ReadRunMember(std::string_view name, const TValue &value, TRun &run, bool &hasSections,
                   TRunProblem &problem) {
  const TPlace place;
  if (name == "version")
    return ReadVersion(value, problem);
  if (name == "fitting_k")
    return IsOfType(value, TRunMember::FittingK, TValueType::Object, problem) &&
           ReadFittings(value, TRunMember::FittingK, place, problem,
                        [&](TFittingKind kind, std::string_view text) {
                          return SetFittingK(run, kind, text, problem);
                        });
  if (name == MemberName(TRunMember::FittingZeta))
    return IsOfType(value, TRunMember::FittingZeta, TValueType::Object, problem) &&
           ReadFittings(value, TRunMember::FittingZeta, place, problem,
                        [&](TFittingKind kind, std::string_view text) {
                          return SetFittingZeta(run, kind, text, problem);
                        });
  if (name == MemberName(TRunMember::OutletKinds))
    return ReadOutletKinds(value, run, problem);
  if (name == MemberName(TRunMember::PipeSeries))
    return ReadPipeSeries(value, run, problem);
  if (name == "sections") {
    hasSections = true;
    return ReadSections(value, run, problem);
  }
  TRunMember member;
  if (!FindRunMember(name, member)) {
    problem = Problem(TProblemKind::UnknownMember, TRunMember::None, name);
    return false;
  }
  return IsOfType(value, member, TypeOfRunMember(member), problem) &&
         SetRunMember(run, member, TextOf(value), problem);
}

bool ReadRunObject(const rapidjson::Document &document, TRun &run, TRunProblem &problem) {
  if (!document.IsObject()) {
    problem = WrongType(TRunMember::None, TValueType::Object);
    problem.Place = TProblemPlace::File;
    return false;
  }
  bool hasSections = false;
  if (!ReadMembers(document, TPlace{}, problem, [&](std::string_view name, const TValue &value) {
        return ReadRunMember(name, value, run, hasSections, problem);
      }))
    return false;
  if (!hasSections) {
    problem = Problem(TProblemKind::MissingMember, TRunMember::Sections);
    problem.Place = TProblemPlace::Run;
    return false;
  }
  return true;
}

// The document of a JSON text, its numbers marked; NotJson with its place.
bool ParseJson(std::string_view bytes, rapidjson::Document &document, TRunProblem &problem) {
  std::string_view text = WithoutByteOrderMark(bytes);
  std::string quoted;
  std::vector<std::size_t> quotedEnds;
  const bool isUtf8 = IsUtf8(text); // quoting a number keeps it so
  for (;;) {
    TParse parse{text, quotedEnds, isUtf8, {}};
    document.Populate(parse);
    if (parse.Result.Code() == rapidjson::kParseErrorNumberTooBig &&
        quotedEnds.size() < kMostQuotedNumbers) {
      QuoteNumber(text, parse.Result.Offset(), quoted, quotedEnds);
      continue;
    }
    if (!parse.Result.IsError())
      return true;
    problem = Problem(TProblemKind::NotJson, TRunMember::None);
    problem.Place = TProblemPlace::File;
    problem.Detail = parse.IsTooDeep ? "nested deeper than " + std::to_string(kDeepest) + " levels."
                                     : rapidjson::GetParseError_En(parse.Result.Code());
    LocateOffset(text, parse.Result.Offset(), problem);
    return false;
  }
}

} // namespace

bool ReadJsonRun(std::string_view bytes, TRun &run, TRunProblem &problem) {
  rapidjson::Document document;
  TRun read;
  if (!ParseJson(bytes, document, problem) || !ReadRunObject(document, read, problem))
    return false;
  run = std::move(read);
  return true;
}

bool ReadOutletKindsJson(std::string_view bytes, TRunOutletKinds &kinds, TRunProblem &problem) {
  rapidjson::Document document;
  TRun read;
  if (!ParseJson(bytes, document, problem) || !ReadOutletKinds(document, read, problem))
    return false;
  kinds = std::move(read.OutletKinds);
  return true;
}
