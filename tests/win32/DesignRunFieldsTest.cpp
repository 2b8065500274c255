// The run fields of the pipe series, the friction law, the water, its
// temperature and the outlet table, picked and typed in the window: the run
// changes as the design core changes it for the same texts, a refused value
// is said as the core says it and nothing is lost, and every field shows
// the run as the core's page of run fields has it.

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

} // namespace
