#include "Calculate.h"

#include <array>

#include "FlowState.h"
#include "FormatQuantity.h"
#include "ParseQuantity.h"
#include "SolveFlow.h"

namespace {

const std::string kCleared = " ";
const std::string kInch = " \"";
const std::string kWrongType = "źle wybrany typ";
const std::string kNotTwoItems = " Nejsou vyplněny dvě položky ( kromě typu trubky) ";

constexpr std::array<double, 11> kCatalogueSizes = {0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 4, 6, 8};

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
    *label = kCleared;
  texts.Label20 = message;
}

// Fills the caption labels of one catalogue size, when the solver found one.
void ShowSize(const TPipeSize &size, std::string &nominal, std::string &diameter) {
  if (size.Nominal > 0) {
    nominal = NominalCaption(size.Nominal) + kInch;
    diameter = FormatQuantity(size.Diameter) + " mm";
  }
}

void ShowResults(TFormTexts &texts, const TFlowState &s) {
  texts.Label16 = FormatQuantity(s.InnerDiameter) + "  mm";
  texts.Label17 = FormatQuantity(s.PressureDrop) + "  Pa/mb";
  texts.Label18 = FormatQuantity(s.FlowRate) + "  l/s";
  texts.Label19 = FormatQuantity(s.Velocity) + "  m/s";
  texts.Label24 = s.Velocity > 5 ? "Rychlost!" : "";
  for (std::string *label : {&texts.Label20, &texts.Label11, &texts.Label12, &texts.Label21,
                             &texts.Label22, &texts.Label23})
    *label = kCleared;
  texts.Label10 = s.IsCPVC ? "CPVC" : "PVC";
  if (s.HasNominalSize) {
    texts.Label23 = NominalCaption(s.NominalSize) + kInch;
  } else {
    ShowSize(s.LowerSize, texts.Label12, texts.Label11);
    ShowSize(s.UpperSize, texts.Label22, texts.Label21);
  }
}

} // namespace

void RunCalculation(TFormTexts &texts) {
  TFlowState &s = FlowState;
  s.HasPressureDrop = s.HasFlowRate = s.HasVelocity = s.HasNominalSize = false;
  int count = 0;
  ReadQuantity(texts.Edit1, s.PressureDrop, s.HasPressureDrop, count, {1, "1"}, {100000, "100000"});
  ReadQuantity(texts.Edit2, s.FlowRate, s.HasFlowRate, count, {0.01, "0.01"}, {10000, "10000"});
  ReadQuantity(texts.Edit3, s.Velocity, s.HasVelocity, count, {0.0001, "0.0001"}, {2.5, "2.5"});
  ReadNominalSize(texts, s, count);

  // The type must match exactly: same letter case, no blanks around it.
  const bool validType = texts.ComboBox2 == "PVC" || texts.ComboBox2 == "CPVC";
  s.IsCPVC = texts.ComboBox2 == "CPVC";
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

bool CalculationSucceeded(const TFormTexts &texts) { return texts.Label20 == kCleared; }

std::string NominalCaption(double x) {
  if (x == 0.5)
    return "1/2";
  if (x == 0.75)
    return "3/4";
  if (x == 1.25)
    return "1 1/4";
  if (x == 1.5)
    return "1 1/2";
  if (x == 2.5)
    return "2 1/2";
  return FormatQuantity(x);
}
