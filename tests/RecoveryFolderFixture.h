#pragma once

// A folder of the test's own holding a recovery folder, gone afterwards, and
// a hand for the files in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "DesignPlatform.h"

class RecoveryFolderTest : public testing::Test {
protected:
  RecoveryFolderTest()
      : Folder(std::filesystem::temp_directory_path() /
               (std::string("recovery-") +
                testing::UnitTest::GetInstance()->current_test_info()->name() + '-' +
                std::to_string(CurrentProcessId()))),
        Copies(Folder / "state" / "ARVEQ" / "recovery") {
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Copies);
  }
  ~RecoveryFolderTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }

  static std::string Contents(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::filesystem::path &path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::vector<std::filesystem::path> Entries(const std::filesystem::path &folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(folder, ignored))
      entries.push_back(entry.path());
    return entries;
  }
  std::vector<std::filesystem::path> CopyFiles() const {
    std::vector<std::filesystem::path> copies;
    for (const std::filesystem::path &entry : Entries(Copies))
      if (entry.extension() == ".run")
        copies.push_back(entry);
    return copies;
  }

  std::filesystem::path Folder, Copies;
};
