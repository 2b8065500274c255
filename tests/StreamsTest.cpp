// Reading lines in blocks and writing in blocks, with every failure seen.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Streams.h"

namespace {

// A file holding text, read back through a line reader.
struct TLines {
  std::vector<std::string> Lines;
  int TooLong = 0;
};

TLines ReadLines(const std::string &text, bool interactive = false) {
  std::FILE *file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  TLineReader reader(file, interactive);
  TLines lines;
  std::string_view line;
  for (TLineReader::TResult result; (result = reader.Next(line)) != TLineReader::TResult::End;)
    if (result == TLineReader::TResult::Line)
      lines.Lines.emplace_back(line);
    else
      lines.Lines.push_back("<too long " + std::to_string(++lines.TooLong) + ">");
  std::fclose(file);
  return lines;
}

TEST(LineReader, SplitsLinesAndDropsTheCarriageReturn) {
  const std::string limit(TLineReader::kMaxLine, 'x');
  struct TCase {
    std::string Text;
    std::vector<std::string> Lines;
  };
  const TCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\n\nc", {"a", "b", "", "c"}},
      {"\r\n\r", {"", ""}},
      {"a\rb\n", {"a\rb"}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {limit + "\n" + limit, {limit, limit}},
      {"a\n" + limit + "x\nb\n", {"a", "<too long 1>", "b"}},
      {"a\n" + std::string(1 << 20, 'y'), {"a", "<too long 1>"}},
      {std::string(300000, 'y') + "\n" + std::string(70000, 'z') + "\nc",
       {"<too long 1>", "<too long 2>", "c"}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text.substr(0, 20));
    for (bool interactive : {false, true})
      EXPECT_EQ(ReadLines(c.Text, interactive).Lines, c.Lines) << interactive;
  }
}

TEST(LineReader, ReportsAReadErrorWithTheSystemsReason) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens no folder as a stream to read";
#endif
  std::FILE *directory = std::fopen("/", "r");
  ASSERT_NE(directory, nullptr);
  TLineReader reader(directory, false);
  std::string_view line;
  try {
    reader.Next(line);
    ADD_FAILURE() << "no error";
  } catch (const EStreamError &error) {
    EXPECT_STREQ(error.what(), "cannot read standard input: Is a directory");
  }
  std::fclose(directory);
}

TEST(Output, ReportsAWriteErrorWithTheSystemsReason) {
  std::FILE *full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  TOutput out(full);
  out.Text.Append("a line\n");
  EXPECT_NO_THROW(out.Written()); // not a block yet
  try {
    out.Flush();
    ADD_FAILURE() << "no error";
  } catch (const EStreamError &error) {
    EXPECT_STREQ(error.what(), "cannot write standard output: No space left on device");
  }
  // What failed is not written again.
  EXPECT_EQ(out.Text.Size(), 0u);
  EXPECT_NO_THROW(out.Flush());
  std::fclose(full);
}

TEST(TextBuffer, GrowsKeepingWhatItHolds) {
  TTextBuffer buffer;
  buffer.Append("");
  EXPECT_EQ(buffer.View(), "");
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string piece = std::to_string(i) + ",";
    buffer.Append(piece);
    expected += piece;
  }
  EXPECT_EQ(buffer.View(), expected);
  buffer.Clear();
  EXPECT_EQ(buffer.View(), "");
}

} // namespace
