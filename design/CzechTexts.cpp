#include "CzechTexts.h"

#include "DesignFormat.h"
#include "RunWords.h"

QString FittingKindCaption(TFittingKind kind) { return Utf8Text(FittingKindWords(kind)); }

QString MemberCaption(TRunMember member) { return Utf8Text(MemberWords(member)); }

QString CzechProblemText(const TRunProblem &problem, TProblemAudience audience) {
  return Utf8Text(ProblemWords(problem, audience));
}

QString Quoted(const QString &text) { return Utf8Text(QuotedWords(text.toStdString())); }
