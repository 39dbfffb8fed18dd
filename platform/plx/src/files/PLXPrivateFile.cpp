/*
 * Reads a whole file into memory on condition that it is a regular file, belongs to the effective
 * user, is closed to group and others, and fits the size limit. The returned status names the
 * first condition that failed, and content comes back only with Read. Buffers are overwritten
 * before they are emptied, since clearing a vector leaves its bytes in memory.
 */
#include "PLXPrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "PLXNativePath.h"

PLXPrivateFileStatus PLXReadPrivateFile(const char* iPath, std::vector<char>& oContent,
                                        std::size_t iMaxBytes) {
  PLXWipeMemory(oContent.data(), oContent.size());
  oContent.clear();
  const std::string path = plx_files::NativePath(iPath);
  if (path.empty()) return PLXPrivateFileStatus::Missing;
  // O_NONBLOCK keeps a FIFO without a writer from hanging the open before the type check can
  // refuse it.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) {
    return errno == ENOENT || errno == ENOTDIR ? PLXPrivateFileStatus::Missing
                                               : PLXPrivateFileStatus::Unreadable;
  }
  // The checks look at the file that was opened, not at whatever the path names later.
  struct stat info {};
  PLXPrivateFileStatus status = PLXPrivateFileStatus::Read;
  if (fstat(descriptor, &info) != 0) {
    status = PLXPrivateFileStatus::Unreadable;
  } else if (!S_ISREG(info.st_mode)) {
    status = PLXPrivateFileStatus::NotAFile;
  } else if (info.st_uid != geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    // Mode 0600 passes, while 0640 is refused for its group bit.
    status = PLXPrivateFileStatus::OpenToOthers;
  } else if (static_cast<std::size_t>(info.st_size) > iMaxBytes) {
    status = PLXPrivateFileStatus::TooLarge;
  }
  if (status == PLXPrivateFileStatus::Read) {
    oContent.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < oContent.size()) {
      const ssize_t got = read(descriptor, oContent.data() + done, oContent.size() - done);
      if (got < 0 && errno == EINTR) continue;
      // Zero here means the file shrank after fstat; the count below then turns the result into
      // Unreadable.
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    if (done != oContent.size()) {
      PLXWipeMemory(oContent.data(), oContent.size());
      oContent.clear();
      status = PLXPrivateFileStatus::Unreadable;
    }
  }
  close(descriptor);
  return status;
}

void PLXWipeMemory(void* ioData, std::size_t iBytes) {
  if (!ioData || iBytes == 0) return;
  // Volatile writes, with the barrier after them, keep the compiler from dropping the wipe as
  // stores nobody reads.
  volatile unsigned char* bytes = static_cast<volatile unsigned char*>(ioData);
  for (std::size_t i = 0; i < iBytes; ++i) bytes[i] = 0;
  __asm__ __volatile__("" : : "r"(ioData) : "memory");
}
