#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The window's edge between the core's UTF-8 texts and Windows' UTF-16.
std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);

// The text of a window or control, as UTF-8.
std::string ControlText(HWND window);
void SetControlText(HWND window, std::string_view text);
