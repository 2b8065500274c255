#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class TDesignWindow;
struct TRecoveryOffer;

// Whether to bring back a crashed window's run: its file name, time and
// first differences in a message box, "Obnovit" or "Zahodit".
bool AskToRestore(const TRecoveryOffer &offer);

// At a start: offers every leftover recovery copy in folder, restores each
// one asked for in a window of its own, shown, and discards the others.
std::vector<std::unique_ptr<TDesignWindow>>
RestoreLeftoverRuns(const std::filesystem::path &folder);
