#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "RunFile.h"
#include "RunMembers.h"
#include "TextEncoding.h"

namespace {

constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// A text a spreadsheet takes for a number, not for a formula: "-1.5e-05".
bool IsNumber(std::string_view text) {
  double value;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// A cell that is not blank, with its column from 0.
struct TCell {
  std::size_t Column = 0;
  std::string Text;
};

// One row of the file: the line it starts on and its cells that are not
// blank, at most MostCells of them. More than there are member names,
// fitting kinds and outlet kinds: a row that has more holds a problem among
// the first ones (a name given twice, a value in no named column), so none
// is lost. A row of empty cells thus takes no room.
struct TRecord {
  int Line = 0;
  std::vector<TCell> Cells;
  std::size_t Width = 0; // cells, blank or not
};
constexpr std::size_t kMostFixedCells = 256;

std::size_t MostCells(const TRunOutletKinds &ownKinds) { return kMostFixedCells + ownKinds.size(); }

// A named header cell: a section member, a fitting kind or an outlet kind,
// built in or the run's own.
struct TColumn {
  bool IsFitting = false;
  TRunMember Member = TRunMember::None;
  TFittingKind Kind = TFittingKind::Elbow90;
  std::string_view Outlet; // the kind's name, kept by the table or ownKinds
};

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string::npos; }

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
// Windows-1250 unless they hold a character of UTF-8 elsewhere: such a file
// is UTF-8 with a fault, which Windows-1250 would only garble.
bool DecodeText(std::string_view bytes, std::string &text, TRunProblem &problem) {
  bytes = WithoutByteOrderMark(bytes);
  const TUtf8Scan scan = ScanUtf8(bytes);
  if (scan.FirstBad == std::string_view::npos) {
    text = bytes;
    return true;
  }
  if (scan.HasMultiByte) {
    char given[8];
    std::snprintf(given, sizeof given, "0x%02X", static_cast<unsigned char>(bytes[scan.FirstBad]));
    problem = FileProblem(TProblemKind::NotValidEncoding, LineOf(bytes, scan.FirstBad), given);
    problem.Detail = "UTF-8";
    return false;
  }
  std::size_t bad = 0;
  if (DecodeWindows1250(bytes, text, bad))
    return true;
  char given[8];
  std::snprintf(given, sizeof given, "0x%02X", static_cast<unsigned char>(bytes[bad]));
  problem = FileProblem(TProblemKind::UndefinedByte, LineOf(bytes, bad), given);
  return false;
}

// ";" when the first line that is not blank has one, else a tab when it has
// one, else ",".
char SeparatorOf(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t\r") != std::string_view::npos)
      return line.find(';') != std::string_view::npos    ? ';'
             : line.find('\t') != std::string_view::npos ? '\t'
                                                         : ',';
    start = end + 1;
  }
  return ',';
}

