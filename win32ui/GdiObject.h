#pragma once

#include <windows.h>

#include <utility>

// Owns one GDI object (a font, a brush, a pen, a bitmap, a region) and
// deletes it with its owner.
template <class THandle> class TGdiObject {
public:
  TGdiObject() = default;
  explicit TGdiObject(THandle handle) : Handle(handle) {}
  TGdiObject(TGdiObject &&other) noexcept : Handle(std::exchange(other.Handle, nullptr)) {}
  TGdiObject &operator=(TGdiObject &&other) noexcept {
    std::swap(Handle, other.Handle);
    return *this;
  }
  TGdiObject(const TGdiObject &) = delete;
  TGdiObject &operator=(const TGdiObject &) = delete;
  ~TGdiObject() {
    if (Handle)
      DeleteObject(Handle);
  }

  THandle Get() const { return Handle; }

private:
  THandle Handle = nullptr;
};

using TFont = TGdiObject<HFONT>;
using TBrush = TGdiObject<HBRUSH>;

// A memory device context, compatible with a device's or the screen's, for a
// bitmap to draw into or for measuring text; deleted with its owner.
class TMemoryDc {
public:
  explicit TMemoryDc(HDC compatible = nullptr) : Dc(CreateCompatibleDC(compatible)) {}
  ~TMemoryDc() {
    if (Dc)
      DeleteDC(Dc);
  }
  TMemoryDc(const TMemoryDc &) = delete;
  TMemoryDc &operator=(const TMemoryDc &) = delete;
  HDC Get() const { return Dc; }

private:
  HDC Dc;
};
