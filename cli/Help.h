#pragma once

// What pipecalc --help prints.
extern const char *const kHelpText;
