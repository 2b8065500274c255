// The behaviours every window binds to its controls, on fake controls.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ArithmeticError.h"
#include "FlowState.h"
#include "FormBinding.h"

namespace {

// Controls that hold texts and record every write.
class TFakeForm : public TFormControls {
public:
  std::string Text(std::string_view control) const override {
    Read.emplace_back(control);
    const auto found = Texts.find(std::string(control));
    return found == Texts.end() ? std::string() : found->second;
  }
  void SetText(std::string_view control, const std::string &text) override {
    Texts[std::string(control)] = text;
    Written.emplace_back(control);
  }

  std::map<std::string, std::string> Texts;
  mutable std::vector<std::string> Read;
  std::vector<std::string> Written;
};

TEST(CalculateOnForm, ReadsEveryControlAndWritesBackOnlyWhatChanged) {
  FlowState = TFlowState{};
  TFakeForm form;
  form.Texts = {
      {"Edit1", "500"}, {"Edit2", "20000"}, {"ComboBox2", "PVC"}, {"Label24", "Rychlost!"}};
  EXPECT_EQ(CalculateOnForm(form), std::nullopt);
  EXPECT_EQ(form.Read.size(), 17u);
  EXPECT_EQ(form.Texts["Edit2"], "10000");
  const std::vector<std::string> written = {"Edit2",   "Label10", "Label11", "Label12",
                                            "Label16", "Label17", "Label18", "Label19",
                                            "Label20", "Label21", "Label22", "Label23"};
  EXPECT_EQ(form.Written, written) << "Edit1, Edit3, the boxes and Label24 kept their texts";

  form.Written.clear();
  EXPECT_EQ(CalculateOnForm(form), std::nullopt);
  EXPECT_TRUE(form.Written.empty()) << "a second run changes nothing";
}

TEST(CalculateOnForm, WritesTheTextsBackBeforeReportingAnArithmeticError) {
  TFakeForm form;
  form.Texts = {{"Edit1", "0"}};
  const auto error = CalculateOnForm(form, [](TFormTexts &texts) {
    texts.Edit1 = "1";
    throw EArithmeticError("Dělení nulou (division by zero)");
  });
  EXPECT_EQ(error, "Dělení nulou (division by zero)");
  EXPECT_EQ(form.Written, std::vector<std::string>{"Edit1"});
  EXPECT_EQ(form.Texts["Edit1"], "1");
}

// A size list that, like a real combo box, loses its text when the item
// shown is deleted, and records its edits.
class TFakeSizeList : public TSizeList {
public:
  explicit TFakeSizeList(std::vector<std::string> items) : Items(std::move(items)) {}

  int Count() const override { return static_cast<int>(Items.size()); }
  void Append(std::string_view item) override {
    Items.emplace_back(item);
    Edits.push_back("+" + std::string(item));
  }
  void Delete(int index) override {
    if (Items.at(index) == Shown)
      Shown.clear();
    Items.erase(Items.begin() + index);
    Edits.push_back("-" + std::to_string(index));
  }
  std::string Text() const override { return Shown; }
  void SetText(const std::string &text) override { Shown = text; }

  std::vector<std::string> Items;
  std::vector<std::string> Edits;
  std::string Shown;
};

const std::vector<std::string> kPVCList = {"",         "1/2 \"",   "3/4 \"", "1 \"",
                                           "1 1/4 \"", "1 1/2 \"", "2 \"",   "2 1/2 \"",
                                           "3 \"",     "4 \"",     "6\"",    "8\""};
const std::vector<std::string> kCPVCList(kPVCList.begin(), kPVCList.begin() + 10);

TEST(SwitchSizeList, SwitchesBetweenTheTwoListsOneItemAtATime) {
  struct TCase {
    const char *Type;
    std::vector<std::string> Before;
    std::vector<std::string> Edits;
  };
  const TCase cases[] = {
      {"CPVC", kPVCList, {"-11", "-10"}},
      {"PVC", kCPVCList, {"+6\"", "+8\""}},
      {"PVC", kPVCList, {}},
      {"CPVC", kCPVCList, {}},
      {"C", kPVCList, {}},
      {"CPV", kPVCList, {}},
      {"PV", kCPVCList, {}},
      {"pvc", kCPVCList, {}},
      {"CPVC ", kPVCList, {}},
      {"", kCPVCList, {}},
      {"PVC", {"", "1/2 \""}, {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.Type << "\" on " << c.Before.size() << " items");
    TFakeSizeList sizes(c.Before);
    SwitchSizeList(c.Type, sizes);
    EXPECT_EQ(sizes.Edits, c.Edits);
  }
  TFakeSizeList sizes(kPVCList);
  SwitchSizeList("CPVC", sizes);
  EXPECT_EQ(sizes.Items, kCPVCList);
  SwitchSizeList("PVC", sizes);
  EXPECT_EQ(sizes.Items, kPVCList);
}

TEST(SwitchSizeList, KeepsTheSizeText) {
  for (const char *text : {"8\"", "6\"", "2 \"", "abc", ""}) {
    SCOPED_TRACE(text);
    TFakeSizeList sizes(kPVCList);
    sizes.Shown = text;
    SwitchSizeList("CPVC", sizes);
    EXPECT_EQ(sizes.Shown, text);
  }
}

} // namespace
