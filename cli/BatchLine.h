#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Calculate.h"

// Reads the inputs of batch lines: each a JSON object of distinct string
// members "type", "size", "r", "q", "v". One reader serves every line and
// keeps its working memory.
class TLineInputs {
public:
  TLineInputs();
  ~TLineInputs();
  TLineInputs(const TLineInputs &) = delete;
  TLineInputs &operator=(const TLineInputs &) = delete;

  // The inputs of a line into given (members not named hold their
  // defaults), or false with what is wrong in error.
  bool Read(std::string_view line, TFormTexts &given, std::string &error);
  // The same by RapidJSON alone, without the quick way for plain lines; both
  // must agree on every line.
  bool ReadThoroughly(std::string_view line, TFormTexts &given, std::string &error);

private:
  class TMembers;
  bool ReadPlain(std::string_view line);

  std::unique_ptr<TMembers> Members;
  std::string NameScratch, ValueScratch;
  struct TReader;
  std::unique_ptr<TReader> Reader;
};
