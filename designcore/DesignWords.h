#pragma once

#include <string>
#include <string_view>

#include "PipeRun.h"
#include "RunProblem.h"

// The design window's words for the run model, in UTF-8 and in Czech as the
// calculator speaks: numbers, sizes, members and the problems of a run or
// its file. Every skin shows these texts as they are.

// FormatQuantity's text: "341.6", "-44.05", "0".
std::string NumberWords(double value);

// A nominal size as the calculator's result label shows it: "1 1/2 \"".
std::string NominalWords(double nominal);

// The member as the window labels it: "průtok Q", "dispoziční tlak".
std::string MemberWords(TRunMember member);

// A text quoted the Czech way, „text“, on one line and cut when long.
std::string QuotedWords(std::string_view text);

// Whom a problem is worded for: the window names members by their captions,
// a file's reader also by their names in the file, "průtok Q („q“)".
enum class TProblemAudience { Window, File };

// "úsek 2 „stoupačka“", "trasa", "řádek 3, sloupec 7"; empty for the whole
// file.
std::string ProblemPlaceWords(const TRunProblem &problem);

// What is wrong: "průtok Q musí být mezi 0.01 a 10000 l/s, zadáno 20000".
std::string ProblemReasonWords(const TRunProblem &problem, TProblemAudience audience);

// The place and the reason: "úsek 2 „stoupačka“: průtok Q musí být …".
std::string ProblemWords(const TRunProblem &problem,
                         TProblemAudience audience = TProblemAudience::Window);

// The verdict in a few words, for a status line: "trasa vyhovuje" only
// where IsRunPassed, else "trasa nevyhovuje" or what is missing: "trasa nemá
// žádný úsek", "trasa není úplná", "dispoziční tlak není zadán".
std::string_view ShortVerdictWords(const TRun &run, const TRunResult &result);

// The verdict in words: VerdictWords, or for a run whose sections do not all
// have a flow yet, which lack one: "trasa není úplná: chybí průtok v úsecích
// 3 „byt 3“, 4".
std::string DesignVerdictWords(const TRun &run, const TRunResult &result);

// Whether the run passes: IsRunPassed, and every section has its flow.
bool IsDesignRunPassed(const TRun &run, const TRunResult &result);

// The sections without a flow: "3 „byt 3“, 4"; the first ten and "…".
std::string FlowlessWords(const TRun &run, const TRunResult &result);
