// A process of its own for the settings tests: it reads and writes user settings and recently
// exported files as a separate process of the application would, so that tests can run several
// at once, kill them half way and read what they left.
//
//   write REPO NAME int|double|string|bool VALUE   one value, saved at once; prints "ok"/"failed"
//   read REPO NAME int|double|string|bool          prints the value, or "absent"
//   write-many REPO PREFIX COUNT                   COUNT saves of PREFIX<i>=i; prints the failures
//   save-forever REPO START                        saves a<i>=i and b<i>=-i together, for i from
//                                                  START on, printing i once each save is done
//   recent-add KIND PATH...                        adds the paths in order
//   recent-list KIND                               prints the paths, newest first
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PLXUnicodeString.h"
#include "QORUtRecentlyExportedFilesService.h"
#include "QORUtUserSettings.h"

namespace {

PLXUnicodeString Text(const char* iUtf8) { return PLXUnicodeString(iUtf8); }

int Write(const char* iRepository, const char* iName, const std::string& iType,
          const char* iValue) {
  bool written = false;
  if (iType == "int") {
    written = QORUtUserSettings::WriteOneSetting(
        Text(iRepository), Text(iName), static_cast<int>(std::strtol(iValue, nullptr, 10)));
  } else if (iType == "double") {
    written = QORUtUserSettings::WriteOneSetting(Text(iRepository), Text(iName),
                                                 std::strtod(iValue, nullptr));
  } else if (iType == "bool") {
    written = QORUtUserSettings::WriteOneSetting(Text(iRepository), Text(iName),
                                                 std::string(iValue) == "true");
  } else {
    written = QORUtUserSettings::WriteOneSetting(Text(iRepository), Text(iName), Text(iValue));
  }
  std::printf("%s\n", written ? "ok" : "failed");
  return written ? 0 : 1;
}

int Read(const char* iRepository, const char* iName, const std::string& iType) {
  const PLXUnicodeString repository = Text(iRepository);
  const PLXUnicodeString name = Text(iName);
  if (iType == "int") {
    int value = 0;
    if (!QORUtUserSettings::ReadOneSetting(repository, name, value)) return std::puts("absent"), 0;
    std::printf("%d\n", value);
  } else if (iType == "double") {
    double value = 0;
    if (!QORUtUserSettings::ReadOneSetting(repository, name, value)) return std::puts("absent"), 0;
    std::printf("%s%a\n", std::signbit(value) ? "-" : "+", std::fabs(value));
  } else if (iType == "bool") {
    bool value = false;
    if (!QORUtUserSettings::ReadOneSetting(repository, name, value)) return std::puts("absent"), 0;
    std::printf("%s\n", value ? "true" : "false");
  } else {
    PLXUnicodeString value;
    if (!QORUtUserSettings::ReadOneSetting(repository, name, value)) return std::puts("absent"), 0;
    std::printf("%s\n", value.ConvertToUTF8().c_str());
  }
  return 0;
}

int WriteMany(const char* iRepository, const char* iPrefix, int iCount) {
  int failures = 0;
  for (int index = 0; index < iCount; ++index) {
    const std::string name = iPrefix + std::to_string(index);
    if (!QORUtUserSettings::WriteOneSetting(Text(iRepository), Text(name.c_str()), index))
      ++failures;
  }
  std::printf("%d\n", failures);
  return failures == 0 ? 0 : 1;
}

int SaveForever(const char* iRepository, long iStart) {
  for (long index = iStart;; ++index) {
    {
      QORUtUserSettings settings(Text(iRepository));
      const int value = static_cast<int>(index);
      const int negated = -value;
      if (!settings.SetSetting(Text(("a" + std::to_string(index)).c_str()), value) ||
          !settings.SetSetting(Text(("b" + std::to_string(index)).c_str()), negated))
        return 1;
    }  // saved here, both values in one transaction
    std::printf("%ld\n", index);
    std::fflush(stdout);
  }
}

QORUtRecentlyExportedFilesService::ExportedFileType Kind(const char* iText) {
  return static_cast<QORUtRecentlyExportedFilesService::ExportedFileType>(
      std::strtol(iText, nullptr, 10));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string command = argv[1];
  if (command == "write" && argc == 6) return Write(argv[2], argv[3], argv[4], argv[5]);
  if (command == "read" && argc == 5) return Read(argv[2], argv[3], argv[4]);
  if (command == "write-many" && argc == 5)
    return WriteMany(argv[2], argv[3], static_cast<int>(std::strtol(argv[4], nullptr, 10)));
  if (command == "save-forever" && argc == 4)
    return SaveForever(argv[2], std::strtol(argv[3], nullptr, 10));
  if (command == "recent-add" && argc >= 4) {
    QORUtRecentlyExportedFilesService* service = QORUtRecentlyExportedFilesService::Get();
    for (int index = 3; index < argc; ++index)
      service->AddExportedFile(Text(argv[index]), Kind(argv[2]));
    return 0;
  }
  if (command == "recent-list" && argc == 3) {
    QORUtVector<PLXUnicodeString> paths;
    QORUtRecentlyExportedFilesService::Get()->GetPaths(Kind(argv[2]), paths, false);
    for (unsigned int index = 0; index < paths.Size(); ++index)
      std::printf("%s\n", paths[index].ConvertToUTF8().c_str());
    return 0;
  }
  return 2;
}
