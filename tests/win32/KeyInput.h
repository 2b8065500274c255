#pragma once

// Keys and text as a person gives them, through SendInput: they reach the
// window with the focus through the message loop the test pumps.

#include <windows.h>

#include <string>
#include <vector>

#include "WideText.h"

inline INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// A key pressed and let go, the modifiers held around it.
inline void SendKey(WORD vk, const std::vector<WORD> &modifiers = {}) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers)
    inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
    inputs.push_back(KeyInput(*m, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Types a text one character at a time, calling pump after each, so that
// every character is handled before the next comes.
template <class TPump> void SendText(const std::string &text, TPump pump) {
  for (wchar_t c : Wide(text)) {
    INPUT keys[2] = {};
    for (INPUT &key : keys) {
      key.type = INPUT_KEYBOARD;
      key.ki.wScan = c;
      key.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    pump();
  }
}
