#pragma once

#include <string>
#include <vector>

// The run files opened or saved last, newest first, as absolute UTF-8 paths.
// A skin keeps the list in its settings and shows it.
class TRecentFiles {
public:
  static constexpr std::size_t Kept = 8;

  explicit TRecentFiles(std::vector<std::string> files = {});

  const std::vector<std::string> &Files() const { return List; }
  void Add(const std::string &path);
  void Remove(const std::string &path);
  // The folder of the file opened last, where the next file dialog starts;
  // empty before the first.
  std::string Folder() const;

private:
  std::vector<std::string> List;
};
