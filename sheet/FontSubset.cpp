#include "FontSubset.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using TBytes = std::span<const unsigned char>;

std::uint32_t Read16(TBytes bytes, std::size_t at) {
  if (at + 2 > bytes.size())
    throw std::logic_error("a compiled-in font is cut short");
  return (std::uint32_t{bytes[at]} << 8) | bytes[at + 1];
}

std::uint32_t Read32(TBytes bytes, std::size_t at) {
  return (Read16(bytes, at) << 16) | Read16(bytes, at + 2);
}

void Put16(std::string &out, std::uint32_t value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void Put32(std::string &out, std::uint32_t value) {
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}

// The file's tables by tag.
std::map<std::string, TBytes> Tables(TBytes file) {
  std::map<std::string, TBytes> tables;
  const std::uint32_t count = Read16(file, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 12 + 16 * std::size_t{i};
    const std::size_t offset = Read32(file, entry + 8), length = Read32(file, entry + 12);
    if (offset + length > file.size())
      throw std::logic_error("a compiled-in font is cut short");
    tables[std::string(reinterpret_cast<const char *>(&file[entry]), 4)] =
        file.subspan(offset, length);
  }
  return tables;
}

TBytes Table(const std::map<std::string, TBytes> &tables, const std::string &tag) {
  const auto found = tables.find(tag);
  if (found == tables.end())
    throw std::logic_error("a compiled-in font has no " + tag + " table");
  return found->second;
}

// Where each glyph lies in the glyf table: glyphs + 1 offsets.
std::vector<std::uint32_t> GlyphOffsets(const std::map<std::string, TBytes> &tables) {
  const bool isLong = Read16(Table(tables, "head"), 50) == 1;
  const std::uint32_t glyphs = Read16(Table(tables, "maxp"), 4);
  const TBytes loca = Table(tables, "loca");
  std::vector<std::uint32_t> offsets;
  for (std::size_t i = 0; i <= glyphs; ++i)
    offsets.push_back(isLong ? Read32(loca, 4 * i) : 2 * Read16(loca, 2 * i));
  return offsets;
}

// The glyphs a composite glyph is built of.
void AddComponents(TBytes glyph, std::set<std::uint16_t> &glyphs,
                   std::vector<std::uint16_t> &pending) {
  if (glyph.size() < 10 || (Read16(glyph, 0) & 0x8000) == 0) // not negative: simple
    return;
  constexpr std::uint32_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040,
                          kTwoByTwo = 0x0080;
  std::size_t at = 10;
  for (std::uint32_t flags = kMore; (flags & kMore) != 0;) {
    flags = Read16(glyph, at);
    const auto component = static_cast<std::uint16_t>(Read16(glyph, at + 2));
    if (glyphs.insert(component).second)
      pending.push_back(component);
    at += 4 + ((flags & kWords) != 0 ? 4 : 2);
    at += (flags & kScale) != 0      ? 2
          : (flags & kXYScale) != 0  ? 4
          : (flags & kTwoByTwo) != 0 ? 8
                                     : 0;
  }
}

std::set<std::uint16_t> WithComponents(const std::set<std::uint16_t> &used, TBytes glyf,
                                       const std::vector<std::uint32_t> &offsets) {
  std::set<std::uint16_t> glyphs = used;
  glyphs.insert(0);
  std::vector<std::uint16_t> pending(glyphs.begin(), glyphs.end());
  while (!pending.empty()) {
    const std::uint16_t glyph = pending.back();
    pending.pop_back();
    if (glyph + 1U < offsets.size())
      AddComponents(glyf.subspan(offsets[glyph], offsets[glyph + 1U] - offsets[glyph]), glyphs,
                    pending);
  }
  return glyphs;
}

std::uint32_t CheckSum(const std::string &table) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < table.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = (word << 8) | (i + k < table.size() ? static_cast<unsigned char>(table[i + k]) : 0);
    sum += word;
  }
  return sum;
}

