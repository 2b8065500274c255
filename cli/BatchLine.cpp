#include "BatchLine.h"

#include <array>
#include <cstring>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "Text.h"

// Collects the members of one line's object as the reader meets them. The
// first fault in the order of the line is kept, and the reader always goes on,
// so that a syntax error anywhere on the line takes precedence.
class TLineInputs::TMembers
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TLineInputs::TMembers> {
public:
  void Start(TFormTexts &given) {
    Given = &given;
    given.ComboBox2 = "PVC";
    for (std::string *text : {&given.ComboBox1, &given.Edit1, &given.Edit2, &given.Edit3})
      text->clear();
    Depth = 0;
    Seen = 0;
    Current = nullptr;
    Fault.clear();
  }
  const std::string &Error() const { return Fault; }

  bool StartObject() {
    if (Depth > 0)
      NotAString();
    ++Depth;
    return true;
  }
  bool StartArray() {
    NotAString();
    ++Depth;
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return --Depth, true; }
  bool EndArray(rapidjson::SizeType) { return --Depth, true; }
  bool Key(const char *name, rapidjson::SizeType length, bool) {
    if (Depth == 1)
      Choose(std::string_view(name, length));
    return true;
  }
  bool String(const char *text, rapidjson::SizeType length, bool) {
    if (Depth == 1 && Current != nullptr)
      Current->assign(text, length);
    else
      NotAString();
    return true;
  }
  // Null, true, false and numbers.
  bool Default() {
    NotAString();
    return true;
  }

private:
  void Fail(std::string fault) {
    if (Fault.empty())
      Fault = std::move(fault);
  }
  // A value where a string must be: the root, or a member's value.
  void NotAString() {
    if (Depth == 0)
      Fail("not a JSON object");
    else if (Depth == 1 && Current != nullptr)
      Fail("member \"" + std::string(CurrentName) + "\" is not a string");
  }
  // The input that a member names, by its index in kNames; -1 for none.
  static int MemberIndex(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
      if (kNames[i].size() == name.size() && kNames[i][0] == name[0] && kNames[i] == name)
        return i;
    return -1;
  }
  void Choose(std::string_view name) {
    static std::string TFormTexts::*const kTexts[] = {&TFormTexts::ComboBox2,
                                                      &TFormTexts::ComboBox1, &TFormTexts::Edit1,
                                                      &TFormTexts::Edit2, &TFormTexts::Edit3};
    Current = nullptr;
    const int index = MemberIndex(name);
    if (index < 0) {
      Fail("unknown member \"" + Echo(name) + "\"");
      return;
    }
    CurrentName = kNames[index];
    if (Seen & 1u << index) {
      Fail("member \"" + std::string(name) + "\" is given more than once");
      return;
    }
    Seen |= 1u << index;
    Current = &(Given->*kTexts[index]);
  }

  static constexpr std::string_view kNames[] = {"type", "size", "r", "q", "v"};

  TFormTexts *Given = nullptr;
  int Depth = 0;
  unsigned Seen = 0; // a bit per member met
  std::string *Current = nullptr;
  std::string_view CurrentName;
  std::string Fault;
};

struct TLineInputs::TReader {
  rapidjson::Reader Reader;
};

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes that stand for themselves in a JSON string and need no check:
// printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPrintable = [] {
  std::array<bool, 256> printable{};
  for (int c = 0x20; c < 0x7F; ++c)
    printable[c] = c != '"' && c != '\\';
  return printable;
}();

// A line read from the front, for the quick way.
struct TCursor {
  const char *At, *End;

