#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Every option of pipecalc, in the order that messages about stray options
// follow.
enum class TOption {
  Size,
  R,
  Q,
  V,
  Json,
  Batch,
  Csv,
  MaxV,
  MaxR,
  Output,
  Type,
  Strict,
  Name,
  Supply,
  Residual,
  FittingK,
  Pdf,
  FlowMethod,
  Building,
  Series,
  Friction,
  Temperature,
  Water,
  OutletTable,
  PipeSeries,
  Project,
  Author,
  Note,
  OutletKinds,
  Lang,
  Help,
  Version
};
constexpr std::size_t kOptionCount = 32;

// The command line as read: the options given, with their values, and the
// positional arguments.
class TCommandLine {
public:
  bool IsSet(TOption option) const { return Given[Index(option)].has_value(); }
  // The value given, or the default: "PVC" for --type, else empty.
  const std::string &Text(TOption option) const;
  // Every value of an option that may be given more than once, in order.
  const std::vector<std::string> &Values(TOption option) const { return All[Index(option)]; }
  // The first option given that a command does not take; every command
  // takes --lang.
  std::optional<TOption> Stray(std::initializer_list<TOption> taken) const;

  std::vector<std::string> Positional;

private:
  friend std::string ReadCommandLine(const std::vector<std::string> &, TCommandLine &);
  static std::size_t Index(TOption option) { return static_cast<std::size_t>(option); }
  std::array<std::optional<std::string>, kOptionCount> Given;
  std::array<std::vector<std::string>, kOptionCount> All;
};

// An option as messages name it: "--r", "--max-v", "--o".
std::string OptionName(TOption option);

// Reads the arguments after the program's name, each valid UTF-8. Options
// are written -r, --r, --r=500, -r500, -r=500 or --r 500; one-letter options
// may be run together (-hq 1); "--" ends the options. Returns the usage error,
// empty when there is none.
std::string ReadCommandLine(const std::vector<std::string> &arguments, TCommandLine &commandLine);
