#include <algorithm>
#include <cstdio>
#include <vector>

#include "RunFile.h"
#include "RunMembers.h"
#include "TextEncoding.h"

namespace {

// One row of the file: the line it starts on and its cells.
struct TRecord {
  int Line = 0;
  std::vector<std::string> Cells;
};

// A header cell: a section member, a fitting kind, a built-in outlet kind, or
// no name at all.
struct TColumn {
  bool IsNamed = false;
  bool IsFitting = false;
  TRunMember Member = TRunMember::None;
  TFittingKind Kind = TFittingKind::Elbow90;
  const TOutletKind *Outlet = nullptr;
};

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string::npos; }

bool IsBlankRecord(const TRecord &record) {
  return std::all_of(record.Cells.begin(), record.Cells.end(),
                     [](const std::string &cell) { return IsBlank(cell); });
}

TRunProblem FileProblem(TProblemKind kind, int line, std::string_view given = {}) {
  TRunProblem problem;
  problem.Kind = kind;
  problem.Line = line;
  problem.Given = given;
  return problem;
}

int LineOf(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The file's bytes as UTF-8: as they are when they are UTF-8, else taken as
// Windows-1250.
bool DecodeText(std::string_view bytes, std::string &text, TRunProblem &problem) {
  bytes = WithoutByteOrderMark(bytes);
  if (IsUtf8(bytes)) {
    text = bytes;
    return true;
  }
  std::size_t bad = 0;
  if (DecodeWindows1250(bytes, text, bad))
    return true;
  char given[8];
  std::snprintf(given, sizeof given, "0x%02X", static_cast<unsigned char>(bytes[bad]));
  problem = FileProblem(TProblemKind::UndefinedByte, LineOf(bytes, bad), given);
  return false;
}

// ";" when the first line that is not blank has one, else ",".
char SeparatorOf(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t\r") != std::string_view::npos)
      return line.find(';') != std::string_view::npos ? ';' : ',';
    start = end + 1;
  }
  return ',';
}

// Reads one cell from text[i], quoted or not, up to a separator or a line end.
bool ReadCell(std::string_view text, char separator, std::size_t &i, int &line, std::string &cell,
              TRunProblem &problem) {
  cell.clear();
  if (i < text.size() && text[i] == '"') {
    const int quoteLine = line;
    for (++i;; ++i) {
      if (i == text.size()) {
        problem = FileProblem(TProblemKind::UnclosedQuote, quoteLine);
        return false;
      }
      if (text[i] == '"') {
        if (i + 1 == text.size() || text[i + 1] != '"')
          break;
        ++i; // a doubled quote stands for one
      }
      line += text[i] == '\n';
      cell += text[i];
    }
    ++i;
  }
  for (; i < text.size() && text[i] != separator && text[i] != '\n' && text[i] != '\r'; ++i)
    cell += text[i];
  return true;
}

// The rows of the text; a line ends with "\n", "\r\n" or "\r".
bool ReadRecords(std::string_view text, char separator, std::vector<TRecord> &records,
                 TRunProblem &problem) {
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    TRecord record{line, {}};
    for (;;) {
      std::string cell;
      if (!ReadCell(text, separator, i, line, cell, problem))
        return false;
      record.Cells.push_back(std::move(cell));
      if (i == text.size() || text[i] != separator)
        break;
      ++i;
    }
    if (i < text.size() && text[i] == '\r')
      ++i;
    if (i < text.size() && text[i] == '\n')
      ++i;
    ++line;
    records.push_back(std::move(record));
  }
  return true;
}

