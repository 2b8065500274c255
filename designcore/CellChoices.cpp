#include "CellChoices.h"

#include "DesignWords.h"
#include "FlowState.h"
#include "RunWords.h"

std::vector<TCellChoice> CellChoices(const TRun &run, std::size_t row, TRunColumn column) {
  if (column == TRunColumn::Type)
    return {{"podle trasy (" + std::string(PipeTypeWords(run.Type)) + ")", ""},
            {"PVC", "PVC"},
            {"CPVC", "CPVC"}};
  if (column != TRunColumn::Size)
    return {};
  std::vector<TCellChoice> choices = {{"auto", "auto"}};
  const bool isCPVC = SectionType(run, run.Sections.at(row)) == TPipeType::CPVC;
  for (int size = 0; size < RowsInUse(isCPVC); ++size) {
    const std::string nominal = NominalWords(SizesOf(isCPVC)[size].Nominal);
    choices.push_back({nominal, nominal});
  }
  return choices;
}

bool IsChoiceTyped(TRunColumn column) { return column == TRunColumn::Size; }
