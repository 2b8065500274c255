// Runs the built pipecalc end to end: single runs and batches.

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

std::size_t LineCount(const std::string &text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

const std::string kRun = R"({"r":"500","q":"1"})";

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

// The worked pipe run's three outputs, which the Windows build compares too.
TEST(PipecalcGolden, WorkedRunMatchesByteForByte) {
  const std::string run =
      ReadFile(std::filesystem::path(GOLDEN_DIR) / "../../docs/worked-run.json");
  for (const auto &[format, option] :
       {std::pair{"txt", ""}, {"json", "--json"}, {"csv", "--csv"}}) {
    SCOPED_TRACE(format);
    const TOutput output = Pipecalc(std::string("run - ") + option, run);
    EXPECT_EQ(output.Out, ReadFile(std::filesystem::path(GOLDEN_DIR) /
                                   ("worked-run.out." + std::string(format))));
    EXPECT_EQ(output.Status, 0);
  }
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
      {"'' --r 500 --q 1", 2, "unexpected argument ''"},
      {"--batch --r 1", 2, "--r cannot be used with --batch"},
      {"--r \"$(printf '\\377')\" --q 1", 2, "argument 2 is not valid UTF-8"},
      {"--r 500 --q 1 --r 400", 2, "--r is given more than once"},
      {"--q 1 --json -q 1", 2, "--q is given more than once"},
      {"--r 500 --q 1 --strict", 0, ""},
      {"--r 0.5 --q 1 --strict", 1, "--strict: r '0.5' would become '1'"},
      {"--r 0.5 --q 1 --strict --json", 1, ""},
      {"--help", 0, ""},
      {"--version", 0, ""},
      {"--r 500 --q 1 --lang pl", 0, ""},
      {"table --q 1 --lang en", 0, ""},
      {"--r 500 --q 1 --lang de", 2, "unknown language 'de' (cs, pl or en)"},
      {"table --q 1 --lang EN", 2, "unknown language 'EN' (cs, pl or en)"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Arguments);
    const TOutput run = Pipecalc(c.Arguments);
    EXPECT_EQ(run.Status, c.Status);
    if (c.ErrorPart.empty())
      EXPECT_EQ(run.Err, "");
    else
      EXPECT_TRUE(Contains(run.Err, c.ErrorPart)) << run.Err;
    EXPECT_LE(LineCount(run.Err), 1u) << run.Err;
  }
}

// An argument comes back in a message cut and escaped: one short line that
// does nothing to the terminal.
TEST(Pipecalc, UsageErrorsEchoArgumentsCutAndEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"--$(printf '%10000s' | tr ' ' x)\"", "Unknown option '" + std::string(60, 'x') + "…'."},
      {"\"$(printf '%10000s' | tr ' ' y)\"", "unexpected argument '" + std::string(60, 'y') + "…'"},
      {"table --q 1 --type \"$(printf 'P\\033[2J\\nV')\"", "unknown pipe type 'P\\u001B[2J\\nV'"},
  };
  for (const auto &[arguments, message] : cases) {
    SCOPED_TRACE(message);
    const TOutput run = Pipecalc(arguments);
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(Contains(run.Err, message)) << run.Err;
    EXPECT_EQ(LineCount(run.Err), 1u);
    EXPECT_LT(run.Err.size(), 200u);
  }
}