// A file of the given tables, in the order of their tags.
std::string FontFile(const std::map<std::string, std::string> &tables) {
  const auto count = static_cast<std::uint32_t>(tables.size());
  std::uint32_t power = 1, log = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log;
  }
  std::string out;
  Put32(out, 0x00010000);
  Put16(out, count);
  Put16(out, power * 16);
  Put16(out, log);
  Put16(out, count * 16 - power * 16);
  std::uint32_t offset = 12 + 16 * count;
  std::string body;
  for (const auto &[tag, table] : tables) {
    out += tag;
    Put32(out, CheckSum(table));
    Put32(out, offset);
    Put32(out, static_cast<std::uint32_t>(table.size()));
    std::string padded = table;
    padded.resize((table.size() + 3) / 4 * 4, '\0');
    body += padded;
    offset += static_cast<std::uint32_t>(padded.size());
  }
  return out + body;
}

std::string Copy(TBytes bytes) {
  return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

// Every glyph's advance and left side bearing, kept for the glyphs kept and
// nought for the others, which then pack into almost nothing.
std::string Metrics(const std::map<std::string, TBytes> &tables,
                    const std::set<std::uint16_t> &kept, std::size_t glyphs) {
  const TBytes hmtx = Table(tables, "hmtx");
  const std::size_t longMetrics = Read16(Table(tables, "hhea"), 34);
  std::string metrics;
  for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
    const bool isKept = kept.count(static_cast<std::uint16_t>(glyph)) != 0;
    const std::size_t last = std::min(glyph, longMetrics - 1);
    const std::uint32_t bearing = glyph < longMetrics
                                      ? Read16(hmtx, 4 * glyph + 2)
                                      : Read16(hmtx, 4 * longMetrics + 2 * (glyph - longMetrics));
    Put16(metrics, isKept ? Read16(hmtx, 4 * last) : 0);
    Put16(metrics, isKept ? bearing : 0);
  }
  return metrics;
}

} // namespace

std::string SubsetFont(std::span<const unsigned char> file, const std::set<std::uint16_t> &used) {
  const std::map<std::string, TBytes> tables = Tables(file);
  const std::vector<std::uint32_t> offsets = GlyphOffsets(tables);
  const TBytes glyf = Table(tables, "glyf");
  const std::set<std::uint16_t> kept = WithComponents(used, glyf, offsets);
  // The glyphs after the last one kept are left out altogether.
  const std::size_t glyphs = std::size_t{*kept.rbegin()} + 1;
  std::string outlines, loca;
  for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
    Put32(loca, static_cast<std::uint32_t>(outlines.size()));
    if (kept.count(static_cast<std::uint16_t>(glyph)) != 0) {
      outlines += Copy(glyf.subspan(offsets[glyph], offsets[glyph + 1] - offsets[glyph]));
      outlines.resize((outlines.size() + 3) / 4 * 4, '\0');
    }
  }
  Put32(loca, static_cast<std::uint32_t>(outlines.size()));
  std::map<std::string, std::string> subset = {
      {"glyf", outlines}, {"loca", loca}, {"hmtx", Metrics(tables, kept, glyphs)}};
  for (const char *tag : {"head", "hhea", "maxp", "cvt ", "fpgm", "prep"})
    if (tables.count(tag) != 0)
      subset[tag] = Copy(tables.at(tag));
  std::string &head = subset["head"];
  head.replace(8, 4, 4, '\0'); // the whole file's check sum adjustment: left out
  head[50] = 0;
  head[51] = 1; // long offsets
  std::string &hhea = subset["hhea"];
  hhea[34] = static_cast<char>(glyphs >> 8); // every metric a long one
  hhea[35] = static_cast<char>(glyphs & 0xFF);
  std::string &maxp = subset["maxp"];
  maxp[4] = static_cast<char>(glyphs >> 8);
  maxp[5] = static_cast<char>(glyphs & 0xFF);
  return FontFile(subset);
}

TFontBox FontBox(std::span<const unsigned char> file) {
  const TBytes head = Table(Tables(file), "head");
  const auto signed16 = [&](std::size_t at) {
    return static_cast<int>(static_cast<std::int16_t>(Read16(head, at)));
  };
  return {signed16(36), signed16(38), signed16(40), signed16(42)};
}
