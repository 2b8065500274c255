#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Pieces of JSON. Strings are escaped as RapidJSON's Writer escapes them
// (\" \\ \b \f \n \r \t, other control characters as \u00XX), so that output
// stays byte for byte what it was. The Put functions write into room made
// beforehand (TTextBuffer::Reserve) and return the new end.

// The most bytes that PutJsonString writes for a text.
constexpr std::size_t JsonStringBound(std::string_view text) { return 2 + 6 * text.size(); }
// The most bytes that PutShortest writes.
constexpr std::size_t kShortestBound = 32;

char *PutJsonString(char *at, std::string_view text);
// The shortest text that reads back as the same double.
char *PutShortest(char *at, double value);

template <std::size_t N> char *Put(char *at, const char (&literal)[N]) {
  std::memcpy(at, literal, N - 1);
  return at + N - 1;
}
inline char *Put(char *at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// The same, appended to a text.
void AppendJsonString(std::string &out, std::string_view text);
std::string ShortestText(double value);
