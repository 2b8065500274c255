#include "Texts.h"

#include <atomic>

#include "Catalogue.h"
#include "PseudoTexts.h"

namespace {

constinit const TTexts CzechTexts(TLanguage::Czech);
constinit const TTexts PolishTexts(TLanguage::Polish);
constinit const TTexts EnglishTexts(TLanguage::English);

std::atomic<const TTexts *> UiTextsNow = &CzechTexts;

const TTexts &TextsOf(TLanguage language) {
  switch (language) {
  case TLanguage::Polish:
    return PolishTexts;
  case TLanguage::English:
    return EnglishTexts;
  case TLanguage::Czech:
    break;
  }
  return CzechTexts;
}

} // namespace

std::string_view TTexts::Text(std::string_view source) const {
  const TMessage *message = CatalogueOf(Lang).Find(source);
  const std::string_view text =
      message && !message->Forms.empty() ? message->Forms.front() : source;
  return Pseudo ? Disguised(text) : text;
}

std::string_view TTexts::Plural(std::string_view source, std::string_view sourcePlural,
                                long long n) const {
  const TMessage *message = CatalogueOf(Lang).Find(source);
  const std::size_t form = PluralForm(Lang, n);
  const std::string_view text = message && message->Forms.size() > form && message->Forms.size() > 1
                                    ? message->Forms[form]
                                : n == 1 ? source
                                         : sourcePlural;
  return Pseudo ? Disguised(text) : text;
}

const TTexts &UiTexts() { return *UiTextsNow.load(std::memory_order_relaxed); }

void SetUiLanguage(TLanguage language) {
  UiTextsNow.store(&TextsOf(language), std::memory_order_relaxed);
}

void SetUiPseudoLanguage() { UiTextsNow.store(&PseudoTexts(), std::memory_order_relaxed); }

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      text += c;
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t end = i + 1, index = 0;
      while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' && end - i <= 3)
        index = index * 10 + static_cast<std::size_t>(pattern[end++] - '0');
      if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < args.size()) {
        text += *(args.begin() + index);
        i = end;
        continue;
      }
    }
    text += c;
  }
  return text;
}
