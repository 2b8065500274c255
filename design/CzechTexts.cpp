#include "CzechTexts.h"

#include <array>

#include "DesignFormat.h"
#include "RunNumber.h"
#include "RunWords.h"

namespace {

// Texts from a file are shown as pipecalc shows them: on one line, cut when long.
QString Shown(std::string_view text) { return Utf8Text(ShownText(text)); }

QString Shown(const QString &text) { return Shown(text.toStdString()); }

QString Number(double value) { return QString::fromStdString(RunNumberText(value)); }

// The calculator writes a pressure drop per metre as "Pa/mb".
QString UnitText(std::string_view unit) {
  return unit == "Pa/m" ? QStringLiteral("Pa/mb") : Utf8Text(unit);
}

// The member at fault, "počet – koleno 90°", or what the problem is about.
QString Subject(const TRunProblem &p, TProblemAudience audience) {
  if (p.Member == TRunMember::None)
    return p.Place == TProblemPlace::Section ? QStringLiteral("úsek") : QStringLiteral("trasa");
  QString subject = MemberCaption(p.Member);
  QString name = Utf8Text(MemberName(p.Member));
  if (p.Fitting) {
    subject += QStringLiteral(" – ") + FittingKindCaption(*p.Fitting);
    name += '.' + Utf8Text(FittingKindName(*p.Fitting));
  }
  if (audience == TProblemAudience::File)
    subject += QStringLiteral(" (") + Quoted(name) + ')';
  return subject;
}

QString TypeWords(TValueType type) {
  switch (type) {
  case TValueType::Text:
    return QStringLiteral("text");
  case TValueType::Number:
    return QStringLiteral("číslo");
  case TValueType::Object:
    return QStringLiteral("objekt");
  case TValueType::Array:
    return QStringLiteral("pole");
  case TValueType::Bool:
    return QStringLiteral("true nebo false");
  }
  return {};
}

QString RangeReason(const TRunProblem &p, TProblemAudience audience) {
  QString reason = Subject(p, audience) + QStringLiteral(" musí být mezi ") + Number(p.Range.Low) +
                   QStringLiteral(" a ") + Number(p.Range.High);
  if (!p.Range.Unit.empty())
    reason += ' ' + UnitText(p.Range.Unit);
  return reason + QStringLiteral(", zadáno ") + Shown(p.Given);
}

QString SizeReason(const TRunProblem &p) {
  const bool isCPVC = p.Type == TPipeType::CPVC;
  return QStringLiteral("rozměr musí být rozměr %1 palců nebo „auto“, zadáno ")
             .arg(isCPVC ? QStringLiteral("CPVC od 1/2 do 4") : QStringLiteral("PVC od 1/2 do 8")) +
         Shown(p.Given);
}

QString NotANumberReason(const TRunProblem &p, TProblemAudience audience) {
  if (p.Member == TRunMember::Size)
    return QStringLiteral("rozměr musí být rozměr v palcích nebo „auto“, zadáno ") +
           Quoted(Utf8Text(p.Given));
  QString range;
  if (p.Range.High > p.Range.Low) {
    range = QStringLiteral(" mezi ") + Number(p.Range.Low) + QStringLiteral(" a ") +
            Number(p.Range.High);
    if (!p.Range.Unit.empty())
      range += ' ' + UnitText(p.Range.Unit);
  }
  return Subject(p, audience) + QStringLiteral(" musí být číslo") + range +
         QStringLiteral(", zadáno ") + Quoted(Utf8Text(p.Given));
}

} // namespace

QString FittingKindCaption(TFittingKind kind) { return Utf8Text(FittingKindWords(kind)); }

QString MemberCaption(TRunMember member) {
  static const std::array<const char *, 30> kCaptions = {"",
                                                         "verze",
                                                         "název",
                                                         "projekt",
                                                         "zpracoval",
                                                         "poznámka",
                                                         "typ trubky",
                                                         "dispoziční tlak",
                                                         "nejmenší tlak na konci",
                                                         "největší rychlost v",
                                                         "největší pokles tlaku R",
                                                         "součinitel K",
                                                         "úseky",
                                                         "označení úseku",
                                                         "rozměr",
                                                         "průtok Q",
                                                         "délka",
                                                         "převýšení",
                                                         "počet",
                                                         "součet ζ",
                                                         "kv",
                                                         "další ztráta",
                                                         "začátek úseku",
                                                         "výtoky",
                                                         "metoda průtoku",
                                                         "druh budovy",
                                                         "druhy výtoků",
                                                         "nejmenší tlak výtoku",
                                                         "součinitel současnosti φ",
                                                         "trvalý odběr"};
  return QString::fromUtf8(kCaptions[static_cast<std::size_t>(member)]);
}

QString Quoted(const QString &text) {
  return QStringLiteral("„") + Shown(text) + QStringLiteral("“");
}

QString CzechProblemPlace(const TRunProblem &p) {
  switch (p.Place) {
  case TProblemPlace::File:
    if (p.Line == 0)
      return {};
    return QStringLiteral("řádek %1").arg(p.Line) +
           (p.Column > 0 ? QStringLiteral(", sloupec %1").arg(p.Column) : QString());
  case TProblemPlace::Run:
    return QStringLiteral("trasa");
  case TProblemPlace::Section:
    break;
  }
  QString place = QStringLiteral("úsek %1").arg(p.Section);
  if (!p.Label.empty())
    place += ' ' + Quoted(Utf8Text(p.Label));
  if (p.Line > 0)
    place += QStringLiteral(" (řádek %1)").arg(p.Line);
  return place;
}

