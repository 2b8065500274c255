#pragma once

#include <string>
#include <string_view>

#include "PipeRun.h"
#include "RunProblem.h"

// Reading a run's members from text, one at a time as a run file's reader or
// a table's cell gives them, and checking a whole run before it is computed.
// Each routine that can fail returns false with the problem and leaves its
// output as it was. An edit in a table: set the member on a copy of the run,
// CheckRun the copy, and keep it only when both pass; ProblemReason is what
// the cell refuses the text with.

// Reads a number as the calculator's boxes read it (ParseQuantity), so that
// "1.5" gives the very double the Q box gives; a text that it does not take
// but that is a decimal number (a sign, an exponent, a decimal comma) is read
// correctly rounded. Infinities and NaN are no numbers; -0 reads as 0.
bool ReadRunNumber(std::string_view text, double &value);

// A text that ReadRunNumber reads back as exactly this value: the shortest
// one, in plain decimals where that is not unwieldy.
std::string RunNumberText(double value);

// The members that a run and a section hold as one value each (not
// "fittings", "fitting_k", "sections" or "version"), by their names.
bool FindRunMember(std::string_view name, TRunMember &member);
bool FindSectionMember(std::string_view name, TRunMember &member);

// The values a number member may take; counts of fittings are Fittings.
TValueRange MemberRange(TRunMember member);

// Sets one member from its text. A text of blanks alone, or none, gives a
// member not given: an optional one is emptied, one with a default takes it
// (rise, zeta, extra, residual, counts, the run's type), and size, q and
// length are missing. The problem names the member and the place kind (Run
// or Section); the caller tells which section.
bool SetRunMember(TRun &run, TRunMember member, std::string_view text, TRunProblem &problem);
bool SetFittingK(TRun &run, TFittingKind kind, std::string_view text, TRunProblem &problem);
bool SetSectionMember(TRunSection &section, TRunMember member, std::string_view text,
                      TRunProblem &problem);
bool SetFittingCount(TRunSection &section, TFittingKind kind, std::string_view text,
                     TRunProblem &problem);

// The text of a member as the setters read it back; empty for one not given.
std::string RunMemberText(const TRun &run, TRunMember member);
std::string SectionMemberText(const TRunSection &section, TRunMember member);

// Whether the run can be computed: every value within its range, every size
// one the calculator offers for the section's material, and "auto" only with
// a limit. Returns the first problem in the order of a run file.
bool CheckRun(const TRun &run, TRunProblem &problem);
