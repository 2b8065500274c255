// The run fields of the pipe series, the friction law, the water, its
// temperature and the outlet table, picked and typed in the window: the run
// changes as the design core changes it for the same texts, a refused value
// is said as the core says it and nothing is lost, and every field shows
// the run as the core's page of run fields has it; at any size and dpi no
// field's caption, value, unit or button lies over another.

#include "DesignFrameFixture.h"

#include "RunFieldsPage.h"
#include "RunFieldsPane.h"

namespace {

struct TStep {
  TRunMember Member;
  const char *Text;
};

struct TFieldCase {
  const char *Name;
  std::vector<TStep> Steps;
  bool IsLastRefused;
};

const TFieldCase kCases[] = {
    {"series", {{TRunMember::Series, "PP-R S2.5"}}, false},
    {"law", {{TRunMember::Friction, "colebrook"}}, false},
    {"water", {{TRunMember::Water, "hot"}}, false},
    {"outlet table", {{TRunMember::OutletTable, "csn_75_5455"}}, false},
    {"temperature", {{TRunMember::Friction, "colebrook"}, {TRunMember::Temperature, "60"}}, false},
    {"series back to inches",
     {{TRunMember::Series, "Cu"}, {TRunMember::Series, ""}, {TRunMember::Type, "CPVC"}},
     false},
    {"temperature out of range",
     {{TRunMember::Friction, "colebrook"}, {TRunMember::Temperature, "120"}},
     true},
    {"catalogue law in copper",
     {{TRunMember::Series, "Cu"}, {TRunMember::Friction, "catalogue"}},
     true},
    {"hot water in PVC-U", {{TRunMember::Water, "hot"}, {TRunMember::Series, "PVC-U PN16"}}, true},
};

class DesignRunFieldsTest : public DesignFrameTest {
protected:
  // Picks the item of the text, or types the text and leaves the line.
  void Enter(const TStep &step) {
    const HWND control = Frame->Field(step.Member);
    ASSERT_TRUE(IsWindowEnabled(control)) << ControlText(control);
    if (IsLine(step.Member)) {
      SetFocus(control);
      Press(VK_END);
      Press(VK_HOME, {VK_SHIFT});
      Type(step.Text);
      Press(VK_TAB);
      return;
    }
    SendMessageW(control, CB_SETCURSEL, ItemOf(step.Member, step.Text), 0);
    SendMessageW(Frame->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(control));
    Pump();
  }

  static bool IsLine(TRunMember member) {
    for (const TRunField &field : RunFields())
      if (field.Member == member)
        return field.Kind == TFieldKind::Line;
    return false;
  }

  int ItemOf(TRunMember member, const std::string &text) {
    const std::vector<TCellChoice> choices = FieldChoices(Frame->Document().Run(), member);
    for (std::size_t i = 0; i < choices.size(); ++i)
      if (choices[i].Text == text)
        return static_cast<int>(i);
    ADD_FAILURE() << "no item " << text;
    return -1;
  }

