#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Calculate.h"

// What every window does with its controls, written once below the skins:
// a skin only says how to read and set a control's text and how to edit the
// size list, and binds these routines to its button and its type box.

// The calculate command as a window runs it; tests put another in its place.
using TCalculation = std::function<void(TFormTexts &)>;

// A skin's controls, named as the fields of TFormTexts; texts are UTF-8.
class TFormControls {
public:
  virtual std::string Text(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, const std::string &text) = 0;

protected:
  ~TFormControls() = default;
};

// Button1Click's work: reads the seventeen texts, runs the calculation on
// them and writes back only the texts that changed, so that unchanged inputs
// keep their caret and selection. The writes also happen when an arithmetic
// error stops the calculation; the error's text is then returned for the
// window to report.
std::optional<std::string> CalculateOnForm(TFormControls &form,
                                           const TCalculation &calculation = RunCalculation);

// The nominal size box: its item list and its text.
class TSizeList {
public:
  virtual int Count() const = 0;
  virtual void Append(std::string_view item) = 0;
  virtual void Delete(int index) = 0;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string &text) = 0;

protected:
  ~TSizeList() = default;
};

// ComboBox2Change's work: "PVC" brings back the 6" and 8" items that the
// ten-item CPVC list lacks, "CPVC" takes them off the twelve-item PVC list;
// any other type text, or a list already right, stays as it is. The size
// box's text is the user's and stays too.
void SwitchSizeList(std::string_view type, TSizeList &sizes);
