#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Options.h"
#include "Streams.h"

class ICanvas;

enum TExitStatus { kSuccess = 0, kInputError = 1, kUsageError = 2, kStreamFailure = 3 };

// A chart laid out onto a canvas's page of kChartWidth × kChartHeight.
using TChartLayOut = std::function<void(ICanvas &)>;

// The chart as a PNG file's bytes, drawn by the program itself (pipecalc.exe
// draws it through GDI); empty when it cannot be. Without one, chart has the
// picture drawer draw its PNG.
using TPngDrawer = std::string (*)(const TChartLayOut &layOut);

// pipecalc on its arguments (after the program's name), writing to out.
// Read and write errors on the standard streams throw EStreamError.
int Pipecalc(const std::vector<std::string> &arguments, TOutput &out, TPngDrawer drawPng = nullptr);

// The commands, each on a command line already read.
int RunCalculateCommand(const TCommandLine &line, TOutput &out); // one run or --batch
int RunTableCommand(const TCommandLine &line, TOutput &out);
int RunChartCommand(const TCommandLine &line, TOutput &out, TPngDrawer drawPng);
int RunPipeRunCommand(const TCommandLine &line, TOutput &out); // run FILE

// Says a usage error on standard error, with the pointer to --help.
int UsageError(const std::string &message);
// Says an input error on standard error, after what out holds.
int InputError(TOutput &out, const std::string &message);
// Says a message on standard error, after what out holds.
void Say(TOutput &out, const std::string &message);

// The material of --type, which table and chart need spelt as the window has
// it; a usage error when it is not.
bool ReadType(const TCommandLine &line, bool &cpvc, int &status);
