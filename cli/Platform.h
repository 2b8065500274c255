#pragma once

// What differs between systems, kept here so that the rest of pipecalc is
// plain standard C++.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The arguments after the program's name as UTF-8 texts. On Windows they
// come from the wide command line; one that cannot be converted holds an
// invalid byte, so that it is reported as not valid UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char **argv);

// Standard input and output carry bytes as they are: no "\r\n" translation;
// a Windows console shows the UTF-8 texts as such while pipecalc runs. A
// write past the file size limit fails with its reason, as any other.
void SetUpStandardStreams();

bool StandardInputIsTerminal();
bool StandardOutputIsTerminal();

// Runs the picture drawer with its arguments, without a shell, and waits for
// it. Returns its exit status, or -1 with the reason in error when it could
// not be run or did not end by itself.
int RunDrawer(const std::vector<std::string> &arguments, std::string &error);
