#include "PLXMsgCatalog.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "../strings/PLXStringCodec.h"
#include "PLXEnvironment.h"
#include "PLXError.h"
#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"

namespace {

// A catalog file larger than this is not read: a message catalog is a small text file, and
// whatever else lies under its name must not exhaust memory.
constexpr std::uintmax_t kMaxCatalogBytes = 16u * 1024u * 1024u;

constexpr const char* kOwnCatalog = "PLXMsgCatalog";
constexpr const char* kCatalogNotFound = "PLXMsgCatalog_CatalogNotFound";
constexpr const char* kMessageNotFound = "PLXMsgCatalog_MessageNotFound";

bool IsBlank(char iChar) { return iChar == ' ' || iChar == '\t'; }

std::string_view TrimBlanks(std::string_view iText) {
  while (!iText.empty() && IsBlank(iText.front())) iText.remove_prefix(1);
  while (!iText.empty() && IsBlank(iText.back())) iText.remove_suffix(1);
  return iText;
}

bool IsKeyChar(char iChar) {
  return (iChar >= 'A' && iChar <= 'Z') || (iChar >= 'a' && iChar <= 'z') ||
         (iChar >= '0' && iChar <= '9') || iChar == '_' || iChar == '.' || iChar == '-';
}

bool IsValidKey(std::string_view iKey) {
  if (iKey.empty()) return false;
  for (const char c : iKey) {
    if (!IsKeyChar(c)) return false;
  }
  return true;
}

// The text of a message line after its "=": blanks around it removed, then the quotes of a
// quoted text, then the escapes \n, \t, \\ and \" replaced. Nothing when a quoted text does not
// end with its closing quote.
std::optional<std::string> DecodeText(std::string_view iRaw) {
  std::string_view text = TrimBlanks(iRaw);
  if (!text.empty() && text.front() == '"') {
    if (text.size() < 2 || text.back() != '"') return std::nullopt;
    // A closing quote that is itself escaped ("...\"") does not close the text.
    std::size_t backslashes = 0;
    for (std::size_t i = text.size() - 1; i > 1 && text[i - 1] == '\\'; --i) ++backslashes;
    if (backslashes % 2 == 1) return std::nullopt;
    text = text.substr(1, text.size() - 2);
  }
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      decoded += text[i];
      continue;
    }
    switch (text[i + 1]) {
      case 'n':
        decoded += '\n';
        ++i;
        break;
      case 't':
        decoded += '\t';
        ++i;
        break;
      case '\\':
        decoded += '\\';
        ++i;
        break;
      case '"':
        decoded += '"';
        ++i;
        break;
      default:
        decoded += '\\';
        break;  // kept as written, with what follows
    }
  }
  return decoded;
}

// One message line: its key and its raw text. Nothing for a comment, a blank line or a
// malformed line.
struct MessageLine {
  std::string_view key;
  std::string_view rawText;
};

std::optional<MessageLine> ReadLine(std::string_view iLine) {
  const std::string_view line = TrimBlanks(iLine);
  if (line.empty() || line.front() == '#') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = TrimBlanks(line.substr(0, equals));
  if (!IsValidKey(key)) return std::nullopt;
  if (!plx_strings::IsWellFormedUtf8(line)) return std::nullopt;
  return MessageLine{key, line.substr(equals + 1)};
}

// The bytes of a catalog file, or nothing when it is not a readable regular file of at most
// kMaxCatalogBytes.
std::optional<std::string> ReadCatalogFile(const std::filesystem::path& iPath) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(iPath, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(iPath, error);
  if (error || size > kMaxCatalogBytes) return std::nullopt;
  std::ifstream stream(iPath, std::ios::binary);
  if (!stream) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(stream.gcount()));
  return bytes;
}

