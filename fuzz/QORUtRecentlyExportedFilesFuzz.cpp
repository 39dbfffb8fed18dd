// Arbitrary contents of the preference repository "QORUtRecentlyExportedFiles": the input is
// read as a list of attributes (which key, which type, how many values, the values), stored and
// saved, then the recently exported files service reads the repository. Whatever is stored,
// nothing may crash, each kind must hold at most ten paths, none empty, each one of the texts
// stored under that kind's key, and an added path must come first and survive a reload.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "PLXSysPreferenceRepository.h"
#include "PLXUnicodeString.h"
#include "QORUtRecentlyExportedFilesService.h"

namespace {

using Service = QORUtRecentlyExportedFilesService;

[[noreturn]] void Fail(const char* iWhat) {
  std::fprintf(stderr, "QORUtRecentlyExportedFilesFuzz: %s\n", iWhat);
  std::abort();
}

// Reads past the end give zero bytes, so a truncated input still decodes and callers need no end
// checks of their own.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
  bool More() const { return position < size; }
  std::uint8_t Byte() { return More() ? data[position++] : 0; }
  // Four bytes, most significant first, and the copy keeps the bit pattern: FF FF FF FE gives -2.
  // An input ending after 01 gives 0x01000000, 16777216.
  int Int() {
    std::uint32_t value = 0;
    for (int index = 0; index < 4; ++index) value = value << 8 | Byte();
    int result = 0;
    std::memcpy(&result, &value, sizeof result);
    return result;
  }
  std::string Text() {
    const std::size_t length = std::min<std::size_t>(Byte() % 48, size - std::min(size, position));
    std::string text(reinterpret_cast<const char*>(data + position), length);
    position += length;
    return text;
  }
};

// Paths come back as UTF-8, the form the stored texts are kept in, so that the two can be compared
// byte for byte.
std::vector<std::string> Paths(Service::ExportedFileType iType) {
  QORUtVector<PLXUnicodeString> paths;
  Service::Get()->GetPaths(iType, paths, false);
  std::vector<std::string> texts;
  for (unsigned int index = 0; index < paths.Size(); ++index)
    texts.push_back(paths[index].ConvertToUTF8());
  return texts;
}

// Global because the exit handler captures nothing. It is constructed before the handler is
// registered, so it is still alive when the handler runs.
std::string gFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string
  // ending with them.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "qorut-fuzz-recent-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("no temporary folder");
  gFolder = pattern;
  setenv("PLXUserSettingPath", gFolder.c_str(), 1);
  std::atexit([] {
    // With an error code, a failed removal is ignored; an exception leaving an exit handler would
    // terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const std::string prefix = Service::kRepositoryName;
  // The order matters: kind 0 is read back through keys[2] and kind 1 through keys[3]. The other
  // names are written but not read back here.
  const std::string keys[] = {prefix + "NbTypes", prefix + "NbPaths", prefix + "Paths0",
                              prefix + "Paths1",  prefix + "Paths2",  prefix};
  // What each kind's key holds as text, as the service would see it once converted.
  std::set<std::string> stored[2];
  {
    PLXSysPreferenceRepository* repository =
        PLXSysPreferenceRepository::GetPreferenceRepository(Service::kRepositoryName);
    if (!repository) Fail("the repository does not open");
    // All inputs of a process share one folder, so attributes left by an earlier input would make
    // a result depend on what ran before.
    for (const std::string& name : repository->GetAttrNames()) repository->RemoveAttr(name.c_str());
    Input input{iData, iSize};
    while (input.More()) {
      // A key can be drawn again with another type or count, which is why the texts are read back
      // after the loop and not recorded here.
      const std::string& key = keys[input.Byte() % 6];
      const int type = input.Byte() % 3;
      // From 1 to 30 values, so a list can exceed the limit of ten: byte 29 gives 30, byte 30
      // gives 1.
      const int count = 1 + input.Byte() % 30;
      if (type == 0) {
        std::vector<int> values;
        for (int index = 0; index < count; ++index) values.push_back(input.Int());
        repository->WriteAttr(key.c_str(), values.data(), count);
      } else if (type == 1) {
        std::vector<double> values;
        for (int index = 0; index < count; ++index) values.push_back(input.Int() / 7.0);
        repository->WriteAttr(key.c_str(), values.data(), count);
      } else {
        std::vector<PLXString> values;
        // c_str() ends the value at its first null character, so a text that starts with one is
        // stored as an empty value.
        for (int index = 0; index < count; ++index) values.emplace_back(input.Text().c_str());
        repository->WriteAttr(key.c_str(), values.data(), count);
      }
    }
    for (int kind = 0; kind < 2; ++kind) {
      int count = 0;
      // A key that is absent or last held numbers leaves its set empty, so the service may then
      // return no path for that kind.
      if (repository->GetAttrType(keys[2 + kind].c_str(), &count) == PLXSysAttrString) {
        std::vector<PLXString> values(static_cast<std::size_t>(count));
        repository->ReadAttr(keys[2 + kind].c_str(), values.data(), count);
        for (const PLXString& value : values)
          stored[kind].insert(PLXUnicodeString(value).ConvertToUTF8());
      }
    }
    if (repository->SaveRepository(nullptr) != 0) Fail("the repository does not save");
    repository->Release();
  }

  Service* service = Service::Get();
  // The service can outlive one input, so it must reread what was just saved before its lists are
  // compared.
  service->ReloadFromRepository();
  for (int kind = 0; kind < 2; ++kind) {
    // The cast relies on the two export types having the values 0 and 1, matching the key order.
    const std::vector<std::string> paths = Paths(static_cast<Service::ExportedFileType>(kind));
    if (paths.size() > Service::kMaxPathsPerType) Fail("more than ten paths");
    for (const std::string& path : paths) {
      if (path.empty()) Fail("an empty path");
      if (!stored[kind].count(path)) Fail("a path that was not stored for its kind");
    }
  }
  service->AddExportedFile("/fuzz/added.step", Service::SecondExportType);
  const std::vector<std::string> added = Paths(Service::SecondExportType);
  if (added.empty() || added.front() != "/fuzz/added.step") Fail("the added path is not first");
  if (added.size() > Service::kMaxPathsPerType) Fail("more than ten paths after adding");
  const std::vector<std::string> first = Paths(Service::FirstExportType);
  // Nothing here saves after the addition, so the comparison holds only if AddExportedFile wrote
  // the list itself. The other kind is compared too.
  service->ReloadFromRepository();
  if (Paths(Service::SecondExportType) != added || Paths(Service::FirstExportType) != first)
    Fail("a reload does not give back what was saved");
  return 0;
}