// A write or read that fails on the standard streams is said, with the
// system's reason, and ends pipecalc with status 3 in every mode.
TEST(Pipecalc, InputOutputErrorsHaveAStatusOfTheirOwn) {
  const std::string lines = "for i in $(seq 3000); do echo '" + kRun + "'; done";
  const std::pair<std::string, std::string> cases[] = {
      {"\"$PIPECALC\" --help >/dev/full", "cannot write standard output: No space left on device"},
      {"\"$PIPECALC\" --version >&-", "cannot write standard output: Bad file descriptor"},
      {"\"$PIPECALC\" --r 500 --q 1 >/dev/full", "No space left on device"},
      {"\"$PIPECALC\" --q 1 --r x >/dev/full", "No space left on device"},
      {"\"$PIPECALC\" --r 500 --q 1 --json >/dev/full", "No space left on device"},
      {"\"$PIPECALC\" table --q 1 --csv >/dev/full", "No space left on device"},
      {lines + " | \"$PIPECALC\" --batch --json >/dev/full", "No space left on device"},
      {lines + " | \"$PIPECALC\" --batch >/dev/full", "No space left on device"},
      {"\"$PIPECALC\" --batch </", "cannot read standard input: Is a directory"},
      {"\"$PIPECALC\" --batch --json <&-", "cannot read standard input: Bad file descriptor"},
      // With SIGPIPE ignored, a reader that is gone stops the batch too.
      {"trap '' PIPE; " + lines + " | { \"$PIPECALC\" --batch; echo \"status $?\" >&2; } | head -1",
       "cannot write standard output: Broken pipe\nstatus 3"},
  };
  for (const auto &[command, message] : cases) {
    SCOPED_TRACE(command);
    const TOutput run = Shell(command);
    if (command.ends_with("head -1")) {
      EXPECT_EQ(Lines(run.Out).size(), 1u);
    } else {
      EXPECT_EQ(run.Status, 3);
      EXPECT_EQ(LineCount(run.Err), 1u) << run.Err;
    }
    EXPECT_TRUE(Contains(run.Err, message)) << run.Err;
  }
}

TEST(Pipecalc, ReadableReportShowsWhatTheWindowShows) {
  const TOutput run = Pipecalc("--r 0.5 --q 1 --type CPVC");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "upravený vstup [R]:                  1   (zadáno „0.5“)\n"
                     "typ trubky:                          CPVC\n"
                     "vnitřní rozměr trubky [d]:           114.4  mm\n"
                     "pokles tlaku v důsledku tření [R]:   1  Pa/mb\n"
                     "intenzita průtoku  [Q]:              1  l/s\n"
                     "rychlost [v]:                        0.09724  m/s\n"
                     "nejbližší menší rozměr:              4 \"  96.16 mm\n");
  const TOutput fast = Pipecalc("--size '1/2 \"' --q 2");
  EXPECT_TRUE(Contains(fast.Out, "vnitřní rozměr trubky [d]:           15.26  mm   1/2 \"\n"));
  EXPECT_TRUE(Contains(fast.Out, "10.94  m/s   Rychlost!\n"));
}

// An input that the window would correct without a word is named in every
// output, with the text as given.
TEST(Pipecalc, EveryOutputNamesTheCorrectedInputs) {
  const TOutput dropped = Pipecalc("--r 500 --q 1 --v 1m");
  EXPECT_EQ(dropped.Status, 0);
  EXPECT_TRUE(dropped.Out.starts_with(
      "upravený vstup [v]:                  (prázdný)   (zadáno „1m“)\ntyp trubky:"))
      << dropped.Out;
  const TOutput blanks = Pipecalc("--r '  ' --q 1 --json");
  EXPECT_TRUE(Contains(blanks.Out, R"("corrected":[{"input":"r","given":"  ","now":"1"}])"));

  const std::string input = R"({"r":"0.5","q":"1"})"
                            "\n"
                            R"({"size":"5","q":"1","r":"500"})"
                            "\n" +
                            kRun + "\n";
  const TOutput text = Pipecalc("--batch", input);
  const auto lines = Lines(text.Out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].ends_with("  upravený vstup: R „0.5“ → 1")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("  upravený vstup: d „5“ → (prázdný)")) << lines[1];
  EXPECT_FALSE(Contains(lines[2], "upravený"));
  EXPECT_EQ(text.Status, 0);

  // With --strict, a correction is an input error, and the other lines run.
  for (const char *mode : {"--batch --strict", "--batch --json --strict"}) {
    SCOPED_TRACE(mode);
    const TOutput strict = Pipecalc(mode, input);
    const auto strictLines = Lines(strict.Out);
    ASSERT_EQ(strictLines.size(), 3u);
    EXPECT_TRUE(Contains(strictLines[0], "--strict: r '0.5' would become '1'")) << strictLines[0];
    EXPECT_TRUE(Contains(strictLines[1], "--strict: size '5' would be emptied"));
    EXPECT_TRUE(Contains(strictLines[2], "31.9  mm"));
    EXPECT_EQ(strict.Status, 1);
  }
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
    EXPECT_TRUE(Contains(lines[1], "not valid JSON"));
    EXPECT_TRUE(Contains(lines[2], "Nejsou vyplněny"));
    EXPECT_TRUE(Contains(lines[3], "106.7  mm"));
  }
}

