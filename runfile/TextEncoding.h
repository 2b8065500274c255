#pragma once

#include <string>
#include <string_view>

// The text encodings a run file may come in.

// Whether bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);

// Bytes without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// The Unicode character of each byte from 0x80 of Windows-1250; 0 where the
// code page leaves the byte undefined.
extern const char16_t Windows1250[128];

// Windows-1250 bytes as UTF-8. Returns false at a byte the code page leaves
// undefined, with its offset; text is then unspecified.
bool DecodeWindows1250(std::string_view bytes, std::string &text, std::size_t &badOffset);
