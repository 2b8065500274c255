#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "PipeRun.h"

// What can be wrong with a run or its file, as data: where, which member and
// what, so that each front end can word it in its own language. The English
// wording of pipecalc is here.

// The members of a run file, the run's and the sections'.
enum class TRunMember {
  None,
  Version,
  Name,
  Project,
  Author,
  Note,
  Type, // of the run or of a section
  Supply,
  Residual,
  MaxVelocity,
  MaxPressureDrop,
  FittingK,
  Sections,
  Label,
  Size,
  FlowRate,
  Length,
  Rise,
  Fittings,
  Zeta,
  Kv,
  Extra,
  From,
  Outlets,
  FlowMethod,
  Building,
  OutletKinds,
  LeastPressure, // an outlet kind's p_min; its q is FlowRate
  Simultaneity,  // an outlet kind's phi
  Continuous,    // an outlet kind's continuous
  Series,        // of the run or of a section
  PipeSeries,    // the run's own series
  Friction,
  Temperature,
  Water,
  OutletTable,
  FittingZeta,
  Heater,      // a section's
  HotFlowRate, // an outlet kind's q_hot
  Hot,         // an outlet kind's hot
  Roughness,   // a series' own
  Sizes,       // a series' own, by key
};

// The name in a run file: "max_v", "q"; empty for None.
std::string_view MemberName(TRunMember member);

// A text from a file fit for a message: on one line, control characters as
// \xNN and the other blanks but the plain space as \uNNNN, so that a name
// that differs only by a no-break space shows how, cut after 60 bytes (at a
// character's end) with "…".
std::string ShownText(std::string_view text);

enum class TProblemPlace {
  File,    // the file as a whole, or one of its lines
  Run,     // a run-level member
  Section, // a section, by number and label
};

enum class TProblemKind {
  EmptyFile,           // nothing but blanks
  NotJson,             // a syntax error: Line, Column, Detail
  UndefinedByte,       // a byte neither UTF-8 nor Windows-1250 can stand for: Given "0x81"
  UnclosedQuote,       // a quoted CSV cell runs to the end of the file
  TooManyCells,        // a CSV row with more cells than its header
  UnnamedColumn,       // a value under a CSV header cell that is empty
  MissingMember,       // Member is required
  UnknownMember,       // Given: the name; Detail: a CSV header's column names
  DuplicateMember,     // Given: the name
  UnknownFittingKind,  // Given: the name, under Member fittings or fitting_k
  WrongType,           // Member (None: the run or the section itself) is not Expected
  UnsupportedVersion,  // Given: the version
  NotANumber,          // Given: the text
  NotAWholeNumber,     // a count; Given: the text
  OutOfRange,          // Given: the value; Range
  UnknownPipeType,     // Given: the text
  SizeNotOffered,      // Given: the size; Type: the section's material
  AutoWithoutLimit,    // size "auto" in a run with neither max_v nor max_r
  TooLong,             // a text longer than Range.High characters; Given: its count
  UnsupportedEncoding, // Given: "UTF-32"
  NotValidEncoding,    // Given: the byte or unit, "0x81", not valid in Detail: "UTF-8"
  UnknownFlowMethod,   // Given: the text
  UnknownBuilding,     // Given: the text
  UnknownStart,        // "from" names no earlier section; Given: the name
  LabelNeeded,         // a branching run's section has no label
  DuplicateLabel,      // a branching run's label is given twice; Given: the label
  UnknownOutletKind,   // Given: the kind, under Member outlets
  KindNameTaken,       // a new outlet kind named as a member or fitting kind; Given: the name
  NoFlow,              // a section with neither q nor outlets fed
  FlowTooLarge,        // the flow found from the outlets; Given: the value; Range
  UnknownSeries,       // Given: the name
  SizeNotInSeries,     // Given: the size; Series: the section's
  UnknownChoice,       // Given: the text of friction, water or outlet_table; Detail: the choices
  LawNotForSeries,     // friction "catalogue" with a section of a metric Series
  SeriesTooHot,        // Series rated to Range.High °C, below the run's temperature Given
  TemperatureWithoutColebrook, // the catalogue law is for water at 20 °C alone
  BuildingNotInMethod,         // Given: the building, Detail: the method
  HeaterInHotRun,              // a section's heater in a run of hot water
  SeriesNameTaken,             // a run's own series named as a built-in one; Given: the name
  TooManySizes,                // a run's own series of more than Range.High sizes; Given: the count
  KindNameLength, // an outlet kind's name, under Member outlets or outlet_kinds, is empty
                  // or longer than Range.High characters; Given: the name
};

enum class TValueType { Text, Number, Object, Array, Bool };

// The values a member may take, both ends included.
struct TValueRange {
  double Low = 0;
  double High = 0;
  std::string_view Unit; // "l/s"; empty for a plain number
};

struct TRunProblem {
  TProblemKind Kind = TProblemKind::EmptyFile;
  TProblemPlace Place = TProblemPlace::File;
  std::size_t Section = 0; // from 1, when Place is Section
  std::string Label;       // the section's label as given, when known
  int Line = 0;            // line of the file, from 1; 0 when not known
  int Column = 0;          // character in that line, from 1; 0 when not known
  TRunMember Member = TRunMember::None;
  std::optional<TFittingKind> Fitting; // the kind, for a member of fittings or fitting_k
  std::string Outlet;                  // the kind, for a member of outlets or outlet_kinds
  std::string Given;                   // the text, name or value at fault
  TValueType Expected = TValueType::Text;
  TValueRange Range;
  TPipeType Type = TPipeType::PVC;
  std::string Series; // the series at fault, for a member of a series or its size
  std::string Detail; // NotJson: the parser's own words; UnknownMember: see there
};

// "section 2 \"riser\"", "run", "line 3, column 7"; empty for the whole file.
std::string ProblemPlaceText(const TRunProblem &problem);

// What is wrong: "q must be between 0.01 and 10000 l/s, got 20000".
std::string ProblemReason(const TRunProblem &problem);

// The place and the reason: "section 2 \"riser\": q must be between …".
std::string ProblemText(const TRunProblem &problem);
