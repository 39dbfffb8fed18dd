// Arbitrary bytes as a message format and its arguments, read as UTF-8 (possibly invalid) or as
// raw UTF-16 code units (lone surrogates included): Format must give exactly what the plain
// replacement passes give.
//
// Input: one control byte (bits 0-2: argument count - 1, modulo 7; bit 3: raw UTF-16 units),
// then the format and the arguments separated by zero bytes; missing pieces are empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FormatReference.h"
#include "PLXUnicodeString.h"

namespace {

PLXUnicodeString FromUnits(const std::uint8_t* iData, std::size_t iSize) {
  PLXUnicodeString text;
  for (std::size_t i = 0; i + 1 < iSize; i += 2) {
    text.Append(PLXUnicodeChar(static_cast<char16_t>(iData[i] | (iData[i + 1] << 8))));
  }
  return text;
}

// The passes can multiply the length by a third of an argument's length each; inputs whose
// result could pass this many units are skipped.
constexpr double kMaxResultUnits = 1e6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize == 0) return 0;
  const int count = 1 + iData[0] % 8 % 7;
  const bool rawUnits = (iData[0] & 0x08) != 0;

  std::vector<PLXUnicodeString> pieces;
  std::size_t start = 1;
  for (std::size_t i = 1; i <= iSize && pieces.size() < static_cast<std::size_t>(count) + 1; ++i) {
    if (i < iSize && iData[i] != 0) continue;
    const std::uint8_t* piece = iData + start;
    const std::size_t length = i - start;
    pieces.push_back(rawUnits ? FromUnits(piece, length)
                              : PLXUnicodeString(reinterpret_cast<const char*>(piece),
                                                 static_cast<int>(length)));
    start = i + 1;
  }
  pieces.resize(static_cast<std::size_t>(count) + 1);

  const PLXUnicodeString format = pieces[0];
  const std::vector<PLXUnicodeString> args(pieces.begin() + 1, pieces.end());
  double bound = format.GetLengthInChar();
  for (const PLXUnicodeString& arg : args) {
    const double growth = arg.GetLengthInChar() / 3.0;
    if (growth > 1.0) bound *= growth;
  }
  if (bound > kMaxResultUnits) return 0;

  if (FormatWithList(format, args).Data() != ReferenceFormat(format, args).Data()) std::abort();
  return 0;
}
