#include "Corrections.h"

#include "Text.h"

namespace {

constexpr std::string_view kRefusal = "--strict:";

// "r '0.5' would become '1'", "v '1m' would be emptied".
std::string Refusal(const TCorrection &correction) {
  std::string text = std::string(correction.Input) + " '" + Echo(correction.Given) + "' would ";
  return text + (correction.Now.empty() ? "be emptied" : "become '" + correction.Now + "'");
}

void Refuse(TFormTexts &texts, const TFormTexts &given, const TCorrections &corrections) {
  for (std::string TFormTexts::*input :
       {&TFormTexts::Edit1, &TFormTexts::Edit2, &TFormTexts::Edit3, &TFormTexts::ComboBox1})
    texts.*input = given.*input;
  for (std::string *label : {&texts.Label16, &texts.Label17, &texts.Label19, &texts.Label18,
                             &texts.Label10, &texts.Label11, &texts.Label12, &texts.Label21,
                             &texts.Label22, &texts.Label23, &texts.Label24})
    label->assign(1, ' ');
  texts.Label20 = RefusalMessage(corrections);
}

} // namespace

void TCorrections::Find(const TFormTexts &given, const TFormTexts &corrected) {
  struct TInput {
    const char *Name, *Caption;
    std::string TFormTexts::*Text;
  };
  static const TInput kInputs[] = {{"r", "R", &TFormTexts::Edit1},
                                   {"q", "Q", &TFormTexts::Edit2},
                                   {"v", "v", &TFormTexts::Edit3},
                                   {"size", "d", &TFormTexts::ComboBox1}};
  Count = 0;
  for (const TInput &input : kInputs)
    if (given.*input.Text != corrected.*input.Text) {
      TCorrection &item = Items[Count++];
      item.Input = input.Name;
      item.Caption = input.Caption;
      item.Given = given.*input.Text;
      item.Now = corrected.*input.Text;
    }
}

void CalculateChecked(const TFormTexts &given, TFormTexts &texts, TCorrections &corrections,
                      bool strict) {
  // Only the inputs: every run that ends writes all the labels.
  for (std::string TFormTexts::*input : {&TFormTexts::Edit1, &TFormTexts::Edit2, &TFormTexts::Edit3,
                                         &TFormTexts::ComboBox1, &TFormTexts::ComboBox2})
    texts.*input = given.*input;
  RunCalculation(texts);
  corrections.Find(given, texts);
  if (strict && !corrections.empty())
    Refuse(texts, given, corrections);
}

std::string RefusalMessage(const TCorrections &corrections) {
  std::string message(kRefusal);
  const char *separator = " ";
  for (const TCorrection &correction : corrections) {
    message += separator + Refusal(correction);
    separator = "; ";
  }
  return message;
}

std::string CorrectionNote(const TCorrection &correction) {
  const std::string given = "--" + std::string(correction.Input) + " '" + Echo(correction.Given);
  return given +
         (correction.Now.empty() ? "' was emptied" : "' was corrected to '" + correction.Now + "'");
}

bool Refused(const TFormTexts &texts) { return texts.Label20.starts_with(kRefusal); }

std::string_view CorrectedText(const TCorrection &correction) {
  if (correction.Now.empty())
    return "(prázdný)";
  return correction.Now;
}