// Lines that once crashed the batch, hid a fault or broke the one line per
// line rule each get an error line of their own, and the batch goes on.
TEST(Pipecalc, BatchGivesHostileLinesAnErrorLineAndGoesOn) {
  const auto repeat = [](char c, std::size_t n) { return std::string(n, c); };
  struct TCase {
    std::string Name, Line;
    std::string Error; // in JSON mode; in text mode the same after "řádek 1: "
  };
  const TCase cases[] = {
      {"deep nesting", repeat('[', 65000), "not valid JSON at offset 65000: Invalid value."},
      {"deep and balanced", repeat('[', 32000) + repeat(']', 32000), "not a JSON object"},
      {"a line over 64 KiB", "{\"r\":\"" + repeat('5', 70000) + "\"}",
       "line longer than 65536 bytes"},
      {"a NUL byte", kRun + std::string(1, '\0') + "garbage",
       "not valid JSON at offset 19: NUL character."},
      {"a repeated member", R"({"r":"500","q":"1","r":"400"})",
       "member \"r\" is given more than once"},
      {"a line break in a name", R"({"a\nb":"1"})", "unknown member \"a\\nb\""},
      {"an escape sequence in a name", R"({"\u001b[2J":"1"})", "unknown member \"\\u001B[2J\""},
      {"a long name", "{\"" + repeat('n', 5000) + "\":\"1\"}",
       "unknown member \"" + repeat('n', 60) + "…\""},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string input = c.Line + "\n" + kRun + "\n";
    const TOutput json = Pipecalc("--batch --json", input);
    const auto jsonLines = Lines(json.Out);
    ASSERT_EQ(jsonLines.size(), 2u);
    std::string escaped;
    for (char ch : c.Error)
      escaped += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
    EXPECT_EQ(jsonLines[0], "{\"line\":1,\"error\":\"" + escaped + "\"}");
    EXPECT_TRUE(Contains(jsonLines[1], "31.9  mm"));
    EXPECT_EQ(json.Status, 1);

    const TOutput text = Pipecalc("--batch", input);
    EXPECT_EQ(text.Out.substr(0, text.Out.find('\n')), "řádek 1: " + c.Error);
    EXPECT_EQ(LineCount(text.Out), 2u);
    EXPECT_EQ(text.Out.find_first_of(std::string("\x1b\r\0", 3)), std::string::npos);
  }
}

#ifndef PIPECALC_SANITIZED
// A line of any length is skipped, not held: 100 MB of it pass through a
// process that may not use more than 64 MB.
TEST(Pipecalc, BatchDoesNotHoldALongLine) {
  const TOutput run = Shell("{ head -c 100000000 /dev/zero | tr '\\0' x; echo; echo '" + kRun +
                            "'; } | { ulimit -v 64000; \"$PIPECALC\" --batch --json; }");
  const auto lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 2u) << run.Err;
  EXPECT_EQ(lines[0], R"({"line":1,"error":"line longer than 65536 bytes"})");
  EXPECT_TRUE(Contains(lines[1], "31.9  mm"));
}
#endif

// Lines run against the same state: a value not given keeps what the last
// line left, and nothing of it leaks into the next results.
TEST(Pipecalc, BatchLinesShareTheStateAsRepeatedPressesWould) {
  const TOutput run = Pipecalc("--batch --json", kRun + "\n{\"size\":\"1\",\"q\":\"1\"}\n");
  const auto lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Contains(lines[1], "\"diameter\":\"26.14  mm\""));
  EXPECT_TRUE(Contains(lines[1], "\"lower\":null"));
}

} // namespace
