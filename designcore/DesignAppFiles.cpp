// The design application's files: new, open, save, import, the sheet
// printed or exported, the help, the recent files, the question before
// unsaved changes would be lost, and the recovery copy.

#include <filesystem>

#include "DesignApp.h"
#include "DesignPlatform.h"
#include "DesignWords.h"
#include "FileOnDisk.h"
#include "Recovery.h"
#include "RecoveryStart.h"
#include "RunFileName.h"
#include "RunFiles.h"
#include "SheetExport.h"
#include "Texts.h"

namespace {

// Status messages stand this long.
constexpr int kStatusMilliseconds = 5000;

// The manual in the window's language.
std::string_view ManualName() {
  switch (UiTexts().Language()) {
  case TLanguage::Polish:
    return "navod.pl.html";
  case TLanguage::English:
    return "navod.en.html";
  case TLanguage::Czech:
    break;
  }
  return "navod.html";
}
constexpr std::string_view kTemplateName = "sablona-useku.csv";

TFileFilter Filter(std::string_view name, std::vector<std::string> patterns) {
  return {std::string(Tr(name)), std::move(patterns)};
}

TFileFilter AllFiles() { return Filter("Všechny soubory", {"*"}); }

std::string FileName(const std::string &path) { return Utf8Of(PathOf(path).filename()); }

std::string Answer(std::string_view text) { return std::string(Tr(text)); }

} // namespace

std::string TDesignApp::DocumentName() const {
  return Doc.FilePath().empty() ? std::string(Tr("bez názvu")) : FileName(Doc.FilePath());
}

std::string TDesignApp::Title() const {
  return FormatText(Tr("{0}{1} – Návrh potrubí ARVEQ"),
                    {DocumentName(), Doc.IsModified() ? "*" : ""});
}

void TDesignApp::ShowStatus(std::string_view pattern, const std::string &path) {
  Shell.ShowStatus(FormatText(pattern, {FileName(path)}), kStatusMilliseconds);
}

std::string TDesignApp::ProposedPath(const std::string &extension) const {
  const std::string &file = Doc.FilePath();
  const std::filesystem::path folder =
      file.empty() ? PathOf(RecentFiles.Folder()) : PathOf(file).parent_path();
  return Utf8Of(folder / PathOf(SuggestedFileStem(file, Doc.Run().Name) + '.' + extension));
}

void TDesignApp::AddRecent(const std::string &path) {
  RecentFiles.Add(path);
  StoreSettings();
}

bool TDesignApp::MayReplace() {
  if (!TakeTyped())
    return false;
  if (!Doc.IsModified())
    return true;
  const std::string_view text =
      IsCopyFailed ? Tr("Trasa má neuložené změny a její záložní kopii nelze zapsat: při pádu "
                        "programu by se ztratily. Uložit je?")
                   : Tr("Trasa má neuložené změny. Uložit je?");
  const TQuestion question{std::string(text),
                           {{TAnswer::Save, Answer("Uložit")},
                            {TAnswer::Discard, Answer("Neukládat")},
                            {TAnswer::Cancel, Answer("Zrušit")}},
                           TAnswer::Save,
                           TAnswer::Cancel};
  switch (Shell.Ask(question)) {
  case TAnswer::Save:
    return Save();
  case TAnswer::Discard:
    return true;
  default:
    return false;
  }
}

bool TDesignApp::MayClose() { return MayReplace(); }

bool TDesignApp::NewRun() {
  if (!MayReplace())
    return false;
  Doc.New();
  Shell.SelectCell({0, TRunColumn::Length});
  return true;
}

bool TDesignApp::OpenFile(const std::string &path) {
  // A file that cannot be opened needs no question about the open run.
  TOpenedRun opened;
  std::string error;
  if (!ReadRunToOpen(path, opened, error)) {
    Shell.ShowError(error);
    return false;
  }
  if (!MayReplace())
    return false;
  Doc.TakeRun(std::move(opened));
  Shell.SelectCell({0, TRunColumn::Length});
  AddRecent(path);
  ShowStatus(Tr("Otevřeno: {0}"), path);
  return true;
}

void TDesignApp::OpenWithDialog() {
  const TFileQuestion question{std::string(Tr("Otevřít trasu")),
                               // A run opens from a CSV table too, without a file to save to.
                               {Filter("Trasy potrubí", {"*.json", "*.csv"}),
                                Filter("Trasy JSON", {"*.json"}), Filter("Tabulky CSV", {"*.csv"}),
                                AllFiles()},
                               RecentFiles.Folder(),
                               {}};
  const std::string path = Shell.AskOpenPath(question);
  if (!path.empty())
    OpenFile(path);
}