QString CzechProblemReason(const TRunProblem &p, TProblemAudience audience) {
  switch (p.Kind) {
  case TProblemKind::EmptyFile:
    return QStringLiteral("soubor je prázdný");
  case TProblemKind::NotJson:
    return QStringLiteral("neplatný JSON (") + Utf8Text(p.Detail) + ')';
  case TProblemKind::UndefinedByte:
    return QStringLiteral("bajt ") + Shown(p.Given) +
           QStringLiteral(" není UTF-8 ani Windows-1250");
  case TProblemKind::UnclosedQuote:
    return QStringLiteral("buňka v uvozovkách nemá uzavírací uvozovky");
  case TProblemKind::TooManyCells:
    return QStringLiteral("řádek má více buněk než záhlaví");
  case TProblemKind::UnnamedColumn:
    return QStringLiteral("hodnota ve sloupci bez záhlaví");
  case TProblemKind::MissingMember:
    return QStringLiteral("chybí ") + Subject(p, audience);
  case TProblemKind::UnknownMember:
    return QStringLiteral("neznámá položka ") + Quoted(Utf8Text(p.Given)) +
           (p.Detail.empty() ? QString() : QStringLiteral("; sloupce jsou ") + Utf8Text(p.Detail));
  case TProblemKind::DuplicateMember:
    return QStringLiteral("položka ") + Quoted(Utf8Text(p.Given)) +
           QStringLiteral(" je zadána dvakrát");
  case TProblemKind::UnknownFittingKind:
    return QStringLiteral("neznámý druh tvarovky ") + Quoted(Utf8Text(p.Given)) +
           QStringLiteral(" v ") + Quoted(Utf8Text(MemberName(p.Member)));
  case TProblemKind::WrongType:
    return Subject(p, audience) + QStringLiteral(" musí být ") + TypeWords(p.Expected);
  case TProblemKind::UnsupportedVersion:
    return QStringLiteral("verze musí být 1, zadáno ") + Shown(p.Given);
  case TProblemKind::NotANumber:
    return NotANumberReason(p, audience);
  case TProblemKind::NotAWholeNumber:
    return Subject(p, audience) + QStringLiteral(" musí být celé číslo, zadáno ") + Shown(p.Given);
  case TProblemKind::OutOfRange:
    return RangeReason(p, audience);
  case TProblemKind::UnknownPipeType:
    return Subject(p, audience) + QStringLiteral(" musí být „PVC“ nebo „CPVC“, zadáno ") +
           Quoted(Utf8Text(p.Given));
  case TProblemKind::SizeNotOffered:
    return SizeReason(p);
  case TProblemKind::AutoWithoutLimit:
    return QStringLiteral(
        "rozměr „auto“ potřebuje největší rychlost v nebo největší pokles tlaku R");
  case TProblemKind::UnsupportedEncoding:
    return QStringLiteral("soubor je v kódování %1, v němž trasa být nemůže; uložte ho jako "
                          "UTF-8 nebo UTF-16")
        .arg(Utf8Text(p.Given));
  case TProblemKind::NotValidEncoding:
    return (p.Detail == "UTF-16" ? QStringLiteral("znak ") : QStringLiteral("bajt ")) +
           Shown(p.Given) +
           QStringLiteral(" není platné %1, v němž je zbytek souboru").arg(Utf8Text(p.Detail));
  case TProblemKind::TooLong:
    return Subject(p, audience) + QStringLiteral(" smí mít nejvýše %1 znaků, zadáno %2")
                                      .arg(Number(p.Range.High), Utf8Text(p.Given));
  case TProblemKind::UnknownFlowMethod:
    return QStringLiteral("neznámá metoda průtoku ") + Quoted(Utf8Text(p.Given));
  case TProblemKind::UnknownBuilding:
    return QStringLiteral("neznámý druh budovy ") + Quoted(Utf8Text(p.Given));
  case TProblemKind::UnknownStart:
    return QStringLiteral("začátek úseku neoznačuje žádný dřívější úsek: ") +
           Quoted(Utf8Text(p.Given));
  case TProblemKind::LabelNeeded:
    return QStringLiteral("ve větvené trase musí mít každý úsek označení");
  case TProblemKind::DuplicateLabel:
    return QStringLiteral("označení ") + Quoted(Utf8Text(p.Given)) +
           QStringLiteral(" má i dřívější úsek");
  case TProblemKind::UnknownOutletKind:
    return QStringLiteral("neznámý druh výtoku ") + Quoted(Utf8Text(p.Given));
  case TProblemKind::KindNameTaken:
    return QStringLiteral("druh výtoku ") + Quoted(Utf8Text(p.Given)) +
           QStringLiteral(" se jmenuje jako položka nebo tvarovka");
  case TProblemKind::NoFlow:
    return QStringLiteral("chybí průtok Q nebo výtoky na konci úseku či za ním");
  case TProblemKind::FlowTooLarge:
    return QStringLiteral("průtok z výtoků smí být nejvýše ") + Number(p.Range.High) +
           QStringLiteral(" l/s, vychází ") + Shown(p.Given);
  }
  return {};
}

QString CzechProblemText(const TRunProblem &problem, TProblemAudience audience) {
  const QString place = CzechProblemPlace(problem);
  const QString reason = CzechProblemReason(problem, audience);
  return place.isEmpty() ? reason : place + QStringLiteral(": ") + reason;
}
