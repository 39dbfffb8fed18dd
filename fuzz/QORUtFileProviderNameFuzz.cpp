// Arbitrary bytes as a file name given to a directory provider: a name it resolves stays in its
// directory (the path is the directory, "/" and the name, which is not absolute and has no ".."
// segment), and a refused name leaves the output untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PLXUnicodeString.h"
#include "QORUtDirectoryFileProvider.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

bool HasParentSegment(const std::u16string& iName) {
  std::size_t start = 0;
  while (start <= iName.size()) {
    std::size_t end = iName.find_first_of(u"/\\", start);
    if (end == std::u16string::npos) end = iName.size();
    if (end - start == 2 && iName[start] == u'.' && iName[start + 1] == u'.') return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const std::string text(reinterpret_cast<const char*>(iData), iSize);
  const PLXUnicodeString name(text.c_str(), static_cast<int>(text.size()));
  static QORUtDirectoryFileProvider* provider = [] {
    auto* made = new QORUtDirectoryFileProvider();
    made->SetDirectoryPath("/data");
    return made;
  }();
  PLXUnicodeString path("untouched");
  const HRESULT result = provider->ResolvePath(name, path);
  const std::u16string& units = name.Data();
  const bool escapes =
      !units.empty() && (units[0] == u'/' || units[0] == u'\\' ||
                         (units.size() >= 2 && units[1] == u':') || HasParentSegment(units));
  Check(QORUtFileProvider::IsContainedName(name) == !escapes);
  if (escapes) {
    Check(result == E_INVALIDARG && path == "untouched");
  } else {
    Check(result == S_OK && path == PLXUnicodeString("/data/") + name);
  }
  return 0;
}
