#include "Calculate.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "ExtendedPrecision.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "ParseQuantity.h"
#include "SolveFlow.h"

namespace {

constexpr std::string_view kCleared = " ";
constexpr std::string_view kInch = " \"";
const std::string kWrongType = "źle wybrany typ";
const std::string kNotTwoItems = " Nejsou vyplněny dvě položky ( kromě typu trubky) ";

constexpr std::array<double, 11> kCatalogueSizes = {0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 4, 6, 8};

// A cleared label holds one blank.
void Clear(std::string &label) { label.assign(1, ' '); }

struct TBound {
  double Value;
  const char *Text;
};

// Reads one typed quantity; a readable one counts as given and is moved into
// [lower, upper], its text then showing the bound.
void ReadQuantity(std::string &text, double &value, bool &given, int &count, TBound lower,
                  TBound upper) {
  bool ok;
  ParseQuantity(text, value, ok);
  if (!ok) {
    text.clear();
    return;
  }
  ++count;
  given = true;
  if (value < lower.Value) {
    value = lower.Value;
    text = lower.Text;
  }
  if (value > upper.Value) {
    value = upper.Value;
    text = upper.Text;
  }
}

bool IsCatalogueSize(double size) {
  for (double catalogue : kCatalogueSizes)
    if (size == catalogue)
      return true;
  return false;
}

void ReadNominalSize(TFormTexts &texts, TFlowState &s, int &count) {
  s.SizeText = texts.ComboBox1;
  if (!s.SizeText.empty() && s.SizeText.back() == '"')
    s.SizeText.pop_back();
  bool ok;
  ParseQuantity(s.SizeText, s.NominalSize, ok);
  if (ok && IsCatalogueSize(s.NominalSize)) {
    ++count;
    s.HasNominalSize = true;
  } else {
    texts.ComboBox1.clear();
  }
}

void ClearResults(TFormTexts &texts, const std::string &message) {
  for (std::string *label : {&texts.Label16, &texts.Label17, &texts.Label19, &texts.Label18,
                             &texts.Label10, &texts.Label11, &texts.Label12, &texts.Label21,
                             &texts.Label22, &texts.Label23, &texts.Label24})
    Clear(*label);
  texts.Label20 = message;
}

// label := the text of a quantity, then its unit; built on the stack and
// copied once.
void Show(std::string &label, double value, std::string_view unit) {
  char text[kMaxQuantityText + 16];
  char *end = PutQuantity(text, value);
  end = std::copy(unit.begin(), unit.end(), end);
  label.assign(text, end);
}

void AppendNominalCaption(std::string &text, double x) {
  static const std::pair<double, std::string_view> kFractions[] = {
      {0.5, "1/2"}, {0.75, "3/4"}, {1.25, "1 1/4"}, {1.5, "1 1/2"}, {2.5, "2 1/2"}};
  for (const auto &[size, caption] : kFractions)
    if (x == size) {
      text += caption;
      return;
    }
  AppendQuantity(text, x);
}

// label := the caption of a nominal size with the inch mark.
void ShowNominal(std::string &label, double size) {
  label.clear();
  AppendNominalCaption(label, size);
  label += kInch;
}

// The labels of one row of a catalogue table.
struct TRowLabels {
  std::string Nominal;  // caption with the inch mark
  std::string Diameter; // with its unit
};
using TTableLabels = std::array<TRowLabels, std::tuple_size_v<TSizeTable>>;

// The labels of every row of a material's table, made once: a given size is
// one of the rows' nominal sizes and the solver brackets with rows, so their
// texts need not be formed again on every run.
const TTableLabels &RowLabelsOf(bool isCPVC) {
  static const auto kLabels = [] {
    std::array<TTableLabels, 2> labels;
    for (const bool cpvc : {false, true})
      for (std::size_t i = 0; i < labels[cpvc].size(); ++i) {
        const TPipeSize &row = SizesOf(cpvc)[i];
        ShowNominal(labels[cpvc][i].Nominal, row.Nominal);
        Show(labels[cpvc][i].Diameter, row.Diameter, " mm");
      }
    return labels;
  }();
  return kLabels[isCPVC];
}

// The index of the row with this nominal size (and diameter, when one is
// given) in a material's table; -1 for none.
int RowIndex(bool isCPVC, double nominal, const double *diameter = nullptr) {
  const TSizeTable &table = SizesOf(isCPVC);
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].Nominal == nominal && (diameter == nullptr || table[i].Diameter == *diameter))
      return static_cast<int>(i);
  return -1;
}

