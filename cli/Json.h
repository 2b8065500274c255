#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>

using TJsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The shortest text that reads back as the same double.
std::string ShortestText(double value);

// A member holding a text.
void WriteString(TJsonWriter &json, const char *key, const std::string &text);

// A member holding a number in its shortest round-trip form.
void WriteNumber(TJsonWriter &json, const char *key, double value);