std::string TakeOutFormulaGuard(std::string &cell) {
  if (FormulaUnguarded(cell).size() < cell.size())
    cell.erase(0, 1);
  return std::move(cell);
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

// Reads the row at text[i] and the line end after it.
bool ReadRecord(std::string_view text, char separator, std::size_t mostCells, std::size_t &i,
                int &line, TRecord &record, TRunProblem &problem) {
  record = TRecord{line, {}, 0};
  std::string cell;
  for (;;) {
    if (!ReadCell(text, separator, i, line, cell, problem))
      return false;
    if (!IsBlank(cell) && record.Cells.size() < mostCells)
      record.Cells.push_back({record.Width, TakeOutFormulaGuard(cell)});
    ++record.Width;
    if (i == text.size() || text[i] != separator)
      break;
    ++i;
  }
  if (i < text.size() && text[i] == '\r')
    ++i;
  if (i < text.size() && text[i] == '\n')
    ++i;
  ++line;
  return true;
}

// Calls take(record) for each row of the text that is not blank, until it
// returns false; a line ends with "\n", "\r\n" or "\r".
template <typename TTake>
bool ReadRecords(std::string_view text, char separator, std::size_t mostCells, TRunProblem &problem,
                 TTake take) {
  int line = 1;
  TRecord record;
  for (std::size_t i = 0; i < text.size();)
    if (!ReadRecord(text, separator, mostCells, i, line, record, problem) ||
        (!record.Cells.empty() && !take(record)))
      return false;
  return true;
}

constexpr TOutletTable kOutletTables[] = {TOutletTable::Din1988300, TOutletTable::Csn755455,
                                          TOutletTable::Pn92B01706};

// The built-in kind of a name in any of the standards' tables, DIN's first;
// which table serves the run is the run's to say, not the file's.
const TOutletKind *FindAnyTableOutletKind(std::string_view name) {
  for (const TOutletTable table : kOutletTables)
    if (const TOutletKind *kind = FindTableOutletKind(table, name))
      return kind;
  return nullptr;
}

// "label, type, size, …, elbow_90, …": the names a header may hold, each
// outlet kind once however many tables have it.
std::string ColumnNames() {
  std::string names;
  for (TRunMember member : SectionMembers)
    (names += names.empty() ? "" : ", ") += MemberName(member);
  for (const TFittingKindInfo &info : FittingKinds)
    (names += ", ") += info.Name;
  std::unordered_set<std::string_view> listed;
  for (const TOutletTable table : kOutletTables)
    for (const TOutletKind &kind : OutletTableKinds(table))
      if (listed.insert(kind.Name).second)
        (names += ", ") += kind.Name;
  return names;
}

// The named columns of the header, in column order; the header's width.
struct THeader {
  std::vector<std::pair<std::size_t, TColumn>> Columns;
  std::size_t Width = 0;

  const TColumn *Find(std::size_t column) const {
    const auto found = std::lower_bound(Columns.begin(), Columns.end(), column,
                                        [](const std::pair<std::size_t, TColumn> &named,
                                           std::size_t at) { return named.first < at; });
    return found != Columns.end() && found->first == column ? &found->second : nullptr;
  }
};

// What a header cell names: a fitting kind, a kind of a built-in outlet
// table, a section member or one of the run's own outlet kinds, in that
// order.
bool FindColumn(std::string_view name, const TRunOutletKinds &ownKinds, TColumn &column) {
  column.IsFitting = FindFittingKind(name, column.Kind);
  if (column.IsFitting)
    return true;
  if (const TOutletKind *builtIn = FindAnyTableOutletKind(name)) {
    column.Outlet = builtIn->Name;
    return true;
  }
  if (FindSectionMember(name, column.Member))
    return true;
  const auto own = ownKinds.find(name);
  if (own == ownKinds.end())
    return false;
  column.Outlet = own->first;
  return true;
}

bool ReadHeader(const TRecord &record, const TRunOutletKinds &ownKinds, THeader &header,
                TRunProblem &problem) {
  std::unordered_set<std::string_view> names;
  names.reserve(record.Cells.size());
  header.Width = record.Width;
  for (const TCell &cell : record.Cells) {
    const std::string_view name = WithoutOuterBlanks(cell.Text);
    if (!names.insert(name).second) {
      problem = FileProblem(TProblemKind::DuplicateMember, record.Line, name);
      return false;
    }
    TColumn column;
    if (!FindColumn(name, ownKinds, column)) {
      problem = FileProblem(TProblemKind::UnknownMember, record.Line, name);
      problem.Detail = ColumnNames();
      return false;
    }
    header.Columns.emplace_back(cell.Column, column);
  }
  return true;
}

bool SetCell(TRunSection &section, const TColumn *column, const std::string &cell,
             TRunProblem &problem) {
  if (column == nullptr) {
    problem = TRunProblem{};
    problem.Kind = TProblemKind::UnnamedColumn;
    return false;
  }
  if (column->IsFitting)
    return SetFittingCount(section, column->Kind, cell, problem);
  // The header names each kind once.
  if (!column->Outlet.empty())
    return AddOutletCount(section, column->Outlet, cell, problem);
  return SetSectionMember(section, column->Member, cell, problem);
}

std::string LabelOf(const TRecord &record, const THeader &header) {
  for (const TCell &cell : record.Cells)
    if (const TColumn *column = header.Find(cell.Column);
        column != nullptr && !column->IsFitting && column->Member == TRunMember::Label)
      return cell.Text;
  return {};
}

// The members that a row gives, and that no row may lack.
bool ReadSection(const TRecord &record, const THeader &header, TRunSection &section,
                 TRunProblem &problem) {
  std::vector<TRunMember> given;
  for (const TCell &cell : record.Cells) {
    if (cell.Column >= header.Width) {
      problem = TRunProblem{};
      problem.Kind = TProblemKind::TooManyCells;
      return false;
    }
    const TColumn *column = header.Find(cell.Column);
    if (!SetCell(section, column, cell.Text, problem))
      return false;
    given.push_back(column->Member);
  }
  for (TRunMember required : {TRunMember::Size, TRunMember::Length})
    if (std::find(given.begin(), given.end(), required) == given.end()) {
      problem = TRunProblem{};
      problem.Kind = TProblemKind::MissingMember;
      problem.Member = required;
      return false;
    }
  return true;
}

bool ReadSectionRecord(const TRecord &record, const THeader &header, TRun &run,
                       TRunProblem &problem) {
  TRunSection section;
  if (!ReadSection(record, header, section, problem)) {
    problem.Place = TProblemPlace::Section;
    problem.Section = run.Sections.size() + 1;
    problem.Label = LabelOf(record, header);
    problem.Line = record.Line;
    return false;
  }
  run.Sections.push_back(std::move(section));
  return true;
}

} // namespace

bool ReadCsvRun(std::string_view bytes, TRun &run, TRunProblem &problem,
                const TRunOutletKinds &ownKinds) {
  std::string text;
  if (!DecodeText(bytes, text, problem))
    return false;
  bool hasHeader = false;
  THeader header;
  TRun read;
  if (!ReadRecords(text, SeparatorOf(text), MostCells(ownKinds), problem,
                   [&](const TRecord &record) {
                     if (hasHeader)
                       return ReadSectionRecord(record, header, read, problem);
                     hasHeader = true;
                     return ReadHeader(record, ownKinds, header, problem);
                   }))
    return false;
  if (!hasHeader) {
    problem = FileProblem(TProblemKind::EmptyFile, 0);
    return false;
  }
  run = std::move(read);
  return true;
}

bool ReadCsvRun(std::string_view bytes, TRun &run, TRunProblem &problem) {
  return ReadCsvRun(bytes, run, problem, TRunOutletKinds());
}

std::string FormulaGuarded(std::string_view text) {
  const bool isFormulaLike =
      !text.empty() && kFormulaStarts.find(text[0]) != std::string_view::npos && !IsNumber(text);
  return (isFormulaLike ? "'" : "") + std::string(text);
}

std::string_view FormulaUnguarded(std::string_view text) {
  if (text.size() >= 2 && text[0] == '\'' && kFormulaStarts.find(text[1]) != std::string_view::npos)
    text.remove_prefix(1);
  return text;
}
