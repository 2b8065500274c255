#pragma once

#include <optional>

#include "DesignCommands.h"

// The ids the window gives the application's commands: a menu item's, a
// tool bar button's and a key's are one, and a recent file's item one each.
inline constexpr int FirstCommandId = 40001;
inline constexpr int FirstRecentFileId = 40100;

constexpr int CommandId(TCommand command) { return FirstCommandId + static_cast<int>(command); }

constexpr std::optional<TCommand> CommandOfId(int id) {
  if (id < FirstCommandId || id >= FirstCommandId + CommandCount)
    return std::nullopt;
  return static_cast<TCommand>(id - FirstCommandId);
}
