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
