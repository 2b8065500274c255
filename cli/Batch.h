#pragma once

#include <istream>
#include <ostream>

// Runs one calculation per line of JSON Lines input, in order and against the
// same state, as repeated presses of the button would. Every input line gives
// exactly one output line; a line that is not an object of string members
// "type", "size", "r", "q", "v" gives an error line and the batch goes on.
// Returns false when any line gave an error.
bool RunBatch(std::istream &in, std::ostream &out, bool json);
