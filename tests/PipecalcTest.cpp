// Runs the built pipecalc end to end.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunPipecalc.h"

namespace {

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST(PipecalcGolden, BatchOutputMatchesLineForLine) {
  int files = 0;
  for (const auto &entry : std::filesystem::directory_iterator(GOLDEN_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".in.jsonl"))
      continue;
    ++files;
    SCOPED_TRACE(name);
    const std::string stem = name.substr(0, name.size() - std::string(".in.jsonl").size());
    const TOutput run = Pipecalc("--batch --json", ReadFile(entry.path()));
    const auto expected = Lines(ReadFile(entry.path().parent_path() / (stem + ".out.jsonl")));
    const auto actual = Lines(run.Out);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(run.Status, stem == "malformed_lines" ? 1 : 0);
  }
  EXPECT_GE(files, 3);
}

TEST(Pipecalc, ExitStatuses) {
  struct TCase {
    std::string Arguments;
    int Status;
    std::string ErrorPart; // of standard error; empty: nothing there
  };
  const TCase cases[] = {
      {"--r 500 --q 1", 0, ""},
      {"-r 500 -q 1 --json", 0, ""},
      {"--q 1", 1, "Nejsou vyplněny dvě položky"},
      {"--q 1 --r 500 --type pvc", 1, "źle wybrany typ"},
      {"--q 1 --json", 1, ""},
      {"--x", 2, "Unknown option 'x'"},
      {"--r", 2, "Missing value after '--r'"},
      {"500 1", 2, "unexpected argument '500'"},
      {"--batch --r 1", 2, "--r cannot be used with --batch"},
      {"--r \"$(printf '\\377')\" --q 1", 2, "argument 2 is not valid UTF-8"},
      {"--help", 0, ""},
      {"--version", 0, ""},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Arguments);
    const TOutput run = Pipecalc(c.Arguments);
    EXPECT_EQ(run.Status, c.Status);
    if (c.ErrorPart.empty())
      EXPECT_EQ(run.Err, "");
    else
      EXPECT_NE(run.Err.find(c.ErrorPart), std::string::npos) << run.Err;
    EXPECT_LE(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

TEST(Pipecalc, ReadableReportShowsWhatTheWindowShows) {
  const TOutput run = Pipecalc("--r 0.5 --q 1 --type CPVC");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "upravený vstup [R]:                  1\n"
                     "typ trubky:                          CPVC\n"
                     "vnitřní rozměr trubky [d]:           114.4  mm\n"
                     "pokles tlaku v důsledku tření [R]:   1  Pa/mb\n"
                     "intenzita průtoku  [Q]:              1  l/s\n"
                     "rychlost [v]:                        0.09724  m/s\n"
                     "nejbližší menší rozměr:              4 \"  96.16 mm\n");
  const TOutput fast = Pipecalc("--size '1/2 \"' --q 2");
  EXPECT_NE(fast.Out.find("vnitřní rozměr trubky [d]:           15.26  mm   1/2 \"\n"),
            std::string::npos);
  EXPECT_NE(fast.Out.find("10.94  m/s   Rychlost!\n"), std::string::npos);
}

TEST(Pipecalc, BatchKeepsOneLinePerInputLineInBothModes) {
  const std::string input =
      "{\"r\":\"500\",\"q\":\"1\"}\n\xff\xfe\n{\"q\":\"1\"}\r\n{\"r\":\"100\",\"q\":\"10\"}";
  for (const char *mode : {"--batch", "--batch --json"}) {
    SCOPED_TRACE(mode);
    const TOutput run = Pipecalc(mode, input);
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(lines[1].find("not valid JSON"), std::string::npos);
    EXPECT_NE(lines[2].find("Nejsou vyplněny"), std::string::npos);
    EXPECT_NE(lines[3].find("106.7  mm"), std::string::npos);
  }
}

// Lines run against the same state: a value not given keeps what the last
// line left, and nothing of it leaks into the next results.
TEST(Pipecalc, BatchLinesShareTheStateAsRepeatedPressesWould) {
  const TOutput run =
      Pipecalc("--batch --json", "{\"r\":\"500\",\"q\":\"1\"}\n{\"size\":\"1\",\"q\":\"1\"}\n");
  const auto lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("\"diameter\":\"26.14  mm\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"lower\":null"), std::string::npos);
}

} // namespace
