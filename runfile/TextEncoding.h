#pragma once

#include <string>
#include <string_view>

// The text encodings a run file may come in.

// Whether bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);

// Where bytes stop being UTF-8, and whether they hold a character of two or
// more bytes before or after: a file that does is UTF-8 with a fault, one
// that does not is in a code page.
struct TUtf8Scan {
  std::size_t FirstBad = std::string_view::npos;
  bool HasMultiByte = false;
};
TUtf8Scan ScanUtf8(std::string_view bytes);

// The byte-order marks of UTF-16 and UTF-32, which run files are not read in
// but for UTF-16.
enum class TUnicodeMark { None, Utf16LittleEndian, Utf16BigEndian, Utf32 };
TUnicodeMark UnicodeMarkOf(std::string_view bytes);

// UTF-16 after its byte-order mark as UTF-8. Returns false at a unit that is
// half of no pair (or an odd last byte), with its offset and value.
bool DecodeUtf16(std::string_view bytes, bool isBigEndian, std::string &text,
                 std::size_t &badOffset, unsigned &badUnit);

// Bytes without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// The Unicode character of each byte from 0x80 of Windows-1250; 0 where the
// code page leaves the byte undefined.
extern const char16_t Windows1250[128];

// Windows-1250 bytes as UTF-8. Returns false at a byte the code page leaves
// undefined, with its offset; text is then unspecified.
bool DecodeWindows1250(std::string_view bytes, std::string &text, std::size_t &badOffset);
