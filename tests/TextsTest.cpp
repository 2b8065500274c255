#include <gtest/gtest.h>

#include "Texts.h"

TEST(FormatText, FillsPlaceholdersByPosition) {
  struct TCase {
    const char *Pattern;
    const char *Expected;
  };
  const TCase cases[] = {
      {"úsek {0} „{1}“", "úsek 2 „stoupačka“"},
      {"{1} v úseku {0}", "stoupačka v úseku 2"},
      {"{0}{0}", "22"},
      {"{{0}} {0}", "{0} 2"},
      {"{2} chybí", "{2} chybí"},
      {"{x} {", "{x} {"},
      {"bez míst", "bez míst"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Pattern);
    EXPECT_EQ(FormatText(c.Pattern, {"2", "stoupačka"}), c.Expected);
  }
}

TEST(Texts, SourceStandsWithoutTranslation) {
  EXPECT_EQ(Tr("Uložit"), "Uložit");
  EXPECT_EQ(TrN("úsek", "úseků", 1), "úsek");
  EXPECT_EQ(TrN("úsek", "úseků", 5), "úseků");
  EXPECT_EQ(UiTexts().Language(), TLanguage::Czech);
}
