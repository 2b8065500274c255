#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Language.h"
#include "PseudoTexts.h"
#include "Texts.h"

namespace {

const char *Name(TLanguage language) { return LanguageCode(language).data(); }

// The placeholder numbers a text uses; "{{" and "}}" are braces.
std::set<std::string> Placeholders(std::string_view text) {
  std::set<std::string> numbers;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
      ++i;
      continue;
    }
    const std::size_t end = text.find('}', i);
    if (text[i] == '{' && end != std::string_view::npos && end > i + 1 &&
        text.substr(i + 1, end - i - 1).find_first_not_of("0123456789") == std::string_view::npos)
      numbers.emplace(text.substr(i, end - i + 1));
  }
  return numbers;
}

// A .mo file of (source, translation) pairs laid out as msgfmt lays it out;
// a NUL in a pair parts a source from its plural and translation forms.
std::vector<unsigned char> MoFile(const std::vector<std::pair<std::string, std::string>> &pairs) {
  std::vector<unsigned char> bytes;
  const auto word = [&](std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<unsigned char>(value >> shift));
  };
  const std::size_t count = pairs.size(), ids = 28, texts = ids + 8 * count;
  word(0x950412de), word(0), word(count), word(ids), word(texts), word(0), word(0);
  std::string strings;
  std::vector<std::size_t> tables[2];
  for (int table = 0; table < 2; ++table)
    for (const auto &[id, text] : pairs) {
      const std::string &string = table == 0 ? id : text;
      tables[table].push_back(string.size());
      tables[table].push_back(texts + 8 * count + strings.size());
      strings += string + '\0';
    }
  for (const std::vector<std::size_t> &table : tables)
    for (const std::size_t value : table)
      word(value);
  bytes.insert(bytes.end(), strings.begin(), strings.end());
  return bytes;
}

} // namespace

TEST(Catalogue, ReadsWholeMoFilesAndNothingOfBrokenOnes) {
  using namespace std::string_literals;
  const std::vector<unsigned char> mo =
      MoFile({{"", "Language: pl\nPlural-Forms: nplurals=3;\n"},
              {"{0} úsek\0{0} úseků"s, "{0} odcinek\0{0} odcinki\0{0} odcinków"s},
              {"Uložit", "Zapisz"}});
  const TCatalogue whole(mo.data(), mo.size());
  ASSERT_EQ(whole.Messages().size(), 2u);
  EXPECT_EQ(whole.HeaderField("Language"), "pl");
  EXPECT_EQ(whole.HeaderField("Plural-Forms"), "nplurals=3;");
  ASSERT_NE(whole.Find("Uložit"), nullptr);
  EXPECT_EQ(whole.Find("Uložit")->Forms, (std::vector<std::string_view>{"Zapisz"}));
  const TMessage *counted = whole.Find("{0} úsek");
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(counted->IdPlural, "{0} úseků");
  EXPECT_EQ(counted->Forms.size(), 3u);
  EXPECT_EQ(whole.Find("Ulož"), nullptr);

  // Each string ends the file, so that every cut breaks one.
  for (std::size_t size = 0; size < mo.size(); ++size) {
    SCOPED_TRACE(size);
    const TCatalogue cut(mo.data(), size);
    EXPECT_TRUE(cut.Messages().empty());
    EXPECT_EQ(cut.HeaderField("Language"), "");
  }
  struct TBreak {
    const char *Name;
    std::size_t At;
    unsigned char Byte;
  };
  const TBreak breaks[] = {
      {"magic", 0, 0xdf},
      {"revision", 4, 1},
      {"a source's length past its NUL", 28 + 8, 200},
      {"a translation's offset past the end", 28 + 24 + 4 + 1, 0xff},
  };
  for (const TBreak &b : breaks) {
    SCOPED_TRACE(b.Name);
    std::vector<unsigned char> broken = mo;
    broken[b.At] = b.Byte;
    EXPECT_TRUE(TCatalogue(broken.data(), broken.size()).Messages().empty());
  }
}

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

