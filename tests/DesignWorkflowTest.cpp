// The design application's workflows, one table of cases run against the
// core through a fake shell: what a designer does in either window and what
// the application asks, says and keeps. The skins' own tests check only that
// their pieces are wired to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "CellChoices.h"
#include "DesignApp.h"
#include "DesignPlatform.h"
#include "DesignRun.h"
#include "DesignShellFake.h"
#include "DesignWords.h"
#include "HouseRun.h"
#include "Language.h"
#include "Recovery.h"
#include "RunCells.h"
#include "RunClipboard.h"
#include "RunFile.h"
#include "RunMembers.h"
#include "SectionClipboard.h"
#include "WorkedRun.h"

namespace {

// A floor of a house: a riser with a floor's branch and its two rooms.
constexpr std::string_view kFloorsRun = R"({"version": 1, "supply": 400, "max_v": 2,
  "outlet_kinds": {"postřikovač": {"q": 0.1, "p_min": 20, "continuous": true}},
  "sections": [
    {"label": "přípojka", "size": "auto", "length": 10},
    {"label": "stoupačka", "size": "auto", "length": 6, "rise": 3},
    {"label": "2NP", "from": "stoupačka", "size": "auto", "length": 2},
    {"label": "2NP koupelna", "from": "2NP", "size": "auto", "length": 4,
     "outlets": {"basin": 1, "shower": 1}, "fittings": {"elbow_90": 2}, "max_v": 3},
    {"label": "2NP kuchyně", "from": "2NP", "size": "auto", "length": 3,
     "outlets": {"kitchen_sink": 1}},
    {"label": "3NP", "from": "stoupačka", "size": "auto", "length": 2, "q": 0.3},
    {"label": "zahrada", "from": "přípojka", "size": "auto", "length": 20,
     "outlets": {"postřikovač": 1}}
  ]})";

// A run entered from the meter down: the riser has no flow yet.
constexpr std::string_view kIncompleteRun = R"({"version": 1, "supply": 300,
  "sections": [
    {"label": "vodoměr", "size": 1, "q": 0.8, "length": 2},
    {"label": "stoupačka", "size": 1, "length": 6}
  ]})";

TRun RunOf(std::string_view json) {
  TRun run;
  TRunProblem problem;
  EXPECT_TRUE(ReadJsonRun(json, run, problem)) << ProblemText(problem);
  return run;
}

std::string Contents(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// UTF-16 little endian with its byte-order mark, as a spreadsheet's
// "Unicode text" is saved; the runs here hold no character past U+FFFF.
std::string Utf16(std::string_view utf8) {
  std::string bytes = "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    unsigned unit = lead;
    std::size_t length = 1;
    if (lead >= 0xE0) {
      unit = (lead & 0x0Fu) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
      length = 3;
    } else if (lead >= 0xC0) {
      unit = (lead & 0x1Fu) << 6 | (utf8[i + 1] & 0x3Fu);
      length = 2;
    }
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
    i += length;
  }
  return bytes;
}

// A window's application over a fake shell, in a folder of its own.
class TWorkflow {
public:
  explicit TWorkflow(const std::string &name)
      : Folder(std::filesystem::temp_directory_path() /
               ("workflow-" + name + '-' + std::to_string(CurrentProcessId()))) {
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder / "recovery");
    App = std::make_unique<TDesignApp>(Shell, TDesignSettings{}, Folder / "recovery");
  }
  ~TWorkflow() {
    App.reset();
    std::filesystem::remove_all(Folder);
  }
  TWorkflow(const TWorkflow &) = delete;
  TWorkflow &operator=(const TWorkflow &) = delete;

  std::string File(const std::string &name) const { return Utf8Of(Folder / PathOf(name)); }
  std::string Write(const std::string &name, std::string_view bytes) const {
    std::ofstream(PathOf(File(name)), std::ios::binary) << bytes;
    return File(name);
  }
  void Open(std::string_view json) { ASSERT_TRUE(App->OpenFile(Write("trasa.json", json))); }

  TDesignDocument &Doc() { return App->Document(); }
  const TRun &Run() { return App->Document().Run(); }
  const TSectionResult &Result(std::size_t row) { return Doc().Result().Sections[row]; }
  std::size_t Row(const std::string &label) {
    for (std::size_t i = 0; i < Run().Sections.size(); ++i)
      if (Run().Sections[i].Label == label)
        return i;
    ADD_FAILURE() << "no section " << label;
    return 0;
  }
  std::string StartOf(const std::string &label) {
    const std::optional<std::size_t> start = Result(Row(label)).Start;
    return start ? Run().Sections[*start].Label : std::string("zdroj");
  }

  std::filesystem::path Folder;
  TFakeShell Shell;
  std::unique_ptr<TDesignApp> App;
};

