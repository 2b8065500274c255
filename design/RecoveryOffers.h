#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class TDesignWindow;
class TRecoveryStart;
enum class TRecoveryAnswer;

// The start's question about a leftover copy in a message box with the
// core's answers; closing it answers the last ("Později").
TRecoveryAnswer AskAboutCopy(const TRecoveryStart &start);

// At a start: offers every leftover recovery copy, restores each one asked
// for in a window of its own, shown, and does with the others as answered.
std::vector<std::unique_ptr<TDesignWindow>>
RestoreLeftoverRuns(const std::filesystem::path &folder);