  // Each field as the core's page has it: its text or chosen item, its
  // items, and whether it takes a value; but a line typed into keeps its
  // text.
  void ExpectShowsRun(TRunMember typed = TRunMember::None) {
    const TRun &run = Frame->Document().Run();
    for (const TRunField &field : RunFields()) {
      const HWND control = Frame->Field(field.Member);
      SCOPED_TRACE(std::string(FieldCaption(field)));
      EXPECT_EQ(IsWindowEnabled(control) != FALSE, IsFieldEnabled(run, field.Member));
      if (field.Kind == TFieldKind::Line) {
        if (field.Member != typed) {
          EXPECT_EQ(ControlText(control), FieldText(run, field.Member));
        }
        continue;
      }
      const std::vector<TCellChoice> choices = FieldChoices(run, field.Member);
      ASSERT_EQ(SendMessageW(control, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(choices.size()));
      for (std::size_t i = 0; i < choices.size(); ++i) {
        wchar_t item[256] = {};
        SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        EXPECT_EQ(Utf8(item), choices[i].Shown);
      }
      EXPECT_EQ(SendMessageW(control, CB_GETCURSEL, 0, 0),
                ItemOf(field.Member, FieldText(run, field.Member)));
    }
  }
};

TEST_F(DesignRunFieldsTest, PicksAndTypedTextsChangeTheRunAsTheCoreDoes) {
  for (const TFieldCase &c : kCases) {
    SCOPED_TRACE(c.Name);
    // A window of its own, closed without asking about the last case's
    // changes.
    Frame.reset();
    Pump();
    Open();
    OpenWorkedRun();
    TDesignDocument core;
    core.ResetRun(Frame->Document().Run());
    for (std::size_t i = 0; i < c.Steps.size(); ++i) {
      const TStep &step = c.Steps[i];
      SCOPED_TRACE(step.Text);
      const bool isRefused = c.IsLastRefused && i + 1 == c.Steps.size();
      ASSERT_EQ(core.SetRunMemberText(step.Member, step.Text), !isRefused);
      Enter(step);
      EXPECT_EQ(Frame->Document().Run(), core.Run());
      for (int row = 0; row < Rows(); ++row)
        EXPECT_EQ(Cell(row, TRunColumn::FrictionLoss),
                  core.Cell(row, TRunColumn::FrictionLoss).Text);
      if (!isRefused) {
        ExpectShowsRun();
        continue;
      }
      // Said as the core says it; a typed text stays to be put right, a
      // list shows the run's value again.
      EXPECT_EQ(StatusMessage(), core.Refusal()->Reason);
      ExpectShowsRun(step.Member);
      if (!IsLine(step.Member))
        continue;
      EXPECT_EQ(GetFocus(), Frame->Field(step.Member));
      EXPECT_EQ(ControlText(Frame->Field(step.Member)), step.Text);
      Press(VK_ESCAPE);
      ExpectShowsRun();
      EXPECT_EQ(Frame->Document().Run(), core.Run());
    }
  }
}

// The controls standing on the run's page above the sections: captions,
// lines, lists and buttons, the frame's own children.
std::vector<HWND> FieldControls(HWND frame, HWND sections) {
  RECT below{};
  GetWindowRect(sections, &below);
  std::vector<HWND> controls;
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t type[32] = {};
    GetClassNameW(child, type, 32);
    const bool isField = lstrcmpiW(type, WC_STATICW) == 0 || lstrcmpiW(type, WC_EDITW) == 0 ||
                         lstrcmpiW(type, WC_COMBOBOXW) == 0 || lstrcmpiW(type, WC_BUTTONW) == 0;
    RECT place{};
    GetWindowRect(child, &place);
    if (isField && IsWindowVisible(child) && place.top < below.top)
      controls.push_back(child);
  }
  return controls;
}

TEST_F(DesignRunFieldsTest, NoFieldLiesOverAnotherAtAnySizeOrDpi) {
  OpenWorkedRun();
  auto smallest = [&] {
    MINMAXINFO limits{};
    SendMessageW(Frame->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    SetWindowPos(Frame->Handle(), nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
                 SWP_NOZORDER);
    Pump();
  };
  auto twice = [&] {
    RECT suggested = {0, 0, 2560, 1520};
    SendMessageW(Frame->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
  };
  const struct {
    const char *Name;
    std::function<void()> Size;
    bool IsWhole; // every field within the window
  } sizes[] = {
      {"as designed", [] {}, true}, {"smallest", smallest, false}, {"200 %", twice, false}};
  for (const auto &size : sizes) {
    SCOPED_TRACE(size.Name);
    size.Size();
    const std::vector<HWND> controls = FieldControls(Frame->Handle(), Sections());
    const auto units = std::count_if(RunFields().begin(), RunFields().end(),
                                     [](const TRunField &field) { return !field.Unit.empty(); });
    ASSERT_EQ(controls.size(), 2 * RunFields().size() + RunFieldButtons().size() + units);
    RECT client{};
    GetClientRect(Frame->Handle(), &client);
    MapWindowPoints(Frame->Handle(), nullptr, reinterpret_cast<POINT *>(&client), 2);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      RECT one{}, other{}, common{};
      GetWindowRect(controls[i], &one);
      if (size.IsWhole) {
        EXPECT_TRUE(IntersectRect(&common, &one, &client) && EqualRect(&common, &one))
            << ControlText(controls[i]);
      }
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        GetWindowRect(controls[j], &other);
        EXPECT_FALSE(IntersectRect(&common, &one, &other))
            << ControlText(controls[i]) << " / " << ControlText(controls[j]);
      }
    }
  }
}

} // namespace
