#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class TDesignWindow;

// At a start: asks about every recovery copy a crashed window left in
// folder, in a message box with the application's answers, and restores
// each one asked for in a window of its own, shown.
std::vector<std::unique_ptr<TDesignWindow>>
RestoreLeftoverRuns(const std::filesystem::path &folder);
