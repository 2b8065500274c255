#include "RunFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "DesignPlatform.h"
#include "DesignWords.h"
#include "RunCheck.h"
#include "RunFile.h"

namespace {

// No run file is larger, as pipecalc reads them.
constexpr std::uintmax_t kMaxBytes = 16u << 20;

// As ReadRun tells the formats apart: JSON opens with "{" or "[".
bool IsJsonText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
  return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

bool ReadBytes(const std::string &path, std::string &bytes, std::string &error) {
  std::error_code code;
  const std::filesystem::path file = PathOf(path);
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (!code && size > kMaxBytes) {
    error = "je větší než 16 MiB";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file, code)) {
    error = in ? "je složka" : std::strerror(errno);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

} // namespace

std::string FileWords(const std::string &path) {
  return "soubor " + QuotedWords(Utf8Of(PathOf(path).filename()));
}

bool ReadRunFile(const std::string &path, TRun &run, bool &isJson, std::string &error) {
  std::string bytes, reason;
  if (!ReadBytes(path, bytes, reason)) {
    error = FileWords(path) + " nelze otevřít: " + reason;
    return false;
  }
  TRunProblem problem;
  if (!ReadRun(bytes, run, problem)) {
    error = FileWords(path) + " nelze načíst: " + ProblemWords(problem, TProblemAudience::File);
    return false;
  }
  isJson = IsJsonText(bytes);
  return true;
}

bool ReadRunToOpen(const std::string &path, TOpenedRun &opened, std::string &error) {
  TRun run;
  bool isJson = false;
  if (!ReadRunFile(path, run, isJson, error))
    return false;
  TRunProblem problem;
  if (!CheckRun(run, problem)) {
    error = FileWords(path) + " nelze načíst: " + ProblemWords(problem, TProblemAudience::File);
    return false;
  }
  opened = {std::move(run), isJson ? path : std::string()};
  return true;
}

bool WriteRunFile(const std::string &path, const TRun &run, std::string &error) {
  std::string reason;
  if (!WriteFileWhole(PathOf(path), WriteJsonRun(run), reason)) {
    error = FileWords(path) + " nelze uložit: " + reason;
    return false;
  }
  return true;
}

std::string FileIdentityOf(const std::string &path) {
  std::error_code code;
  const std::filesystem::path file = PathOf(path);
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code)
    return {};
  const auto written = std::filesystem::last_write_time(file, code);
  if (code)
    return {};
  return std::to_string(size) + ' ' + std::to_string(written.time_since_epoch().count());
}
