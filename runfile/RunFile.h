#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PipeRun.h"
#include "RunProblem.h"

// Run files: the pipe run as JSON or as CSV, read from and written to bytes.
// Reading takes what the file says, each value as the calculator's boxes read
// it, and fails at the first problem with the run left as it was; whether the
// run can be computed is CheckRun's to say, after any overrides:
//   ReadRun → ApplyRunOverrides → CheckRun → ComputeRun.

// A run's own outlet kinds, as its "outlet_kinds" gives them.
using TRunOutletKinds = decltype(TRun::OutletKinds);

// A JSON run when the first character that is not white space is "{" or "[",
// else a CSV run. Either may come in UTF-16 with a byte-order mark, as a
// spreadsheet's "Unicode text" does; UTF-32 is refused. A CSV run's header
// may name ownKinds as columns of counts too.
bool ReadRun(std::string_view bytes, TRun &run, TRunProblem &problem,
             const TRunOutletKinds &ownKinds = {});

enum class TRunFormat { Json, Csv };

// ReadRun, saying which of the two it read, JSON in whatever encoding or
// CSV: the one place that decides a file's format.
bool ReadRun(std::string_view bytes, TRun &run, TRunProblem &problem, TRunFormat &format,
             const TRunOutletKinds &ownKinds = {});

// The JSON run: an object of the run's members with "sections", an array of
// objects of the sections' members; "version", when given, is 1. A number
// may be a JSON number or a text holding one; a size may also be a text as
// the size box takes it ("1 1/2 \"") or "auto". Unknown or repeated members,
// unknown fitting kinds and values of the wrong type are problems. UTF-8,
// with or without a byte-order mark.
bool ReadJsonRun(std::string_view bytes, TRun &run, TRunProblem &problem);

// The CSV run: a header of the sections' member names, fitting kinds and
// the kinds of every built-in outlet table (columns of counts), each without its outer blanks,
// then a section per row; an empty cell is a member not given and a row of
// empty cells is skipped. The separator is ";" when the
// header has one, else a tab when it has one, else ","; cells may be quoted
// with '"', and a leading "'" that guards a formula character ("=+-@", tab,
// CR) is taken off. UTF-8 with or without a byte-order mark; a file with no
// character of UTF-8's multi-byte forms is Windows-1250. The run-level
// members take their defaults.
bool ReadCsvRun(std::string_view bytes, TRun &run, TRunProblem &problem);
// The same, the header naming the outlet kinds of ownKinds, which a run
// file's options give it, as columns too.
bool ReadCsvRun(std::string_view bytes, TRun &run, TRunProblem &problem,
                const TRunOutletKinds &ownKinds);

// The JSON object that a run file's "outlet_kinds" holds, as a file of its
// own: the outlet kinds a CSV run cannot hold. Problems are placed as the
// run's.
bool ReadOutletKindsJson(std::string_view bytes, TRunOutletKinds &kinds, TRunProblem &problem);

// A cell for a spreadsheet: a text it would take for a formula (one
// beginning with "=", "+", "-", "@", a tab or a CR that is no number) gets a
// leading "'", which FormulaUnguarded and ReadCsvRun take off again.
std::string FormulaGuarded(std::string_view text);
// The text without a spreadsheet's guard: one leading "'" before one of
// "=+-@", a tab or a CR.
std::string_view FormulaUnguarded(std::string_view text);

// The run as canonical JSON: members in a fixed order, those not given or at
// their default left out, numbers in the shortest form that reads back as the
// same double. ReadJsonRun gives back the same run, whenever its values are
// within their ranges (as CheckRun tells).
std::string WriteJsonRun(const TRun &run);

// Run-level values given beside a run file, as texts (a command line's
// options); a member not given keeps the file's value, a blank text empties
// it or restores its default.
struct TRunOverrides {
  std::optional<std::string> Name;
  std::optional<std::string> Project;
  std::optional<std::string> Author;
  std::optional<std::string> Note;
  std::optional<std::string> Type;
  std::optional<std::string> Supply;
  std::optional<std::string> Residual;
  std::optional<std::string> MaxVelocity;
  std::optional<std::string> MaxPressureDrop;
  std::optional<std::string> FlowMethod;
  std::optional<std::string> Building;
  std::optional<std::string> Series;
  std::optional<std::string> Friction;
  std::optional<std::string> Temperature;
  std::optional<std::string> Water;
  std::optional<std::string> OutletTable;
  TPerFitting<std::optional<std::string>> FittingK; // a CSV run has no other way to them
  std::optional<TRunOutletKinds> OutletKinds;       // replaces the run's own, as read
};

// The run's own series of a file of their own, as "pipe_series" of a JSON
// run holds them: {"NAME": {"roughness": k, "sizes": {"SIZE": d, …}}, …}.
bool ReadPipeSeriesFile(std::string_view bytes, TRun &run, TRunProblem &problem);

// Sets the run's members that the overrides give; on a problem (Place Run,
// naming the member) the run is left as it was.
bool ApplyRunOverrides(TRun &run, const TRunOverrides &overrides, TRunProblem &problem);
