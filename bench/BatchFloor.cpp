// The floor of a pipecalc batch: the same input read and the same output
// bytes written through 64 KiB buffers, plus the expl/logl calls of each
// line's solver case, and nothing else (no parsing, no formatting).
//
//   bench_batch_floor PATTERNS OUTPUTS < INPUT > OUTPUT
//
// INPUT repeats the lines of PATTERNS in turn; OUTPUTS holds pipecalc's
// output line for each pattern, which the floor writes for every repeat.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <rapidjson/document.h>
#include <string>
#include <vector>

#include "Calculate.h"
#include "Floor.h"

namespace {

constexpr std::size_t kBlock = 64 * 1024;

struct TPattern {
  std::vector<TFloorCall> Calls;
  std::string Output; // with its newline
};

std::vector<std::string> ReadLines(const char *path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::string Member(const rapidjson::Document &object, const char *key, const char *fallback) {
  return object.HasMember(key) ? object[key].GetString() : fallback;
}

// Each pattern's floor calls, from the state its run leaves.
std::vector<TPattern> ReadPatterns(const char *inputs, const char *outputs) {
  const std::vector<std::string> lines = ReadLines(inputs), results = ReadLines(outputs);
  std::vector<TPattern> patterns;
  for (std::size_t i = 0; i < lines.size() && i < results.size(); ++i) {
    rapidjson::Document object;
    object.Parse(lines[i].c_str());
    TFormTexts texts;
    if (object.IsObject()) {
      texts.ComboBox2 = Member(object, "type", "PVC");
      texts.ComboBox1 = Member(object, "size", "");
      texts.Edit1 = Member(object, "r", "");
      texts.Edit2 = Member(object, "q", "");
      texts.Edit3 = Member(object, "v", "");
      RunCalculation(texts);
    }
    patterns.push_back(
        {CalculationSucceeded(texts) ? FloorCalls(FlowState) : std::vector<TFloorCall>{},
         results[i] + "\n"});
  }
  return patterns;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_batch_floor PATTERNS OUTPUTS < INPUT > OUTPUT\n");
    return 2;
  }
  const std::vector<TPattern> patterns = ReadPatterns(argv[1], argv[2]);
  if (patterns.empty())
    return 2;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::vector<char> in(2 * kBlock), out(2 * kBlock);
  std::size_t held = 0, written = 0, line = 0;
  long double sum = 0;
  for (;;) {
    const std::size_t read = std::fread(in.data() + held, 1, in.size() - held, stdin);
    const std::size_t end = held + read;
    std::size_t start = 0;
    for (const char *newline; (newline = static_cast<const char *>(
                                   std::memchr(in.data() + start, '\n', end - start)));) {
      const TPattern &pattern = patterns[line++ % patterns.size()];
      for (const TFloorCall &call : pattern.Calls) {
        // Read through a volatile, so that no call is hoisted out of the loop.
        volatile long double base = call.Base;
        sum += FloorValue({base, call.Exponent});
      }
      std::memcpy(out.data() + written, pattern.Output.data(), pattern.Output.size());
      written += pattern.Output.size();
      if (written >= kBlock) {
        std::fwrite(out.data(), 1, written, stdout);
        written = 0;
      }
      start = static_cast<std::size_t>(newline - in.data()) + 1;
    }
    held = end - start;
    std::memmove(in.data(), in.data() + start, held);
    if (read == 0)
      break;
  }
  std::fwrite(out.data(), 1, written, stdout);
  // The sum keeps the calls; it is never this.
  if (sum == -1)
    std::fputc('\n', stderr);
  return 0;
}
