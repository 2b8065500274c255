#include "RecentFileList.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "DesignPlatform.h"

namespace {

std::string Absolute(const std::string &path) {
  std::error_code code;
  const std::filesystem::path absolute = std::filesystem::absolute(PathOf(path), code);
  return code ? path : Utf8Of(absolute.lexically_normal());
}

} // namespace

TRecentFiles::TRecentFiles(std::vector<std::string> files) : List(std::move(files)) {
  if (List.size() > Kept)
    List.resize(Kept);
}

void TRecentFiles::Add(const std::string &path) {
  const std::string absolute = Absolute(path);
  std::erase(List, absolute);
  List.insert(List.begin(), absolute);
  if (List.size() > Kept)
    List.resize(Kept);
}

void TRecentFiles::Remove(const std::string &path) { std::erase(List, Absolute(path)); }

std::string TRecentFiles::Folder() const {
  return List.empty() ? std::string() : Utf8Of(PathOf(List.front()).parent_path());
}