// Looks in the text of one catalog file for iKey, and, when iKey is "<catalog>.<key>", for
// the short key too; the exact key is preferred, and of several lines with the same key the
// last one counts. The decoded message text, or nothing.
std::optional<std::string> FindInCatalogText(std::string_view iText, std::string_view iKey,
                                             std::string_view iShortKey) {
  if (iText.substr(0, 3) == "\xEF\xBB\xBF") iText.remove_prefix(3);
  std::optional<std::string> exact;
  std::optional<std::string> shortened;
  while (!iText.empty()) {
    const std::size_t end = iText.find('\n');
    std::string_view line = iText.substr(0, end);
    iText.remove_prefix(end == std::string_view::npos ? iText.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::optional<MessageLine> message = ReadLine(line);
    if (!message) continue;
    const bool isExact = message->key == iKey;
    const bool isShort = !iShortKey.empty() && message->key == iShortKey;
    if (!isExact && !isShort) continue;
    std::optional<std::string> text = DecodeText(message->rawText);
    if (!text) continue;
    (isExact ? exact : shortened) = std::move(text);
  }
  return exact ? exact : shortened;
}

// A catalog name names a file in a folder of the search path: it is not empty and holds no
// path separator and no null byte.
bool IsPlainCatalogName(const std::string& iName) {
  return !iName.empty() && iName.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  const char* value = PLXGetEnv(PLXMsgCatalog::mSearchPathVariable);
  if (!value) return folders;
  const std::string_view path(value);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(";:", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) folders.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// The language subfolders to look in first, most specific first ("de_DE", then "de"), from the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. None for the C locale.
std::vector<std::string> LanguageFolders() {
  std::vector<std::string> languages;
  const char* value = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    value = PLXGetEnv(name);
    if (value && *value) break;
    value = nullptr;
  }
  if (!value) return languages;
  std::string_view locale(value);
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return languages;
  for (const char c : locale) {
    if (!IsKeyChar(c) || c == '.') return languages;
  }
  languages.emplace_back(locale);
  const std::size_t underscore = locale.find('_');
  if (underscore != std::string_view::npos && underscore > 0) {
    languages.emplace_back(locale.substr(0, underscore));
  }
  return languages;
}

struct LookupResult {
  bool catalogFound = false;
  std::optional<std::string> text;
};

LookupResult Lookup(const PLXString& iCatalogName, const PLXString& iMessageKey) {
  LookupResult result;
  const std::string& catalog = iCatalogName.Data();
  if (!IsPlainCatalogName(catalog)) return result;
  const std::string& key = iMessageKey.Data();
  std::string_view shortKey;
  if (key.size() > catalog.size() + 1 && key.compare(0, catalog.size(), catalog) == 0 &&
      key[catalog.size()] == '.') {
    shortKey = std::string_view(key).substr(catalog.size() + 1);
  }
  const std::string fileName = catalog + PLXMsgCatalog::mFileExtension;
  const std::vector<std::string> languages = LanguageFolders();
  for (const std::string& folder : SearchFolders()) {
    std::vector<std::filesystem::path> candidates;
    for (const std::string& language : languages) {
      candidates.push_back(std::filesystem::path(folder) / language / fileName);
    }
    candidates.push_back(std::filesystem::path(folder) / fileName);
    for (const std::filesystem::path& candidate : candidates) {
      const std::optional<std::string> bytes = ReadCatalogFile(candidate);
      if (!bytes) continue;
      result.catalogFound = true;
      result.text = FindInCatalogText(*bytes, key, shortKey);
      if (result.text) return result;
    }
  }
  return result;
}

// The message text with every "%N" and "%{N}" for 1 <= N <= iCount replaced by parameter N and
// every "%%" by "%"; any other "%" stays as written, and so does a placeholder without its
// parameter.
PLXUnicodeString PutParameters(const std::string& iText, const PLXUnicodeString* iParameters,
                               int iCount) {
  const PLXUnicodeString text(iText.c_str(), static_cast<int>(iText.size()));
  if (iText.find('%') == std::string::npos) return text;
  const std::u16string& units = text.Data();
  PLXUnicodeString result;
  std::size_t copiedTo = 0;
  std::size_t i = 0;
  while (i < units.size()) {
    if (units[i] != u'%' || i + 1 == units.size()) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t digits = i + 1;
    const bool braced = units[digits] == u'{';
    if (units[digits] == u'%') {
      result.Append(text.SubString(static_cast<int>(copiedTo), static_cast<int>(start - copiedTo)));
      result.Append(PLXUnicodeChar(u'%'));
      i = copiedTo = start + 2;
      continue;
    }
    if (braced) ++digits;
    std::size_t end = digits;
    long long number = 0;
    while (end < units.size() && units[end] >= u'0' && units[end] <= u'9') {
      if (number <= iCount) number = number * 10 + (units[end] - u'0');
      ++end;
    }
    const bool closed = !braced || (end < units.size() && units[end] == u'}');
    if (end == digits || !closed || number < 1 || number > iCount) {
      i = end > start + 1 ? end : start + 1;
      continue;
    }
    if (braced) ++end;
    result.Append(text.SubString(static_cast<int>(copiedTo), static_cast<int>(start - copiedTo)));
    result.Append(iParameters[number - 1]);
    i = copiedTo = end;
  }
  result.Append(
      text.SubString(static_cast<int>(copiedTo), static_cast<int>(units.size() - copiedTo)));
  return result;
}

PLXError* NewLookupError(const char* iMessageId, const PLXString& iCatalogName,
                         const PLXString& iMessageKey) {
  auto* error = new PLXError(iMessageId, kOwnCatalog);
  error->SetNLSParameters({iCatalogName.Data(), iMessageKey.Data()});
  return error;
}

}  // namespace

PLXUnicodeString PLXMsgCatalog::BuildMessage(const PLXString& iCatalogName,
                                             const PLXString& iMessageKey,
                                             const PLXUnicodeString* iParameters,
                                             int iParameterCount,
                                             const PLXUnicodeString& iDefaultMessage,
                                             PLXError** oError) {
  if (oError) *oError = nullptr;
  const LookupResult found = Lookup(iCatalogName, iMessageKey);
  if (!found.text) {
    if (oError) {
      *oError = NewLookupError(found.catalogFound ? kMessageNotFound : kCatalogNotFound,
                               iCatalogName, iMessageKey);
    }
    return iDefaultMessage;
  }
  if (!iParameters || iParameterCount < 1) return PutParameters(*found.text, nullptr, 0);
  return PutParameters(*found.text, iParameters, iParameterCount);
}

PLXUnicodeString PLXMsgCatalog::BuildMessage(const PLXString& iCatalogName,
                                             const PLXString& iMessageKey,
                                             const PLXListValPLXUnicodeString& iParameters,
                                             const PLXUnicodeString& iDefaultMessage,
                                             PLXError** oError) {
  std::vector<PLXUnicodeString> parameters;
  parameters.reserve(static_cast<std::size_t>(iParameters.Size()));
  for (int i = 1; i <= iParameters.Size(); ++i) parameters.push_back(iParameters[i]);
  return BuildMessage(iCatalogName, iMessageKey, parameters.data(),
                      static_cast<int>(parameters.size()), iDefaultMessage, oError);
}

bool PLXMsgCatalog::HasMessage(const PLXString& iCatalogName, const PLXString& iMessageKey) {
  return Lookup(iCatalogName, iMessageKey).text.has_value();
}

void PLXMsgCatalog::GetSearchPath(PLXListValPLXString& oFolders) {
  for (const std::string& folder : SearchFolders()) oFolders.Append(PLXString(folder));
}
