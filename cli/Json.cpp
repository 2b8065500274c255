#include "Json.h"

#include <charconv>

std::string ShortestText(double value) {
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

void WriteString(TJsonWriter &json, const char *key, const std::string &text) {
  json.Key(key);
  json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void WriteNumber(TJsonWriter &json, const char *key, double value) {
  const std::string text = ShortestText(value);
  json.Key(key);
  json.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}
