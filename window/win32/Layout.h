#pragma once

#include <windows.h>

#include <array>
#include <span>
#include <string_view>

// The form's fonts, all Tahoma: pixel height, weight and text colour.
enum class TFontKey { Frame, N, T, P, E, C, B };

struct TFontStyle {
  int Height; // pixels at 96 dpi
  int Weight;
  COLORREF Color;
};

const TFontStyle &FontStyle(TFontKey key);
constexpr int kFontKeys = 7;

// One control of the form: its window class, styles, place in pixels at
// 96 dpi on the form's client area, font and text at start. Every control is
// a child of the form itself, so that notifications and colour messages
// reach the form; the panel and the group box lie behind the others.
struct TControlLayout {
  std::string_view Name;
  const wchar_t *Class;
  DWORD Style;
  DWORD ExStyle;
  int Left, Top, Width, Height;
  TFontKey Font;
  const wchar_t *Text;
};

// Every control, the panel and the group box first, then by rows on the screen.
std::span<const TControlLayout> FormControls();

// The inputs in their tab order.
constexpr std::array<std::string_view, 6> kTabOrder = {"Edit1",     "Edit2",   "Edit3",
                                                       "ComboBox1", "Button1", "ComboBox2"};

// The client area at 96 dpi, the window's designed place on the screen.
constexpr SIZE kClientSize = {550, 350};
constexpr POINT kFormPosition = {192, 71};

// Combo box lists: item height, and how many items the open list shows.
constexpr int kListItemHeight = 13;
constexpr int kListItemsShown = 12;

constexpr const wchar_t *kPipeTypes[] = {L"PVC", L"CPVC"};
constexpr const wchar_t *kSizeItems[] = {L"",         L"1/2 \"",   L"3/4 \"", L"1 \"",
                                         L"1 1/4 \"", L"1 1/2 \"", L"2 \"",   L"2 1/2 \"",
                                         L"3 \"",     L"4 \"",     L"6\"",    L"8\""};