  void SkipSpace() {
    while (At != End && IsSpace(*At))
      ++At;
  }
  bool Take(char c) {
    SkipSpace();
    if (At == End || *At != c)
      return false;
    ++At;
    return true;
  }
  // A string with no control character and no \u escape, valid UTF-8: a
  // view of the line, or of scratch where escapes were decoded.
  bool TakePlainString(std::string_view &text, std::string &scratch) {
    if (!Take('"'))
      return false;
    const char *start = At;
    bool ascii = true, escaped = false;
    for (; At != End && *At != '"'; ++At) {
      const auto c = static_cast<unsigned char>(*At);
      if (kPrintable[c] && !escaped)
        continue;
      if (c < 0x20)
        return false;
      ascii = ascii && c < 0x80;
      if (c == '\\') {
        if (!escaped)
          scratch.assign(start, At);
        escaped = true;
        if (++At == End || !Unescape(*At, scratch))
          return false;
      } else if (escaped) {
        scratch += static_cast<char>(c);
      }
    }
    if (At == End)
      return false;
    text = escaped ? std::string_view(scratch) : std::string_view(start, At - start);
    ++At;
    return ascii || IsValidUtf8(text);
  }

  static bool Unescape(char c, std::string &to) {
    constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
    const std::size_t at = kFrom.find(c);
    if (at == std::string_view::npos)
      return false;
    to += kTo[at];
    return true;
  }
};

} // namespace

TLineInputs::TLineInputs()
    : Members(std::make_unique<TMembers>()), Reader(std::make_unique<TReader>()) {}

TLineInputs::~TLineInputs() = default;

// The quick way: a line that is a flat object of plain strings, as nearly all
// are, is read without RapidJSON, giving its members the same events in the
// same order. Anything else is left to RapidJSON: false.
bool TLineInputs::ReadPlain(std::string_view line) {
  TCursor cursor{line.data(), line.data() + line.size()};
  if (!cursor.Take('{'))
    return false;
  Members->StartObject();
  if (!cursor.Take('}')) {
    do {
      std::string_view name, value;
      if (!cursor.TakePlainString(name, NameScratch) || !cursor.Take(':') ||
          !cursor.TakePlainString(value, ValueScratch))
        return false;
      Members->Key(name.data(), static_cast<rapidjson::SizeType>(name.size()), true);
      Members->String(value.data(), static_cast<rapidjson::SizeType>(value.size()), true);
    } while (cursor.Take(','));
    if (!cursor.Take('}'))
      return false;
  }
  cursor.SkipSpace();
  Members->EndObject(0);
  return cursor.At == cursor.End;
}

bool TLineInputs::Read(std::string_view line, TFormTexts &given, std::string &error) {
  Members->Start(given);
  // The quick way takes no line with a NUL character: it stops at every
  // control character, and RapidJSON, which does too, reports it.
  if (ReadPlain(line)) {
    error = Members->Error();
    return error.empty();
  }
  return ReadThoroughly(line, given, error);
}

bool TLineInputs::ReadThoroughly(std::string_view line, TFormTexts &given, std::string &error) {
  Members->Start(given);
  if (const void *nul = std::memchr(line.data(), '\0', line.size())) {
    error = "not valid JSON at offset " +
            std::to_string(static_cast<const char *>(nul) - line.data()) + ": NUL character.";
    return false;
  }
  rapidjson::MemoryStream memory(line.data(), line.size());
  // The stream skips a byte order mark at the start, as it always has.
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
  // Iterative: no nesting can exhaust the call stack.
  constexpr unsigned kFlags =
      rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
  const rapidjson::ParseResult result = Reader->Reader.Parse<kFlags>(stream, *Members);
  if (result.IsError()) {
    rapidjson::ParseErrorCode code = result.Code();
    // The iterative reader calls a line that starts with ']', '}', ',' or
    // ':' empty; the error is the invalid value there, as it always was.
    if (code == rapidjson::kParseErrorDocumentEmpty && result.Offset() < line.size())
      code = rapidjson::kParseErrorValueInvalid;
    error = "not valid JSON at offset " + std::to_string(result.Offset()) + ": " +
            rapidjson::GetParseError_En(code);
    return false;
  }
  error = Members->Error();
  return error.empty();
}
