#include "Batch.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "ArithmeticError.h"
#include "Report.h"

namespace {

const QString kMembers[] = {"type", "size", "r", "q", "v"};

// The inputs of one line, or an error naming what is wrong with it.
bool ReadInputs(const std::string &line, TFormTexts &inputs, QString &error) {
  QJsonParseError parseError;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), qsizetype(line.size())), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    error = QString("not valid JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
    return false;
  }
  if (!document.isObject()) {
    error = "not a JSON object";
    return false;
  }
  const QJsonObject object = document.object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(std::begin(kMembers), std::end(kMembers), it.key()) == std::end(kMembers)) {
      error = QString("unknown member \"%1\"").arg(it.key());
      return false;
    }
    if (!it.value().isString()) {
      error = QString("member \"%1\" is not a string").arg(it.key());
      return false;
    }
  }
  const auto member = [&](const QString &key, const char *fallback) {
    return object.contains(key) ? object[key].toString().toStdString() : std::string(fallback);
  };
  inputs = InputTexts(member("type", "PVC"), member("size", ""), member("r", ""), member("q", ""),
                      member("v", ""));
  return true;
}

void WriteError(std::ostream &out, bool json, long long number, const QString &error) {
  if (json)
    out << QJsonDocument(QJsonObject{{"line", number}, {"error", error}}).toJson(QJsonDocument::Compact).constData();
  else
    out << "řádek " << number << ": " << error.toStdString();
  out << '\n';
}

} // namespace

bool RunBatch(std::istream &in, std::ostream &out, bool json) {
  bool allValid = true;
  std::string line;
  for (long long number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    TFormTexts texts;
    QString error;
    if (ReadInputs(line, texts, error)) {
      try {
        RunCalculation(texts);
      } catch (const EArithmeticError &fault) {
        error = QString::fromUtf8(fault.what());
      }
    }
    if (!error.isEmpty()) {
      allValid = false;
      WriteError(out, json, number, error);
    } else if (json) {
      out << QJsonDocument(RunObject(texts)).toJson(QJsonDocument::Compact).constData() << '\n';
    } else {
      out << RunLine(texts) << '\n';
    }
  }
  return allValid;
}
