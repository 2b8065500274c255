#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What the design core asks of the operating system, with a POSIX and a
// Win32 branch. Paths are UTF-8 text in the core.

std::filesystem::path PathOf(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path &path);

// The user's own state folder for this program's recovery copies:
// $XDG_STATE_HOME/ARVEQ/recovery (~/.local/state by default), on Windows
// the known folder Local AppData's ARVEQ\Recovery; empty when the
// environment names no home.
std::filesystem::path RecoveryFolder();

long CurrentProcessId();

// A moment as a person reads it here: "16. 12. 2026 14:05".
std::string LocalTimeWords(long long secondsSinceEpoch);
