#pragma once

#include <windows.h>

// The design window on Windows controls: the pipe run over the design core.
class TDesignFrame {
public:
  TDesignFrame();
  ~TDesignFrame();
  TDesignFrame(const TDesignFrame &) = delete;
  TDesignFrame &operator=(const TDesignFrame &) = delete;

  void Show(int showCommand);
  HWND Handle() const { return Window; }

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HWND Window = nullptr;
};
