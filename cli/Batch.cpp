#include "Batch.h"

#include <algorithm>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <string>

#include "ArithmeticError.h"
#include "Report.h"

namespace {

const char *const kMembers[] = {"type", "size", "r", "q", "v"};

std::string Member(const rapidjson::Document &object, const char *key, const char *fallback) {
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd())
    return fallback;
  return {member->value.GetString(), member->value.GetStringLength()};
}

// The inputs of one line, or an error naming what is wrong with it.
bool ReadInputs(const std::string &line, TFormTexts &inputs, std::string &error) {
  rapidjson::Document object;
  object.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
  if (object.HasParseError()) {
    error = "not valid JSON at offset " + std::to_string(object.GetErrorOffset()) + ": " +
            rapidjson::GetParseError_En(object.GetParseError());
    return false;
  }
  if (!object.IsObject()) {
    error = "not a JSON object";
    return false;
  }
  // By index: rapidjson's iterator comparisons are ambiguous under C++20.
  for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i) {
    const auto &member = object.MemberBegin()[i];
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    if (std::find(std::begin(kMembers), std::end(kMembers), key) == std::end(kMembers)) {
      error = "unknown member \"" + key + "\"";
      return false;
    }
    if (!member.value.IsString()) {
      error = "member \"" + key + "\" is not a string";
      return false;
    }
  }
  inputs = InputTexts(Member(object, "type", "PVC"), Member(object, "size", ""),
                      Member(object, "r", ""), Member(object, "q", ""), Member(object, "v", ""));
  return true;
}

} // namespace

bool RunBatch(std::istream &in, std::ostream &out, bool json) {
  bool allValid = true;
  std::string line;
  for (long long number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    TFormTexts texts;
    std::string error;
    if (ReadInputs(line, texts, error)) {
      try {
        RunCalculation(texts);
      } catch (const EArithmeticError &fault) {
        error = fault.what();
      }
    }
    if (!error.empty()) {
      allValid = false;
      out << (json ? ErrorJson(number, error) : "řádek " + std::to_string(number) + ": " + error);
    } else {
      out << (json ? RunJson(texts) : RunLine(texts));
    }
    out << '\n';
  }
  return allValid;
}
