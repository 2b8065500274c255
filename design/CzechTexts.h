#pragma once

#include <QString>

#include "DesignWords.h"
#include "PipeRun.h"
#include "RunProblem.h"

// The design core's words for the run model as the window's text.

// "koleno 90°"
QString FittingKindCaption(TFittingKind kind);

// The member as the window labels it: "průtok Q", "dispoziční tlak".
QString MemberCaption(TRunMember member);

// The place and the reason: "úsek 2 „stoupačka“: průtok Q musí být …".
QString CzechProblemText(const TRunProblem &problem,
                         TProblemAudience audience = TProblemAudience::Window);

// A text quoted the Czech way, „text“, on one line and cut when long.
QString Quoted(const QString &text);
