// pipecalc: the pipe calculator's calculate command without a window.

#include <cstdio>

#include "Commands.h"
#include "Platform.h"

int main(int argc, char **argv) {
  SetUpStandardStreams();
  TOutput out(stdout);
  try {
    const int status = Pipecalc(CommandLineArguments(argc, argv), out);
    out.Flush();
    return status;
  } catch (const EStreamError &error) {
    std::fprintf(stderr, "pipecalc: %s\n", error.what());
    return kStreamFailure;
  }
}
