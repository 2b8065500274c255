#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "DesignShell.h"

// The design window's own settings, kept in the user's application-data
// folder (%APPDATA%\ARVEQ\arveq-pipe-design.txt) as UTF-8 lines: what the
// application keeps (the recent files, the widths a person gave columns)
// and where the window was, at which dpi.
struct TWindowSettings {
  TDesignSettings Design;
  std::optional<WINDOWPLACEMENT> Placement;
  UINT PlacementDpi = 0; // the dpi the placement was saved at; 0 when not known
};

// The settings file; empty when the environment names no such folder.
std::wstring DesignSettingsPath();
// Missing or unreadable settings are the defaults.
TWindowSettings ReadDesignSettings(const std::wstring &path);
// Writes the settings whole or not at all; false when they cannot be.
bool WriteDesignSettings(const std::wstring &path, const TWindowSettings &settings);
