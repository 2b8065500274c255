#include "Batch.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <string>

#include "ArithmeticError.h"
#include "Corrections.h"
#include "Report.h"
#include "Text.h"

namespace {

// Collects the members of one line's object as the reader meets them. The
// first fault in the order of the line is kept, and the reader always goes on,
// so that a syntax error anywhere on the line takes precedence.
class TMembers : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TMembers> {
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
      if (kNames[i] == name)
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

// Reads the inputs of one line, or says what is wrong with it. One reader
// serves every line, its working memory kept.
class TLineParser {
public:
  bool Read(std::string_view line, TFormTexts &given, std::string &error) {
    if (const void *nul = std::memchr(line.data(), '\0', line.size())) {
      error = "not valid JSON at offset " +
              std::to_string(static_cast<const char *>(nul) - line.data()) + ": NUL character.";
      return false;
    }
    rapidjson::MemoryStream memory(line.data(), line.size());
    // The stream skips a byte order mark at the start, as it always has.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
    Members.Start(given);
    // Iterative: no nesting can exhaust the call stack.
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    const rapidjson::ParseResult result = Reader.Parse<kFlags>(stream, Members);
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
    error = Members.Error();
    return error.empty();
  }

private:
  rapidjson::Reader Reader;
  TMembers Members;
};

} // namespace

bool RunBatch(TLineReader &in, TOutput &out, const TBatchOptions &options) {
  bool allValid = true;
  TLineParser parser;
  TFormTexts given, texts;
  TCorrections corrections;
  std::string error;
  std::string_view line;
  for (long long number = 1;; ++number) {
    const TLineReader::TResult result = in.Next(line);
    if (result == TLineReader::TResult::End)
      break;
    if (result == TLineReader::TResult::TooLong) {
      error = "line longer than " + std::to_string(TLineReader::kMaxLine) + " bytes";
    } else if (parser.Read(line, given, error)) {
      try {
        CalculateChecked(given, texts, corrections, options.Strict);
        allValid = allValid && !Refused(texts);
      } catch (const EArithmeticError &fault) {
        error = fault.what();
      }
    }
    if (!error.empty()) {
      allValid = false;
      if (options.Json) {
        AppendErrorJson(out.Text, number, error);
      } else {
        out.Text.Append("řádek " + std::to_string(number) + ": ");
        out.Text.Append(error);
      }
    } else if (options.Json) {
      AppendRunJson(out.Text, texts, corrections);
    } else {
      AppendRunLine(out.Text, texts, corrections);
    }
    out.Text.Append('\n');
    if (options.Interactive)
      out.Flush();
    else
      out.Written();
  }
  return allValid;
}