// label := the caption of the given nominal size.
void ShowGivenNominal(std::string &label, double size, bool isCPVC) {
  const int row = RowIndex(isCPVC, size);
  if (row >= 0)
    label = RowLabelsOf(isCPVC)[row].Nominal;
  else
    ShowNominal(label, size);
}

// Fills the caption labels of one catalogue size, when the solver found one.
void ShowSize(const TPipeSize &size, bool isCPVC, std::string &nominal, std::string &diameter) {
  if (size.Nominal <= 0)
    return;
  const int row = RowIndex(isCPVC, size.Nominal, &size.Diameter);
  if (row >= 0) {
    nominal = RowLabelsOf(isCPVC)[row].Nominal;
    diameter = RowLabelsOf(isCPVC)[row].Diameter;
  } else {
    ShowNominal(nominal, size.Nominal);
    Show(diameter, size.Diameter, " mm");
  }
}

void ShowResults(TFormTexts &texts, const TFlowState &s) {
  Show(texts.Label16, s.InnerDiameter, "  mm");
  Show(texts.Label17, s.PressureDrop, "  Pa/mb");
  Show(texts.Label18, s.FlowRate, "  l/s");
  Show(texts.Label19, s.Velocity, "  m/s");
  texts.Label24 = s.Velocity > 5 ? "Rychlost!" : "";
  for (std::string *label : {&texts.Label20, &texts.Label11, &texts.Label12, &texts.Label21,
                             &texts.Label22, &texts.Label23})
    Clear(*label);
  texts.Label10 = s.IsCPVC ? "CPVC" : "PVC";
  if (s.HasNominalSize) {
    ShowGivenNominal(texts.Label23, s.NominalSize, s.IsCPVC);
  } else {
    ShowSize(s.LowerSize, s.IsCPVC, texts.Label12, texts.Label11);
    ShowSize(s.UpperSize, s.IsCPVC, texts.Label22, texts.Label21);
  }
}

} // namespace

void RunCalculation(TFormTexts &texts) {
  // One switch for the whole run; the parser, solver and formatter then
  // only read the control word.
  const TExtendedPrecision precision;
  TFlowState &s = FlowState;
  s.HasPressureDrop = s.HasFlowRate = s.HasVelocity = s.HasNominalSize = false;
  int count = 0;
  ReadQuantity(texts.Edit1, s.PressureDrop, s.HasPressureDrop, count, {1, "1"}, {100000, "100000"});
  ReadQuantity(texts.Edit2, s.FlowRate, s.HasFlowRate, count, {0.01, "0.01"}, {10000, "10000"});
  ReadQuantity(texts.Edit3, s.Velocity, s.HasVelocity, count, {0.0001, "0.0001"}, {2.5, "2.5"});
  ReadNominalSize(texts, s, count);

  // The type must match exactly: same letter case, no blanks around it.
  const std::string_view type = texts.ComboBox2;
  const bool validType = type == "PVC" || type == "CPVC";
  s.IsCPVC = type == "CPVC";
  if (!validType) {
    ClearResults(texts, kWrongType);
    return;
  }
  if (count != 2) {
    ClearResults(texts, kNotTwoItems);
    return;
  }
  SolveFlow();
  ShowResults(texts, s);
}

bool CalculationSucceeded(const TFormTexts &texts) {
  return std::string_view(texts.Label20) == kCleared;
}

std::string NominalCaption(double x) {
  std::string caption;
  AppendNominalCaption(caption, x);
  return caption;
}
