/*
 * Checks by text alone, without touching the disc, that a file name cannot lead out of its folder.
 */
#include "QORUtFileProvider.h"

#include "PLXUnicodeString.h"

QORUtFileProvider::QORUtFileProvider() = default;

QORUtFileProvider::~QORUtFileProvider() = default;

bool QORUtFileProvider::IsContainedName(const PLXUnicodeString& iName) {
  const std::u16string& name = iName.Data();
  if (name.empty()) return true;
  if (name[0] == u'/' || name[0] == u'\\') return false;
  // A drive, "C:\x" or the drive-relative "C:x".
  if (name.size() >= 2 && name[1] == u':') return false;
  std::size_t start = 0;
  // After a trailing separator start equals the size, which compare still accepts as an empty
  // segment. "a/../b" is refused, "a..b" passes.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of(u"/\\", start);
    if (end == std::u16string::npos) end = name.size();
    if (name.compare(start, end - start, u"..") == 0) return false;
    start = end + 1;
  }
  return true;
}