void TDesignApp::OpenRecent(std::size_t index) {
  if (index >= RecentFiles.Files().size())
    return;
  const std::string path = RecentFiles.Files()[index];
  // A file that has gone leaves the list.
  std::error_code ignored;
  if (!std::filesystem::exists(PathOf(path), ignored)) {
    RecentFiles.Remove(path);
    StoreSettings();
  }
  OpenFile(path);
}

bool TDesignApp::Save() {
  if (!TakeTyped())
    return false;
  return Doc.FilePath().empty() ? SaveAs() : SaveTo(Doc.FilePath());
}

TFileQuestion TDesignApp::SaveQuestion(std::string title, const std::string &extension) const {
  TFileQuestion question{std::move(title), {}, ProposedPath(extension), extension};
  if (extension == "json")
    question.Filters = {Filter("Trasy potrubí", {"*.json"}), AllFiles()};
  else
    question.Filters = {Filter("Dokumenty PDF", {"*.pdf"}), AllFiles()};
  return question;
}

bool TDesignApp::SaveAs() {
  if (!TakeTyped())
    return false;
  const std::string path = Shell.AskSavePath(SaveQuestion(std::string(Tr("Uložit trasu")), "json"));
  return !path.empty() && SaveTo(path);
}

bool TDesignApp::SaveTo(const std::string &path) {
  if (!TakeTyped())
    return false;
  std::string error;
  TSaved saved = Doc.Save(path, false, error);
  if (saved == TSaved::Changed) {
    const TQuestion question{
        FormatText(Tr("Soubor {0} změnil jiný program, od kdy byl otevřen nebo uložen. "
                      "Přepsat ho?"),
                   {FileName(path)}),
        {{TAnswer::Overwrite, Answer("Přepsat")}, {TAnswer::Keep, Answer("Neukládat")}},
        TAnswer::Keep,
        TAnswer::Keep};
    if (Shell.Ask(question) == TAnswer::Overwrite)
      saved = Doc.Save(path, true, error);
  }
  if (saved == TSaved::Failed)
    Shell.ShowError(error);
  if (saved != TSaved::Saved)
    return false;
  AddRecent(path);
  // A run saved while sections still lack a flow is kept as it is, and
  // said so.
  if (Doc.IsComplete())
    ShowStatus(Tr("Uloženo: {0}"), path);
  else
    Shell.ShowStatus(FormatText(Tr("Uloženo: {0}; {1}"),
                                {FileName(path), DesignVerdictWords(Doc.Run(), Doc.Result())}),
                     kStatusMilliseconds);
  return true;
}

bool TDesignApp::ImportFile(const std::string &path) {
  const int current = CurrentRow();
  const std::size_t row = current >= 0 ? static_cast<std::size_t>(current) + 1 : Doc.RowCount();
  std::string error;
  if (!Doc.ImportCsv(path, row, error)) {
    Shell.ShowError(error);
    return false;
  }
  ShowStatus(Tr("Úseky načteny z: {0}"), path);
  return true;
}

void TDesignApp::ImportWithDialog() {
  const TFileQuestion question{std::string(Tr("Importovat úseky z CSV")),
                               {Filter("Tabulky CSV", {"*.csv"}), AllFiles()},
                               RecentFiles.Folder(),
                               {}};
  const std::string path = Shell.AskOpenPath(question);
  if (!path.empty())
    ImportFile(path);
}

void TDesignApp::PrintSheet(bool isPreview) {
  TSheetDay day;
  if (const std::string problem = SheetProblem(Doc, day); !problem.empty()) {
    Shell.ShowError(problem);
    return;
  }
  const TSheetJob job{Doc.Run(), Doc.Result(), SheetStampOf(day, Doc.FilePath(), SheetLanguage()),
                      DocumentName()};
  switch (Shell.PrintSheet(job, isPreview)) {
  case TPrinted::Printed:
    if (!isPreview)
      Shell.ShowStatus(FormatText(Tr("Výpočet odeslán k tisku: {0}"), {DocumentName()}),
                       kStatusMilliseconds);
    break;
  case TPrinted::Failed:
    Shell.ShowError(std::string(isPreview ? Tr("Náhled tisku se nezdařil.")
                                          : Tr("Tisk se nezdařil: tiskárnu nelze použít.")));
    break;
  case TPrinted::Cancelled:
    break;
  }
}

bool TDesignApp::ExportPdfTo(const std::string &path) {
  if (!TakeTyped())
    return false;
  TSheetDay day;
  std::string error = SheetProblem(Doc, day);
  if (error.empty() && ExportSheetPdf(Doc, day, SheetLanguage(), path, error)) {
    ShowStatus(Tr("Výpočet uložen: {0}"), path);
    return true;
  }
  Shell.ShowError(error);
  return false;
}

void TDesignApp::ExportPdfWithDialog() {
  const std::string path =
      Shell.AskSavePath(SaveQuestion(std::string(Tr("Exportovat výpočet do PDF")), "pdf"));
  if (!path.empty())
    ExportPdfTo(path);
}

