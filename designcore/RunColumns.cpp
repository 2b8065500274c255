#include "RunColumns.h"

#include <array>

#include "Texts.h"

namespace {

struct TColumnInfo {
  TRunMember Member;
  const char *Caption;
  const char *Description;
};

const std::array<TColumnInfo, RunColumnCount> kColumns = {{
    {TRunMember::Label, "úsek", "označení úseku; odbočky odsazeny pod úsekem, z něhož vycházejí"},
    {TRunMember::None, "začátek", "úsek, na jehož konci úsek začíná; vybírá se ze seznamu"},
    {TRunMember::Type, "typ", "typ trubky; šedě typ trasy"},
    {TRunMember::Size, "rozměr", "jmenovitý rozměr, nebo „auto“: nejmenší rozměr v mezích trasy"},
    {TRunMember::FlowRate, "Q\n[l/s]",
     "průtok: zadaný, nebo jinou barvou zjištěný z výtoků; smazáním zadaného se vrátí zjištěný"},
    {TRunMember::None, "výtoky", "počty výtoků na konci úseku; upravují se v dialogu (Enter)"},
    {TRunMember::Length, "délka\n[m]", "délka úseku"},
    {TRunMember::Rise, "převýšení\n[m]", "převýšení konce nad začátkem; spád záporně"},
    {TRunMember::None, "tvarovky", "počty tvarovek a armatur; upravují se v dialogu (Enter)"},
    {TRunMember::Zeta, "ζ", "součet dalších součinitelů místních ztrát"},
    {TRunMember::Kv, "kv\n[m³/h]", "průtokový součinitel zařízení při 1 bar"},
    {TRunMember::Extra, "další ztráta\n[kPa]", "další pevná tlaková ztráta"},
    {TRunMember::MaxVelocity, "max. v\n[m/s]",
     "největší rychlost v tomto úseku; šedě mez trasy, která platí, není-li zadána"},
    {TRunMember::MaxPressureDrop, "max. R\n[Pa/mb]",
     "největší pokles tlaku R v tomto úseku; šedě mez trasy, která platí, není-li zadán"},
    {TRunMember::None, "d\n[mm]", "vnitřní rozměr trubky"},
    {TRunMember::None, "v\n[m/s]", "rychlost"},
    {TRunMember::None, "R\n[Pa/mb]", "pokles tlaku v důsledku tření"},
    {TRunMember::None, "ΣK", "součet součinitelů K tvarovek"},
    {TRunMember::None, "tření\n[kPa]", "ztráta třením: R × délka"},
    {TRunMember::None, "místní\n[kPa]", "místní ztráty: (ΣK + ζ) × ρ v² / 2"},
    {TRunMember::None, "zařízení\n[kPa]", "ztráta zařízení: 100 × (3.6 Q / kv)² + další ztráta"},
    {TRunMember::None, "výška\n[kPa]", "ztráta převýšením: ρ g × převýšení"},
    {TRunMember::None, "ztráta\n[kPa]", "tlaková ztráta úseku"},
    {TRunMember::None, "tlak za úsekem\n[kPa]", "dispoziční tlak bez ztrát až po tento úsek"},
}};

const TColumnInfo &Info(TRunColumn column) { return kColumns[static_cast<std::size_t>(column)]; }

} // namespace

TRunMember ColumnMember(TRunColumn column) { return Info(column).Member; }

bool IsTextColumn(TRunColumn column) { return ColumnMember(column) != TRunMember::None; }

TColumnEditor ColumnEditor(TRunColumn column) {
  switch (column) {
  case TRunColumn::From:
    return TColumnEditor::Choice;
  case TRunColumn::Fittings:
  case TRunColumn::Outlets:
    return TColumnEditor::Dialog;
  default:
    return IsTextColumn(column) ? TColumnEditor::Text : TColumnEditor::None;
  }
}

bool IsComputedColumn(TRunColumn column) { return column >= TRunColumn::Diameter; }

std::string_view ColumnCaption(TRunColumn column) { return Tr(Info(column).Caption); }

std::string_view ColumnDescription(TRunColumn column) { return Tr(Info(column).Description); }

TCellPlace TabbedCell(TCellPlace from, int rows, bool isBackward) {
  const int step = isBackward ? -1 : 1;
  for (int cell = from.Row * RunColumnCount + static_cast<int>(from.Column) + step;
       cell >= 0 && cell < rows * RunColumnCount; cell += step) {
    const auto column = static_cast<TRunColumn>(cell % RunColumnCount);
    // The first section starts at the supply and nowhere else.
    const bool isFirstStart = cell / RunColumnCount == 0 && column == TRunColumn::From;
    if (!IsComputedColumn(column) && !isFirstStart)
      return {cell / RunColumnCount, column};
  }
  return from;
}
