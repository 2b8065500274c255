#include "RecoveryCopy.h"

#include <charconv>
#include <cstdlib>

#include "DesignRun.h"
#include "RunCheck.h"
#include "RunFile.h"

namespace {

// Version 2 keeps what is being typed; version 1 copies read as well.
constexpr std::string_view kFirstLine = "ARVEQ recovery ";
constexpr int kVersion = 2;

// A header value on one line: '%', CR and LF as %25, %0D and %0A.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text)
    escaped += c == '%' ? "%25" : c == '\n' ? "%0A" : c == '\r' ? "%0D" : std::string(1, c);
  return escaped;
}

std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const std::string_view code = text.substr(i + 1, 2);
      plain += code == "0A" ? '\n' : code == "0D" ? '\r' : '%';
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The next line of text, which moves past it.
std::string_view NextLine(std::string_view &text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

// The text up to the next tab, which moves past it.
std::string_view NextField(std::string_view &text) {
  const std::size_t end = text.find('\t');
  const std::string_view field = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return field;
}

// "typed\tlength\t0\t50": the member by its run file name, the row (-1 for
// the run's own) and the text.
std::string TypedLine(const TTypedText &typed) {
  return "typed\t" + std::string(MemberName(typed.Cell.Member)) + '\t' +
         std::to_string(typed.Cell.Row) + '\t' + Escaped(typed.Text) + '\n';
}

// Nothing when the member is none this version knows: the run still comes back.
std::optional<TTypedText> ReadTyped(std::string_view value) {
  const std::string_view name = NextField(value), row = NextField(value);
  TTypedText typed;
  for (int m = 1; m <= static_cast<int>(TRunMember::Continuous); ++m)
    if (MemberName(static_cast<TRunMember>(m)) == name)
      typed.Cell.Member = static_cast<TRunMember>(m);
  const auto [end, error] = std::from_chars(row.data(), row.data() + row.size(), typed.Cell.Row);
  if (typed.Cell.Member == TRunMember::None || error != std::errc() ||
      end != row.data() + row.size() || typed.Cell.Row < -1)
    return std::nullopt;
  typed.Text = Unescaped(value);
  return typed;
}

// The version the first line names; 0 when it names none.
int VersionOf(std::string_view line) {
  int version = 0;
  if (line.substr(0, kFirstLine.size()) != kFirstLine)
    return 0;
  line.remove_prefix(kFirstLine.size());
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), version);
  return error == std::errc() && end == line.data() + line.size() ? version : 0;
}

} // namespace

std::string RecoveryCopyText(const TRecoveryCopy &copy) {
  std::string text = std::string(kFirstLine) + std::to_string(kVersion) + '\n';
  text += "path\t" + Escaped(copy.FilePath) + "\nidentity\t" + Escaped(copy.FileIdentity) +
          "\nsaved\t" + std::to_string(copy.SavedAt) + '\n';
  if (copy.Typed)
    text += TypedLine(*copy.Typed);
  return text + '\n' + WriteJsonRun(copy.Run);
}

TCopyRead ReadRecoveryCopy(std::string_view text, TRecoveryCopy &copy) {
  const int version = VersionOf(NextLine(text));
  if (version > kVersion)
    return TCopyRead::Newer;
  if (version < 1)
    return TCopyRead::Damaged;
  TRecoveryCopy read;
  for (std::string_view line = NextLine(text); !line.empty(); line = NextLine(text)) {
    const std::string_view key = NextField(line);
    if (key == "path")
      read.FilePath = Unescaped(line);
    else if (key == "identity")
      read.FileIdentity = Unescaped(line);
    else if (key == "saved")
      read.SavedAt = std::atoll(std::string(line).c_str());
    else if (key == "typed")
      read.Typed = ReadTyped(line);
  }
  TRunProblem problem;
  if (!ReadRun(text, read.Run, problem) || !CheckDesignRun(read.Run, problem))
    return TCopyRead::Damaged;
  copy = std::move(read);
  return TCopyRead::Read;
}
