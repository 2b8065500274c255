#include "TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace {

// Appends a character of the Basic Multilingual Plane.
void AppendUtf8(std::string &text, char16_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Appends any character.
void AppendUtf8(std::string &text, char32_t c) {
  if (c < 0x10000) {
    AppendUtf8(text, static_cast<char16_t>(c));
    return;
  }
  text += static_cast<char>(0xF0 | (c >> 18));
  text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  text += static_cast<char>(0x80 | (c & 0x3F));
}

// The length of the UTF-8 sequence at bytes[i], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80)
    return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF; // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0; // overlong
    if (lead == 0xED)
      high = 0x9F; // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      low = 0x90; // overlong
    if (lead == 0xF4)
      high = 0x8F; // above U+10FFFF
  } else {
    return 0;
  }
  if (i + length > bytes.size() || byte(i + 1) < low || byte(i + 1) > high)
    return 0;
  for (std::size_t k = i + 2; k < i + length; ++k)
    if (byte(k) < 0x80 || byte(k) > 0xBF)
      return 0;
  return length;
}

} // namespace

// Code page 1250 from 0x80 to 0xFF.
const char16_t Windows1250[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

bool IsUtf8(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  for (std::size_t i = 0; i < bytes.size();) {
    // Eight ASCII bytes at a time, nearly all of a run file.
    if (bytes.size() - i >= 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, bytes.data() + i, 8);
      if ((eight & kHighBits) == 0) {
        i += 8;
        continue;
      }
    }
    const std::size_t length = SequenceLength(bytes, i);
    if (length == 0)
      return false;
    i += length;
  }
  return true;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return bytes.starts_with(kMark) ? bytes.substr(kMark.size()) : bytes;
}

bool DecodeWindows1250(std::string_view bytes, std::string &text, std::size_t &badOffset) {
  text.clear();
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const char16_t c = byte < 0x80 ? byte : Windows1250[byte - 0x80];
    if (c == 0 && byte != 0) {
      badOffset = i;
      return false;
    }
    AppendUtf8(text, c);
  }
  return true;
}

TUtf8Scan ScanUtf8(std::string_view bytes) {
  TUtf8Scan scan;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, i);
    if (length == 0 && scan.FirstBad == std::string_view::npos)
      scan.FirstBad = i;
    scan.HasMultiByte = scan.HasMultiByte || length > 1;
    if (scan.HasMultiByte && scan.FirstBad != std::string_view::npos)
      break;
    i += length == 0 ? 1 : length;
  }
  return scan;
}

TUnicodeMark UnicodeMarkOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.starts_with("\xFF\xFE\0\0"sv) || bytes.starts_with("\0\0\xFE\xFF"sv))
    return TUnicodeMark::Utf32;
  if (bytes.starts_with("\xFF\xFE"sv))
    return TUnicodeMark::Utf16LittleEndian;
  if (bytes.starts_with("\xFE\xFF"sv))
    return TUnicodeMark::Utf16BigEndian;
  return TUnicodeMark::None;
}

bool DecodeUtf16(std::string_view bytes, bool isBigEndian, std::string &text,
                 std::size_t &badOffset, unsigned &badUnit) {
  const auto unit = [&](std::size_t i) -> unsigned {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return isBigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  text.clear();
  text.reserve(bytes.size());
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    badOffset = i;
    if (i + 1 == bytes.size()) {
      badUnit = static_cast<unsigned char>(bytes[i]);
      return false;
    }
    const unsigned c = unit(i);
    badUnit = c;
    if (c >= 0xDC00 && c <= 0xDFFF)
      return false;
    if (c < 0xD800 || c > 0xDBFF) {
      AppendUtf8(text, static_cast<char16_t>(c));
      continue;
    }
    if (i + 3 >= bytes.size() || unit(i + 2) < 0xDC00 || unit(i + 2) > 0xDFFF)
      return false;
    AppendUtf8(text,
               static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00)));
    i += 2;
  }
  return true;
}
