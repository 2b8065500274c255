// Recovery copies on their own, with no toolkit, on every system: the copy's
// format, the keeper that writes it, what a start finds and offers, and the
// answers it takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DesignDocument.h"
#include "DesignPlatform.h"
#include "PrivateFolder.h"
#include "Recovery.h"
#include "RecoveryFolderFixture.h"
#include "RecoveryStart.h"
#include "RecoveryWords.h"
#include "RunFile.h"
#include "RunFiles.h"
#include "WorkedRun.h"

namespace {

namespace fs = std::filesystem;

TEST(RecoveryCopy, ReadsBackWhatItWroteEveryEarlierVersionAndTellsTheRestApart) {
  const TRecoveryCopy copy{worked::Run(), "/a\nb%0A/trasa.json", "12 34", 1715000000,
                           TTypedText{{TRunMember::Length, 2}, "4\t2,%0A\n"}};
  TRecoveryCopy read;
  ASSERT_EQ(ReadRecoveryCopy(RecoveryCopyText(copy), read), TCopyRead::Read);
  EXPECT_EQ(read.Run, copy.Run);
  EXPECT_EQ(read.FilePath, copy.FilePath);
  EXPECT_EQ(read.FileIdentity, copy.FileIdentity);
  EXPECT_EQ(read.SavedAt, copy.SavedAt);
  EXPECT_EQ(read.Typed, copy.Typed);

  // A field of the run's own, and no text being typed at all.
  for (const std::optional<TTypedText> &typed :
       {std::optional<TTypedText>(TTypedText{{TRunMember::Supply, -1}, ""}),
        std::optional<TTypedText>()}) {
    TRecoveryCopy with = copy;
    with.Typed = typed;
    ASSERT_EQ(ReadRecoveryCopy(RecoveryCopyText(with), read), TCopyRead::Read);
    EXPECT_EQ(read.Typed, typed);
  }

  // What the version before wrote, which knew nothing of typed text.
  const std::string first = "ARVEQ recovery 1\npath\t/r/trasa.json\nidentity\t1 2\nsaved\t"
                            "1715000000\n\n" +
                            WriteJsonRun(worked::Run());
  ASSERT_EQ(ReadRecoveryCopy(first, read), TCopyRead::Read);
  EXPECT_EQ(read.Run, worked::Run());
  EXPECT_EQ(read.FilePath, "/r/trasa.json");
  EXPECT_FALSE(read.Typed);

  const std::string whole = RecoveryCopyText(copy);
  const struct {
    std::string Text;
    TCopyRead Expected;
  } kCases[] = {
      {"", TCopyRead::Damaged},
      {whole.substr(0, whole.size() / 2), TCopyRead::Damaged},
      {WriteJsonRun(worked::Run()), TCopyRead::Damaged},
      {"ARVEQ recovery x\n\n" + WriteJsonRun(worked::Run()), TCopyRead::Damaged},
      {"ARVEQ recovery 3\nwhat a later version keeps\n\n" + WriteJsonRun(worked::Run()),
       TCopyRead::Newer},
      {"ARVEQ recovery 12\n\nnot even a run", TCopyRead::Newer},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.Text.substr(0, 40));
    EXPECT_EQ(ReadRecoveryCopy(c.Text, read), c.Expected);
  }
}

class Recovery : public RecoveryFolderTest {
protected:
  void SetUp() override { Document.ResetRun(worked::Run()); }

  std::string Save() {
    std::string error;
    std::string path = Utf8Of(Folder / "trasa.json");
    EXPECT_EQ(Document.Save(path, false, error), TSaved::Saved) << error;
    return path;
  }

  TDesignDocument Document;
};

TEST_F(Recovery, AnUnsavedRunIsCopiedWholeAndTheCopyGoesWhenSavedOrClosed) {
  const std::string path = Save();
  {
    TRecoveryKeeper keeper(Document, Copies);
    ASSERT_TRUE(keeper.Tick());
    EXPECT_TRUE(CopyFiles().empty()) << "a saved run needs no copy";
    EXPECT_TRUE(keeper.Problem().empty()) << keeper.Problem();
    EXPECT_TRUE(keeper.Notice().empty()) << keeper.Notice();

    ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50"));
    ASSERT_TRUE(keeper.Tick());
    ASSERT_EQ(CopyFiles().size(), 1u);
    TRecoveryCopy copy;
    ASSERT_EQ(ReadRecoveryCopy(Contents(keeper.CopyPath()), copy), TCopyRead::Read);
    EXPECT_EQ(copy.Run, Document.Run());
    EXPECT_EQ(copy.FilePath, path);
    EXPECT_EQ(copy.FileIdentity, FileIdentityOf(path));
    EXPECT_FALSE(copy.Typed);

    // While the window lives its copy is held: no new start offers it.
    EXPECT_TRUE(FindRecoveryOffers(Copies).empty());

    std::string error;
    ASSERT_EQ(Document.Save(path, false, error), TSaved::Saved) << error;
    ASSERT_TRUE(keeper.Tick());
    EXPECT_TRUE(CopyFiles().empty());
    ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "60"));
    ASSERT_TRUE(keeper.Tick());
    EXPECT_EQ(CopyFiles().size(), 1u);
  }
  EXPECT_TRUE(Entries(Copies).empty()) << "a clean close leaves nothing behind";
}

