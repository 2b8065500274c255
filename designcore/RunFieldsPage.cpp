#include "RunFieldsPage.h"

#include <array>

#include "RunBranches.h"
#include "RunMembers.h"
#include "RunWords.h"
#include "Texts.h"

namespace {

using M = TRunMember;

constexpr std::array<TRunField, 11> kFields = {{
    {M::Name, "název:", "", TFieldKind::Line, 0, 0},
    {M::Project, "projekt:", "", TFieldKind::Line, 0, 1},
    {M::Author, "zpracoval:", "", TFieldKind::Line, 0, 2},
    {M::Note, "poznámka:", "", TFieldKind::Line, 0, 3},
    {M::Type, "typ trubky:", "", TFieldKind::List, 1, 0},
    {M::Supply, "dispoziční tlak:", "kPa", TFieldKind::Line, 1, 1},
    {M::Residual, "nejmenší tlak na konci:", "kPa", TFieldKind::Line, 1, 2},
    {M::Building, "druh budovy:", "", TFieldKind::List, 1, 3},
    {M::MaxVelocity, "největší rychlost [v]:", "m/s", TFieldKind::Line, 2, 0},
    {M::MaxPressureDrop, "největší pokles tlaku [R]:", "Pa/mb", TFieldKind::Line, 2, 1},
    {M::FlowMethod, "metoda průtoku:", "", TFieldKind::List, 2, 2},
}};

constexpr std::array<TRunFieldButton, 2> kButtons = {{
    {TCommand::FittingK, "součinitele tvarovek…", 2, 3},
    {TCommand::OutletKinds, "druhy výtoků…", 2, 3},
}};

} // namespace

std::span<const TRunField> RunFields() { return kFields; }

std::span<const TRunFieldButton> RunFieldButtons() { return kButtons; }

std::string_view FieldCaption(const TRunField &field) { return Tr(field.Caption); }

std::string_view FieldUnit(const TRunField &field) {
  return field.Unit.empty() ? field.Unit : Tr(field.Unit);
}

std::string_view ButtonText(const TRunFieldButton &button) { return Tr(button.Text); }

std::string FieldText(const TRun &run, TRunMember member) { return RunMemberText(run, member); }

std::vector<TCellChoice> FieldChoices(TRunMember member) {
  std::vector<TCellChoice> choices;
  switch (member) {
  case M::Type:
    for (const TPipeType type : {TPipeType::PVC, TPipeType::CPVC})
      choices.push_back({std::string(PipeTypeWords(type)), std::string(PipeTypeWords(type))});
    break;
  case M::FlowMethod:
    for (const TFlowMethod method : FlowMethods)
      choices.push_back(
          {std::string(FlowMethodWords(method)), std::string(FlowMethodName(method))});
    break;
  case M::Building:
    choices.push_back({"—", ""});
    for (const TBuilding building : Buildings)
      choices.push_back(
          {std::string(BuildingWords(building)), std::string(BuildingName(building))});
    break;
  default:
    break;
  }
  return choices;
}

bool IsFieldEnabled(const TRun &run, TRunMember member) {
  return member != M::Building || run.FlowMethod == TFlowMethod::Din1988300 ||
         run.Building.has_value();
}
