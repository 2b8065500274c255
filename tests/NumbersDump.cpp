// Prints what the calculate command makes of many runs, the texts and the
// exact numbers, so that two builds (Linux and Windows) can be compared:
//   NumbersDump COUNT    COUNT generated runs over all six solver cases of
//                        both materials
//   NumbersDump -        runs read from standard input, one a line:
//                        type, size, R, Q, v separated by tabs
// Each output line: the inputs and labels as the command left them, then the
// four stored quantities as shortest round-trip doubles.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "Calculate.h"
#include "FlowState.h"

namespace {

// splitmix64: the same numbers on every platform.
std::uint64_t Next(std::uint64_t &state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// A decimal text of a value log-uniform in [low, high], with 1 to 8
// significant digits in fixed notation, as a user types it.
std::string Quantity(std::uint64_t &state, double low, double high) {
  const double unit = static_cast<double>(Next(state) >> 11) / 9007199254740992.0;
  const double value = low * std::pow(high / low, unit);
  char text[32];
  const int digits = static_cast<int>(1 + Next(state) % 8);
  const int decimals = std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(value))));
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

TFormTexts Generated(std::uint64_t &state) {
  static const char *const kSizes[] = {"1/2 \"",   "3/4 \"", "1 \"", "1 1/4 \"", "1 1/2 \"", "2 \"",
                                       "2 1/2 \"", "3 \"",   "4 \"", "6\"",      "8\""};
  static const int kPairs[6][2] = {{0, 2}, {1, 2}, {2, 3}, {0, 1}, {0, 3}, {1, 3}};
  TFormTexts t;
  t.ComboBox2 = Next(state) % 2 ? "CPVC" : "PVC";
  for (int given : kPairs[Next(state) % 6]) {
    if (given == 0)
      t.ComboBox1 = kSizes[Next(state) % 11];
    else if (given == 1)
      t.Edit1 = Quantity(state, 1, 100000);
    else if (given == 2)
      t.Edit2 = Quantity(state, 0.01, 10000);
    else
      t.Edit3 = Quantity(state, 0.0001, 2.5);
  }
  return t;
}

std::string Shortest(double x) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

void Print(TFormTexts t) {
  FlowState = TFlowState{};
  RunCalculation(t);
  const TFlowState &s = FlowState;
  std::string line;
  for (const std::string *text :
       {&t.ComboBox2, &t.ComboBox1, &t.Edit1, &t.Edit2, &t.Edit3, &t.Label10, &t.Label11,
        &t.Label12, &t.Label16, &t.Label17, &t.Label18, &t.Label19, &t.Label20, &t.Label21,
        &t.Label22, &t.Label23, &t.Label24})
    line += *text + '|';
  line += '\t' + Shortest(s.InnerDiameter) + ' ' + Shortest(s.PressureDrop) + ' ' +
          Shortest(s.FlowRate) + ' ' + Shortest(s.Velocity) + '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: NumbersDump COUNT | NumbersDump -\n");
    return 2;
  }
  if (std::string(argv[1]) == "-") {
    std::string line;
    while (std::getline(std::cin, line)) {
      TFormTexts t;
      std::string *fields[] = {&t.ComboBox2, &t.ComboBox1, &t.Edit1, &t.Edit2, &t.Edit3};
      std::size_t start = 0;
      for (std::string *field : fields) {
        const std::size_t end = std::min(line.find('\t', start), line.size());
        *field = line.substr(start, end - start);
        start = end + 1;
      }
      Print(t);
    }
    return 0;
  }
  std::uint64_t state = 20240601;
  for (long i = std::stol(argv[1]); i > 0; --i)
    Print(Generated(state));
  return 0;
}