TEST(Texts, EachLanguageReadsItsCatalogue) {
  struct TCase {
    TLanguage Language;
    const char *Save;
    const char *CannotOpen;
  };
  const TCase cases[] = {
      {TLanguage::Czech, "Uložit", "Soubor a.json nelze otevřít: chybí"},
      {TLanguage::Polish, "Zapisz", "Nie można otworzyć pliku a.json: chybí"},
      {TLanguage::English, "Save", "Cannot open the file a.json: chybí"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(Name(c.Language));
    SetUiLanguage(c.Language);
    EXPECT_EQ(UiTexts().Language(), c.Language);
    EXPECT_EQ(Tr("Uložit"), c.Save);
    EXPECT_EQ(FormatText(Tr("Soubor {0} nelze otevřít: {1}"), {"a.json", "chybí"}), c.CannotOpen);
  }
  SetUiLanguage(TLanguage::Czech);
}

TEST(Texts, CountsTakeTheLanguagesPluralForms) {
  const long long counts[] = {0, 1, 2, 4, 5, 12, 21, 22, 25, 102, 112, 122};
  struct TCase {
    TLanguage Language;
    std::size_t Forms[std::size(counts)];
    std::vector<std::string> Texts;
  };
  const TCase cases[] = {
      {TLanguage::Czech,
       {2, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2},
       {"{0} úsek", "{0} úseky", "{0} úseků"}},
      {TLanguage::Polish,
       {2, 0, 1, 1, 2, 2, 2, 1, 2, 1, 2, 1},
       {"{0} odcinek", "{0} odcinki", "{0} odcinków"}},
      {TLanguage::English, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {"{0} section", "{0} sections"}},
  };
  for (const TCase &c : cases) {
    for (std::size_t i = 0; i < std::size(counts); ++i) {
      SCOPED_TRACE(std::string(Name(c.Language)) + " " + std::to_string(counts[i]));
      EXPECT_EQ(PluralForm(c.Language, counts[i]), c.Forms[i]);
      EXPECT_EQ(TTexts(c.Language).Plural("{0} úsek", "{0} úseků", counts[i]), c.Texts[c.Forms[i]]);
    }
  }
  SetUiLanguage(TLanguage::Polish);
  EXPECT_EQ(FormatText(TrN("{0} úsek", "{0} úseků", 22), {"22"}), "22 odcinki");
  SetUiLanguage(TLanguage::Czech);
}

// What a catalogue lacks reads as its Czech source, in the forms for one and
// for many.
TEST(Texts, SourceStandsWithoutTranslation) {
  const std::string text = "Text, který žádný katalog nezná", many = "Texty, které nezná";
  for (const TLanguage language : kLanguages) {
    SCOPED_TRACE(Name(language));
    const TTexts texts(language);
    EXPECT_EQ(texts.Text(text), text);
    EXPECT_EQ(texts.Plural(text, many, 1), text);
    EXPECT_EQ(texts.Plural(text, many, 2), many);
    EXPECT_EQ(texts.Plural(text, many, 5), many);
  }
}

TEST(Catalogues, PluralFormsHeadersSayTheRulesOfTheCode) {
  struct TCase {
    TLanguage Language;
    const char *PluralForms;
  };
  const TCase cases[] = {
      {TLanguage::Czech, "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;"},
      {TLanguage::Polish, "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
                          "n%100>=20) ? 1 : 2);"},
      {TLanguage::English, "nplurals=2; plural=(n != 1);"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(Name(c.Language));
    EXPECT_EQ(CatalogueOf(c.Language).HeaderField("Plural-Forms"), c.PluralForms);
    EXPECT_EQ(CatalogueOf(c.Language).HeaderField("Language"), LanguageCode(c.Language));
  }
}

// msgfmt leaves an untranslated or fuzzy text out, so a text missing from a
// compiled catalogue is one its translator has still to write.
TEST(Catalogues, EveryCatalogueTranslatesTheSameTexts) {
  const std::vector<TMessage> &czech = CatalogueOf(TLanguage::Czech).Messages();
  EXPECT_FALSE(czech.empty());
  for (const TLanguage language : kLanguages) {
    SCOPED_TRACE(Name(language));
    const std::size_t forms = language == TLanguage::English ? 2 : 3;
    const std::vector<TMessage> &messages = CatalogueOf(language).Messages();
    std::set<std::pair<std::string_view, std::string_view>> ids, czechIds;
    for (const TMessage &message : messages) {
      SCOPED_TRACE(message.Id);
      ids.emplace(message.Id, message.IdPlural);
      EXPECT_EQ(message.Forms.size(), message.IdPlural.empty() ? 1 : forms);
      for (const std::string_view form : message.Forms)
        EXPECT_FALSE(form.empty());
    }
    for (const TMessage &message : czech)
      czechIds.emplace(message.Id, message.IdPlural);
    EXPECT_EQ(ids, czechIds);
  }
}

// Czech reads exactly as its source; its catalogue adds only the form for
// two to four.
TEST(Catalogues, CzechIsTheSource) {
  for (const TMessage &message : CatalogueOf(TLanguage::Czech).Messages()) {
    SCOPED_TRACE(message.Id);
    ASSERT_FALSE(message.Forms.empty());
    EXPECT_EQ(message.Forms.front(), message.Id);
    if (!message.IdPlural.empty()) {
      EXPECT_EQ(message.Forms.back(), message.IdPlural);
    }
  }
}

TEST(Catalogues, TranslationsKeepThePlaceholders) {
  for (const TLanguage language : kLanguages) {
    for (const TMessage &message : CatalogueOf(language).Messages()) {
      SCOPED_TRACE(std::string(Name(language)) + " " + std::string(message.Id));
      const std::set<std::string> one = Placeholders(message.Id),
                                  many = Placeholders(message.IdPlural);
      for (const std::string_view form : message.Forms) {
        SCOPED_TRACE(form);
        const std::set<std::string> used = Placeholders(form);
        EXPECT_TRUE(used == one || (!message.IdPlural.empty() && used == many));
      }
    }
  }
}

TEST(Catalogues, PlaceholdersAreFound) {
  EXPECT_EQ(Placeholders("{1} a {0}, {{2}}, {x}, {0}"), (std::set<std::string>{"{0}", "{1}"}));
}

TEST(PseudoTexts, BracketAndAccentEveryText) {
  const std::string missing = "Text mimo katalog";
  const TTexts &pseudo = PseudoTexts();
  EXPECT_EQ(pseudo.Text("Uložit"), "[Ůlóžíť]");
  EXPECT_EQ(pseudo.Text(missing), "[Ťéxť mímó káťálóg]");
  EXPECT_EQ(FormatText(pseudo.Plural("{0} úsek", "{0} úseků", 2), {"2"}), "[2 úšéký]");
  EXPECT_EQ(FormatText(pseudo.Plural("{0} úsek", "{0} úseků", 5), {"5"}), "[5 úšéků]");
  EXPECT_EQ(pseudo.Text("Uložit").data(), pseudo.Text("Uložit").data()) << "kept once";

  SetUiPseudoLanguage();
  EXPECT_EQ(Tr("Uložit"), "[Ůlóžíť]");
  EXPECT_EQ(UiTexts().Language(), TLanguage::Czech);
  SetUiLanguage(TLanguage::Czech);
  EXPECT_EQ(Tr("Uložit"), "Uložit");
}
