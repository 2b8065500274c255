#include "FormBinding.h"

#include <array>
#include <utility>

#include "ArithmeticError.h"

namespace {

// The fields of TFormTexts with the names of their controls.
constexpr std::array<std::pair<std::string TFormTexts::*, std::string_view>, 17> kFields = {{
    {&TFormTexts::Edit1, "Edit1"},
    {&TFormTexts::Edit2, "Edit2"},
    {&TFormTexts::Edit3, "Edit3"},
    {&TFormTexts::ComboBox1, "ComboBox1"},
    {&TFormTexts::ComboBox2, "ComboBox2"},
    {&TFormTexts::Label10, "Label10"},
    {&TFormTexts::Label11, "Label11"},
    {&TFormTexts::Label12, "Label12"},
    {&TFormTexts::Label16, "Label16"},
    {&TFormTexts::Label17, "Label17"},
    {&TFormTexts::Label18, "Label18"},
    {&TFormTexts::Label19, "Label19"},
    {&TFormTexts::Label20, "Label20"},
    {&TFormTexts::Label21, "Label21"},
    {&TFormTexts::Label22, "Label22"},
    {&TFormTexts::Label23, "Label23"},
    {&TFormTexts::Label24, "Label24"},
}};

// The PVC list's last two items, which the CPVC list lacks.
constexpr std::string_view kSixInch = "6\"";
constexpr std::string_view kEightInch = "8\"";
constexpr int kPVCItems = 12;
constexpr int kCPVCItems = 10;

TFormTexts ReadTexts(const TFormControls &form) {
  TFormTexts texts;
  for (const auto &[field, control] : kFields)
    texts.*field = form.Text(control);
  return texts;
}

void WriteChangedTexts(TFormControls &form, const TFormTexts &before, const TFormTexts &after) {
  for (const auto &[field, control] : kFields)
    if (before.*field != after.*field)
      form.SetText(control, after.*field);
}

} // namespace

std::optional<std::string> CalculateOnForm(TFormControls &form, const TCalculation &calculation) {
  const TFormTexts before = ReadTexts(form);
  TFormTexts after = before;
  std::optional<std::string> error;
  try {
    calculation(after);
  } catch (const EArithmeticError &fault) {
    error = fault.what();
  }
  WriteChangedTexts(form, before, after);
  return error;
}

void SwitchSizeList(std::string_view type, TSizeList &sizes) {
  const int count = sizes.Count();
  const std::string text = sizes.Text();
  if (type == "PVC" && count == kCPVCItems) {
    sizes.Append(kSixInch);
    sizes.Append(kEightInch);
  } else if (type == "CPVC" && count == kPVCItems) {
    // One item at a time: clearing a list would clear the box's text too.
    sizes.Delete(kPVCItems - 1);
    sizes.Delete(kPVCItems - 2);
  } else {
    return;
  }
  // A list whose current item goes may take the box's text with it.
  if (sizes.Text() != text)
    sizes.SetText(text);
}