TEST_F(Recovery, WhatIsBeingTypedIsCopiedAsSoonAsItChanges) {
  TRecoveryKeeper keeper(Document, Copies);
  std::optional<TTypedText> typed = TTypedText{{TRunMember::Length, 1}, "1"};
  keeper.SetTypedSource([&typed] { return typed; });
  Document.StartTyping({TRunMember::Length, 1});
  ASSERT_TRUE(keeper.Tick());
  TRecoveryCopy copy;
  ASSERT_EQ(ReadRecoveryCopy(Contents(keeper.CopyPath()), copy), TCopyRead::Read);
  EXPECT_EQ(copy.Typed, typed);

  // The run unchanged, the text alone grows.
  typed->Text = "17,";
  ASSERT_TRUE(keeper.Tick());
  ASSERT_EQ(ReadRecoveryCopy(Contents(keeper.CopyPath()), copy), TCopyRead::Read);
  EXPECT_EQ(copy.Typed, typed);
  EXPECT_EQ(copy.Run, worked::Run());
}

TEST_F(Recovery, ACrashedWindowsCopyIsOfferedRestoredOrDiscarded) {
  Save();
  ASSERT_TRUE(Document.SetSectionMemberText(1, TRunMember::Length, "20"));
  ASSERT_TRUE(Document.InsertSection(4));
  // What a window of the version before left: its copy and a lock file naming
  // a process that runs (this one, as when a later process got the id).
  const TRecoveryCopy left{Document.Run(), Document.FilePath(), Document.FileIdentity(), 1715000000,
                           std::nullopt};
  Write(Copies / "1-1-1.run", RecoveryCopyText(left));
  Write(Copies / "1-1-1.lock", std::to_string(CurrentProcessId()));
  // And one without a lock file, as when a window crashed before it wrote one.
  Write(Copies / "2-1-1.run", RecoveryCopyText({NewRun(), "", "", 1715000100, std::nullopt}));

  const std::vector<TRecoveryOffer> offers = FindRecoveryOffers(Copies);
  ASSERT_EQ(offers.size(), 2u);
  const TRecoveryOffer &offer = offers[0];
  EXPECT_FALSE(offer.IsDamaged);
  EXPECT_EQ(offer.FileName, "trasa.json");
  EXPECT_EQ(offer.Time, LocalTimeWords(1715000000));
  const std::vector<std::string> expected = {"úseků 4 → 5", "úsek 2: délka „12“ → „20“"};
  EXPECT_EQ(offer.Differences, expected);
  EXPECT_EQ(offers[1].FileName, "bez názvu");
  EXPECT_TRUE(offers[1].Differences.empty());
  EXPECT_EQ(RecoveryOfferWords(offer),
            "Návrh potrubí nebyl řádně ukončen. Zůstala neuložená trasa „trasa.json“ z " +
                offer.Time +
                ".\n\nZměny oproti souboru:\n– úseků 4 → 5\n– úsek 2: délka „12“ → „20“"
                "\n\nObnovit ji?");

  TDesignDocument restored;
  RestoreRecoveryCopy(offer.Content, restored);
  EXPECT_EQ(restored.Run(), Document.Run());
  EXPECT_EQ(restored.FilePath(), Utf8Of(Folder / "trasa.json"));
  EXPECT_TRUE(restored.IsModified());
  DiscardRecoveryCopy(offer);
  DiscardRecoveryCopy(offers[1]);
  EXPECT_TRUE(FindRecoveryOffers(Copies).empty());
  EXPECT_TRUE(Entries(Copies).empty());
}

TEST_F(Recovery, ACopyWhoseFileChangedSinceComesBackWithoutTheFilesName) {
  const std::string path = Save();
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50"));
  const TRecoveryCopy left{Document.Run(), Document.FilePath(), Document.FileIdentity(), 1,
                           std::nullopt};
  Write(PathOf(path), WriteJsonRun(worked::Run()) + " ");

  Write(Copies / "1.run", RecoveryCopyText(left));
  const std::vector<TRecoveryOffer> offers = FindRecoveryOffers(Copies);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].Differences.at(0), "soubor se od té doby změnil nebo chybí");
  TDesignDocument restored;
  RestoreRecoveryCopy(offers[0].Content, restored);
  EXPECT_EQ(restored.Run(), Document.Run());
  EXPECT_EQ(restored.FilePath(), "") << "Save asks where to write";
  EXPECT_TRUE(restored.IsModified());
}

