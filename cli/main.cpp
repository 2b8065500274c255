// pipecalc: the pipe calculator's calculate command without a window.

#include <cstdio>

#include "Commands.h"
#include "Platform.h"

#ifdef _WIN32
#include <windows.h>

#include "ChartPng.h"
#endif

int main(int argc, char **argv) {
#ifdef _WIN32
  // Held until pipecalc.exe ends: the setup and the uninstaller look for it
  // in every user's session before they replace or remove the program.
  CreateMutexW(nullptr, FALSE, L"Global\\ArveqPipecalc");
#endif
  SetUpStandardStreams();
  TOutput out(stdout);
  try {
#ifdef _WIN32
    // pipecalc.exe draws the chart's PNG itself, through GDI.
    const int status = Pipecalc(CommandLineArguments(argc, argv), out, ChartPng);
#else
    const int status = Pipecalc(CommandLineArguments(argc, argv), out);
#endif
    out.Flush();
    return status;
  } catch (const EStreamError &error) {
    std::fprintf(stderr, "pipecalc: %s\n", error.what());
    return kStreamFailure;
  }
}
