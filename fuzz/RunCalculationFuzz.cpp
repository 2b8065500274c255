// RunCalculation on arbitrary control texts. The input's lines are the texts
// of Edit1, Edit2, Edit3, ComboBox1 and ComboBox2, then the twelve labels,
// then the five inputs of a second run against the same state.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ArithmeticError.h"
#include "Calculate.h"
#include "Check.h"
#include "FlowState.h"

namespace {

const std::string kTwoItems = " Nejsou vyplněny dvě položky ( kromě typu trubky) ";
const std::string kWrongType = "źle wybrany typ";

std::vector<std::string> Fields(std::string_view data) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = data.find('\n', start);
    fields.emplace_back(data.substr(start, end - start));
    if (end == std::string_view::npos)
      return fields;
    start = end + 1;
  }
}

std::string Field(const std::vector<std::string> &fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

void CheckInput(const std::string &before, const std::string &after,
                std::initializer_list<const char *> bounds) {
  if (after == before || after.empty())
    return;
  bool isBound = false;
  for (const char *bound : bounds)
    isBound = isBound || after == bound;
  FUZZ_CHECK(isBound);
}

// A formatted number followed by its unit.
void CheckQuantity(const std::string &label, std::string_view unit) {
  FUZZ_CHECK(label.size() > unit.size() && label.ends_with(unit));
  const std::string_view number(label.data(), label.size() - unit.size());
  FUZZ_CHECK(number.front() >= '0' && number.front() <= '9');
  FUZZ_CHECK(number.find_first_not_of("0123456789. tyslnmdb") == std::string_view::npos);
}

std::vector<std::string *> Labels(TFormTexts &t) {
  return {&t.Label10, &t.Label11, &t.Label12, &t.Label16, &t.Label17, &t.Label18,
          &t.Label19, &t.Label20, &t.Label21, &t.Label22, &t.Label23, &t.Label24};
}

void Run(TFormTexts &texts) {
  const TFormTexts before = texts;
  try {
    RunCalculation(texts);
  } catch (const EArithmeticError &) {
    FUZZ_CHECK(!"an arithmetic error escaped the calculate command");
  }
  CheckInput(before.Edit1, texts.Edit1, {"1", "100000"});
  CheckInput(before.Edit2, texts.Edit2, {"0.01", "10000"});
  CheckInput(before.Edit3, texts.Edit3, {"0.0001", "2.5"});
  CheckInput(before.ComboBox1, texts.ComboBox1, {});
  FUZZ_CHECK(texts.ComboBox2 == before.ComboBox2);
  FUZZ_CHECK(texts.Label20 == " " || texts.Label20 == kWrongType || texts.Label20 == kTwoItems);
  for (const std::string *label : Labels(texts))
    for (const char *bad : {"nan", "inf", "-"})
      FUZZ_CHECK(label->find(bad) == std::string::npos);
  if (CalculationSucceeded(texts)) {
    CheckQuantity(texts.Label16, "  mm");
    CheckQuantity(texts.Label17, "  Pa/mb");
    CheckQuantity(texts.Label18, "  l/s");
    CheckQuantity(texts.Label19, "  m/s");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto fields = Fields({reinterpret_cast<const char *>(data), size});
  FlowState = TFlowState{};
  TFormTexts texts;
  std::string *inputs[] = {&texts.Edit1, &texts.Edit2, &texts.Edit3, &texts.ComboBox1,
                           &texts.ComboBox2};
  for (std::size_t i = 0; i < 5; ++i)
    *inputs[i] = Field(fields, i);
  const auto labels = Labels(texts);
  for (std::size_t i = 0; i < labels.size(); ++i)
    *labels[i] = Field(fields, 5 + i);
  Run(texts);
  if (fields.size() > 17) {
    for (std::size_t i = 0; i < 5; ++i)
      *inputs[i] = Field(fields, 17 + i);
    Run(texts);
  }
  return 0;
}
