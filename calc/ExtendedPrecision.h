#pragma once

#include <cstdint>

// Runs its scope with the x87 unit at a 64-bit significand and gives the
// caller back its own control word afterwards. Results are exact to the last
// bit only at that precision, and a Windows thread may start at 53 bits.
// Reading the control word is cheap; it is written only when it must change.
class TExtendedPrecision {
public:
  TExtendedPrecision() {
    asm volatile("fnstcw %0" : "=m"(Saved) : : "memory");
    if ((Saved & kPrecisionField) != kPrecision64) {
      const std::uint16_t extended = (Saved & ~kPrecisionField) | kPrecision64;
      asm volatile("fldcw %0" : : "m"(extended) : "memory");
      Changed = true;
    }
  }
  ~TExtendedPrecision() {
    if (Changed)
      asm volatile("fldcw %0" : : "m"(Saved) : "memory");
  }
  TExtendedPrecision(const TExtendedPrecision &) = delete;
  TExtendedPrecision &operator=(const TExtendedPrecision &) = delete;

private:
  // Bits 8 and 9 of the control word: 00 is 24 bits, 10 is 53, 11 is 64.
  static constexpr std::uint16_t kPrecisionField = 0x300;
  static constexpr std::uint16_t kPrecision64 = 0x300;

  std::uint16_t Saved = 0;
  bool Changed = false;
};
