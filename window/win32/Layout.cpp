#include "Layout.h"

#include <commctrl.h>

#include <iterator>

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

constexpr TFontStyle kFonts[kFontKeys] = {
    {13, FW_NORMAL, kGreen}, // Frame: the group box caption
    {13, FW_BOLD, kNavy},    // N: captions and results
    {13, FW_BOLD, kTeal},    // T: catalogue sizes, warning
    {13, FW_BOLD, kPurple},  // P: message line
    {12, FW_BOLD, kBlack},   // E: the three inputs
    {11, FW_BOLD, kBlack},   // C: the two combo boxes
    {12, FW_BOLD, kGreen},   // B: the button
};

constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
// Editable, unsorted, and taller than its box by the list it drops.
constexpr DWORD kCombo =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// Not BS_DEFPUSHBUTTON: Enter clicks the button only while it has the focus.
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Controls inside the group box sit 2 pixels in, where the panel puts it.
constexpr int kIn = 2;

#define ARVEQ_WIDE2(text) L##text
#define ARVEQ_WIDE(text) ARVEQ_WIDE2(text)

// clang-format off
constexpr TControlLayout kControls[] = {
  // Name        Class      Style                          ExStyle           Left       Top        W    H    Font           Text
  {"Panel1",    WC_STATICW, WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, 0,       2,         2,         546, 346, TFontKey::N,     L""},
  {"GroupBox1", WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_GROUPBOX,    0,       2,         2,         546, 346, TFontKey::Frame,
   L" ARVEQ sp. z o. o.  " ARVEQ_WIDE(ARVEQ_CONTACT) L" "},
  {"Label9",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 36,  74,  16,  TFontKey::N, L"typ trubky:"},
  {"ComboBox2", WC_COMBOBOXW, kCombo, 0,               kIn + 272, kIn + 39,  81,  21,  TFontKey::C, L"PVC"},
  {"Label1",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 60,  168, 16,  TFontKey::N, L"vnitřní rozměr trubky [d]:"},
  {"ComboBox1", WC_COMBOBOXW, kCombo, 0,               kIn + 272, kIn + 63,  81,  21,  TFontKey::C, L""},
  {"Label2",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 84,  215, 16,  TFontKey::N, L"pokles tlaku v důsledku tření [R]:"},
  {"Edit1",     WC_EDITW,   kEdit,   WS_EX_CLIENTEDGE, kIn + 272, kIn + 84,  80,  22,  TFontKey::E, L""},
  {"Label14",   WC_STATICW, kLabel,  0,                kIn + 360, kIn + 84,  43,  16,  TFontKey::N, L"Pa/mb"},
  {"Label3",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 108, 146, 16,  TFontKey::N, L"intenzita průtoku  [Q]:"},
  {"Edit2",     WC_EDITW,   kEdit,   WS_EX_CLIENTEDGE, kIn + 272, kIn + 108, 80,  22,  TFontKey::E, L""},
  {"Label15",   WC_STATICW, kLabel,  0,                kIn + 360, kIn + 110, 18,  16,  TFontKey::N, L"l/s"},
  {"Label4",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 132, 82,  16,  TFontKey::N, L"rychlost [v]:"},
  {"Edit3",     WC_EDITW,   kEdit,   WS_EX_CLIENTEDGE, kIn + 272, kIn + 132, 80,  22,  TFontKey::E, L""},
  {"Label13",   WC_STATICW, kLabel,  0,                kIn + 360, kIn + 134, 26,  16,  TFontKey::N, L"m/s"},
  {"Label20",   WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 160, 4,   16,  TFontKey::P, L""},
  {"Label11",   WC_STATICW, kLabel,  0,                kIn + 384, kIn + 170, 4,   16,  TFontKey::T, L""},
  {"Label12",   WC_STATICW, kLabel,  0,                kIn + 464, kIn + 170, 4,   16,  TFontKey::T, L""},
  {"Label5",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 184, 168, 16,  TFontKey::N, L"vnitřní rozměr trubky [d]:"},
  {"Label16",   WC_STATICW, kLabel,  0,                kIn + 280, kIn + 184, 4,   16,  TFontKey::N, L""},
  {"Label23",   WC_STATICW, kLabel,  0,                kIn + 392, kIn + 184, 4,   16,  TFontKey::N, L""},
  {"Label21",   WC_STATICW, kLabel,  0,                kIn + 384, kIn + 196, 4,   16,  TFontKey::T, L""},
  {"Label22",   WC_STATICW, kLabel,  0,                kIn + 464, kIn + 196, 4,   16,  TFontKey::T, L""},
  {"Label6",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 208, 215, 16,  TFontKey::N, L"pokles tlaku v důsledku tření [R]:"},
  {"Label17",   WC_STATICW, kLabel,  0,                kIn + 280, kIn + 208, 4,   16,  TFontKey::N, L""},
  {"Label7",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 232, 146, 16,  TFontKey::N, L"intenzita průtoku  [Q]:"},
  {"Label18",   WC_STATICW, kLabel,  0,                kIn + 280, kIn + 232, 4,   16,  TFontKey::N, L""},
  {"Label8",    WC_STATICW, kLabel,  0,                kIn + 16,  kIn + 256, 82,  16,  TFontKey::N, L"rychlost [v]:"},
  {"Label19",   WC_STATICW, kLabel,  0,                kIn + 280, kIn + 256, 4,   16,  TFontKey::N, L""},
  {"Label24",   WC_STATICW, kLabel,  0,                kIn + 384, kIn + 256, 4,   16,  TFontKey::T, L""},
  {"Label10",   WC_STATICW, kLabel,  0,                kIn + 280, kIn + 288, 4,   16,  TFontKey::N, L""},
  {"Button1",   WC_BUTTONW, kButton, 0,                kIn + 16,  kIn + 294, 120, 40,  TFontKey::B, L"výpočet"},
};
// clang-format on

} // namespace

const TFontStyle &FontStyle(TFontKey key) { return kFonts[static_cast<int>(key)]; }

std::span<const TControlLayout> FormControls() { return kControls; }
