#include "Catalogue.h"

#include <algorithm>
#include <cstdint>
#include <optional>

// The .mo files msgfmt made of cs.po, pl.po and en.po, compiled in by the build.
extern const unsigned char kCatalogueCs[], kCataloguePl[], kCatalogueEn[];
extern const std::size_t kCatalogueCsSize, kCataloguePlSize, kCatalogueEnSize;

namespace {

constexpr std::uint32_t kMagic = 0x950412de;

// The .mo layout: a header of 32-bit words (little-endian, as msgfmt writes
// them on the machines that build the programs), two tables of (length,
// offset) pairs, one of source texts and one of their translations, and the
// strings, each followed by a NUL.
class TMoReader {
public:
  TMoReader(const unsigned char *bytes, std::size_t size) : Bytes(bytes), Size(size) {}

  std::optional<std::uint32_t> Word(std::size_t at) const {
    if (at > Size || Size - at < 4)
      return std::nullopt;
    return static_cast<std::uint32_t>(Bytes[at] | Bytes[at + 1] << 8 | Bytes[at + 2] << 16 |
                                      static_cast<std::uint32_t>(Bytes[at + 3]) << 24);
  }

  // The string the table entry at `at` names, with its NULs inside it.
  std::optional<std::string_view> String(std::size_t at) const {
    const std::optional<std::uint32_t> length = Word(at), offset = Word(at + 4);
    if (!length || !offset || *offset > Size || Size - *offset <= *length ||
        Bytes[*offset + *length] != 0)
      return std::nullopt;
    return std::string_view(reinterpret_cast<const char *>(Bytes) + *offset, *length);
  }

private:
  const unsigned char *Bytes;
  std::size_t Size;
};

// The NUL-separated parts of a string.
std::vector<std::string_view> Parts(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\0', start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos)
      return parts;
    start = end + 1;
  }
}

} // namespace

TCatalogue::TCatalogue(const unsigned char *bytes, std::size_t size) {
  const TMoReader mo(bytes, size);
  if (mo.Word(0) != kMagic || mo.Word(4) != 0u)
    return;
  const std::optional<std::uint32_t> count = mo.Word(8), ids = mo.Word(12), texts = mo.Word(16);
  if (!count || !ids || !texts)
    return;
  std::vector<TMessage> messages;
  std::string_view header;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::optional<std::string_view> id = mo.String(*ids + 8 * i);
    const std::optional<std::string_view> text = mo.String(*texts + 8 * i);
    if (!id || !text)
      return;
    if (id->empty()) {
      header = *text;
      continue;
    }
    const std::vector<std::string_view> idParts = Parts(*id);
    messages.push_back(
        {idParts[0], idParts.size() > 1 ? idParts[1] : std::string_view(), Parts(*text)});
  }
  std::sort(messages.begin(), messages.end(),
            [](const TMessage &a, const TMessage &b) { return a.Id < b.Id; });
  Sorted = std::move(messages);
  Header = header;
}

const TMessage *TCatalogue::Find(std::string_view id) const {
  const auto found = std::lower_bound(
      Sorted.begin(), Sorted.end(), id,
      [](const TMessage &message, std::string_view key) { return message.Id < key; });
  return found != Sorted.end() && found->Id == id ? &*found : nullptr;
}

std::string_view TCatalogue::HeaderField(std::string_view name) const {
  for (std::size_t start = 0; start < Header.size();) {
    std::size_t end = Header.find('\n', start);
    if (end == std::string_view::npos)
      end = Header.size();
    const std::string_view line = Header.substr(start, end - start);
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      const std::size_t value = line.find_first_not_of(' ', name.size() + 1);
      return value == std::string_view::npos ? std::string_view() : line.substr(value);
    }
    start = end + 1;
  }
  return {};
}

const TCatalogue &CatalogueOf(TLanguage language) {
  static const TCatalogue czech(kCatalogueCs, kCatalogueCsSize);
  static const TCatalogue polish(kCataloguePl, kCataloguePlSize);
  static const TCatalogue english(kCatalogueEn, kCatalogueEnSize);
  switch (language) {
  case TLanguage::Polish:
    return polish;
  case TLanguage::English:
    return english;
  case TLanguage::Czech:
    break;
  }
  return czech;
}

std::size_t PluralForm(TLanguage language, long long n) {
  // gettext reads the count as unsigned; no count of things is negative.
  const auto u = static_cast<unsigned long long>(n);
  switch (language) {
  case TLanguage::Polish:
    return u == 1 ? 0 : u % 10 >= 2 && u % 10 <= 4 && (u % 100 < 10 || u % 100 >= 20) ? 1 : 2;
  case TLanguage::English:
    return u != 1 ? 1 : 0;
  case TLanguage::Czech:
    break;
  }
  return u == 1 ? 0 : u >= 2 && u <= 4 ? 1 : 2;
}