bool ReadHeader(const TRecord &header, std::vector<TColumn> &columns, TRunProblem &problem) {
  std::vector<std::string_view> names;
  for (const std::string &cell : header.Cells) {
    std::string_view name = cell;
    name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
    name.remove_suffix(name.size() - std::min(name.find_last_not_of(' ') + 1, name.size()));
    TColumn column;
    column.IsNamed = !name.empty();
    if (column.IsNamed) {
      if (std::find(names.begin(), names.end(), name) != names.end()) {
        problem = FileProblem(TProblemKind::DuplicateMember, header.Line, name);
        return false;
      }
      names.push_back(name);
      column.IsFitting = FindFittingKind(name, column.Kind);
      column.Outlet = FindBuiltInOutletKind(name);
      if (!column.IsFitting && column.Outlet == nullptr &&
          !FindSectionMember(name, column.Member)) {
        problem = FileProblem(TProblemKind::UnknownMember, header.Line, name);
        return false;
      }
    }
    columns.push_back(column);
  }
  return true;
}

bool SetCell(TRunSection &section, const TColumn &column, const std::string &cell,
             TRunProblem &problem) {
  if (!column.IsNamed) {
    problem = TRunProblem{};
    problem.Kind = TProblemKind::UnnamedColumn;
    return false;
  }
  if (column.IsFitting)
    return SetFittingCount(section, column.Kind, cell, problem);
  if (column.Outlet != nullptr)
    return SetOutletCount(section, column.Outlet->Name, cell, problem);
  return SetSectionMember(section, column.Member, cell, problem);
}

std::string LabelOf(const TRecord &record, const std::vector<TColumn> &columns) {
  for (std::size_t j = 0; j < columns.size() && j < record.Cells.size(); ++j)
    if (columns[j].IsNamed && !columns[j].IsFitting && columns[j].Member == TRunMember::Label)
      return IsBlank(record.Cells[j]) ? std::string() : record.Cells[j];
  return {};
}

// The members that a row gives, and that no row may lack.
bool ReadSection(const TRecord &record, const std::vector<TColumn> &columns, TRunSection &section,
                 TRunProblem &problem) {
  std::vector<TRunMember> given;
  bool isRead = true;
  for (std::size_t j = 0; isRead && j < record.Cells.size(); ++j) {
    const std::string &cell = record.Cells[j];
    if (IsBlank(cell))
      continue;
    if (j >= columns.size()) {
      problem = TRunProblem{};
      problem.Kind = TProblemKind::TooManyCells;
      isRead = false;
    } else {
      isRead = SetCell(section, columns[j], cell, problem);
      given.push_back(columns[j].Member);
    }
  }
  for (TRunMember required : {TRunMember::Size, TRunMember::Length})
    if (isRead && std::find(given.begin(), given.end(), required) == given.end()) {
      problem = TRunProblem{};
      problem.Kind = TProblemKind::MissingMember;
      problem.Member = required;
      isRead = false;
    }
  return isRead;
}

bool ReadSections(const std::vector<TRecord> &records, std::size_t first,
                  const std::vector<TColumn> &columns, TRun &run, TRunProblem &problem) {
  for (std::size_t r = first; r < records.size(); ++r) {
    const TRecord &record = records[r];
    if (IsBlankRecord(record))
      continue;
    TRunSection section;
    if (!ReadSection(record, columns, section, problem)) {
      problem.Place = TProblemPlace::Section;
      problem.Section = run.Sections.size() + 1;
      problem.Label = LabelOf(record, columns);
      problem.Line = record.Line;
      return false;
    }
    run.Sections.push_back(std::move(section));
  }
  return true;
}

} // namespace

bool ReadCsvRun(std::string_view bytes, TRun &run, TRunProblem &problem) {
  std::string text;
  if (!DecodeText(bytes, text, problem))
    return false;
  std::vector<TRecord> records;
  if (!ReadRecords(text, SeparatorOf(text), records, problem))
    return false;
  const auto header = std::find_if(records.begin(), records.end(),
                                   [](const TRecord &record) { return !IsBlankRecord(record); });
  if (header == records.end()) {
    problem = FileProblem(TProblemKind::EmptyFile, 0);
    return false;
  }
  std::vector<TColumn> columns;
  if (!ReadHeader(*header, columns, problem))
    return false;
  TRun read;
  if (!ReadSections(records, static_cast<std::size_t>(header - records.begin()) + 1, columns, read,
                    problem))
    return false;
  run = std::move(read);
  return true;
}
