#pragma once

#include <string>

// The name a file made of the run is first offered under, without its
// extension: the run file's own name, else the run's name with the
// characters no desktop allows in a file name as "_", else "trasa". Paths
// and names are UTF-8.
std::string SuggestedFileStem(const std::string &runFilePath, const std::string &runName);
