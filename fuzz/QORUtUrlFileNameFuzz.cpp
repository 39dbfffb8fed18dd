// Arbitrary bytes as a URL: the file name a download would be stored under is either refused
// with a message, output untouched, or a plain name that stays in the temporary folder (not
// empty, not "." or "..", no separator, no control character).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PLXUnicodeString.h"
#include "QORUtHttpServices.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const std::string text(reinterpret_cast<const char*>(iData), iSize);
  const PLXUnicodeString url(text.c_str(), static_cast<int>(text.size()));
  PLXUnicodeString name("untouched");
  PLXUnicodeString message;
  if (SUCCEEDED(QORUtHttpServices::GetFileNameFromUrl(url, name, message))) {
    const std::string stored = name.ConvertToUTF8();
    Check(!stored.empty() && stored != "." && stored != "..");
    for (char c : stored) {
      const auto byte = static_cast<unsigned char>(c);
      Check(c != '/' && c != '\\' && byte >= 0x20 && byte != 0x7f);
    }
  } else {
    Check(name == "untouched");
    Check(message.ConvertToUTF8().rfind("Failed to split URL", 0) == 0);
  }
  return 0;
}
