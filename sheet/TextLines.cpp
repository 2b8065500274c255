#include "TextLines.h"

#include <algorithm>

namespace {

std::vector<TSetCharacter> SetCharacters(std::string_view text, TFace face, double size,
                                         double shift = 0) {
  const TGlyphRun run = SetText(text, face, size);
  std::vector<TSetCharacter> set;
  set.reserve(run.Glyphs.size());
  for (std::size_t i = 0; i < run.Glyphs.size(); ++i)
    set.push_back({run.CodePoints[i], run.Glyphs[i], run.Advances[i], face, size, shift});
  return set;
}

double Width(const std::vector<TSetCharacter> &line, std::size_t from, std::size_t to) {
  double width = 0;
  for (std::size_t i = from; i < to; ++i)
    width += line[i].Advance;
  return width;
}

bool IsSpace(char32_t code) { return code == U' '; }

// Whether the characters from at spell the word.
bool Spells(const std::vector<TSetCharacter> &text, std::size_t at, std::u32string_view word) {
  if (at + word.size() > text.size())
    return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (text[at + i].Code != word[i])
      return false;
  return true;
}

// A quantity's digits and its magnitude word, "129800 bln", are one number:
// the space between them is no place to break a line.
bool JoinsMagnitude(const std::vector<TSetCharacter> &text, std::size_t space) {
  if (space == 0 || text[space - 1].Code < U'0' || text[space - 1].Code > U'9')
    return false;
  const std::size_t end = space + 4;
  const bool isWordEnd = end >= text.size() || text[end].Code < U'a' || text[end].Code > U'z';
  return isWordEnd && (Spells(text, space + 1, U"tys") || Spells(text, space + 1, U"mln") ||
                       Spells(text, space + 1, U"mld") || Spells(text, space + 1, U"bln"));
}

// The end of the line that starts at from: past the last space that lets
// it fit, or as many characters as fit (at least one).
std::size_t LineEnd(const std::vector<TSetCharacter> &text, std::size_t from, double width) {
  double taken = 0;
  std::size_t lastSpace = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i].Code == U'\n')
      return i;
    if (IsSpace(text[i].Code) && !JoinsMagnitude(text, i))
      lastSpace = i;
    taken += text[i].Advance;
    if (taken > width && !IsSpace(text[i].Code))
      return lastSpace > from ? lastSpace : std::max(i, from + 1);
  }
  return text.size();
}

TSetLine Trimmed(const std::vector<TSetCharacter> &text, std::size_t from, std::size_t to) {
  while (from < to && IsSpace(text[from].Code))
    ++from;
  while (to > from && IsSpace(text[to - 1].Code))
    --to;
  return {text.begin() + static_cast<std::ptrdiff_t>(from),
          text.begin() + static_cast<std::ptrdiff_t>(to)};
}

// The rest of a text on one line, cut with "…" in its middle or at its end.
TSetLine Elided(const std::vector<TSetCharacter> &text, std::size_t from, double width, TCut cut) {
  std::vector<TSetCharacter> rest = Trimmed(text, from, text.size());
  for (TSetCharacter &c : rest)
    if (c.Code == U'\n')
      c = SetCharacters(" ", c.Face, c.Size)[0];
  if (Width(rest, 0, rest.size()) <= width || rest.empty())
    return rest;
  const TSetCharacter ellipsis = SetCharacters("…", rest[0].Face, rest[0].Size)[0];
  const double room = width - ellipsis.Advance;
  const double headRoom = cut == TCut::Middle ? room / 2 : room;
  std::size_t head = 0;
  for (double taken = 0; head < rest.size() && taken + rest[head].Advance <= headRoom; ++head)
    taken += rest[head].Advance;
  std::size_t tail = rest.size();
  if (cut == TCut::Middle)
    for (double taken = 0; tail > head && taken + rest[tail - 1].Advance <= room - headRoom;)
      taken += rest[--tail].Advance;
  TSetLine line(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(head));
  line.push_back(ellipsis);
  line.insert(line.end(), rest.begin() + static_cast<std::ptrdiff_t>(tail), rest.end());
  return line;
}

} // namespace

TTextLines::TTextLines(std::string_view text, TTextStyle style, double width, std::size_t maxLines,
                       TCut cut)
    : TTextLines(LineHeight(style.Face, style.Size), AscentOf(style.Face, style.Size)) {
  Break(SetCharacters(text, style.Face, style.Size), width, maxLines, cut);
}

TTextLines TTextLines::Whole(std::string_view text, TTextStyle style, double width) {
  TTextLines lines(LineHeight(style.Face, style.Size), AscentOf(style.Face, style.Size));
  std::vector<TSetCharacter> line = SetCharacters(text, style.Face, style.Size);
  // The advances scale with the size; a last rounding may still overhang.
  for (double wide = Width(line, 0, line.size()); wide > width && width > 0;
       wide = Width(line, 0, line.size()))
    line = SetCharacters(text, style.Face, line[0].Size * width / wide * (1 - 1e-9));
  lines.Lines.push_back(std::move(line));
  return lines;
}

