#pragma once

#include <string>

// The texts of the window's controls that the calculate command reads and
// writes, each named after its control.
struct TFormTexts {
  std::string Edit1;     // input: pressure drop R, Pa/m
  std::string Edit2;     // input: flow rate Q, l/s
  std::string Edit3;     // input: velocity v, m/s
  std::string ComboBox1; // input: nominal size, inches
  std::string ComboBox2; // input: pipe type
  std::string Label10;   // pipe type of the result
  std::string Label11;   // inner diameter of the size below
  std::string Label12;   // nominal size of the size below
  std::string Label16;   // inner diameter d
  std::string Label17;   // pressure drop R
  std::string Label18;   // flow rate Q
  std::string Label19;   // velocity v
  std::string Label20;   // message line
  std::string Label21;   // inner diameter of the size above
  std::string Label22;   // nominal size of the size above
  std::string Label23;   // the given nominal size
  std::string Label24;   // velocity warning

  bool operator==(const TFormTexts &) const = default;
};

// The calculation behind the button: reads and corrects the inputs, checks
// them, solves FlowState and writes the result labels, or an input error on
// the message line. Throws EArithmeticError should the solver fault; texts
// written before that stay written.
void RunCalculation(TFormTexts &texts);

// Whether the last run of RunCalculation on these texts reached the solver.
bool CalculationSucceeded(const TFormTexts &texts);

// The caption of a nominal size in inches: "1 1/4" for 1.25, "4" for 4.
std::string NominalCaption(double x);
