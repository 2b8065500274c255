#pragma once

// The user's known folder Local AppData moved to a test's own folder for as
// long as a TLocalAppData lives, through the registry's "User Shell Folders"
// as on Windows and under Wine; programs the test starts meanwhile see it
// too. (Wine does not implement SHSetKnownFolderPath.)

#include <windows.h>

#include <filesystem>
#include <string>

class TLocalAppData {
public:
  explicit TLocalAppData(const std::filesystem::path &folder) {
    wchar_t was[MAX_PATH * 2] = {};
    DWORD size = sizeof was;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue,
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, was,
                     &size) == ERROR_SUCCESS)
      Was = was;
    Set(folder.wstring());
  }
  ~TLocalAppData() {
    if (Was.empty())
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
    else
      Set(Was);
  }
  TLocalAppData(const TLocalAppData &) = delete;
  TLocalAppData &operator=(const TLocalAppData &) = delete;

private:
  static constexpr const wchar_t *kKey =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  static constexpr const wchar_t *kValue = L"Local AppData";

  static void Set(const std::wstring &folder) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_EXPAND_SZ, folder.c_str(),
                    static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  }

  std::wstring Was;
};
