#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CellChoices.h"
#include "DesignCommands.h"
#include "PipeRun.h"
#include "RunProblem.h"

// The run's own values above its table as a page a skin draws: each field's
// caption, unit and place, in the order Tab goes through them, its text and
// its list. Fields stand in three groups of caption and value side by side,
// six lines high: the title block, the pipe series and the friction law; the
// inch type, the pressures and the water; the limits and the flow method
// with its building and outlet table, then the buttons. Tab goes down each group, then on to the
// next.

enum class TFieldKind { Line, List };

struct TRunField {
  TRunMember Member;
  std::string_view Caption; // "dispoziční tlak:"
  std::string_view Unit;    // "kPa"; empty for none
  TFieldKind Kind;
  int Group, Line; // the group from the left, the line from the top
};

// Every field, in the order of Tab.
std::span<const TRunField> RunFields();

// The buttons after the last group's fields: a command each, in Tab's order
// after the fields.
struct TRunFieldButton {
  TCommand Command;
  std::string_view Text; // "součinitele tvarovek…"
  int Group, Line;
};
std::span<const TRunFieldButton> RunFieldButtons();

// The texts as the window shows them, from the texts catalogue.
std::string_view FieldCaption(const TRunField &field);
std::string_view FieldUnit(const TRunField &field);
std::string_view ButtonText(const TRunFieldButton &button);

// A line's text, as typed into it; a list's item is the one whose Text it is.
std::string FieldText(const TRun &run, TRunMember member);

// A list field's items: the material, the flow method, the building ("—"
// for none), the outlet table, the pipe series (the run's own among them),
// the friction law and the water; a blank item names the default it stands
// for in this run.
std::vector<TCellChoice> FieldChoices(const TRun &run, TRunMember member);

// Whether the field takes a value: the building only with the DIN method,
// or while one is given; the inch type while the run names no series; the
// temperature under Colebrook–White, or while one is given.
bool IsFieldEnabled(const TRun &run, TRunMember member);
