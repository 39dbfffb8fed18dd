#include "QORUtFileProvider.h"

#include "PLXUnicodeString.h"

QORUtFileProvider::QORUtFileProvider() = default;

QORUtFileProvider::~QORUtFileProvider() = default;

bool QORUtFileProvider::IsContainedName(const PLXUnicodeString& iName) {
  const std::u16string& name = iName.Data();
  if (name.empty()) return true;
  if (name[0] == u'/' || name[0] == u'\\') return false;
  // A drive ("C:") or a stream suffix: a colon has no place in a name inside a folder.
  if (name.find(u':') != std::u16string::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of(u"/\\", start);
    if (end == std::u16string::npos) end = name.size();
    if (name.compare(start, end - start, u"..") == 0) return false;
    start = end + 1;
  }
  return true;
}
