#include "RunFieldsPage.h"

#include <array>

#include "RunBranches.h"
#include "RunMembers.h"
#include "RunWords.h"
#include "SheetContent.h"
#include "SizeTable.h"
#include "Texts.h"

namespace {

using M = TRunMember;

constexpr std::array<TRunField, 16> kFields = {{
    {M::Name, "název:", "", TFieldKind::Line, 0, 0},
    {M::Project, "projekt:", "", TFieldKind::Line, 0, 1},
    {M::Author, "zpracoval:", "", TFieldKind::Line, 0, 2},
    {M::Note, "poznámka:", "", TFieldKind::Line, 0, 3},
    {M::Series, "řada trubek:", "", TFieldKind::List, 0, 4},
    {M::Friction, "tření:", "", TFieldKind::List, 0, 5},
    {M::Type, "typ trubky:", "", TFieldKind::List, 1, 0},
    {M::Supply, "dispoziční tlak:", "kPa", TFieldKind::Line, 1, 1},
    {M::Residual, "nejmenší tlak na konci:", "kPa", TFieldKind::Line, 1, 2},
    {M::Water, "voda:", "", TFieldKind::List, 1, 3},
    {M::Temperature, "teplota vody:", "°C", TFieldKind::Line, 1, 4},
    {M::MaxVelocity, "největší rychlost [v]:", "m/s", TFieldKind::Line, 2, 0},
    {M::MaxPressureDrop, "největší pokles tlaku [R]:", "Pa/mb", TFieldKind::Line, 2, 1},
    {M::FlowMethod, "metoda průtoku:", "", TFieldKind::List, 2, 2},
    {M::Building, "druh budovy:", "", TFieldKind::List, 2, 3},
    {M::OutletTable, "tabulka výtoků:", "", TFieldKind::List, 2, 4},
}};

constexpr std::array<TRunFieldButton, 2> kButtons = {{
    {TCommand::FittingK, "součinitele tvarovek…", 2, 5},
    {TCommand::OutletKinds, "druhy výtoků…", 2, 5},
}};

std::string_view LawWords(TFrictionLaw law) {
  return law == TFrictionLaw::Colebrook ? Tr("Colebrook–White") : Tr("zákon kalkulátoru");
}

// "výchozí (…)": what a list's blank item stands for.
std::string DefaultWords(std::string_view what) { return FormatText(Tr("výchozí ({0})"), {what}); }

} // namespace

std::span<const TRunField> RunFields() { return kFields; }

std::span<const TRunFieldButton> RunFieldButtons() { return kButtons; }

std::string_view FieldCaption(const TRunField &field) { return Tr(field.Caption); }

std::string_view FieldUnit(const TRunField &field) {
  return field.Unit.empty() ? field.Unit : Tr(field.Unit);
}

std::string_view ButtonText(const TRunFieldButton &button) { return Tr(button.Text); }

std::string FieldText(const TRun &run, TRunMember member) { return RunMemberText(run, member); }

std::vector<TCellChoice> FieldChoices(const TRun &run, TRunMember member) {
  std::vector<TCellChoice> choices;
  switch (member) {
  case M::Series:
    choices.push_back({std::string(Tr("palcový katalog")), ""});
    for (const std::string &name : SeriesNames(run))
      choices.push_back({name, name});
    break;
  case M::Friction: {
    TRun byDefault = run;
    byDefault.Friction.reset();
    choices.push_back({DefaultWords(LawWords(RunFrictionLaw(byDefault))), ""});
    for (const TFrictionLaw law : {TFrictionLaw::Catalogue, TFrictionLaw::Colebrook})
      choices.push_back({std::string(LawWords(law)), std::string(FrictionLawName(law))});
    break;
  }
  case M::Water:
    choices.push_back({std::string(Tr("studená")), "cold"});
    choices.push_back({std::string(Tr("teplá")), "hot"});
    break;
  case M::OutletTable: {
    const std::optional<TOutletTable> table = DefaultOutletTable(run.FlowMethod);
    choices.push_back({table ? DefaultWords(sheet::OutletTableWords(*table)) : "—", ""});
    for (const TOutletTable each :
         {TOutletTable::Din1988300, TOutletTable::Csn755455, TOutletTable::Pn92B01706})
      choices.push_back({sheet::OutletTableWords(each), std::string(OutletTableName(each))});
    break;
  }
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
  switch (member) {
  case M::Building:
    return run.FlowMethod == TFlowMethod::Din1988300 || run.Building.has_value();
  // The inch type holds for sections of no series while the run names none.
  case M::Type:
    return run.Series.empty();
  // The catalogue law is for water at 20 °C.
  case M::Temperature:
    return RunFrictionLaw(run) == TFrictionLaw::Colebrook || run.Temperature.has_value();
  default:
    return true;
  }
}
