#pragma once

#include <windows.h>

// A function of a system library that only some commands need (the file and
// print dialogs, the shell), loaded at its first call rather than with the
// program, whose start then does not wait for the library and all it loads.
// Null when the library or the function is missing.
template <class TFunction>
TFunction *LaterLibraryFunction(const wchar_t *library, const char *name) {
  HMODULE module = GetModuleHandleW(library);
  if (!module)
    module = LoadLibraryW(library);
  return module ? reinterpret_cast<TFunction *>(
                      reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
                : nullptr;
}
