#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "RunFile.h"
#include "RunMembers.h"
#include "RunNumber.h"

namespace {

using TJsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void WriteKey(TJsonWriter &json, std::string_view key) {
  json.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

void WriteText(TJsonWriter &json, std::string_view key, std::string_view text) {
  WriteKey(json, key);
  json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void WriteRaw(TJsonWriter &json, std::string_view key, const std::string &number) {
  WriteKey(json, key);
  json.RawValue(number.data(), number.size(), rapidjson::kNumberType);
}

void WriteNumber(TJsonWriter &json, TRunMember member, double value) {
  WriteRaw(json, MemberName(member), RunNumberText(value));
}

void WriteOptional(TJsonWriter &json, TRunMember member, const std::optional<double> &value) {
  if (value)
    WriteNumber(json, member, *value);
}

void WriteUnlessZero(TJsonWriter &json, TRunMember member, double value) {
  if (value != 0)
    WriteNumber(json, member, value);
}

void WriteUnlessEmpty(TJsonWriter &json, TRunMember member, const std::string &text) {
  if (!text.empty())
    WriteText(json, MemberName(member), text);
}

std::string_view TypeName(TPipeType type) { return type == TPipeType::CPVC ? "CPVC" : "PVC"; }

// An object of the fitting kinds whose value is given; none when none is.
template <typename T, typename TText>
void WriteFittings(TJsonWriter &json, TRunMember member, const TPerFitting<T> &values, TText text) {
  bool isOpen = false;
  for (const TFittingKindInfo &info : FittingKinds) {
    const T &value = values[FittingIndex(info.Kind)];
    if (!value)
      continue;
    if (!isOpen) {
      WriteKey(json, MemberName(member));
      json.StartObject();
      isOpen = true;
    }
    WriteRaw(json, info.Name, text(value));
  }
  if (isOpen)
    json.EndObject();
}

void WriteOutlets(TJsonWriter &json, const std::vector<TOutletCount> &outlets) {
  if (outlets.empty())
    return;
  WriteKey(json, MemberName(TRunMember::Outlets));
  json.StartObject();
  for (const TOutletCount &outlet : outlets)
    WriteRaw(json, outlet.Kind, std::to_string(outlet.Count));
  json.EndObject();
}

void WriteOutletKinds(TJsonWriter &json, const TRun &run) {
  if (run.OutletKinds.empty())
    return;
  WriteKey(json, MemberName(TRunMember::OutletKinds));
  json.StartObject();
  for (const auto &[name, kind] : run.OutletKinds) {
    WriteKey(json, name);
    json.StartObject();
    WriteOptional(json, TRunMember::FlowRate, kind.FlowRate);
    WriteOptional(json, TRunMember::LeastPressure, kind.LeastPressure);
    WriteOptional(json, TRunMember::Simultaneity, kind.Simultaneity);
    if (kind.IsContinuous) {
      WriteKey(json, MemberName(TRunMember::Continuous));
      json.Bool(*kind.IsContinuous);
    }
    WriteOptional(json, TRunMember::HotFlowRate, kind.HotFlowRate);
    if (kind.IsHot) {
      WriteKey(json, MemberName(TRunMember::Hot));
      json.Bool(*kind.IsHot);
    }
    json.EndObject();
  }
  json.EndObject();
}

void WritePipeSeries(TJsonWriter &json, const TRun &run) {
  if (run.PipeSeries.empty())
    return;
  WriteKey(json, MemberName(TRunMember::PipeSeries));
  json.StartObject();
  for (const auto &[name, series] : run.PipeSeries) {
    WriteKey(json, name);
    json.StartObject();
    WriteNumber(json, TRunMember::Roughness, series.Roughness);
    WriteKey(json, MemberName(TRunMember::Sizes));
    json.StartObject();
    for (const auto &[key, inner] : series.Sizes)
      WriteRaw(json, key, RunNumberText(inner));
    json.EndObject();
    json.EndObject();
  }
  json.EndObject();
}

void WriteSection(TJsonWriter &json, const TRunSection &section) {
  json.StartObject();
  WriteUnlessEmpty(json, TRunMember::Label, section.Label);
  WriteUnlessEmpty(json, TRunMember::From, section.From);
  WriteUnlessEmpty(json, TRunMember::Series, section.Series);
  if (section.Type && section.Series.empty())
    WriteText(json, MemberName(TRunMember::Type), TypeName(*section.Type));
  if (section.IsAutoSize)
    WriteText(json, MemberName(TRunMember::Size), "auto");
  else if (!section.SizeKey.empty())
    WriteText(json, MemberName(TRunMember::Size), section.SizeKey);
  else
    WriteNumber(json, TRunMember::Size, section.NominalSize);
  WriteUnlessZero(json, TRunMember::FlowRate, section.FlowRate);
  WriteNumber(json, TRunMember::Length, section.Length);
  WriteUnlessZero(json, TRunMember::Rise, section.Rise);
  WriteFittings(json, TRunMember::Fittings, section.Fittings,
                [](int count) { return std::to_string(count); });
  WriteUnlessZero(json, TRunMember::Zeta, section.Zeta);
  WriteOptional(json, TRunMember::Kv, section.Kv);
  WriteUnlessZero(json, TRunMember::Extra, section.Extra);
  WriteOutlets(json, section.Outlets);
  WriteOptional(json, TRunMember::MaxVelocity, section.MaxVelocity);
  WriteOptional(json, TRunMember::MaxPressureDrop, section.MaxPressureDrop);
  if (section.IsHeater) {
    WriteKey(json, MemberName(TRunMember::Heater));
    json.Bool(true);
  }
  json.EndObject();
}

} // namespace

std::string WriteJsonRun(const TRun &run) {
  rapidjson::StringBuffer buffer;
  TJsonWriter json(buffer);
  json.SetIndent(' ', 2);
  json.StartObject();
  WriteRaw(json, MemberName(TRunMember::Version), "1");
  WriteUnlessEmpty(json, TRunMember::Name, run.Name);
  WriteUnlessEmpty(json, TRunMember::Project, run.Project);
  WriteUnlessEmpty(json, TRunMember::Author, run.Author);
  WriteUnlessEmpty(json, TRunMember::Note, run.Note);
  if (run.Series.empty())
    WriteText(json, MemberName(TRunMember::Type), TypeName(run.Type));
  else
    WriteText(json, MemberName(TRunMember::Series), run.Series);
  WritePipeSeries(json, run);
  if (run.Friction)
    WriteText(json, MemberName(TRunMember::Friction), FrictionLawName(*run.Friction));
  WriteOptional(json, TRunMember::Temperature, run.Temperature);
  if (run.Water == TWaterKind::Hot)
    WriteText(json, MemberName(TRunMember::Water), "hot");
  if (run.OutletTable)
    WriteText(json, MemberName(TRunMember::OutletTable), OutletTableName(*run.OutletTable));
  WriteOptional(json, TRunMember::Supply, run.Supply);
  WriteUnlessZero(json, TRunMember::Residual, run.Residual);
  WriteOptional(json, TRunMember::MaxVelocity, run.MaxVelocity);
  WriteOptional(json, TRunMember::MaxPressureDrop, run.MaxPressureDrop);
  WriteFittings(json, TRunMember::FittingK, run.FittingK,
                [](const std::optional<double> &k) { return RunNumberText(*k); });
  WriteFittings(json, TRunMember::FittingZeta, run.FittingZeta,
                [](const std::optional<double> &k) { return RunNumberText(*k); });
  if (run.FlowMethod != TFlowMethod::Sum)
    WriteText(json, MemberName(TRunMember::FlowMethod), FlowMethodName(run.FlowMethod));
  if (run.Building)
    WriteText(json, MemberName(TRunMember::Building), BuildingName(*run.Building));
  WriteOutletKinds(json, run);
  WriteKey(json, MemberName(TRunMember::Sections));
  json.StartArray();
  for (const TRunSection &section : run.Sections)
    WriteSection(json, section);
  json.EndArray();
  json.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}
