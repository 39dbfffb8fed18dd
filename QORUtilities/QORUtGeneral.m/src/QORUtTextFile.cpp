/*
 * Reads and writes text line by line through a platform file descriptor, where 0 means no file is
 * open. Open must succeed before ReadLine or WriteLine can, and the destructor closes whatever is
 * still open.
 */
#include "QORUtTextFile.h"

#include "PLXFiles.h"

namespace {

constexpr int kLineBufferSize = 512;

}  // namespace

// The descriptor is not taken over, so two objects never close the same file.
QORUtTextFile::QORUtTextFile(const QORUtTextFile&) {}

QORUtTextFile& QORUtTextFile::operator=(const QORUtTextFile& iOther) {
  if (this != &iOther) Close();
  return *this;
}

QORUtTextFile::~QORUtTextFile() { Close(); }

bool QORUtTextFile::Open(const PLXUnicodeString& iPath, const char* iMode) {
  // Reopening drops the earlier file first, even if the new open then fails.
  Close();
  unsigned int descriptor = 0;
  if (PLXFOpen(iPath.ConvertToUTF8().c_str(), iMode, &descriptor) < 0) return false;
  _descriptor = descriptor;
  return true;
}

bool QORUtTextFile::Close() {
  // Closing with nothing open counts as success.
  if (_descriptor == 0) return true;
  const bool flushed = SUCCEEDED(PLXFClose(_descriptor));
  _descriptor = 0;
  return flushed;
}

bool QORUtTextFile::ReadLine(PLXUnicodeString& oLine) {
  if (_descriptor == 0) return false;
  oLine = PLXUnicodeString();
  // The end-of-file test answers 0 once nothing more can be read.
  if (PLXFEof(_descriptor) == 0) return false;
  char buffer[kLineBufferSize] = {};
  if (PLXFGets(_descriptor, buffer, kLineBufferSize) != 0) return false;
  oLine = PLXUnicodeString(buffer);
  return true;
}

bool QORUtTextFile::WriteLine(const PLXUnicodeString& iLine) {
  if (_descriptor == 0) return false;
  unsigned int written = 0;
  const PLXUnicodeString line = iLine + "\n";
  return PLXFPuts(line.ConvertToUTF8().c_str(), _descriptor, &written) >= 0;
}
