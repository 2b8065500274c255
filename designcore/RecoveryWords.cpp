#include "RecoveryWords.h"

#include <algorithm>

#include "DesignDocument.h"
#include "DesignPlatform.h"
#include "DesignWords.h"
#include "Recovery.h"
#include "RunFiles.h"
#include "RunMembers.h"
#include "Texts.h"

namespace {

std::string Change(std::string_view what, const std::string &before, const std::string &after) {
  const auto shown = [](const std::string &text) {
    return text.empty() ? std::string("(nic)") : QuotedWords(text);
  };
  return std::string(what) + ' ' + shown(before) + " → " + shown(after);
}

void RunFieldDifferences(const TRun &before, const TRun &after, std::vector<std::string> &found) {
  static const TRunMember kMembers[] = {
      TRunMember::Name,     TRunMember::Project,     TRunMember::Author,
      TRunMember::Note,     TRunMember::Type,        TRunMember::Supply,
      TRunMember::Residual, TRunMember::MaxVelocity, TRunMember::MaxPressureDrop};
  for (const TRunMember member : kMembers) {
    const std::string was = RunMemberText(before, member), is = RunMemberText(after, member);
    if (was != is)
      found.push_back(Change(MemberWords(member), was, is));
  }
  if (before.FittingK != after.FittingK)
    found.emplace_back("součinitele K tvarovek");
}

void SectionDifferences(std::size_t index, const TRunSection &before, const TRunSection &after,
                        std::vector<std::string> &found) {
  static const TRunMember kMembers[] = {
      TRunMember::Label,    TRunMember::Type,   TRunMember::Size,
      TRunMember::FlowRate, TRunMember::Length, TRunMember::Rise,
      TRunMember::Zeta,     TRunMember::Kv,     TRunMember::Extra};
  const std::string place = "úsek " + std::to_string(index + 1) + ": ";
  for (const TRunMember member : kMembers) {
    const std::string was = SectionMemberText(before, member);
    const std::string is = SectionMemberText(after, member);
    if (was != is)
      found.push_back(place + Change(MemberWords(member), was, is));
  }
  if (before.Fittings != after.Fittings)
    found.push_back(place + "tvarovky");
}

} // namespace

void DescribeOffer(TRecoveryOffer &offer) {
  offer.Time = LocalTimeWords(offer.Content.SavedAt);
  if (offer.IsDamaged)
    return;
  const std::string &file = offer.Content.FilePath;
  offer.FileName = file.empty() ? std::string(Tr("bez názvu")) : Utf8Of(PathOf(file).filename());
  TRun base = NewRun();
  bool isJson = false;
  std::string error;
  if (!file.empty() && !ReadRunFile(file, base, isJson, error))
    base = NewRun();
  if (!file.empty() && FileIdentityOf(file) != offer.Content.FileIdentity)
    offer.Differences.emplace_back(Tr("soubor se od té doby změnil nebo chybí"));
  for (std::string &difference : RunDifferences(base, offer.Content.Run, 5))
    offer.Differences.push_back(std::move(difference));
}

std::string RecoveryOfferWords(const TRecoveryOffer &offer) {
  if (offer.IsDamaged)
    return FormatText(Tr("Návrh potrubí nebyl řádně ukončen, ale jeho záložní kopii trasy z {0} "
                         "nelze přečíst: není celá nebo je poškozená.\n\nOdložit ji stranou do "
                         "složky „{1}“, nebo ji zahodit?"),
                      {offer.Time, Utf8Of(offer.Copy.parent_path() / "damaged")});
  std::string text =
      FormatText(Tr("Návrh potrubí nebyl řádně ukončen. Zůstala neuložená trasa {0} z {1}."),
                 {QuotedWords(offer.FileName), offer.Time});
  if (!offer.Differences.empty())
    text += offer.Content.FilePath.empty() ? Tr("\n\nZměny oproti nové trase:")
                                           : Tr("\n\nZměny oproti souboru:");
  for (const std::string &difference : offer.Differences)
    text += "\n– " + difference;
  return text += Tr("\n\nObnovit ji?");
}

std::vector<std::string> RunDifferences(const TRun &before, const TRun &after, std::size_t most) {
  std::vector<std::string> found;
  RunFieldDifferences(before, after, found);
  if (before.Sections.size() != after.Sections.size())
    found.push_back("úseků " + std::to_string(before.Sections.size()) + " → " +
                    std::to_string(after.Sections.size()));
  const std::size_t common = std::min(before.Sections.size(), after.Sections.size());
  for (std::size_t i = 0; i < common && found.size() < most; ++i)
    SectionDifferences(i, before.Sections[i], after.Sections[i], found);
  if (found.size() > most)
    found.resize(most);
  return found;
}