void TDesignApp::ShowManual() {
  const std::string manual = Shell.HelpFile(std::string(ManualName()));
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(PathOf(manual), ignored))
    Shell.ShowError(FormatText(Tr("Návod není nainstalován: chybí {0}"), {manual}));
  else if (!Shell.OpenManual(manual))
    Shell.ShowError(FormatText(Tr("Návod nelze otevřít v prohlížeči: {0}"), {manual}));
}

bool TDesignApp::SaveCsvTemplateTo(const std::string &path) {
  const std::string source = Shell.HelpFile(std::string(kTemplateName));
  std::string bytes, reason;
  TFileStamp stamp;
  if (ReadFileWhole(source, std::size_t(1) << 20, bytes, stamp, reason) != TFileRead::Read) {
    Shell.ShowError(FormatText(Tr("Šablona není nainstalována: chybí {0}"), {source}));
    return false;
  }
  if (const std::string error = SaveWholeFile(path, bytes); !error.empty()) {
    Shell.ShowError(error);
    return false;
  }
  ShowStatus(Tr("Šablona uložena: {0}"), path);
  return true;
}

void TDesignApp::SaveCsvTemplateWithDialog() {
  const std::filesystem::path folder = PathOf(RecentFiles.Folder());
  const TFileQuestion question{std::string(Tr("Uložit šablonu úseků CSV")),
                               {Filter("Tabulky CSV", {"*.csv"}), AllFiles()},
                               Utf8Of(folder / PathOf(kTemplateName)),
                               "csv"};
  const std::string path = Shell.AskSavePath(question);
  if (!path.empty())
    SaveCsvTemplateTo(path);
}

void TDesignApp::ShowAbout() {
  Shell.ShowInformation(std::string(Tr("O programu")),
                        FormatText(Tr("Návrh potrubí ARVEQ {0}\n\nTlakové ztráty potrubní trasy z "
                                      "PVC a CPVC: úseky, tvarovky, armatury, převýšení a "
                                      "potřebný tlak; tabulka rozměrů.\n\nARVEQ sp. z o. o."),
                                   {ARVEQ_VERSION}));
}

void TDesignApp::Tick() {
  if (!Keeper)
    return;
  const bool isWritten = Keeper->Tick();
  if (isWritten == !IsCopyFailed)
    return;
  IsCopyFailed = !isWritten;
  // Said on the status line while it lasts, and again on Close.
  Shell.ShowStatus(IsCopyFailed ? FormatText(Tr("{0} Neuložené změny nejsou chráněny proti "
                                                "pádu programu."),
                                             {Keeper->Problem()})
                                : std::string(),
                   0);
}

void TDesignApp::Restore(TRecoveryOffer offer) {
  const std::optional<TTypedText> typed = offer.Content.Typed;
  RestoreRecoveryCopy(offer.Content, Doc);
  Shell.SelectCell({0, TRunColumn::Length});
  if (typed)
    RestoreTyped({*typed});
  if (Keeper)
    Keeper->TakeOver(std::move(offer));
  else
    DiscardRecoveryCopy(offer);
}

namespace {

TAnswer AnswerOf(TRecoveryAnswer answer) {
  switch (answer) {
  case TRecoveryAnswer::Restore:
    return TAnswer::Restore;
  case TRecoveryAnswer::Discard:
    return TAnswer::Discard;
  case TRecoveryAnswer::SetAside:
    return TAnswer::SetAside;
  case TRecoveryAnswer::Later:
    break;
  }
  return TAnswer::Later;
}

TRecoveryAnswer RecoveryAnswerOf(TAnswer answer) {
  switch (answer) {
  case TAnswer::Restore:
    return TRecoveryAnswer::Restore;
  case TAnswer::Discard:
    return TRecoveryAnswer::Discard;
  case TAnswer::SetAside:
    return TRecoveryAnswer::SetAside;
  default:
    return TRecoveryAnswer::Later;
  }
}

} // namespace

std::vector<TRecoveryOffer>
ChooseRecoveryOffers(const std::function<TAnswer(const TQuestion &)> &ask,
                     const std::filesystem::path &folder) {
  std::vector<TRecoveryOffer> chosen;
  if (folder.empty())
    return chosen;
  TRecoveryStart start(folder);
  while (start.HasOffer()) {
    const std::vector<TRecoveryChoice> choices = start.Answers();
    TQuestion question{
        start.Question(), {}, AnswerOf(choices.front().Answer), AnswerOf(choices.back().Answer)};
    for (const TRecoveryChoice &choice : choices)
      question.Answers.push_back({AnswerOf(choice.Answer), choice.Text});
    if (std::optional<TRecoveryOffer> offer = start.Answer(RecoveryAnswerOf(ask(question))))
      chosen.push_back(std::move(*offer));
  }
  return chosen;
}
