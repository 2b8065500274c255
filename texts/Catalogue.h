#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "Texts.h"

// A language's catalogue as msgfmt compiles it (a GNU .mo file) and the build
// compiles it in: messages named by their Czech source form, each with its
// translation or, for a text counted, its plural forms.

struct TMessage {
  std::string_view Id;                 // the Czech source form (msgid)
  std::string_view IdPlural;           // its form for many (msgid_plural); empty for a plain text
  std::vector<std::string_view> Forms; // the translation; for a counted text one per plural form
};

class TCatalogue {
public:
  TCatalogue() = default;
  // The messages of .mo bytes, which must outlive the catalogue; bytes that
  // are not a whole .mo file give an empty catalogue, where every source
  // text stands for itself.
  TCatalogue(const unsigned char *bytes, std::size_t size);

  // The message of a source text, or nothing.
  const TMessage *Find(std::string_view id) const;
  // Every message but the header, ordered by source text.
  const std::vector<TMessage> &Messages() const { return Sorted; }
  // A field of the catalogue's header ("Plural-Forms"), empty when missing.
  std::string_view HeaderField(std::string_view name) const;

private:
  std::vector<TMessage> Sorted;
  std::string_view Header;
};

// The catalogue compiled in for a language.
const TCatalogue &CatalogueOf(TLanguage language);

// Which of the language's plural forms a count takes: gettext's Plural-Forms
// rule of the language's catalogue, written out.
std::size_t PluralForm(TLanguage language, long long n);
