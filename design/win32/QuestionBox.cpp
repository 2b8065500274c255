#include "QuestionBox.h"

#include <algorithm>
#include <span>

#include "WideText.h"

namespace {

// The box being opened on this thread, whose buttons are given the answers'
// texts as it comes up.
thread_local const TQuestion *Asked = nullptr;
thread_local HHOOK Hook = nullptr;

// The message box's buttons for so many answers, in their order.
std::span<const int> ButtonIds(std::size_t count) {
  static constexpr int kOne[] = {IDOK}, kTwo[] = {IDOK, IDCANCEL},
                       kThree[] = {IDYES, IDNO, IDCANCEL};
  if (count <= 1)
    return kOne;
  return count == 2 ? std::span<const int>(kTwo) : std::span<const int>(kThree);
}

LRESULT CALLBACK OnBoxComing(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && Asked) {
    const auto box = reinterpret_cast<HWND>(wParam);
    const std::span<const int> ids = ButtonIds(Asked->Answers.size());
    for (std::size_t i = 0; i < ids.size() && i < Asked->Answers.size(); ++i)
      SetControlText(GetDlgItem(box, ids[i]), Asked->Answers[i].Text);
    Asked = nullptr;
  }
  return CallNextHookEx(Hook, code, wParam, lParam);
}

} // namespace

TAnswer AskInBox(HWND owner, const TQuestion &question) {
  const std::vector<TAnswerChoice> &answers = question.Answers;
  const std::span<const int> ids = ButtonIds(answers.size());
  const auto byDefault = std::find_if(answers.begin(), answers.end(), [&](const TAnswerChoice &a) {
    return a.Answer == question.Default;
  });
  const auto defaultButton = std::min<std::ptrdiff_t>(byDefault - answers.begin(), 2);
  const UINT buttons = ids.size() == 1 ? MB_OK : ids.size() == 2 ? MB_OKCANCEL : MB_YESNOCANCEL;
  const UINT defaults[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3};
  Asked = &question;
  Hook = SetWindowsHookExW(WH_CBT, OnBoxComing, nullptr, GetCurrentThreadId());
  const int pressed = MessageBoxW(owner, Wide(question.Text).c_str(), L"Návrh potrubí ARVEQ",
                                  buttons | defaults[defaultButton] | MB_ICONQUESTION);
  UnhookWindowsHookEx(Hook);
  Hook = nullptr;
  Asked = nullptr;
  for (std::size_t i = 0; i < ids.size() && i < answers.size(); ++i)
    if (ids[i] == pressed)
      return answers[i].Answer;
  return question.Escape;
}
