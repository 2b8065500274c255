#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text a person reads passes through a catalogue of its language. A
// text is named by its Czech source form, as gettext names a message by its
// msgid; where a catalogue has no translation of it, the source stands.
// The catalogues are texts/cs.po, pl.po and en.po, compiled in.

enum class TLanguage { Czech, Polish, English };

// One language's texts.
class TTexts {
public:
  explicit constexpr TTexts(TLanguage language) : Lang(language) {}

  // The pseudo-language stands on Czech: its texts are the Czech ones
  // disguised, its plural rule Czech's.
  TLanguage Language() const { return Lang; }

  // The text for a Czech source text.
  std::string_view Text(std::string_view source) const;

  // The form for a count n: source is the form for one (gettext's msgid),
  // sourcePlural the form for many (msgid_plural); the language's own rule
  // picks among its forms (Czech and Polish have three).
  std::string_view Plural(std::string_view source, std::string_view sourcePlural,
                          long long n) const;

  // The same under the names the catalogue's extraction looks for: a source
  // text written in the code goes through these (texts.Tr("Délka")), one
  // held in a variable through either.
  std::string_view Tr(std::string_view source) const { return Text(source); }
  std::string_view TrN(std::string_view source, std::string_view sourcePlural, long long n) const {
    return Plural(source, sourcePlural, n);
  }

private:
  friend const TTexts &PseudoTexts();
  struct TPseudo {};
  explicit constexpr TTexts(TPseudo) : Lang(TLanguage::Czech), Pseudo(true) {}

  TLanguage Lang;
  bool Pseudo = false;
};

// The interface's texts: windows, dialogs, messages. The calculation sheet
// is handed a TTexts of its own language.
const TTexts &UiTexts();
void SetUiLanguage(TLanguage language);

// The interface's text for a source text, and its form for a count; the
// names the catalogue's extraction looks for, with TrNoop.
inline std::string_view Tr(std::string_view source) { return UiTexts().Text(source); }
inline std::string_view TrN(std::string_view source, std::string_view sourcePlural, long long n) {
  return UiTexts().Plural(source, sourcePlural, n);
}

// Marks a source text written where it is not yet translated, as in a table
// whose texts go through Tr when shown, so that the extraction finds it.
constexpr std::string_view TrNoop(std::string_view source) { return source; }

// The pattern with its positional placeholders {0}, {1}, … replaced by the
// arguments, so that a translation may reorder them; "{{" and "}}" stand
// for braces. A placeholder without its argument is left as written.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);
