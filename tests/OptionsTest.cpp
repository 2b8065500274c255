// pipecalc's option reader keeps the syntax and the messages that its users
// know.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

struct TCase {
  std::vector<std::string> Arguments;
  std::string R, Q;                    // the values read
  std::vector<std::string> Positional; // the arguments left
};

TEST(ReadCommandLine, AcceptsEveryKnownSpelling) {
  const TCase cases[] = {
      {{"--r", "500", "--q", "1"}, "500", "1", {}},
      {{"-r", "500", "-q", "1"}, "500", "1", {}},
      {{"--r=500", "--q=1"}, "500", "1", {}},
      {{"-r=500", "-q1"}, "500", "1", {}},
      {{"-r500", "--q", "--x"}, "500", "--x", {}},
      {{"--r=", "--q", "1"}, "", "1", {}},
      {{"-hq", "1"}, "", "1", {}},
      {{"-rq", "500"}, "q", "", {"500"}},
      {{"table", "--q", "1"}, "", "1", {"table"}},
      {{"--q", "1", "--", "--r", "-"}, "", "1", {"--r", "-"}},
      {{"-", ""}, "", "", {"-", ""}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    TCommandLine line;
    ASSERT_EQ(ReadCommandLine(c.Arguments, line), "");
    EXPECT_EQ(line.Text(TOption::R), c.R);
    EXPECT_EQ(line.Text(TOption::Q), c.Q);
    EXPECT_EQ(line.Positional, c.Positional);
  }
}

TEST(ReadCommandLine, SaysWhatIsWrongAsBefore) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--x"}, "Unknown option 'x'."},
      {{"-xy"}, "Unknown options: x, y."},
      {{"--x", "--y", "-help"}, "Unknown options: x, y, e, l, p."},
      {{"--HELP"}, "Unknown option 'HELP'."},
      {{"---r", "500"}, "Unknown option '-r'."},
      {{"--=5"}, "Unknown option ''."},
      {{"--r"}, "Missing value after '--r'."},
      {{"-r"}, "Missing value after '-r'."},
      {{"--x", "--type"}, "Missing value after '--type'."},
      {{"--json=1", "--x"}, "Unexpected value after '--json'."},
      {{"-h=x"}, "Unexpected value after '-h'."},
      // Repeated options were resolved silently, the last winning.
      {{"--r", "1", "--r", "2"}, "--r is given more than once"},
      {{"-r", "1", "--r=2"}, "--r is given more than once"},
      {{"--json", "--json"}, "--json is given more than once"},
      {{"-hh"}, "--h is given more than once"},
      // What the user typed comes back cut and escaped.
      {{"--" + std::string(10000, 'x')}, "Unknown option '" + std::string(60, 'x') + "…'."},
      {{"--a\nb"}, "Unknown option 'a\\nb'."},
  };
  for (const auto &[arguments, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments).substr(0, 80));
    TCommandLine line;
    EXPECT_EQ(ReadCommandLine(arguments, line), error);
  }
}

TEST(CommandLine, NamesTheFirstStrayOptionInAFixedOrder) {
  TCommandLine line;
  ASSERT_EQ(ReadCommandLine({"--type", "CPVC", "--csv", "--size", "2", "--strict"}, line), "");
  EXPECT_EQ(line.Text(TOption::Type), "CPVC");
  EXPECT_EQ(line.Stray({TOption::Type, TOption::Strict}), TOption::Size);
  EXPECT_EQ(line.Stray({TOption::Type, TOption::Size, TOption::Strict}), TOption::Csv);
  EXPECT_EQ(line.Stray({TOption::Type, TOption::Size, TOption::Csv, TOption::Strict}),
            std::nullopt);
  EXPECT_EQ(OptionName(TOption::MaxV), "--max-v");
  ASSERT_EQ(ReadCommandLine({}, line), "");
  EXPECT_EQ(line.Text(TOption::Type), "PVC");
  EXPECT_FALSE(line.IsSet(TOption::Type));
}

// --fitting-k is given once per fitting kind: every value is kept, in order.
TEST(CommandLine, KeepsEveryValueOfARepeatableOption) {
  TCommandLine line;
  ASSERT_EQ(
      ReadCommandLine(
          {"run", "--fitting-k", "elbow_90=1", "--fitting-k=tee_run=2,5", "--supply", "300"}, line),
      "");
  EXPECT_EQ(line.Values(TOption::FittingK),
            (std::vector<std::string>{"elbow_90=1", "tee_run=2,5"}));
  EXPECT_EQ(line.Text(TOption::Supply), "300");
  EXPECT_TRUE(line.Values(TOption::Supply).empty());
}

} // namespace