struct TCase {
  const char *Name;
  std::function<void(TWorkflow &)> Steps;
};

void PrintTo(const TCase &c, std::ostream *out) { *out << c.Name; }

const TCase kCases[] = {
    {"OpenUtf8Json",
     [](TWorkflow &w) {
       w.Open(kHouseRun);
       EXPECT_EQ(w.Doc().FilePath(), w.File("trasa.json"));
       EXPECT_FALSE(w.Doc().IsModified());
       EXPECT_EQ(w.App->Title(), "trasa.json – Návrh potrubí ARVEQ");
       EXPECT_EQ(w.Shell.Statuses.back(), "Otevřeno: trasa.json");
       EXPECT_EQ(PathOf(w.App->Recent().Files().at(0)), PathOf(w.File("trasa.json")));
       EXPECT_EQ(w.Shell.Stored.back().RecentFiles, w.App->Recent().Files());
     }},
    {"OpenUtf16JsonAsItsOwnFile",
     [](TWorkflow &w) {
       const std::string path = w.Write("unicode.json", Utf16(kHouseRun));
       ASSERT_TRUE(w.App->OpenFile(path));
       EXPECT_EQ(w.Run(), RunOf(kHouseRun));
       EXPECT_EQ(w.Doc().FilePath(), path) << "Save writes back to it, asking nothing";
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::Supply, -1}, "350"}));
       ASSERT_TRUE(w.App->Save());
       EXPECT_TRUE(w.Shell.FileQuestions.empty());
       EXPECT_EQ(RunOf(Contents(path)).Supply, 350);
     }},
    {"OpenCsvWithoutAFileToSaveTo",
     [](TWorkflow &w) {
       ASSERT_TRUE(w.App->OpenFile(w.Write("useky.csv", "label;size;q;length\r\na;1;0,5;3\r\n")));
       EXPECT_EQ(w.Doc().FilePath(), "");
       w.Shell.Paths.push_back(w.File("nova.json"));
       ASSERT_TRUE(w.App->Save());
       ASSERT_EQ(w.Shell.FileQuestions.size(), 1u);
       EXPECT_EQ(w.Shell.FileQuestions[0].Title, "Uložit trasu");
       EXPECT_EQ(PathOf(w.Shell.FileQuestions[0].Start).filename(), "trasa.json");
       EXPECT_EQ(w.Doc().FilePath(), w.File("nova.json"));
     }},
    {"AnIncompleteRunIsAStateSavedAndReadBack",
     [](TWorkflow &w) {
       w.Open(kIncompleteRun);
       EXPECT_FALSE(w.Doc().IsComplete());
       EXPECT_EQ(w.App->Verdict(), "trasa není úplná");
       EXPECT_FALSE(w.App->IsPassed());
       EXPECT_EQ(DesignVerdictWords(w.Run(), w.Doc().Result()),
                 "trasa není úplná: chybí průtok v úseku 2 „stoupačka“");
       EXPECT_EQ(w.Doc().Cell(1, TRunColumn::FlowRate).Mark, "chybí průtok");
       EXPECT_EQ(w.Doc().Cell(1, TRunColumn::Velocity).Text, "");
       // What can be computed is: the meter's section as in a run of its own.
       TRun meter = RunOf(kIncompleteRun);
       meter.Sections.pop_back();
       EXPECT_EQ(w.Result(0), ComputeRun(meter).Sections[0]);
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::Length, 1}, "7"}));
       ASSERT_TRUE(w.App->Save());
       EXPECT_TRUE(w.Shell.Questions.empty());
       EXPECT_EQ(w.Shell.Statuses.back(),
                 "Uloženo: trasa.json; trasa není úplná: chybí průtok v úseku 2 „stoupačka“");
       TWorkflow again("again");
       ASSERT_TRUE(again.App->OpenFile(w.File("trasa.json")));
       EXPECT_EQ(again.Run(), w.Run());
       // Outlets below it complete it.
       ASSERT_TRUE(w.Doc().SetOutletCountTexts(1, {{"basin", "2"}}));
       EXPECT_TRUE(w.Doc().IsComplete());
     }},
    {"AnEditIsOneStepNamedInUndo",
     [](TWorkflow &w) {
       w.Open(worked::kJson);
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::Length, 1}, "20"}));
       EXPECT_EQ(w.App->Title(), "trasa.json* – Návrh potrubí ARVEQ");
       EXPECT_EQ(w.App->State(TCommand::Undo).Text, "&Zpět: délka – úsek 2");
       EXPECT_FALSE(w.App->State(TCommand::Redo).IsEnabled);
       w.App->Run(TCommand::Undo);
       EXPECT_EQ(w.Run(), worked::Run());
       EXPECT_EQ(w.App->State(TCommand::Redo).Text, "Z&novu: délka – úsek 2");
       EXPECT_FALSE(w.Doc().IsModified());
     }},
    {"InsertAddsASectionWithoutFlowAndChangesNoOther",
     [](TWorkflow &w) {
       for (const std::string_view json : {kHouseRun, worked::kJson}) {
         w.Open(json);
         const TRunResult before = w.Doc().Result();
         w.Shell.SelectCell({1, TRunColumn::Length});
         w.App->Run(TCommand::Insert);
         ASSERT_EQ(w.Doc().RowCount(), before.Sections.size() + 1);
         EXPECT_EQ(w.Shell.Selected.CurrentRow, 2);
         const TRunSection &added = w.Run().Sections[2];
         EXPECT_EQ(added.FlowRate, 0);
         EXPECT_TRUE(added.Outlets.empty());
         EXPECT_TRUE(IsFlowless(w.Result(2)));
         // Every other section: the same flow, size, start and pressure.
         for (std::size_t row = 0; row < before.Sections.size(); ++row) {
           SCOPED_TRACE(row);
           const std::size_t now = row < 2 ? row : row + 1;
           const TSectionResult &a = before.Sections[row], &b = w.Result(now);
           EXPECT_EQ(a.FlowRate, b.FlowRate);
           EXPECT_EQ(a.NominalSize, b.NominalSize);
           EXPECT_EQ(a.PressureAfter, b.PressureAfter);
           EXPECT_EQ(a.Start.has_value(), b.Start.has_value());
         }
         EXPECT_EQ(w.Doc().History().Count(), 1u);
         w.App->Run(TCommand::Undo);
         EXPECT_EQ(w.Run(), RunOf(json)) << "one step takes it back";
       }
     }},
    {"CopiedSectionsPasteBackWithEveryMember",
     [](TWorkflow &w) {
       w.Open(kFloorsRun);
       const std::size_t bathroom = w.Row("2NP koupelna");
       w.Shell.SelectRows({bathroom, bathroom + 1});
       w.App->Run(TCommand::Copy);
       EXPECT_FALSE(w.Shell.Board.Sections.empty());
       EXPECT_EQ(PastedCells(w.Shell.Board.Text).size(), 2u);
       w.Shell.SelectRows({w.Doc().RowCount() - 1});
       w.App->Run(TCommand::Paste);
       ASSERT_EQ(w.Doc().RowCount(), 9u);
       const TRunSection &copy = w.Run().Sections[w.Row("2NP koupelna (2)")];
       TRunSection original = w.Run().Sections[bathroom];
       EXPECT_EQ(copy.Outlets, original.Outlets);
       EXPECT_EQ(copy.Fittings, original.Fittings);
       EXPECT_EQ(copy.MaxVelocity, original.MaxVelocity);
       EXPECT_EQ(copy.FlowRate, 0) << "a found flow stays found";
       EXPECT_EQ(w.StartOf("2NP koupelna (2)"), "2NP") << "its start outside, kept";
       EXPECT_EQ(w.StartOf("2NP kuchyně (2)"), "2NP");
       EXPECT_EQ(w.Doc().History().Count(), 1u);

       // Into another window, whose run has neither the start nor the kind.
       w.Shell.SelectRows({w.Row("zahrada")});
       w.App->Run(TCommand::Copy);
       TWorkflow other("other");
       // Its "auto" sizes need a limit of the run's.
       ASSERT_TRUE(other.App->TypeInto({{TRunMember::MaxVelocity, -1}, "2"}));
       other.Shell.Board = w.Shell.Board;
       other.App->Run(TCommand::Paste);
       ASSERT_EQ(other.Doc().RowCount(), 2u);
       EXPECT_EQ(other.Result(1).Start, 0u) << "the start it lacks: the section before";
       EXPECT_EQ(other.Run().OutletKinds, w.Run().OutletKinds) << "the kind came along";
       // A kind defined otherwise asks which holds.
       ASSERT_TRUE(other.Doc().SetOutletKindTexts({{"postřikovač", "0.2", "30", "", true}}));
       const TRun own = other.Run();
       other.Shell.Answers = {TAnswer::KeepOwn};
       other.App->Run(TCommand::Paste);
       ASSERT_EQ(other.Shell.Questions.size(), 1u);
       EXPECT_EQ(other.Run().OutletKinds, own.OutletKinds);
       EXPECT_EQ(other.Doc().RowCount(), 3u);
     }},
    {"CutTakesTheSectionsAsOneStep",
     [](TWorkflow &w) {
       w.Open(kFloorsRun);
       w.Shell.SelectRows({w.Row("2NP kuchyně")});
       w.App->Run(TCommand::Cut);
       EXPECT_EQ(w.Doc().RowCount(), 6u);
       TRun cut;
       ASSERT_TRUE(ReadCopiedSections(w.Shell.Board.Sections, cut));
       EXPECT_EQ(cut.Sections.at(0).Label, "2NP kuchyně");
       w.App->Run(TCommand::Undo);
       EXPECT_EQ(w.Run(), RunOf(kFloorsRun));
     }},
    {"DuplicateCopiesAFloorWithItsBranches",
     [](TWorkflow &w) {
       w.Open(kFloorsRun);
       const double riser = w.Result(w.Row("stoupačka")).FlowRate;
       w.Shell.SelectCell({static_cast<int>(w.Row("2NP")), TRunColumn::Label});
       w.App->Run(TCommand::Duplicate);
       ASSERT_EQ(w.Doc().RowCount(), 10u);
       EXPECT_EQ(w.Run().Sections[5].Label, "3NP (2)") << "3NP is taken: a suffix";
       EXPECT_EQ(w.StartOf("3NP (2)"), "stoupačka") << "the original's start";
       EXPECT_EQ(w.StartOf("3NP koupelna"), "3NP (2)");
       EXPECT_EQ(w.StartOf("3NP kuchyně"), "3NP (2)");
       EXPECT_EQ(w.Run().Sections[6].Outlets, w.Run().Sections[3].Outlets);
       EXPECT_GT(w.Result(w.Row("stoupačka")).FlowRate, riser);
       EXPECT_EQ(w.Shell.Selected.CurrentRow, 5);
       EXPECT_EQ(w.Doc().History().UndoText(), "duplikace úseku 3");
       EXPECT_EQ(NextFloorLabel("2NP koupelna"), "3NP koupelna");
       EXPECT_EQ(NextFloorLabel("byt 2, 1 PP"), "byt 2, 2 PP");
       EXPECT_EQ(NextFloorLabel("byt 09"), "byt 10");
       EXPECT_EQ(NextFloorLabel("sklep"), "sklep");
     }},
    {"MoveKeepsEveryStartAndWaitsForAnOpenEditor",
     [](TWorkflow &w) {
       w.Open(kHouseRun);
       w.Shell.SelectCell({3, TRunColumn::Length});
       w.Shell.Typed = {{{TRunMember::Length, 3}, "6"}};
       w.App->Run(TCommand::MoveDown);
       EXPECT_EQ(w.Run(), RunOf(kHouseRun)) << "a cell being edited keeps its place";
       w.Shell.Typed.clear();
       w.App->Run(TCommand::MoveDown);
       EXPECT_EQ(w.Run().Sections[4].Label, "byt 2");
       EXPECT_EQ(w.StartOf("byt 2"), "stoupačka");
       EXPECT_EQ(w.StartOf("zahrada"), "přípojka");
       EXPECT_EQ(w.Shell.Selected.CurrentRow, 4);
     }},
    {"TheLastSectionMayBeRemoved",
     [](TWorkflow &w) {
       w.Shell.SelectCell({0, TRunColumn::Length});
       EXPECT_TRUE(w.App->State(TCommand::Remove).IsEnabled);
       w.App->Run(TCommand::Remove);
       EXPECT_EQ(w.Doc().RowCount(), 0u);
       EXPECT_EQ(w.App->Verdict(), "trasa nemá žádný úsek");
       w.App->Run(TCommand::Insert);
       EXPECT_EQ(w.Doc().RowCount(), 1u);
       EXPECT_TRUE(IsFlowless(w.Result(0)));
     }},
    {"EveryRecoveryCopyIsOffered",
     [](TWorkflow &w) {
       const std::filesystem::path left = w.Folder / "left";
       std::filesystem::create_directories(left);
       std::ofstream(left / "1-1-1.run", std::ios::binary)
           << RecoveryCopyText({RunOf(kHouseRun), "", "", 100, std::nullopt});
       std::ofstream(left / "2-1-1.run", std::ios::binary)
           << RecoveryCopyText({RunOf(kIncompleteRun), "", "", 200, std::nullopt});
       std::vector<TQuestion> asked;
       std::deque<TAnswer> answers = {TAnswer::Restore, TAnswer::Later};
       const std::vector<TRecoveryOffer> chosen = ChooseRecoveryOffers(
           [&](const TQuestion &question) {
             asked.push_back(question);
             const TAnswer answer = answers.front();
             answers.pop_front();
             return answer;
           },
           left);
       ASSERT_EQ(asked.size(), 2u);
       std::vector<std::string> buttons;
       for (const TAnswerChoice &choice : asked[0].Answers)
         buttons.push_back(choice.Text);
       EXPECT_EQ(buttons, (std::vector<std::string>{"Obnovit", "Zahodit", "Později"}));
       ASSERT_EQ(chosen.size(), 1u);
       w.App->Restore(std::move(chosen[0]));
       EXPECT_EQ(w.Run(), RunOf(kHouseRun));
       EXPECT_TRUE(w.Doc().IsModified());
       const std::vector<TRecoveryOffer> left2 = FindRecoveryOffers(left);
       ASSERT_EQ(left2.size(), 1u) << "the one put off waits for the next start";
       EXPECT_EQ(left2[0].Content.Run, RunOf(kIncompleteRun));
     }},
    {"ARefusedFieldBlocksNew",
     [](TWorkflow &w) {
       w.Open(kHouseRun);
       w.Shell.Typed = {{{TRunMember::Supply, -1}, "x"}};
       w.App->Run(TCommand::New);
       EXPECT_TRUE(w.Shell.Questions.empty());
       EXPECT_EQ(w.Run(), RunOf(kHouseRun));
       ASSERT_EQ(w.Shell.Ended.size(), 1u);
       EXPECT_FALSE(w.Shell.Ended[0].second);
       ASSERT_TRUE(w.Doc().Refusal());
       EXPECT_NE(w.Doc().Refusal()->Reason.find("dispoziční tlak"), std::string::npos);
       EXPECT_TRUE(w.Doc().IsModified()) << "what was typed stays";
       w.Shell.Typed = {{{TRunMember::Supply, -1}, "320"}};
       w.Shell.Answers = {TAnswer::Discard};
       w.App->Run(TCommand::New);
       EXPECT_EQ(w.Run(), NewRun());
     }},
    {"TheWatersTemperatureIsRefusedOutOfItsRangeOrUnderTheCatalogueLaw",
     [](TWorkflow &w) {
       w.Open(kHouseRun);
       EXPECT_FALSE(w.App->TypeInto({{TRunMember::Temperature, -1}, "60"}));
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::Friction, -1}, "colebrook"}));
       const TRun before = w.Run();
       EXPECT_FALSE(w.App->TypeInto({{TRunMember::Temperature, -1}, "120"}));
       ASSERT_TRUE(w.Doc().Refusal());
       const std::string &reason = w.Doc().Refusal()->Reason;
       EXPECT_NE(reason.find("teplota"), std::string::npos) << reason;
       EXPECT_NE(reason.find("95"), std::string::npos) << reason;
       EXPECT_EQ(w.Run(), before);
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::Temperature, -1}, "60"}));
       EXPECT_EQ(w.Run().Temperature, 60);
     }},
    {"AFileChangedOnDiskAsksBeforeSaveOverwritesIt",
     [](TWorkflow &w) {
       w.Open(kHouseRun);
       const std::string changed = std::string(kHouseRun) + "\n";
       w.Write("trasa.json", changed);
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::Supply, -1}, "350"}));
       w.Shell.Answers = {TAnswer::Keep};
       EXPECT_FALSE(w.App->Save());
       ASSERT_EQ(w.Shell.Questions.size(), 1u);
       EXPECT_EQ(w.Shell.Questions[0].Text,
                 "Soubor trasa.json změnil jiný program, od kdy byl otevřen nebo uložen. "
                 "Přepsat ho?");
       EXPECT_EQ(Contents(w.File("trasa.json")), changed);
       w.Shell.Answers = {TAnswer::Overwrite};
       EXPECT_TRUE(w.App->Save());
       EXPECT_EQ(RunOf(Contents(w.File("trasa.json"))).Supply, 350);
     }},
    {"OutletKindNamesLoseTheirBlanks",
     [](TWorkflow &w) {
       w.Open(kHouseRun);
       w.Shell.OnOutletKinds = [](TOutletKindsPage &page) {
         EXPECT_TRUE(page.Accept({{" sprinkler\t", " 0.1", "20 ", "", true}})) << page.Message;
       };
       w.App->Run(TCommand::OutletKinds);
       EXPECT_EQ(w.Run().OutletKinds.count("sprinkler"), 1u);
       EXPECT_EQ(w.Shell.Focused, 1) << "back to the grid";
     }},
    {"TheStartListSelectsByPrefixAndCommitsOnlyOnEnter",
     [](TWorkflow &w) {
       const std::vector<std::string> starts = {"R1-1", "Ř2-1", "R2-2", "byt"};
       EXPECT_EQ(ChoiceByPrefix(starts, "r2"), 1u);
       EXPECT_EQ(ChoiceByPrefix(starts, "R2-2"), 2u);
       EXPECT_EQ(ChoiceByPrefix(starts, "BY"), 3u);
       EXPECT_EQ(ChoiceByPrefix(starts, "x"), std::nullopt);
       EXPECT_EQ(ChoiceByPrefix(starts, ""), std::nullopt);
       w.Open(kHouseRun);
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::From, 4}, "stoupačka"}));
       EXPECT_EQ(w.StartOf("zahrada"), "stoupačka");
     }},
    {"PastesDropTrailingBlankRowsAndAskBeforeAThousandSections",
     [](TWorkflow &w) {
       w.Open(worked::kJson);
       EXPECT_EQ(PastedCells("a\t1\r\n\t\r\n\t\r\n").size(), 1u);
       std::string rows;
       for (int i = 0; i < 1001; ++i)
         rows += "úsek " + std::to_string(i) + "\r\n";
       w.Shell.Board = {{}, rows};
       w.Shell.SelectRows({3});
       w.Shell.Answers = {TAnswer::Cancel};
       w.App->Run(TCommand::Paste);
       ASSERT_EQ(w.Shell.Questions.size(), 1u);
       EXPECT_EQ(w.Doc().RowCount(), 4u);
       w.App->Run(TCommand::Paste);
       EXPECT_EQ(w.Doc().RowCount(), 1005u) << "the default answer pastes";
       w.Shell.Board = {{}, std::string((std::size_t(16) << 20) + 1, 'x')};
       w.App->Run(TCommand::Paste);
       EXPECT_EQ(w.Shell.Errors.back(), "Text ve schránce je větší než 16 MiB; nelze ho vložit.");
     }},
    {"WhatIsTypedGoesWithTheCopyAndComesBack",
     [](TWorkflow &w) {
       w.Open(kHouseRun);
       const std::vector<TTypedText> typed = {{{TRunMember::Length, 1}, "12,5"},
                                              {{TRunMember::Name, -1}, "Dům"}};
       w.Shell.Typed = typed;
       EXPECT_EQ(w.App->StillTyped(), typed);
       TWorkflow restored("restored");
       restored.App->RestoreTyped(typed);
       EXPECT_EQ(restored.Shell.Put, typed);
       EXPECT_TRUE(restored.Doc().IsModified());
     }},
    {"ACopyThatCannotBeWrittenIsSaidAtOnceAndOnClose",
     [](TWorkflow &w) {
       const std::string notFolder = w.Write("soubor", "");
       TFakeShell shell;
       TDesignApp app(shell, {}, PathOf(notFolder) / "recovery");
       ASSERT_TRUE(app.TypeInto({{TRunMember::Length, 0}, "3"}));
       app.Tick();
       ASSERT_FALSE(shell.Statuses.empty());
       // What the keeper could not do, and what that means.
       const std::string &status = shell.Statuses.back();
       EXPECT_TRUE(status.starts_with("Záložní kopii trasy nelze zapsat do „")) << status;
       EXPECT_TRUE(status.ends_with(" Neuložené změny nejsou chráněny proti pádu programu."))
           << status;
       EXPECT_TRUE(app.IsCopyFailing());
       shell.Answers = {TAnswer::Cancel};
       EXPECT_FALSE(app.MayClose());
       EXPECT_NE(shell.Questions.at(0).Text.find("záložní kopii nelze zapsat"), std::string::npos);
     }},
    {"DialogsRefuseWithTheReasonAndStayOpen",
     [](TWorkflow &w) {
       w.Open(worked::kJson);
       w.Shell.SelectCell({1, TRunColumn::Fittings});
       w.Shell.OnFittings = [](TFittingsPage &page) {
         EXPECT_EQ(page.Title, "Tvarovky úseku stoupačka");
         EXPECT_EQ(page.Headers[2], "K při 1 1/2 \"");
         std::vector<std::string> counts(page.Lines.size(), "0");
         counts[0] = "-1";
         EXPECT_FALSE(page.Accept(counts));
         EXPECT_NE(page.Message.find("koleno 90°"), std::string::npos) << page.Message;
         counts[0] = "5";
         EXPECT_TRUE(page.Accept(counts));
         EXPECT_EQ(page.Message, "");
       };
       w.App->Run(TCommand::Fittings);
       EXPECT_EQ(w.Run().Sections[1].Fittings[0], 5);
       EXPECT_EQ(w.Shell.Focused, 1);
     }},
    {"ASectionsOwnLimitsAreEditedInItsCells",
     [](TWorkflow &w) {
       w.Open(worked::kJson);
       const TCellLook inherited = w.Doc().Cell(2, TRunColumn::MaxVelocity);
       EXPECT_EQ(inherited.Text, "2");
       EXPECT_EQ(inherited.EditText, "");
       EXPECT_EQ(inherited.Tone, TCellTone::FromRun);
       EXPECT_EQ(w.Doc().Cell(2, TRunColumn::Velocity).Mark, "Rychlost!");
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::MaxVelocity, 2}, "3"}));
       EXPECT_EQ(w.Run().Sections[2].MaxVelocity, 3);
       EXPECT_EQ(w.Doc().Cell(2, TRunColumn::MaxVelocity).Tone, TCellTone::Input);
       EXPECT_EQ(w.Doc().Cell(2, TRunColumn::Velocity).Mark, "");
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::MaxPressureDrop, 2}, "2000"}));
       EXPECT_EQ(w.Doc().Cell(2, TRunColumn::PressureDrop).Mark, "");
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::MaxVelocity, 2}, ""}));
       EXPECT_EQ(w.Run().Sections[2].MaxVelocity, std::nullopt) << "the run's again";
     }},
    {"AWidthAPersonGaveAColumnStaysUntilReset",
     [](TWorkflow &w) {
       w.Open(worked::kJson);
       EXPECT_FALSE(w.App->State(TCommand::ResetWidths).IsEnabled);
       w.App->SetColumnWidth(TRunColumn::Label, 300);
       ASSERT_TRUE(w.App->TypeInto({{TRunMember::Label, 0}, "přívod od vodoměrné šachty"}));
       EXPECT_EQ(w.App->ColumnWidth(TRunColumn::Label), 300) << "an edit keeps it";
       EXPECT_EQ(w.Shell.Stored.back().ColumnWidths.at(TRunColumn::Label), 300);
       TFakeShell shell;
       TDesignApp next(shell, w.Shell.Stored.back());
       EXPECT_EQ(next.ColumnWidth(TRunColumn::Label), 300) << "and the next start";
       w.App->Run(TCommand::ResetWidths);
       EXPECT_EQ(w.App->ColumnWidth(TRunColumn::Label), 0);
       EXPECT_TRUE(w.Shell.Stored.back().ColumnWidths.empty());
     }},
    {"F1OpensTheManualInTheWindowsLanguage",
     [](TWorkflow &w) {
       w.Shell.Help = w.Folder.string();
       const std::pair<TLanguage, std::string> cases[] = {{TLanguage::Czech, "navod.html"},
                                                          {TLanguage::Polish, "navod.pl.html"},
                                                          {TLanguage::English, "navod.en.html"}};
       for (const auto &[language, name] : cases)
         std::ofstream(w.Folder / name) << "<html></html>";
       for (const auto &[language, name] : cases) {
         SetUiLanguage(language);
         w.App->Run(TCommand::Manual);
         EXPECT_EQ(w.Shell.Manuals.back(), w.Shell.Help + "/" + name);
       }
       SetUiLanguage(TLanguage::Czech);
       EXPECT_TRUE(w.Shell.Errors.empty());
     }},
    {"TheWindowsAndTheSheetsLanguagesAreChosenApartAndKept",
     [](TWorkflow &w) {
       w.Open(worked::kJson);
       const auto chosen = [&w] {
         std::vector<TCommand> marked;
         for (int i = 0; i < CommandCount; ++i)
           if (const TCommandState state = w.App->State(static_cast<TCommand>(i)); state.IsChosen)
             marked.push_back(static_cast<TCommand>(i));
         return marked;
       };
       EXPECT_EQ(chosen(),
                 (std::vector{TCommand::LanguageOfUser, TCommand::SheetInWindowLanguage}));
       w.App->Run(TCommand::LanguagePolish);
       w.App->Run(TCommand::SheetInEnglish);
       EXPECT_EQ(chosen(), (std::vector{TCommand::LanguagePolish, TCommand::SheetInEnglish}));
       EXPECT_EQ(w.Shell.Statuses.back(),
                 "Zvolený jazyk se projeví při příštím spuštění programu.");
       EXPECT_FALSE(w.Doc().IsModified()) << "a setting, not an edit";
       const TDesignSettings kept = w.Shell.Stored.back();
       EXPECT_EQ(WindowLanguage(kept), TLanguage::Polish);
       EXPECT_EQ(w.App->SheetLanguage(), TLanguage::English);
       ASSERT_TRUE(w.App->ExportPdfTo(w.File("sheet.pdf")));
       EXPECT_NE(Contents(w.Folder / "sheet.pdf").find("/Lang(en)"), std::string::npos);

       TFakeShell shell;
       TDesignApp next(shell, kept);
       EXPECT_TRUE(next.State(TCommand::LanguagePolish).IsChosen) << "the next start";
       w.App->Run(TCommand::SheetInWindowLanguage);
       EXPECT_EQ(w.App->SheetLanguage(), TLanguage::Czech) << "the one this window speaks";
       w.App->Run(TCommand::LanguageOfUser);
       EXPECT_EQ(w.Shell.Stored.back().Language, std::nullopt);
       EXPECT_EQ(WindowLanguage(w.Shell.Stored.back()), UserLanguage());
     }},
    {"CommandsStandInTheSameMenusWithTheirKeys",
     [](TWorkflow &) {
       EXPECT_EQ(ShortcutWords(CommandInfo(TCommand::SaveAs).Shortcuts[0]), "Ctrl+Shift+S");
       std::map<std::string_view, std::set<TCommand>> menus;
       for (const TMenu &menu : DesignMenus()) {
         std::set<char> keys;
         for (const TMenuItem &item : menu.Items) {
           if (item.Kind != TMenuItem::Command)
             continue;
           menus[menu.Text].insert(item.Id);
           const std::string_view text = CommandMenuText(item.Id);
           const std::size_t amp = text.find('&');
           ASSERT_NE(amp, std::string_view::npos) << text;
           const char key = static_cast<char>(std::tolower(text[amp + 1]));
           EXPECT_TRUE(keys.insert(key).second)
               << "access key twice in " << menu.Text << ": " << text;
         }
       }
       EXPECT_TRUE(menus["&Nápověda"].contains(TCommand::CsvTemplate));
       EXPECT_TRUE(menus["Úp&ravy"].contains(TCommand::Outlets));
       EXPECT_TRUE(menus["Úp&ravy"].contains(TCommand::OutletKinds));
       std::set<std::string> shortcuts;
       for (int i = 0; i < CommandCount; ++i)
         for (const TShortcut &shortcut : CommandInfo(static_cast<TCommand>(i)).Shortcuts) {
           if (shortcut.Key != TKey::None) {
             EXPECT_TRUE(shortcuts.insert(ShortcutWords(shortcut)).second)
                 << ShortcutWords(shortcut);
           }
         }
     }},
};

class DesignWorkflow : public testing::TestWithParam<TCase> {};

TEST_P(DesignWorkflow, Case) {
  TWorkflow workflow(GetParam().Name);
  GetParam().Steps(workflow);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignWorkflow, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase> &info) { return info.param.Name; });

} // namespace
