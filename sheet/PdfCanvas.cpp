#include "PdfCanvas.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <zlib.h>

#include "CivilDate.h"
#include "FontSubset.h"
#include "Hundredths.h"

namespace {

constexpr double kPoints = 0.75; // to the page unit, 1/96 inch

std::string Components(TColour colour) {
  const auto component = [](std::uint8_t value) {
    return Hundredths(static_cast<double>(value) / 255);
  };
  return component(colour.Red) + ' ' + component(colour.Green) + ' ' + component(colour.Blue);
}

std::string Hex4(unsigned value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 12; shift >= 0; shift -= 4)
    text += kDigits[(value >> shift) & 0xF];
  return text;
}

// UTF-16BE, as PDF's text strings and ToUnicode maps take it.
std::string Utf16Hex(std::u32string_view codePoints) {
  std::string hex;
  for (char32_t code : codePoints) {
    if (code < 0x10000) {
      hex += Hex4(code);
    } else {
      hex += Hex4(0xD800 + ((code - 0x10000) >> 10));
      hex += Hex4(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return hex;
}

std::string TextString(const std::string &utf8) {
  return "<FEFF" + Utf16Hex(CodePointsOf(utf8)) + ">";
}

std::string Compressed(const std::string &bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                reinterpret_cast<const Bytef *>(bytes.data()), static_cast<uLong>(bytes.size()),
                9) != Z_OK)
    throw std::bad_alloc();
  out.resize(size);
  return out;
}

// FNV-1a of 64 bits, from a given start: the document's /ID and the subset
// tags come from what is drawn, never from the clock.
std::uint64_t Hash(std::string_view bytes, std::uint64_t hash = 14695981039346656037ULL) {
  for (unsigned char byte : bytes)
    hash = (hash ^ byte) * 1099511628211ULL;
  return hash;
}

std::string HashHex(std::string_view bytes) {
  std::string hex;
  for (std::uint64_t part : {Hash(bytes), Hash(bytes, 0x6A09E667F3BCC908ULL)})
    for (int shift = 48; shift >= 0; shift -= 16)
      hex += Hex4(static_cast<unsigned>((part >> shift) & 0xFFFF));
  return hex;
}

// Six capitals that name the subset.
std::string SubsetTag(const std::map<std::uint16_t, char32_t> &glyphs) {
  std::string ids;
  for (const auto &[glyph, code] : glyphs)
    ids += Hex4(glyph);
  std::uint64_t hash = Hash(ids);
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26)
    tag += static_cast<char>('A' + hash % 26);
  return tag;
}

