// Conversions between UTF-8, UTF-16 and UTF-32, and Unicode case mapping, shared by the
// platform's two string classes. Ill-formed input never stops a conversion: each bad part
// becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plx_strings {

// Whether iText is well-formed UTF-8: no stray or missing continuation byte, no overlong form,
// no encoded surrogate, nothing above U+10FFFF. A null byte is a character like any other. The
// one check of UTF-8 in the platform: the XML parser and the message catalogs use it too.
bool IsWellFormedUtf8(std::string_view iText) noexcept;
// Appends the UTF-16 form of UTF-8 bytes; each maximal ill-formed subsequence gives one U+FFFD.
void AppendUtf8AsUtf16(std::u16string& ioOut, std::string_view iUtf8);
// Appends the UTF-8 form of UTF-16 units; each unpaired surrogate gives U+FFFD.
void AppendUtf16AsUtf8(std::string& ioOut, std::u16string_view iUtf16);
// Appends the UTF-16 form of UTF-32 values; a surrogate or a value above U+10FFFF gives U+FFFD.
void AppendUtf32AsUtf16(std::u16string& ioOut, const wchar_t* iUtf32, std::size_t iCount);
// Appends the UTF-32 form of UTF-16 units; each unpaired surrogate gives U+FFFD.
void AppendUtf16AsUtf32(std::wstring& ioOut, std::u16string_view iUtf16);
// Replaces each unpaired surrogate by U+FFFD, in place.
void ReplaceUnpairedSurrogates(std::u16string& ioText);

enum class CaseMapping { Lower, Upper, Fold };
// Full case mapping (root locale) or default case folding of the whole text.
std::u16string MapCase(std::u16string_view iText, CaseMapping iMapping);

// Three-way comparison of UTF-16 units with the UTF-16 form of UTF-8 bytes, without allocating.
int CompareUtf16WithUtf8(std::u16string_view iUtf16, std::string_view iUtf8) noexcept;

}  // namespace plx_strings
