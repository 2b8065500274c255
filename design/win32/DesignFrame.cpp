#include "DesignFrame.h"

namespace {

constexpr const wchar_t *kClassName = L"TDesignFrame";

void RegisterFrameClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW frame{};
  if (GetClassInfoExW(instance, kClassName, &frame))
    return;
  frame.cbSize = sizeof frame;
  frame.lpfnWndProc = procedure;
  frame.hInstance = instance;
  frame.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  frame.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frame.lpszClassName = kClassName;
  RegisterClassExW(&frame);
}

} // namespace

TDesignFrame::TDesignFrame() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterFrameClass(instance, WindowProc);
  CreateWindowExW(0, kClassName, L"Návrh potrubí ARVEQ", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                  CW_USEDEFAULT, 900, 600, nullptr, nullptr, instance, this);
}

TDesignFrame::~TDesignFrame() {
  if (Window)
    DestroyWindow(Window);
}

void TDesignFrame::Show(int showCommand) { ShowWindow(Window, showCommand); }

LRESULT CALLBACK TDesignFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto *frame =
        static_cast<TDesignFrame *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
    frame->Window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
  }
  auto *frame = reinterpret_cast<TDesignFrame *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return frame ? frame->Dispatch(message, wParam, lParam)
               : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TDesignFrame::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    Window = nullptr;
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(Window, message, wParam, lParam);
}