// "D:20250401120000Z" from seconds since 1970.
std::string PdfDate(long long seconds) {
  const TCivilTime t = CivilTime(seconds);
  const auto two = [](long long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return "D:" + std::to_string(t.Year) + two(t.Month) + two(t.Day) + two(t.Hour) + two(t.Minute) +
         two(t.Second) + "Z";
}

// Numbered objects and their byte offsets, with the cross-reference table.
class TPdfFile {
public:
  TPdfFile() { Bytes = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"; }
  int Reserve() { return static_cast<int>(++Count); }
  void Object(int number, const std::string &body) {
    Offsets[number] = Bytes.size();
    Bytes += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  void Stream(int number, const std::string &dictionary, const std::string &data) {
    const std::string packed = Compressed(data);
    Object(number, "<<" + dictionary + "/Filter/FlateDecode/Length " +
                       std::to_string(packed.size()) + ">>\nstream\n" + packed + "\nendstream");
  }
  std::string Finish(int root, int info) {
    const std::string id = HashHex(Bytes);
    const std::size_t xref = Bytes.size();
    Bytes += "xref\n0 " + std::to_string(Count + 1) + "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i <= Count; ++i) {
      std::string offset = std::to_string(Offsets.at(static_cast<int>(i)));
      Bytes += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
    }
    Bytes += "trailer\n<</Size " + std::to_string(Count + 1) + "/Root " + Ref(root) + "/Info " +
             Ref(info) + "/ID[<" + id + "><" + id + ">]>>\nstartxref\n" + std::to_string(xref) +
             "\n%%EOF\n";
    return Bytes;
  }
  static std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

private:
  std::string Bytes;
  std::size_t Count = 0;
  std::map<int, std::size_t> Offsets;
};

std::string ToUnicode(const std::map<std::uint16_t, char32_t> &glyphs) {
  std::string map = "/CIDInit/ProcSet findresource begin 12 dict begin begincmap\n"
                    "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                    "/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
                    "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
  auto next = glyphs.begin();
  while (next != glyphs.end()) {
    const std::size_t count = std::min<std::size_t>(100, std::distance(next, glyphs.end()));
    map += std::to_string(count) + " beginbfchar\n";
    for (std::size_t i = 0; i < count; ++i, ++next)
      map += "<" + Hex4(next->first) + "><" + Utf16Hex(std::u32string(1, next->second)) + ">\n";
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict/CMap defineresource pop end end\n";
}

// The widths of the glyphs shown, in thousandths of the em.
std::string Widths(TFace face, const std::map<std::uint16_t, char32_t> &glyphs) {
  const TFontMetrics &metrics = TFontMetrics::Of(face);
  std::string widths = "[";
  for (const auto &[glyph, code] : glyphs)
    widths += std::to_string(glyph) + "[" +
              Hundredths(metrics.Advance(glyph) * 1000.0 / metrics.UnitsPerEm()) + "]";
  return widths + "]";
}

// The font's objects; returns the number of its Type0 dictionary.
int WriteFont(TPdfFile &file, TFace face, const std::map<std::uint16_t, char32_t> &glyphs) {
  const TFontMetrics &metrics = TFontMetrics::Of(face);
  const std::string name = "/" + SubsetTag(glyphs) + "+" + std::string(FaceName(face));
  std::set<std::uint16_t> used;
  for (const auto &[glyph, code] : glyphs)
    used.insert(glyph);
  const std::string subset = SubsetFont(FaceFile(face), used);
  const auto units = [&](int value) { return Hundredths(value * 1000.0 / metrics.UnitsPerEm()); };
  const TFontBox box = FontBox(FaceFile(face));
  const int type0 = file.Reserve(), cid = file.Reserve(), descriptor = file.Reserve(),
            program = file.Reserve(), unicode = file.Reserve();
  file.Object(type0, "<</Type/Font/Subtype/Type0/BaseFont" + name +
                         "/Encoding/Identity-H/DescendantFonts[" + TPdfFile::Ref(cid) +
                         "]/ToUnicode " + TPdfFile::Ref(unicode) + ">>");
  file.Object(cid, "<</Type/Font/Subtype/CIDFontType2/BaseFont" + name +
                       "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                       "/FontDescriptor " +
                       TPdfFile::Ref(descriptor) + "/CIDToGIDMap/Identity/W" +
                       Widths(face, glyphs) + ">>");
  file.Object(descriptor, "<</Type/FontDescriptor/FontName" + name + "/Flags 32/FontBBox[" +
                              units(box.Left) + " " + units(box.Bottom) + " " + units(box.Right) +
                              " " + units(box.Top) + "]/ItalicAngle 0/Ascent " +
                              units(metrics.Ascent()) + "/Descent " + units(metrics.Descent()) +
                              "/CapHeight " + units(metrics.Ascent()) + "/StemV 80/FontFile2 " +
                              TPdfFile::Ref(program) + ">>");
  file.Stream(program, "/Length1 " + std::to_string(subset.size()), subset);
  file.Stream(unicode, "", ToUnicode(glyphs));
  return type0;
}

std::string FontKey(TFace face) { return "/F" + std::to_string(static_cast<int>(face) + 1); }

} // namespace

void TPdfCanvas::NewPage(double width, double height) {
  Pages.push_back({width * kPoints, height * kPoints, {}});
  Forget();
}

std::string TPdfCanvas::X(double x) const { return Hundredths(x * kPoints); }

std::string TPdfCanvas::Y(double y) const { return Hundredths(Pages.back().Height - y * kPoints); }

std::string TPdfCanvas::Point(TPoint point) const { return X(point.X) + ' ' + Y(point.Y); }

void TPdfCanvas::Forget() {
  Pen.reset();
  Filling.reset();
}

void TPdfCanvas::Stroke(const TPen &pen) {
  std::string &content = Pages.back().Content;
  if (!Pen || Pen->Colour != pen.Colour)
    content += Components(pen.Colour) + " RG\n";
  if (!Pen || Pen->Width != pen.Width)
    content += Hundredths(pen.Width * kPoints) + " w\n";
  if (!Pen || Pen->IsDashed != pen.IsDashed)
    content += pen.IsDashed ? "[" + Hundredths(4 * kPoints) + "] 0 d\n" : "[] 0 d\n";
  Pen = pen;
}

void TPdfCanvas::FillColour(TColour colour) {
  if (!Filling || *Filling != colour)
    Pages.back().Content += Components(colour) + " rg\n";
  Filling = colour;
}

void TPdfCanvas::Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) {
  if (run.Glyphs.empty())
    return;
  FillColour(colour);
  auto &used = Used[static_cast<std::size_t>(run.Face)];
  std::string glyphs;
  for (std::size_t i = 0; i < run.Glyphs.size(); ++i) {
    used.emplace(run.Glyphs[i], run.CodePoints[i]);
    glyphs += Hex4(run.Glyphs[i]);
  }
  const std::string matrix = upwards ? "0 1 -1 0 " : "1 0 0 1 ";
  Pages.back().Content += "BT " + FontKey(run.Face) + ' ' + Hundredths(run.Size * kPoints) +
                          " Tf " + matrix + Point(origin) + " Tm <" + glyphs + "> Tj ET\n";
}

void TPdfCanvas::Line(TPoint from, TPoint to, const TPen &pen) { Polyline({from, to}, pen); }

void TPdfCanvas::Polyline(const std::vector<TPoint> &points, const TPen &pen) {
  if (points.size() < 2)
    return;
  Stroke(pen);
  std::string &content = Pages.back().Content;
  content += Point(points[0]) + " m";
  for (std::size_t i = 1; i < points.size(); ++i)
    content += ' ' + Point(points[i]) + " l";
  content += " S\n";
}

void TPdfCanvas::Frame(const TRect &rect, const TPen &pen) {
  Stroke(pen);
  Pages.back().Content += X(rect.Left) + ' ' + Y(rect.Bottom()) + ' ' +
                          Hundredths(rect.Width * kPoints) + ' ' +
                          Hundredths(rect.Height * kPoints) + " re S\n";
}

void TPdfCanvas::Fill(const TRect &rect, TColour colour) {
  FillColour(colour);
  Pages.back().Content += X(rect.Left) + ' ' + Y(rect.Bottom()) + ' ' +
                          Hundredths(rect.Width * kPoints) + ' ' +
                          Hundredths(rect.Height * kPoints) + " re f\n";
}

void TPdfCanvas::FillCircle(TPoint centre, double radius, TColour colour) {
  FillColour(colour);
  // Four Bézier quarters; the control points lie this part of the radius out.
  const double k = 0.5522847498 * radius;
  const double x = centre.X, y = centre.Y, r = radius;
  std::string &content = Pages.back().Content;
  content += Point({x + r, y}) + " m ";
  content += Point({x + r, y + k}) + ' ' + Point({x + k, y + r}) + ' ' + Point({x, y + r}) + " c ";
  content += Point({x - k, y + r}) + ' ' + Point({x - r, y + k}) + ' ' + Point({x - r, y}) + " c ";
  content += Point({x - r, y - k}) + ' ' + Point({x - k, y - r}) + ' ' + Point({x, y - r}) + " c ";
  content +=
      Point({x + k, y - r}) + ' ' + Point({x + r, y - k}) + ' ' + Point({x + r, y}) + " c f\n";
}

void TPdfCanvas::Clip(const TRect &rect) {
  Pages.back().Content += "q " + X(rect.Left) + ' ' + Y(rect.Bottom()) + ' ' +
                          Hundredths(rect.Width * kPoints) + ' ' +
                          Hundredths(rect.Height * kPoints) + " re W n\n";
}

void TPdfCanvas::EndClip() {
  Pages.back().Content += "Q\n";
  Forget();
}

std::string TPdfCanvas::Document(const TDocumentInfo &info) const {
  TPdfFile file;
  const int catalog = file.Reserve(), tree = file.Reserve(), about = file.Reserve();
  std::string fonts;
  for (TFace face : kFaces)
    if (const auto &glyphs = Used[static_cast<std::size_t>(face)]; !glyphs.empty())
      fonts += FontKey(face) + ' ' + TPdfFile::Ref(WriteFont(file, face, glyphs));
  std::string kids;
  for (const TPage &page : Pages) {
    const int number = file.Reserve(), content = file.Reserve();
    file.Stream(content, "", page.Content);
    file.Object(number, "<</Type/Page/Parent " + TPdfFile::Ref(tree) + "/MediaBox[0 0 " +
                            Hundredths(page.Width) + ' ' + Hundredths(page.Height) +
                            "]/Resources<</Font<<" + fonts + ">>>>/Contents " +
                            TPdfFile::Ref(content) + ">>");
    kids += TPdfFile::Ref(number) + ' ';
  }
  const std::string language = info.Language.empty() ? "" : "/Lang(" + info.Language + ')';
  file.Object(catalog, "<</Type/Catalog/Pages " + TPdfFile::Ref(tree) + language + ">>");
  file.Object(tree,
              "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(Pages.size()) + ">>");
  std::string dictionary = "<</Title" + TextString(info.Title) + "/Author" +
                           TextString(info.Author) + "/Subject" + TextString(info.Subject) +
                           "/Creator(ARVEQ pipecalc)";
  if (info.Created)
    dictionary += "/CreationDate(" + PdfDate(*info.Created) + ")";
  file.Object(about, dictionary + ">>");
  return file.Finish(catalog, about);
}
