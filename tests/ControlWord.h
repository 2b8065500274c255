#pragma once

// The x87 control word, for tests that compute in a thread at another
// precision, as a Windows thread may start.

#include <cstdint>

inline std::uint16_t ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void SetControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

inline constexpr std::uint16_t kPrecisionField = 0x300;
inline constexpr std::uint16_t kPrecision53 = 0x200;

// Sets the calling thread to a 53-bit significand.
inline void SetDoublePrecision() {
  SetControlWord(static_cast<std::uint16_t>((ControlWord() & ~kPrecisionField) | kPrecision53));
}
