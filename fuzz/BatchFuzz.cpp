// The batch reader of pipecalc on arbitrary bytes, in both output modes: one
// output line per input line, valid JSON in JSON mode, the syntax errors
// that RapidJSON's recursive reader gives for the same line, and the quick
// way for plain lines reading each line as RapidJSON does.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <sstream>
#include <string>
#include <vector>

#include "Batch.h"
#include "BatchLine.h"
#include "Check.h"
#include "JsonText.h"

namespace {

// The batch's output for input, through the same stdio streams as pipecalc;
// both live in memory, the output in one buffer kept from run to run.
std::string RunBatchOn(const std::string &input, bool json) {
  static std::vector<char> output(std::size_t(64) << 20);
  std::string data = input;
  std::FILE *in =
      data.empty() ? std::fopen("/dev/null", "rb") : fmemopen(data.data(), data.size(), "rb");
  std::FILE *out = fmemopen(output.data(), output.size(), "wb");
  {
    TLineReader reader(in, false);
    TOutput writer(out);
    RunBatch(reader, writer, {json, false, false});
    writer.Flush();
  }
  std::fclose(in);
  const auto size = static_cast<std::size_t>(std::ftell(out));
  std::fclose(out);
  return {output.data(), size};
}

// The error line that the recursive reader's verdict on a line calls for,
// or empty when it finds no syntax error.
std::string SyntaxError(const std::string &line, long long number) {
  rapidjson::Document object;
  object.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
  if (!object.HasParseError())
    return "";
  std::string error = "{\"line\":" + std::to_string(number) + ",\"error\":";
  AppendJsonString(error, "not valid JSON at offset " + std::to_string(object.GetErrorOffset()) +
                              ": " + rapidjson::GetParseError_En(object.GetParseError()));
  return error + "}";
}

// The quick way for plain lines and RapidJSON read each line alike.
void CheckQuickWay(const std::string &input) {
  static TLineInputs quick, thorough;
  std::istringstream lines(input);
  for (std::string line; std::getline(lines, line);) {
    TFormTexts a, b;
    std::string errorA, errorB;
    FUZZ_CHECK(quick.Read(line, a, errorA) == thorough.ReadThoroughly(line, b, errorB));
    FUZZ_CHECK(errorA == errorB);
    FUZZ_CHECK(a.ComboBox2 == b.ComboBox2 && a.ComboBox1 == b.ComboBox1 && a.Edit1 == b.Edit1 &&
               a.Edit2 == b.Edit2 && a.Edit3 == b.Edit3);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string input(reinterpret_cast<const char *>(data), size);
  CheckQuickWay(input);
  const auto newlines = std::count(input.begin(), input.end(), '\n');
  const auto lines = newlines + (!input.empty() && input.back() != '\n' ? 1 : 0);
  for (bool json : {false, true}) {
    const std::string output = RunBatchOn(input, json);
    FUZZ_CHECK(std::count(output.begin(), output.end(), '\n') == lines);
    FUZZ_CHECK(output.empty() || output.back() == '\n');
    if (!json)
      continue;
    std::istringstream inputLines(input), outputLines(output);
    std::string inputLine;
    long long number = 1;
    for (std::string line; std::getline(outputLines, line); ++number) {
      rapidjson::Document object;
      object.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
      FUZZ_CHECK(!object.HasParseError() && object.IsObject());
      // Lines short enough for the recursive reader, without NUL bytes, get
      // the same syntax errors as always.
      std::getline(inputLines, inputLine);
      if (!inputLine.empty() && inputLine.back() == '\r')
        inputLine.pop_back();
      if (inputLine.find('\0') != std::string::npos)
        continue;
      const std::string expected = SyntaxError(inputLine, number);
      const std::string syntax =
          "{\"line\":" + std::to_string(number) + ",\"error\":\"not valid JSON";
      FUZZ_CHECK(expected.empty() ? !line.starts_with(syntax) : line == expected);
    }
  }
  return 0;
}
