// A temporary folder for a test or a fuzz target: new and empty, under the system's temporary
// folder, removed with everything in it when the object goes. Free of the test framework, so the
// fuzz targets use it too. Also the whole-file read that goes with it.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

class TestFolder {
 public:
  TestFolder() {
    std::error_code error;
    const std::filesystem::path system = std::filesystem::temp_directory_path(error);
    std::string pattern =
        ((error ? std::filesystem::path("/tmp") : system) / "qorut-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  ~TestFolder() {
    if (_path.empty()) return;
    std::error_code ignored;
    // Give back write access first, so a folder a test made read-only goes too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_path, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(_path, ignored);
  }

  // The folder, without a trailing separator; empty when it could not be made.
  const std::string& Path() const { return _path; }
  // The folder joined with iName by "/".
  std::string File(const std::string& iName) const { return _path + "/" + iName; }
  // The names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string _path;
};

// The names of the entries in the folder iFolder, sorted; none when it cannot be read.
inline std::vector<std::string> FolderEntries(const std::string& iFolder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(iFolder, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::vector<std::string> TestFolder::Entries() const { return FolderEntries(_path); }

// The bytes of the file iPath; empty when it cannot be read.
inline std::string ReadFile(const std::string& iPath) {
  std::ifstream file(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
