#include "Text.h"

#include <cstdint>

#include "RunFile.h"

namespace {

constexpr std::size_t kEchoCharacters = 60;

// The length of the UTF-8 sequence at the start of text, 0 when it is not a
// valid one.
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80)
    return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length)
    return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

// A character that a terminal would act on rather than show: C0, DEL, C1.
bool IsControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1)
    return lead < 0x20 || lead == 0x7F;
  return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

void AppendHex(std::string &out, const char *prefix, unsigned char code) {
  const char *digits = "0123456789ABCDEF";
  out += prefix;
  out += digits[code >> 4];
  out += digits[code & 0xF];
}

// A control character as the escape a reader of C or JSON knows.
void AppendEscape(std::string &out, std::string_view character) {
  switch (character[0]) {
  case '\n':
    out += "\\n";
    return;
  case '\r':
    out += "\\r";
    return;
  case '\t':
    out += "\\t";
    return;
  default:
    // C1 controls are U+0080 to U+009F, their second byte the code.
    AppendHex(out, "\\u00", static_cast<unsigned char>(character.back()));
  }
}

} // namespace

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    if (length == 0)
      return false;
    text.remove_prefix(length);
  }
  return true;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (unsigned char c : text)
    width += (c & 0xC0) != 0x80;
  return width;
}

// Whether every byte of text stands for itself in an echo: printable ASCII.
bool IsPrintableAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c >= 0x7F)
      return false;
  return true;
}

namespace {

// The text with its control characters escaped, cut after most characters.
std::string Escaped(std::string_view text, std::size_t most) {
  // The usual text, short and plain, is its own echo.
  if (text.size() <= most && IsPrintableAscii(text))
    return std::string(text);
  std::string echo;
  for (std::size_t characters = 0; !text.empty(); ++characters) {
    if (characters == most)
      return echo + "…";
    const std::size_t length = SequenceLength(text);
    if (length == 0) {
      // A byte of no valid sequence, which only a careless caller passes.
      AppendHex(echo, "\\x", static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    const std::string_view character = text.substr(0, length);
    if (IsControl(character))
      AppendEscape(echo, character);
    else
      echo += character;
    text.remove_prefix(length);
  }
  return echo;
}

} // namespace

std::string Echo(std::string_view text) { return Escaped(text, kEchoCharacters); }

std::string Shown(std::string_view text) { return Escaped(text, std::string_view::npos); }

std::string CsvField(std::string_view text) {
  std::string guarded = FormulaGuarded(text);
  if (text.find_first_of("\",\r\n") == std::string_view::npos)
    return guarded;
  std::string quoted = "\"";
  for (char c : guarded)
    quoted += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
  return quoted + "\"";
}
