#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether a text is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Characters, not bytes, of a UTF-8 text, so that Czech captions line up.
std::size_t DisplayWidth(std::string_view text);

// A text the user gave, fit to be quoted in a message: control characters
// written as escapes (\n, \t, \r, \u001B) so that a message stays one line
// and reaches the terminal harmless, and a long text cut after 60 characters
// with "…".
std::string Echo(std::string_view text);

// A text the user gave, shown whole: control characters escaped as by Echo,
// so that a terminal shows a name or label and does not act on it.
std::string Shown(std::string_view text);

// A CSV field (RFC 4180), quoted when it holds a quote, a comma or a line
// break. A text a spreadsheet would take for a formula (one beginning with
// "=", "+", "-", "@", a tab or a CR that is no number) gets a leading "'",
// which the run files' reader takes off again.
std::string CsvField(std::string_view text);
