#include "Options.h"

#include <algorithm>
#include <string_view>

#include "Text.h"

namespace {

struct TOptionEntry {
  std::string_view Name, OtherName;
  TOption Option;
  bool TakesValue;
  bool Repeatable = false; // each value kept, in order
};

constexpr TOptionEntry kOptions[] = {
    {"h", "help", TOption::Help, false},
    {"version", "", TOption::Version, false},
    {"type", "", TOption::Type, true},
    {"size", "", TOption::Size, true},
    {"r", "", TOption::R, true},
    {"q", "", TOption::Q, true},
    {"v", "", TOption::V, true},
    {"json", "", TOption::Json, false},
    {"batch", "", TOption::Batch, false},
    {"csv", "", TOption::Csv, false},
    {"max-v", "", TOption::MaxV, true},
    {"max-r", "", TOption::MaxR, true},
    {"o", "", TOption::Output, true},
    {"strict", "", TOption::Strict, false},
    {"name", "", TOption::Name, true},
    {"supply", "", TOption::Supply, true},
    {"residual", "", TOption::Residual, true},
    {"fitting-k", "", TOption::FittingK, true, true},
    {"pdf", "", TOption::Pdf, true},
    {"flow-method", "", TOption::FlowMethod, true},
    {"building", "", TOption::Building, true},
    {"series", "", TOption::Series, true},
    {"friction", "", TOption::Friction, true},
    {"temperature", "", TOption::Temperature, true},
    {"water", "", TOption::Water, true},
    {"outlet-table", "", TOption::OutletTable, true},
    {"pipe-series", "", TOption::PipeSeries, true},
    {"project", "", TOption::Project, true},
    {"author", "", TOption::Author, true},
    {"note", "", TOption::Note, true},
    {"outlet-kinds", "", TOption::OutletKinds, true},
    {"lang", "", TOption::Lang, true},
};

const TOptionEntry *Find(std::string_view name) {
  for (const TOptionEntry &entry : kOptions)
    if (entry.Name == name || (!entry.OtherName.empty() && entry.OtherName == name))
      return &entry;
  return nullptr;
}

const TOptionEntry &Entry(TOption option) {
  return *std::find_if(std::begin(kOptions), std::end(kOptions),
                       [option](const TOptionEntry &entry) { return entry.Option == option; });
}

// The length of the UTF-8 character at the start of a valid text.
std::size_t CharacterLength(std::string_view text) {
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

// One pass over the arguments. Reading goes on after a fault, so that the
// message names every unknown option; a missing or unexpected value takes
// precedence over those.
class TReader {
public:
  TReader(const std::vector<std::string> &arguments, TCommandLine &commandLine,
          std::array<std::optional<std::string>, kOptionCount> &given,
          std::array<std::vector<std::string>, kOptionCount> &all)
      : Arguments(arguments), CommandLine(commandLine), Given(given), All(all) {}

  std::string Read() {
    bool optionsEnded = false;
    for (Next = 0; Next < Arguments.size();) {
      const std::string &argument = Arguments[Next++];
      const std::string_view text = argument;
      if (optionsEnded || text.size() < 2 || text[0] != '-')
        CommandLine.Positional.push_back(argument);
      else if (text == "--")
        optionsEnded = true;
      else if (text.starts_with("--"))
        ReadLong(text);
      else
        ReadShort(text);
    }
    return Error();
  }

private:
  // --name, --name=value or --name value.
  void ReadLong(std::string_view argument) {
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    if (const TOptionEntry *entry = Register(name))
      ReadValue(*entry, argument);
  }

  // -abc as -a -b -c; the first option that takes a value takes the rest of
  // the argument (after one '='), or else the next argument.
  void ReadShort(std::string_view argument) {
    const TOptionEntry *last = nullptr;
    for (std::size_t at = 1; at < argument.size();) {
      const std::size_t length = CharacterLength(argument.substr(at));
      last = Register(argument.substr(at, length));
      at += length;
      if (last == nullptr)
        continue;
      const bool more = at < argument.size();
      if (last->TakesValue && more) {
        Value(*last, std::string(argument.substr(argument[at] == '=' ? at + 1 : at)));
        return;
      }
      if (last->TakesValue || (more && argument[at] == '='))
        break;
    }
    if (last != nullptr)
      ReadValue(*last, argument);
  }

  // The value of an option from "=value" in its argument or from the next
  // argument; a flag must have none.
  void ReadValue(const TOptionEntry &entry, std::string_view argument) {
    const std::size_t assign = argument.find('=');
    if (!entry.TakesValue) {
      if (assign != std::string_view::npos)
        Fault = "Unexpected value after '" + Echo(argument.substr(0, assign)) + "'.";
      return;
    }
    if (assign != std::string_view::npos)
      Value(entry, std::string(argument.substr(assign + 1)));
    else if (Next < Arguments.size())
      Value(entry, Arguments[Next++]);
    else
      Fault = "Missing value after '" + Echo(argument) + "'.";
  }

  const TOptionEntry *Register(std::string_view name) {
    const TOptionEntry *entry = Find(name);
    if (entry == nullptr) {
      Unknown.push_back(Echo(name));
      return nullptr;
    }
    std::optional<std::string> &given = Given[static_cast<std::size_t>(entry->Option)];
    if (given.has_value() && !entry->Repeatable && Repeated.empty())
      Repeated = OptionName(entry->Option) + " is given more than once";
    given.emplace();
    return entry;
  }

  void Value(const TOptionEntry &entry, std::string value) {
    const auto index = static_cast<std::size_t>(entry.Option);
    if (entry.Repeatable)
      All[index].push_back(value);
    Given[index] = std::move(value);
  }

  std::string Error() const {
    if (!Fault.empty())
      return Fault;
    if (Unknown.size() == 1)
      return "Unknown option '" + Unknown[0] + "'.";
    if (!Unknown.empty()) {
      std::string list;
      for (const std::string &name : Unknown)
        list += (list.empty() ? "" : ", ") + name;
      return "Unknown options: " + list + ".";
    }
    return Repeated;
  }

  const std::vector<std::string> &Arguments;
  TCommandLine &CommandLine;
  std::array<std::optional<std::string>, kOptionCount> &Given;
  std::array<std::vector<std::string>, kOptionCount> &All;
  std::size_t Next = 0;
  std::string Fault, Repeated;
  std::vector<std::string> Unknown;
};

} // namespace

const std::string &TCommandLine::Text(TOption option) const {
  static const std::string kEmpty, kDefaultType = "PVC";
  if (const std::optional<std::string> &given = Given[Index(option)])
    return *given;
  return option == TOption::Type ? kDefaultType : kEmpty;
}

std::optional<TOption> TCommandLine::Stray(std::initializer_list<TOption> taken) const {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const auto option = static_cast<TOption>(i);
    if (option != TOption::Lang && IsSet(option) &&
        std::find(taken.begin(), taken.end(), option) == taken.end())
      return option;
  }
  return std::nullopt;
}

std::string OptionName(TOption option) { return "--" + std::string(Entry(option).Name); }

std::string ReadCommandLine(const std::vector<std::string> &arguments, TCommandLine &commandLine) {
  commandLine = TCommandLine();
  return TReader(arguments, commandLine, commandLine.Given, commandLine.All).Read();
}
