// Arbitrary bytes as Base64 text: decoding either fails with nothing handed out, or gives bytes
// that encode to a text which decodes to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PLXCodePage.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const std::string text(reinterpret_cast<const char*>(iData), iSize);  // cut at a null byte
  unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
  std::size_t count = 12345;
  if (FAILED(PLXCodePage::ConvertFromBase64(text.c_str(), bytes, count))) {
    Check(bytes == nullptr && count == 0);
    return 0;
  }
  Check(count == 0 || bytes != nullptr);
  PLXString encoded;
  Check(SUCCEEDED(PLXCodePage::ConvertToBase64(bytes, count, encoded)));
  unsigned char* again = nullptr;
  std::size_t againCount = 0;
  Check(SUCCEEDED(PLXCodePage::ConvertFromBase64(encoded.CastToCharPtr(), again, againCount)));
  Check(againCount == count && (count == 0 || std::memcmp(again, bytes, count) == 0));
  delete[] again;
  delete[] bytes;
  return 0;
}
