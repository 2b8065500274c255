#pragma once

// A run of many sections for the design window's measurements: every kind of
// section, an "auto" size and a device among them, with a supply, so that an
// edit moves the pressure after every later section.

#include <string>

#include "PipeRun.h"
#include "RunMembers.h"

inline TRun LongRun(int sections) {
  TRun run;
  run.Supply = 5000;
  run.Residual = 100;
  run.MaxVelocity = 2;
  run.MaxPressureDrop = 500;
  run.Sections.resize(static_cast<std::size_t>(sections));
  const char *sizes[] = {"auto", "2", "1 1/2", "1 1/4", "3"};
  for (int i = 0; i < sections; ++i) {
    TRunSection &section = run.Sections[static_cast<std::size_t>(i)];
    TRunProblem problem;
    SetSectionMember(section, TRunMember::Label, "úsek " + std::to_string(i + 1), problem);
    SetSectionMember(section, TRunMember::Size, sizes[i % 5], problem);
    SetSectionMember(section, TRunMember::FlowRate, std::to_string(0.5 + (i % 7) * 0.25), problem);
    SetSectionMember(section, TRunMember::Length, std::to_string(1 + i % 13), problem);
    SetSectionMember(section, TRunMember::Rise, i % 3 ? "0" : "0.5", problem);
    section.Fittings[0] = i % 4;
    if (i % 50 == 0)
      SetSectionMember(section, TRunMember::Kv, "12", problem);
  }
  return run;
}
