#pragma once

#include <QString>

#include "PipeRun.h"
#include "RunProblem.h"

// The design window's words for the run model: fitting kinds, members and
// the problems of a run or its file, in Czech as the calculator speaks.

// "koleno 90°"
QString FittingKindCaption(TFittingKind kind);

// The member as the window labels it: "průtok Q", "dispoziční tlak".
QString MemberCaption(TRunMember member);

// Whom a problem is worded for: the window names members by their captions,
// a file's reader also by their names in the file, "průtok Q („q“)".
enum class TProblemAudience { Window, File };

// "úsek 2 „stoupačka“", "trasa", "řádek 3, sloupec 7"; empty for the whole
// file.
QString CzechProblemPlace(const TRunProblem &problem);

// What is wrong: "průtok Q musí být mezi 0.01 a 10000 l/s, zadáno 20000".
QString CzechProblemReason(const TRunProblem &problem, TProblemAudience audience);

// The place and the reason: "úsek 2 „stoupačka“: průtok Q musí být …".
QString CzechProblemText(const TRunProblem &problem,
                         TProblemAudience audience = TProblemAudience::Window);

// A text quoted the Czech way, „text“, on one line and cut when long.
QString Quoted(const QString &text);
