/*
 * Replaces a file's content in one step and lets processes exclude each other through locks on a
 * path. New content goes to a temporary file beside the target, is synced to disk and only then
 * renamed over it, so a reader finds the old bytes or the new ones, not a mixture. Locks are flock
 * locks on descriptors kept in a process-wide table; the caller holds a nonzero number and must
 * hand it back to release the lock.
 */
#include "PLXFileReplace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "PLXFiles.h"
#include "PLXNativePath.h"
#include "PLXNewFileMode.h"

namespace {

// The locks held by the process: lock value to the descriptor that holds it.
class LockTable {
 public:
  unsigned int Add(int iDescriptor) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Zero tells callers that no lock was taken, so it is skipped when the counter wraps, as is a
    // number still held.
    unsigned int value = ++_last;
    while (value == 0 || _held.count(value)) value = ++_last;
    _held.emplace(value, iDescriptor);
    return value;
  }
  // Finding and erasing under one lock means two unlocks of the same number cannot both close the
  // descriptor.
  int Remove(unsigned int iLock) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _held.find(iLock);
    if (found == _held.end()) return -1;
    const int descriptor = found->second;
    _held.erase(found);
    return descriptor;
  }

 private:
  std::mutex _mutex;
  unsigned int _last = 0;
  std::unordered_map<unsigned int, int> _held;
};

LockTable& Locks() {
  static auto* table = new LockTable();
  return *table;
}

bool WriteAll(int iDescriptor, const char* iData, std::size_t iSize) {
  for (std::size_t done = 0; done < iSize;) {
    // A write may take only part of the data: if 4 of 10 bytes go out, the next turn offers the 6
    // from offset 4.
    const ssize_t count = ::write(iDescriptor, iData + done, iSize - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A write of zero bytes sets no errno, and PLXReplaceFile reports errno as the reason.
      if (count == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

PLXPathKind PLXGetPathKind(const char* iPath) {
  const std::string path = plx_files::NativePath(iPath);
  struct stat info {};
  // lstat reports a link as a link, even one whose target is gone. Any failure, denied access
  // included, counts as Missing.
  if (path.empty() || ::lstat(path.c_str(), &info) != 0) return PLXPathKind::Missing;
  if (S_ISREG(info.st_mode)) return PLXPathKind::RegularFile;
  if (S_ISDIR(info.st_mode)) return PLXPathKind::Folder;
  if (S_ISLNK(info.st_mode)) return PLXPathKind::SymbolicLink;
  return PLXPathKind::Other;
}

HRESULT PLXLockPath(const char* iPath, int iWaitMilliseconds, unsigned int* oLock) {
  if (oLock) *oLock = 0;
  if (!iPath || !oLock) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  if (path.empty()) return E_FAIL;
  // The path must already exist. O_NONBLOCK keeps a FIFO from stalling the open, and O_CLOEXEC
  // stops an executed program from inheriting the descriptor and with it the lock.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return E_FAIL;
  // flock locks belong to the open file, so they end with the process that holds them.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(iWaitMilliseconds);
  // The lock is tried before the clock is read, so a wait of 0 still makes one attempt.
  while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      ::close(descriptor);
      return E_FAIL;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  *oLock = Locks().Add(descriptor);
  return S_OK;
}

HRESULT PLXUnlockPath(unsigned int iLock) {
  const int descriptor = Locks().Remove(iLock);
  if (descriptor < 0) return E_FAIL;
  ::flock(descriptor, LOCK_UN);
  ::close(descriptor);
  return S_OK;
}

HRESULT PLXReplaceFile(const char* iPath, const void* iData, std::size_t iSize,
                       const char* iKeepOldAs, int* oError) {
  if (oError) *oError = 0;
  if (!iPath || (!iData && iSize > 0)) {
    if (oError) *oError = EINVAL;
    return E_INVALIDARG;
  }
  const std::string path = plx_files::NativePath(iPath);
  if (path.empty()) {
    if (oError) *oError = ENOENT;
    return E_FAIL;
  }
  auto Fail = [&](int iError) {
    if (oError) *oError = iError;
    return E_FAIL;
  };
  // The same folder means the same file system, without which rename cannot replace the target.
  std::string temporary = path + ".XXXXXX";
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return Fail(errno);
  bool written = ::fchmod(descriptor, plx_files::NewFileMode()) == 0 &&
                 WriteAll(descriptor, static_cast<const char*>(iData), iSize) &&
                 ::fsync(descriptor) == 0;
  // Saved now, because the close and unlink below may overwrite errno.
  int error = written ? 0 : errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && iKeepOldAs) {
    const std::string keep = plx_files::NativePath(iKeepOldAs);
    // A second name for the old file keeps it whole whatever happens next.
    if (keep.empty() || ::link(path.c_str(), keep.c_str()) != 0) {
      written = false;
      error = keep.empty() ? ENOENT : errno;
    }
  }
  // errno says why a refused rename was refused.
  if (written && FAILED(PLXRenameFile(temporary.c_str(), path.c_str()))) {
    written = false;
    error = errno;
  }
  if (written) return S_OK;
  ::unlink(temporary.c_str());
  return Fail(error);
}
