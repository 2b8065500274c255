// The batch reader of pipecalc on arbitrary bytes, in both output modes.

#include <algorithm>
#include <cstdint>
#include <rapidjson/document.h>
#include <sstream>
#include <string>

#include "Batch.h"
#include "Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string input(reinterpret_cast<const char *>(data), size);
  const auto newlines = std::count(input.begin(), input.end(), '\n');
  const auto lines = newlines + (!input.empty() && input.back() != '\n' ? 1 : 0);
  for (bool json : {false, true}) {
    std::istringstream in(input);
    std::ostringstream out;
    RunBatch(in, out, json);
    const std::string output = out.str();
    FUZZ_CHECK(std::count(output.begin(), output.end(), '\n') == lines);
    FUZZ_CHECK(output.empty() || output.back() == '\n');
    if (!json)
      continue;
    std::istringstream outputLines(output);
    for (std::string line; std::getline(outputLines, line);) {
      rapidjson::Document object;
      object.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
      FUZZ_CHECK(!object.HasParseError() && object.IsObject());
    }
  }
  return 0;
}
