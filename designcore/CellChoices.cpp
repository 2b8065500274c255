#include "CellChoices.h"

#include <cstdint>

#include "DesignWords.h"
#include "FlowState.h"
#include "RunWords.h"
#include "SizeTable.h"
#include "Texts.h"

namespace {

// The base letter of each character from U+00C0 to U+017F, in lower case;
// '.' where it has none.
constexpr std::string_view kLatinBases =
    "aaaaaa.ceeeeiiii.nooooo..uuuuy..aaaaaa.ceeeeiiii.nooooo..uuuuy.yaaaaaaccccccccdd..eeeeeeeeee"
    "gggggggghh..iiiiiiiii...jjkk.llllll....nnnnnn...oooooo..rrrrrrsssssssstttt..uuuuuuuuuuuuwwyy"
    "yzzzzzz.";

// The character at text[i] and its length in bytes; a byte that starts no
// character stands for itself.
std::uint32_t NextCharacter(std::string_view text, std::size_t i, std::size_t &length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || i + length > text.size())
    return length = 1, lead;
  std::uint32_t character = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k)
    character = character << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return character;
}

// The material's list: the run's, then every series by name.
std::vector<TCellChoice> PipeChoices(const TRun &run) {
  const std::string runs = run.Series.empty() ? std::string(PipeTypeWords(run.Type)) : run.Series;
  std::vector<TCellChoice> choices = {{FormatText(Tr("podle trasy ({0})"), {runs}), ""}};
  for (const std::string &name : SeriesNames(run))
    choices.push_back({name, name});
  return choices;
}

} // namespace

std::vector<TCellChoice> CellChoices(const TRun &run, std::size_t row, TRunColumn column) {
  if (column == TRunColumn::Type)
    return PipeChoices(run);
  if (column != TRunColumn::Size)
    return {};
  std::vector<TCellChoice> choices = {{"auto", "auto"}};
  const TRunSection &section = run.Sections.at(row);
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  const TPipeSeries *series = FindSeries(own, SectionSeriesName(run, section));
  if (series != nullptr && !series->IsInchCatalogue) {
    for (const TSeriesSize &size : series->Sizes)
      choices.push_back({size.Key, size.Key});
    return choices;
  }
  const bool isCPVC = SectionType(run, section) == TPipeType::CPVC;
  for (int size = 0; size < RowsInUse(isCPVC); ++size) {
    const std::string nominal = NominalWords(SizesOf(isCPVC)[size].Nominal);
    choices.push_back({nominal, nominal});
  }
  return choices;
}

bool IsChoiceTyped(TRunColumn column) { return column == TRunColumn::Size; }

std::string FoldedForSearch(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
    const std::uint32_t character = NextCharacter(text, i, length);
    if (character >= 'A' && character <= 'Z')
      folded += static_cast<char>(character - 'A' + 'a');
    else if (character >= 0xC0 && character < 0xC0 + kLatinBases.size() &&
             kLatinBases[character - 0xC0] != '.')
      folded += kLatinBases[character - 0xC0];
    else
      folded.append(text.substr(i, length));
  }
  return folded;
}

std::optional<std::size_t> ChoiceByPrefix(const std::vector<std::string> &items,
                                          std::string_view typed) {
  if (typed.empty())
    return std::nullopt;
  const std::string prefix = FoldedForSearch(typed);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (FoldedForSearch(items[i]).starts_with(prefix))
      return i;
  return std::nullopt;
}
