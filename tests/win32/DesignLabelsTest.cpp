// The design window's labels: in a pane of their own that stays while the
// other columns scroll sideways, level with the sections' rows, each whole
// with its branch's indent and its mark unless the column is at its limit.

#include "DesignFrameFixture.h"

#include "LabelPane.h"

namespace {

// A text's width in a list's font.
int TextWidthIn(HWND list, const std::string &text) {
  const HDC dc = GetDC(list);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return static_cast<int>(size.cx);
}

TEST(LabelFit, TheMarkGivesWayAndTheLabelIsElidedOnlyWhenItAloneIsTooWide) {
  // Ten pixels a character.
  const TTextWidth tenEach = [](std::string_view text) {
    return 10 * static_cast<int>(std::count_if(text.begin(), text.end(), [](char byte) {
             return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
           }));
  };
  const struct {
    const char *Label;
    int MarkWidth, Room;
    const char *Shown;
    int MarkRoom;
  } cases[] = {
      {"byt 2", 100, 200, "byt 2", 150},     // room for both
      {"byt 2", 100, 120, "byt 2", 70},      // the mark is cut short
      {"byt 2", 100, 50, "byt 2", 0},        // the mark goes
      {"stoupacka A", 0, 60, "sto… A", 0},   // no mark: elided to fit
      {"stoupacka A", 100, 60, "sto… A", 0}, // nor with one
      {"", 100, 200, "", 200},               // no label
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Label + std::string(" in ") + std::to_string(c.Room));
    const TLabelFit fit = FitLabel(c.Label, c.MarkWidth, c.Room, tenEach);
    EXPECT_EQ(fit.Label, c.Shown);
    EXPECT_EQ(fit.MarkRoom, c.MarkRoom);
  }
}

TEST_F(DesignTreeFrameTest, EveryLabelHasRoomForItsIndentAndMark) {
  const HWND labels = Frame->Grid().LabelList();
  const int width = ListView_GetColumnWidth(labels, 0);
  for (int row = 0; row < Rows(); ++row) {
    // The text a screen reader reads: the label stepped in, and its mark.
    const std::string shown = Cell(row, TRunColumn::Label);
    EXPECT_LE(TextWidthIn(labels, shown) + 16, width) << shown;
  }
  EXPECT_NE(Cell(3, TRunColumn::Label).find("kritický konec"), std::string::npos);
}

TEST_F(DesignFrameTest, LabelsStayInSightLevelWithTheirRows) {
  std::string sections;
  for (int i = 1; i <= 60; ++i)
    sections += (i > 1 ? "," : "") + std::string(R"({"label": "patro )") + std::to_string(i) +
                R"(", "size": 1, "q": 0.5, "length": 3})";
  const fs::path path = Folder / L"dlouhá.json";
  std::ofstream(path, std::ios::binary) << R"({"version": 1, "sections": [)" << sections << "]}";
  ASSERT_TRUE(Frame->OpenFile(path.wstring()));
  const HWND labels = Frame->Grid().LabelList();
  EXPECT_TRUE(IsWindowVisible(labels));

  // The last column of a row far down: the sections scroll both ways.
  SetFocus(Sections());
  Frame->Grid().SetCurrent(50, static_cast<TRunColumn>(RunColumnCount - 1));
  Pump();
  EXPECT_GT(GetScrollPos(Sections(), SB_HORZ), 0);
  const int top = ListView_GetTopIndex(Sections());
  ASSERT_GT(top, 0);
  EXPECT_EQ(ListView_GetTopIndex(labels), top);
  EXPECT_EQ(ItemText(labels, top, 0), "patro " + std::to_string(top + 1));

  // The labels stand at the sections' left, their rows at the same heights.
  RECT label{}, section{};
  ListView_GetItemRect(labels, 50, &label, LVIR_BOUNDS);
  ListView_GetItemRect(Sections(), 50, &section, LVIR_BOUNDS);
  MapWindowPoints(labels, nullptr, reinterpret_cast<POINT *>(&label), 2);
  MapWindowPoints(Sections(), nullptr, reinterpret_cast<POINT *>(&section), 2);
  EXPECT_EQ(label.top, section.top);
  RECT pane{}, list{};
  GetWindowRect(labels, &pane);
  GetWindowRect(Sections(), &list);
  EXPECT_LE(pane.left, list.left);
  EXPECT_GE(label.left, pane.left);

  // A click on a label makes it the current cell; the keys stay with the
  // sections.
  RECT second{};
  ListView_GetItemRect(labels, top + 1, &second, LVIR_BOUNDS);
  SendMessageW(labels, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, second.top + 2));
  SendMessageW(labels, WM_LBUTTONUP, 0, MAKELPARAM(8, second.top + 2));
  Pump();
  EXPECT_EQ(Frame->Grid().CurrentRow(), top + 1);
  EXPECT_EQ(Frame->Grid().CurrentColumn(), TRunColumn::Label);
  EXPECT_EQ(GetFocus(), Sections());
  EXPECT_EQ(ListView_GetTopIndex(labels), ListView_GetTopIndex(Sections()));
  // Its editor lies on the label, and takes what is typed.
  Press(VK_F2);
  ASSERT_TRUE(Frame->Grid().IsEditing());
  EXPECT_EQ(GetParent(Frame->Grid().EditorWindow()), labels);
  Type("sklep");
  Press(VK_RETURN);
  EXPECT_EQ(Cell(top + 1, TRunColumn::Label), "sklep");
}

} // namespace
