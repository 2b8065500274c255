#include "DialogPages.h"

#include "DesignDocument.h"
#include "DesignWords.h"
#include "FlowState.h"
#include "RunBranches.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "RunTree.h"
#include "RunWords.h"
#include "Texts.h"

namespace {

std::string Text(const std::optional<double> &value) {
  return value ? RunNumberText(*value) : std::string();
}

std::string SectionTitle(std::string_view pattern, const TRun &run, std::size_t row) {
  return FormatText(pattern, {SectionLabel(run.Sections[row], row)});
}

// What the document refused, for the dialog's message line.
bool Accepted(bool done, const TDesignDocument &document, std::string &message) {
  message = done || !document.Refusal() ? std::string() : document.Refusal()->Reason;
  return done;
}

// Every catalogue size has its f_T, whatever the material offers.
constexpr std::size_t kSizes = TurbulentFrictionFactors.size();

} // namespace

TFittingsPage::TFittingsPage(TDesignDocument &document, std::size_t row)
    : Document(document), Row(row) {
  const TRun &run = document.Run();
  const TRunSection &section = run.Sections[row];
  const double nominal = document.Result().Sections[row].NominalSize;
  Title = SectionTitle(Tr("Tvarovky úseku {0}"), run, row);
  Headers = {std::string(Tr("tvarovka")), std::string(Tr("počet")),
             nominal > 0 ? FormatText(Tr("K při {0}"), {NominalWords(nominal)})
                         : std::string(Tr("K"))};
  ReplacedToolTip = Tr("součinitel K této trasy");
  for (const TFittingKindInfo &info : FittingKinds) {
    const std::size_t i = FittingIndex(info.Kind);
    // A section without a size yet shows the K a replacement gives.
    const bool isReplaced = run.FittingK[i].has_value();
    const std::string k =
        nominal > 0 || isReplaced ? NumberWords(FittingK(run, info.Kind, nominal)) : "";
    Lines.push_back({info.Kind, std::string(FittingKindWords(info.Kind)),
                     std::to_string(section.Fittings[i]), k, isReplaced});
  }
}

bool TFittingsPage::Accept(const std::vector<std::string> &counts) {
  TPerFitting<std::string> texts;
  for (std::size_t i = 0; i < Lines.size() && i < counts.size(); ++i)
    texts[FittingIndex(Lines[i].Kind)] = counts[i];
  return Accepted(Document.SetFittingCountTexts(static_cast<int>(Row), texts), Document, Message);
}

TOutletsPage::TOutletsPage(TDesignDocument &document, std::size_t row)
    : Document(document), Row(row) {
  const TRun &run = document.Run();
  const TRunSection &section = run.Sections[row];
  Title = SectionTitle(Tr("Výtoky úseku {0}"), run, row);
  Headers = {std::string(Tr("výtok")), std::string(Tr("počet")), std::string(Tr("q [l/s]"))};
  for (const std::string &kind : OfferedOutletKinds(run)) {
    const int count = OutletCount(section, kind);
    TOutletKind found;
    const bool isKnown = FindOutletKind(run, kind, found);
    Lines.push_back({kind, std::string(OutletKindWords(kind)),
                     count ? std::to_string(count) : std::string(),
                     isKnown ? NumberWords(found.FlowRate) : "?"});
  }
  if (Lines.empty())
    Empty = Tr("metoda průtoku nemá vestavěné výtoky: zadejte druhy výtoků trasy");
}

bool TOutletsPage::Accept(const std::vector<std::string> &counts) {
  std::vector<TOutletCountText> texts;
  for (std::size_t i = 0; i < Lines.size() && i < counts.size(); ++i)
    texts.push_back({Lines[i].Kind, counts[i]});
  return Accepted(Document.SetOutletCountTexts(static_cast<int>(Row), texts), Document, Message);
}

TOutletKindsPage::TOutletKindsPage(TDesignDocument &document) : Document(document) {
  Title = Tr("Druhy výtoků trasy");
  Headers = {std::string(Tr("název")), std::string(Tr("q [l/s]")), std::string(Tr("p_min [kPa]")),
             std::string(Tr("φ")), std::string(Tr("trvalý odběr"))};
  Note = Tr("Druh nazvaný jako vestavěný (např. basin) nahradí jeho zadané hodnoty; prázdný "
            "název řádek vynechá.");
  AddLineText = Tr("další druh");
  for (const auto &[name, given] : document.Run().OutletKinds)
    Lines.push_back({name, Text(given.FlowRate), Text(given.LeastPressure),
                     Text(given.Simultaneity), given.IsContinuous.value_or(false)});
}

bool TOutletKindsPage::Accept(const std::vector<TLine> &lines) {
  std::vector<TOutletKindTexts> kinds;
  kinds.reserve(lines.size());
  for (const TLine &line : lines)
    kinds.push_back({line.Name, line.FlowRate, line.LeastPressure, line.Simultaneity,
                     line.IsContinuous ? std::optional<bool>(true) : std::nullopt});
  return Accepted(Document.SetOutletKindTexts(kinds), Document, Message);
}

TFittingKPage::TFittingKPage(TDesignDocument &document) : Document(document) {
  const TRun &run = document.Run();
  Title = Tr("Součinitele tvarovek");
  Headers.emplace_back(Tr("L/D"));
  for (std::size_t size = 0; size < kSizes; ++size)
    Headers.push_back(NominalWords(PVCSizes[size].Nominal));
  Headers.emplace_back(Tr("K trasy"));
  Note = Tr("K = f_T × L/D podle jmenovitého rozměru; zadaný K trasy platí pro všechny "
            "rozměry, prázdný vrací vestavěný.");
  for (const TFittingKindInfo &info : FittingKinds) {
    TLine line{info.Kind,
               std::string(FittingKindWords(info.Kind)),
               NumberWords(info.LengthRatio),
               {},
               Text(run.FittingK[FittingIndex(info.Kind)])};
    for (std::size_t size = 0; size < kSizes; ++size)
      line.BuiltIn.push_back(NumberWords(BuiltInK(info.Kind, PVCSizes[size].Nominal)));
    Lines.push_back(std::move(line));
  }
}

bool TFittingKPage::Accept(const std::vector<std::string> &replacements) {
  TPerFitting<std::string> texts;
  for (std::size_t i = 0; i < Lines.size() && i < replacements.size(); ++i)
    texts[FittingIndex(Lines[i].Kind)] = replacements[i];
  return Accepted(Document.SetFittingKTexts(texts), Document, Message);
}
