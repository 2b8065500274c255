#pragma once

#include <array>
#include <string>
#include <string_view>

#include "PipeRun.h"
#include "RunProblem.h"

// A run's members one at a time, from and to text, as a run file's reader or
// a table's cell gives them. Each setter that fails returns false with the
// problem and leaves the run or section as it was. An edit in a table: set
// the member on a copy of the run, CheckRun the copy, and keep it only when
// both pass; ProblemReason is what the cell refuses the text with.

// A name as every reader and edit takes it (a label, a "from", an outlet
// kind's name): without the Unicode white space (White_Space) around it, the
// no-break space that spreadsheets put in included, so that "root " names
// the section "root".
std::string_view WithoutOuterBlanks(std::string_view text);

// The character a UTF-8 text holds at offset at, and its length in bytes; a
// byte that starts no character stands for U+FFFD, one byte long.
char32_t CharacterAt(std::string_view text, std::size_t at, std::size_t &length);
bool IsBlankCharacter(char32_t c); // Unicode White_Space

// The members that a run and a section hold as one value each (not
// "fittings", "fitting_k", "sections" or "version"), by their names.
bool FindRunMember(std::string_view name, TRunMember &member);
// The members of a section that hold one value, in a CSV header's order.
extern const std::array<TRunMember, 14> SectionMembers;

bool FindSectionMember(std::string_view name, TRunMember &member);

// The values a number member may take; counts of fittings are Fittings.
TValueRange MemberRange(TRunMember member);

// Whether a value lies in its member's range; the problem gives the value as
// RunNumberText writes it.
bool CheckMemberValue(TRunMember member, double value, TRunProblem &problem);

// Sets one member from its text, a number read by ReadRunNumber. A text of
// blanks alone, or none, gives a member not given: an optional one is
// emptied, one with a default takes it (rise, zeta, extra, residual, counts,
// the run's type, flow_method "sum", q 0: found from the outlets), and size
// and length are missing. The problem names the
// member and the place kind (Run or Section); the caller tells which section.
bool SetRunMember(TRun &run, TRunMember member, std::string_view text, TRunProblem &problem);
bool SetFittingK(TRun &run, TFittingKind kind, std::string_view text, TRunProblem &problem);
bool SetFittingZeta(TRun &run, TFittingKind kind, std::string_view text, TRunProblem &problem);
bool SetSectionMember(TRunSection &section, TRunMember member, std::string_view text,
                      TRunProblem &problem);
bool SetFittingCount(TRunSection &section, TFittingKind kind, std::string_view text,
                     TRunProblem &problem);
// A count of outlets of a kind, 0 to 10,000; a count of 0 (or a blank) leaves
// the kind out. The kind's name is taken without its outer blanks and holds
// 1 to LongestOutletKindName characters. Whether the run knows the kind is
// CheckRun's to say.
bool SetOutletCount(TRunSection &section, std::string_view kind, std::string_view text,
                    TRunProblem &problem);
// The same for a kind the section does not hold yet, as a reader gives it
// that has refused a name given twice: no search, so that a section's
// thousands of kinds cost each the same.
bool AddOutletCount(TRunSection &section, std::string_view kind, std::string_view text,
                    TRunProblem &problem);
int OutletCount(const TRunSection &section, std::string_view kind);
// q (FlowRate), q_hot (HotFlowRate), p_min (LeastPressure) or phi
// (Simultaneity) of a run's outlet kind; a blank empties it. The problem is the run's; the caller
// names the kind.
bool SetOutletKindValue(TOutletKindGiven &given, TRunMember member, std::string_view text,
                        TRunProblem &problem);

// A run's own outlet kind, its name taken as SetOutletCount takes it; a name
// the run holds already is DuplicateMember. The problem is the run's.
bool AddOutletKind(TRun &run, std::string_view name, const TOutletKindGiven &given,
                   TRunProblem &problem);

// The text of a member as the setters read it back; empty for one not given.
std::string RunMemberText(const TRun &run, TRunMember member);
std::string SectionMemberText(const TRunSection &section, TRunMember member);
