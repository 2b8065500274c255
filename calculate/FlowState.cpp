#include "FlowState.h"

#include "SolveFlow.h"

const TSizeTable &SizesOf(bool isCPVC) { return isCPVC ? CPVCSizes : PVCSizes; }

int RowsInUse(bool isCPVC) { return isCPVC ? CPVCRowsOffered : PVCRowsOffered; }

TFlowState FlowState;

void SolveFlow() {
  TFlowState &s = FlowState;
  const TSizeTable &table = SizesOf(s.IsCPVC);
  // CPVC's 6 and 8 inch rows can be looked up but never bracket.
  if (s.HasNominalSize)
    for (const TPipeSize &row : table)
      if (row.Nominal == s.NominalSize)
        s.InnerDiameter = row.Diameter;
  s.LowerSize = {};
  s.UpperSize = {};
  TFlowGiven given;
  given.HasDiameter = s.HasNominalSize;
  given.HasPressureDrop = s.HasPressureDrop;
  given.HasFlowRate = s.HasFlowRate;
  given.HasVelocity = s.HasVelocity;
  given.Values = {s.InnerDiameter, s.PressureDrop, s.FlowRate, s.Velocity};
  const TFlowResult result = SolveFlow(TPipeWall{}, TWater{}, given);
  s.InnerDiameter = result.Flow.Diameter;
  s.PressureDrop = result.Flow.PressureDrop;
  s.FlowRate = result.Flow.FlowRate;
  s.Velocity = result.Flow.Velocity;
  if (result.Outcome == TFlowOutcome::Solved && !s.HasNominalSize) {
    const TSizeBracket bracket = BracketDiameter(table, RowsInUse(s.IsCPVC), s.InnerDiameter);
    s.LowerSize = bracket.Lower;
    s.UpperSize = bracket.Upper;
  }
}