// Every copy in turn: one restored, one left for later, a damaged one set
// aside; a newer version's copy is neither offered nor touched.
TEST_F(Recovery, AStartOffersEveryCopyInTurnWithItsOwnAnswers) {
  const std::string newer = "ARVEQ recovery 3\n\n" + WriteJsonRun(worked::Run());
  Write(Copies / "a.run", RecoveryCopyText({NewRun(), "", "", 1715000000, std::nullopt}));
  Write(Copies / "b.run", RecoveryCopyText({worked::Run(), "", "", 1715000100, std::nullopt}));
  Write(Copies / "c.run", "ARVEQ recovery 2\n\n{\"version\": 1, \"sect");
  Write(Copies / "d.run", newer);

  {
    TRecoveryStart start(Copies);
    const auto texts = [&start] {
      std::vector<std::string> texts;
      for (const TRecoveryChoice &choice : start.Answers())
        texts.push_back(choice.Text);
      return texts;
    };
    using TTexts = std::vector<std::string>;
    ASSERT_TRUE(start.HasOffer());
    // Two starts never offer the same copy.
    EXPECT_FALSE(TRecoveryStart(Copies).HasOffer());

    EXPECT_EQ(start.Offer().Content.Run, NewRun());
    EXPECT_EQ(texts(), (TTexts{"Obnovit", "Zahodit", "Později"}));
    EXPECT_FALSE(start.Answer(TRecoveryAnswer::Later));

    ASSERT_TRUE(start.HasOffer());
    std::optional<TRecoveryOffer> restored = start.Answer(TRecoveryAnswer::Restore);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Content.Run, worked::Run());
    TDesignDocument document;
    TRecoveryKeeper keeper(document, Copies);
    RestoreRecoveryCopy(restored->Content, document);
    keeper.TakeOver(std::move(*restored));
    EXPECT_FALSE(fs::exists(Copies / "b.run")) << "once the window's own copy holds it";
    EXPECT_TRUE(fs::exists(keeper.CopyPath()));

    ASSERT_TRUE(start.HasOffer());
    EXPECT_TRUE(start.Offer().IsDamaged);
    EXPECT_EQ(texts(), (TTexts{"Odložit", "Zahodit", "Později"}));
    EXPECT_NE(start.Question().find(Utf8Of(Copies / "damaged")), std::string::npos)
        << start.Question();
    EXPECT_FALSE(start.Answer(TRecoveryAnswer::SetAside));
    EXPECT_FALSE(start.HasOffer());
    EXPECT_FALSE(fs::exists(Copies / "c.run"));
    EXPECT_FALSE(fs::exists(Copies / "c.lock"));
    EXPECT_TRUE(fs::exists(Copies / "damaged" / "c.run"));
  }
  EXPECT_EQ(Contents(Copies / "d.run"), newer);

  // The one left for later is offered again, the others are not.
  TRecoveryStart next(Copies);
  ASSERT_TRUE(next.HasOffer());
  EXPECT_EQ(next.Offer().Copy, Copies / "a.run");
  EXPECT_FALSE(next.Answer(TRecoveryAnswer::Discard));
  EXPECT_FALSE(next.HasOffer());
  EXPECT_FALSE(fs::exists(Copies / "a.run"));
  EXPECT_FALSE(fs::exists(Copies / "a.lock"));
}

TEST_F(Recovery, AKeeperThatCannotWriteSaysWhyAndWritesOnceItCan) {
  Write(Copies.parent_path() / "file", "not a folder");
  const fs::path blocked = Copies.parent_path() / "file";
  TRecoveryKeeper keeper(Document, blocked);
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50"));
  EXPECT_FALSE(keeper.Tick());
  EXPECT_NE(
      keeper.Problem().find("Záložní kopii trasy nelze zapsat do „" + Utf8Of(blocked) + "“: "),
      std::string::npos)
      << keeper.Problem();

  fs::remove(blocked);
  EXPECT_TRUE(keeper.Tick()) << keeper.Problem();
  EXPECT_TRUE(keeper.Problem().empty()) << keeper.Problem();
  EXPECT_TRUE(fs::exists(keeper.CopyPath()));
  EXPECT_EQ(keeper.CopyPath().parent_path(), blocked);
}

TEST_F(Recovery, ALockIsTheSystemsAndHeldByOneAtATime) {
  TFolderOpening opening;
  const std::shared_ptr<TPrivateFolder> one = TPrivateFolder::Open(Copies, opening);
  const std::shared_ptr<TPrivateFolder> two = TPrivateFolder::Open(Copies, opening);
  ASSERT_TRUE(one && two) << opening.Reason;
  std::unique_ptr<TFileLock> held = one->Lock("x.lock", true);
  ASSERT_TRUE(held);
  EXPECT_FALSE(two->Lock("x.lock", false)) << "held through another handle";
  EXPECT_FALSE(two->Lock("x.lock", true)) << "made already";
  held.reset();
  held = two->Lock("x.lock", false);
  ASSERT_TRUE(held) << "released when its holder let go";
  held->Remove();
  EXPECT_FALSE(fs::exists(Copies / "x.lock"));
}

} // namespace
