#pragma once

// The worked pipe run, built from the texts a person would type, and the same
// run as a JSON file and as a CSV file from a spreadsheet in a Czech locale.
// Every kind of loss appears: an "auto" section, a rise and a fall, a device
// by kv with an extra loss, a replaced K; the supply is not enough.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "PipeRun.h"
#include "RunMembers.h"

namespace worked {

inline void Set(TRunSection &section, TRunMember member, std::string_view text) {
  TRunProblem problem;
  ASSERT_TRUE(SetSectionMember(section, member, text, problem)) << ProblemText(problem);
}

inline void Count(TRunSection &section, TFittingKind kind, int count) {
  section.Fittings[FittingIndex(kind)] = count;
}

// One section from the texts of its label, type, size, q, length and rise.
inline TRunSection Section(std::string_view label, std::string_view type, std::string_view size,
                           std::string_view q, std::string_view length, std::string_view rise) {
  TRunSection section;
  Set(section, TRunMember::Label, label);
  Set(section, TRunMember::Type, type);
  Set(section, TRunMember::Size, size);
  Set(section, TRunMember::FlowRate, q);
  Set(section, TRunMember::Length, length);
  Set(section, TRunMember::Rise, rise);
  return section;
}

inline TRun Run() {
  TRun run;
  run.Name = "Rozvod vody, objekt B";
  run.Project = "Zakázka 24/017";
  run.Author = "Ing. J. Novák";
  run.Note = "Voda 20 °C, tlak z přípojky";
  TRunProblem problem;
  const std::pair<TRunMember, std::string_view> values[] = {{TRunMember::Supply, "300"},
                                                            {TRunMember::Residual, "150"},
                                                            {TRunMember::MaxVelocity, "2"},
                                                            {TRunMember::MaxPressureDrop, "350"}};
  for (const auto &[member, text] : values)
    EXPECT_TRUE(SetRunMember(run, member, text, problem)) << ProblemText(problem);
  EXPECT_TRUE(SetFittingK(run, TFittingKind::TeeBranch, "1.8", problem));

  TRunSection supply = Section("přívod", "", "auto", "3.2", "42.5", "");
  Count(supply, TFittingKind::Elbow90, 4);
  Count(supply, TFittingKind::GateValve, 1);
  Count(supply, TFittingKind::TeeRun, 1);
  Count(supply, TFittingKind::ButterflyValve, 1);

  TRunSection riser = Section("stoupačka", "CPVC", "1 1/2 \"", "1,5", "12", "9.6");
  Count(riser, TFittingKind::Elbow90, 3);
  Count(riser, TFittingKind::TeeBranch, 1);
  Count(riser, TFittingKind::BallValve, 1);
  Set(riser, TRunMember::Zeta, "0.5");

  TRunSection meter = Section("vodoměr", "", "1.25", "2.2", "3.2", "");
  Count(meter, TFittingKind::GateValve, 2);
  Count(meter, TFittingKind::SwingCheckValve, 1);
  Set(meter, TRunMember::Kv, "10");
  Set(meter, TRunMember::Extra, "15");

  TRunSection fall = Section("spád", "", "1", "0.75", "25.8", "-4.5");
  Count(fall, TFittingKind::Elbow45, 2);
  Count(fall, TFittingKind::GlobeValve, 1);
  Count(fall, TFittingKind::Elbow90Long, 2);

  run.Sections = {supply, riser, meter, fall};
  return run;
}

inline constexpr std::string_view kJson = R"({
  "version": 1,
  "name": "Rozvod vody, objekt B",
  "project": "Zakázka 24/017",
  "author": "Ing. J. Novák",
  "note": "Voda 20 °C, tlak z přípojky",
  "type": "PVC",
  "supply": 300,
  "residual": 150,
  "max_v": 2,
  "max_r": 350,
  "fitting_k": {"tee_branch": 1.8},
  "sections": [
    {"label": "přívod", "size": "auto", "q": 3.2, "length": 42.5,
     "fittings": {"elbow_90": 4, "gate_valve": 1, "tee_run": 1, "butterfly_valve": 1}},
    {"label": "stoupačka", "type": "CPVC", "size": "1 1/2 \"", "q": "1,5", "length": 12,
     "rise": 9.6, "fittings": {"elbow_90": 3, "tee_branch": 1, "ball_valve": 1}, "zeta": 0.5},
    {"label": "vodoměr", "size": 1.25, "q": 2.2, "length": 3.2,
     "fittings": {"gate_valve": 2, "swing_check_valve": 1}, "kv": 10, "extra": 15},
    {"label": "spád", "size": "1", "q": 0.75, "length": 25.8, "rise": -4.5,
     "fittings": {"elbow_45": 2, "globe_valve": 1, "elbow_90_long": 2}}
  ]
}
)";

// The sections as a spreadsheet in a Czech locale saves them: ";" between
// cells, decimal commas, Windows-1250, CRLF; the run-level values come apart.
inline constexpr std::string_view kCsv =
    "label;type;size;q;length;rise;zeta;kv;extra;elbow_90;elbow_90_long;elbow_45;tee_run;"
    "tee_branch;gate_valve;ball_valve;globe_valve;swing_check_valve;butterfly_valve\r\n"
    "p\xF8\xEDvod;;auto;3,2;42,5;;;;;4;;;1;;1;;;;1\r\n"
    "stoupa\xE8ka;CPVC;\"1 1/2 \"\"\";1,5;12;9,6;0,5;;;3;;;;1;;1;;;\r\n"
    "vodom\xECr;;1,25;2,2;3,2;;;10;15;;;;;;2;;;1;\r\n"
    "sp\xE1\x64;;1;0,75;25,8;-4,5;;;;;2;2;;;;;1;;\r\n"
    ";;;;;;;;;;;;;;;;;;\r\n";

} // namespace worked