TTextLines TTextLines::Rich(std::string_view html, TTextStyle style, double width) {
  TTextLines lines(LineHeight(style.Face, style.Size), AscentOf(style.Face, style.Size));
  std::vector<TSetCharacter> text;
  bool isItalic = false;
  double shift = 0;
  const double small = style.Size * 0.7;
  for (std::size_t at = 0; at < html.size();) {
    const std::size_t tag = html.find_first_of("<&", at);
    const std::string_view plain = html.substr(at, tag - at);
    const TFace face = isItalic ? TFace::SansOblique : style.Face;
    const auto added = SetCharacters(plain, face, shift != 0 ? small : style.Size, shift);
    text.insert(text.end(), added.begin(), added.end());
    if (tag == std::string_view::npos)
      break;
    const std::size_t end = html.find(html[tag] == '<' ? '>' : ';', tag);
    const std::string_view mark = html.substr(tag, end - tag + 1);
    if (mark == "&nbsp;")
      text.push_back(SetCharacters("\u00A0", face, style.Size)[0]);
    isItalic = mark == "<i>" || (isItalic && mark != "</i>");
    if (mark == "<sub>" || mark == "<sup>")
      shift = style.Size * (mark == "<sub>" ? 0.2 : -0.35);
    if (mark == "</sub>" || mark == "</sup>")
      shift = 0;
    at = end + 1;
  }
  lines.Break(text, width, std::numeric_limits<std::size_t>::max(), TCut::End);
  return lines;
}

void TTextLines::Break(const std::vector<TSetCharacter> &text, double width, std::size_t maxLines,
                       TCut cut) {
  // Only the lines that are drawn are laid out: a text far too long for its
  // lines costs no more than the lines do.
  std::size_t from = 0;
  while (from < text.size() && Lines.size() + 1 < maxLines) {
    const std::size_t end = LineEnd(text, from, width);
    Lines.push_back(Trimmed(text, from, end));
    from =
        end < text.size() && (text[end].Code == U'\n' || IsSpace(text[end].Code)) ? end + 1 : end;
  }
  if (from < text.size())
    Lines.push_back(Elided(text, from, width, cut));
  if (Lines.empty())
    Lines.emplace_back();
}

void TTextLines::DrawLine(ICanvas &canvas, std::size_t index, TPoint topLeft, double width,
                          TColour colour, TAlign align) const {
  const TSetLine &line = Lines[index];
  const double slack = width - Width(line, 0, line.size());
  double x = topLeft.X + (align == TAlign::Left ? 0 : align == TAlign::Right ? slack : slack / 2);
  const double baseline = topLeft.Y + Ascent;
  for (std::size_t from = 0; from < line.size();) {
    const TSetCharacter &first = line[from];
    TGlyphRun run{first.Face, first.Size, {}, {}, {}};
    std::size_t to = from;
    for (; to < line.size() && line[to].Face == first.Face && line[to].Size == first.Size &&
           line[to].Shift == first.Shift;
         ++to) {
      run.CodePoints.push_back(line[to].Code);
      run.Glyphs.push_back(line[to].Glyph);
      run.Advances.push_back(line[to].Advance);
    }
    canvas.Text(run, {x, baseline + first.Shift}, colour, false);
    x += run.Width();
    from = to;
  }
}

std::string TTextLines::Text(std::size_t line) const {
  std::u32string codePoints;
  for (const TSetCharacter &c : Lines[line])
    codePoints += c.Code;
  return Utf8(codePoints);
}

void TTextLines::Draw(ICanvas &canvas, const TRect &box, TColour colour, TAlign align) const {
  for (std::size_t i = 0; i < Lines.size(); ++i)
    DrawLine(canvas, i, {box.Left, box.Top + static_cast<double>(i) * Spacing}, box.Width, colour,
             align);
}

TPackedItems PackItems(const std::vector<std::string> &items, TTextStyle style, double width,
                       std::size_t maxLines) {
  constexpr std::string_view kBetween = ";  ";
  const auto widthOf = [style](const std::string &text) {
    return SetText(text, style.Face, style.Size).Width();
  };
  TPackedItems packed;
  for (const std::string &item : items) {
    if (!packed.Lines.empty() &&
        widthOf(packed.Lines.back() + std::string(kBetween) + item) <= width) {
      packed.Lines.back() += std::string(kBetween) + item;
      ++packed.Count;
      continue;
    }
    const std::size_t room = maxLines - std::min(maxLines, packed.Lines.size());
    const TTextLines whole(item, style, width);
    if (whole.Count() > room && packed.Count > 0)
      break;
    const TTextLines lines =
        whole.Count() <= room
            ? whole
            : TTextLines(item, style, width, std::max<std::size_t>(room, 1), TCut::End);
    for (std::size_t i = 0; i < lines.Count(); ++i)
      packed.Lines.push_back(lines.Text(i));
    ++packed.Count;
  }
  return packed;
}
