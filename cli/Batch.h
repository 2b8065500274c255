#pragma once

#include "Streams.h"

struct TBatchOptions {
  bool Json = false;
  bool Strict = false;
  // A person types the lines: answer each at once.
  bool Interactive = false;
};

// Runs one calculation per line of JSON Lines input, in order and against the
// same state, as repeated presses of the button would. Every input line gives
// exactly one output line; a line that is not an object of distinct string
// members "type", "size", "r", "q", "v" gives an error line and the batch goes
// on. Returns false when any line gave an error or, with Strict, was refused.
// Read and write errors throw EStreamError.
bool RunBatch(TLineReader &in, TOutput &out, const TBatchOptions &options);
