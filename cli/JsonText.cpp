#include "JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "ShortestDecimal.h"

namespace {

// For each byte: 0 when it stands for itself, else the letter of its escape
// ('u' for \u00XX).
constexpr std::array<char, 256> kEscapes = [] {
  std::array<char, 256> escapes{};
  for (int c = 0; c < 0x20; ++c)
    escapes[c] = 'u';
  escapes['\b'] = 'b';
  escapes['\f'] = 'f';
  escapes['\n'] = 'n';
  escapes['\r'] = 'r';
  escapes['\t'] = 't';
  escapes['"'] = '"';
  escapes['\\'] = '\\';
  return escapes;
}();

// Whether any of eight bytes needs an escape: below 0x20, '"' or '\\'.
bool AnyToEscape(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const auto zeroByte = [&](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  const std::uint64_t below = (bytes - kOnes * 0x20) & ~bytes & kHighs;
  return (below | zeroByte(bytes ^ (kOnes * '"')) | zeroByte(bytes ^ (kOnes * '\\'))) != 0;
}

char *PutEscaped(char *at, char c) {
  const char escape = kEscapes[static_cast<unsigned char>(c)];
  if (escape == 0) {
    *at++ = c;
    return at;
  }
  *at++ = '\\';
  *at++ = escape;
  if (escape == 'u') {
    const char *digits = "0123456789ABCDEF";
    const auto code = static_cast<unsigned char>(c);
    *at++ = '0';
    *at++ = '0';
    *at++ = digits[code >> 4];
    *at++ = digits[code & 0xF];
  }
  return at;
}

} // namespace

char *PutJsonString(char *at, std::string_view text) {
  *at++ = '"';
  const char *from = text.data(), *end = from + text.size();
  // Eight plain bytes at a time, the usual case.
  for (std::uint64_t bytes; end - from >= 8; from += 8, at += 8) {
    std::memcpy(&bytes, from, 8);
    if (AnyToEscape(bytes))
      break;
    std::memcpy(at, &bytes, 8);
  }
  for (; from != end; ++from)
    at = PutEscaped(at, *from);
  *at++ = '"';
  return at;
}

char *PutShortest(char *at, double value) {
  // A negative number is its magnitude's text after a minus, as the library
  // writes it: the pressures after the sections of a run short of supply.
  if (std::signbit(value)) {
    *at++ = '-';
    value = -value;
  }
  // A zero, the most common number of a run's output, passes over the
  // library.
  if (value == 0) {
    *at++ = '0';
    return at;
  }
  if (TDecimal decimal; FindShortestDecimal(value, decimal))
    return PutDecimal(at, decimal);
  return std::to_chars(at, at + kShortestBound, value).ptr;
}

void AppendJsonString(std::string &out, std::string_view text) {
  const std::size_t size = out.size();
  out.resize(size + JsonStringBound(text));
  out.resize(PutJsonString(out.data() + size, text) - out.data());
}

std::string ShortestText(double value) {
  char text[kShortestBound];
  return {text, PutShortest(text, value)};
}
