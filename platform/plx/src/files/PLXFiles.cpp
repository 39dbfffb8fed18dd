/*
 * Offers C stream files behind numeric descriptors, plus path operations such as stat, rename and
 * delete. Opening checks the mode, stores the stream with its read and write rights in a
 * process-wide table and returns a number; each later call looks that number up and checks the
 * rights before it touches the stream. The table's mutex covers the lookup alone, while a shared
 * pointer keeps the stream alive during the operation. Path functions turn "\" into "/" first and
 * report failure through HRESULT.
 */
#include "PLXFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "PLXNativePath.h"
#include "PLXNewFileMode.h"

namespace {

// One open file. Operations hold the entry while they run, so a concurrent close only retires
// the descriptor; the stream is closed when the last user lets go.
struct OpenFile {
  std::FILE* stream = nullptr;
  // Both flags are set before the file enters the table and stay unchanged afterwards, so
  // operations read them without a lock.
  bool readable = false;
  bool writable = false;

  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  // Also closes the stream when PLXFOpen gives up after a successful fopen.
  ~OpenFile() {
    if (stream) std::fclose(stream);
  }
};

class DescriptorTable {
 public:
  unsigned int Add(std::shared_ptr<OpenFile> iFile) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Descriptors are never handed out twice, so a stale one never reaches another file.
    unsigned int descriptor = ++_last;
    while (descriptor == 0 || _files.count(descriptor)) descriptor = ++_last;
    _files.emplace(descriptor, std::move(iFile));
    return descriptor;
  }

  // The copy of the pointer outlives the mutex, so slow reads and writes do not block other
  // descriptors.
  std::shared_ptr<OpenFile> Find(unsigned int iDescriptor) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _files.find(iDescriptor);
    return found == _files.end() ? nullptr : found->second;
  }

  std::shared_ptr<OpenFile> Remove(unsigned int iDescriptor) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _files.find(iDescriptor);
    if (found == _files.end()) return nullptr;
    std::shared_ptr<OpenFile> file = std::move(found->second);
    _files.erase(found);
    return file;
  }

 private:
  std::mutex _mutex;
  unsigned int _last = 0;
  std::unordered_map<unsigned int, std::shared_ptr<OpenFile>> _files;
};

// Never destroyed: files may be closed by other modules' statics at exit, and the C runtime
// flushes the streams that are still open.
DescriptorTable& Table() {
  static auto* table = new DescriptorTable();
  return *table;
}

// The C mode for iMode, or the empty text when iMode is not one the platform takes.
std::string CheckedMode(const char* iMode, bool& oReadable, bool& oWritable) {
  // strchr also matches the terminating zero, so the empty mode has to be ruled out before it.
  if (!iMode || iMode[0] == '\0' || !std::strchr("rwa", iMode[0])) return "";
  bool plus = false;
  bool binary = false;
  bool text = false;
  bool exclusive = false;
  for (const char* c = iMode + 1; *c; ++c) {
    // Picks the flag that belongs to the character. An unknown character, or one whose flag is
    // already set as in "r++", rejects the whole mode.
    bool* seen = *c == '+'   ? &plus
                 : *c == 'b' ? &binary
                 : *c == 't' ? &text
                 : *c == 'x' ? &exclusive
                             : nullptr;
    if (!seen || *seen) return "";
    *seen = true;
  }
  if ((binary && text) || (exclusive && iMode[0] != 'w')) return "";
  // "r" only reads, "w" and "a" only write, and a plus grants both.
  oReadable = iMode[0] == 'r' || plus;
  oWritable = iMode[0] != 'r' || plus;
  // Rebuilt in a fixed order without "t", which has no meaning to the platform's C library: "wxb"
  // becomes "wbx" and "w+t" becomes "w+".
  std::string mode(1, iMode[0]);
  if (plus) mode += '+';
  if (binary) mode += 'b';
  if (exclusive) mode += 'x';
  return mode;
}

void FillStatus(const struct stat& iInfo, PLXFileStatus& oStatus) {
  oStatus.size = static_cast<std::int64_t>(iInfo.st_size);
  oStatus.lastModificationTime = static_cast<std::int64_t>(iInfo.st_mtime);
  oStatus.lastAccessTime = static_cast<std::int64_t>(iInfo.st_atime);
  oStatus.lastStatusChangeTime = static_cast<std::int64_t>(iInfo.st_ctime);
  oStatus.isDirectory = S_ISDIR(iInfo.st_mode) ? 1 : 0;
}

}  // namespace

HRESULT PLXFOpen(const char* iPath, const char* iMode, unsigned int* oDescriptor) {
  if (oDescriptor) *oDescriptor = 0;
  bool readable = false;
  bool writable = false;
  const std::string mode = CheckedMode(iMode, readable, writable);
  if (!iPath || !oDescriptor || mode.empty()) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  if (path.empty()) return E_FAIL;
  auto file = std::make_shared<OpenFile>();
  file->stream = std::fopen(path.c_str(), mode.c_str());
  if (!file->stream) return E_FAIL;
  struct stat info {};
  // fopen can open a folder for reading, so folders are turned away here.
  if (fstat(fileno(file->stream), &info) != 0 || S_ISDIR(info.st_mode)) return E_FAIL;
  file->readable = readable;
  file->writable = writable;
  *oDescriptor = Table().Add(std::move(file));
  return S_OK;
}

HRESULT PLXFOpenExclusive(const char* iPath, unsigned int* oDescriptor) {
  if (oDescriptor) *oDescriptor = 0;
  if (!iPath || !oDescriptor) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  if (path.empty()) return E_FAIL;
  // O_EXCL makes the call fail when the name exists, even as a dangling link, so the file is
  // certainly new. Mode 0600 keeps it to its owner.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return E_FAIL;
  auto file = std::make_shared<OpenFile>();
  file->stream = fdopen(fd, "wb");
  // Without a stream nothing owns the descriptor, so it is closed by hand, and the file just
  // created is removed.
  if (!file->stream) {
    close(fd);
    unlink(path.c_str());
    return E_FAIL;
  }
  file->writable = true;
  *oDescriptor = Table().Add(std::move(file));
  return S_OK;
}

HRESULT PLXFClose(unsigned int iDescriptor) {
  // Taking the entry out first makes the number invalid at once: of two closes racing on it, one
  // gets the file and the other E_FAIL.
  std::shared_ptr<OpenFile> file = Table().Remove(iDescriptor);
  if (!file) return E_FAIL;
  // Report a failed flush of buffered data; the stream itself closes with the last user, here
  // when no other operation holds it, so that a failure of the close itself is reported too.
  bool failed = file->writable && std::fflush(file->stream) != 0;
  if (file.use_count() == 1) {
    // For a stream that was only read, a failed close loses no data and is not reported.
    if (std::fclose(file->stream) != 0 && file->writable) failed = true;
    // Keeps the destructor from closing the stream a second time.
    file->stream = nullptr;
  }
  return failed ? E_FAIL : S_OK;
}

HRESULT PLXFGets(unsigned int iDescriptor, char* oBuffer, int iSize) {
  // fgets needs room for one character and the terminator. A one-byte buffer is still left holding
  // an empty string.
  if (!oBuffer || iSize < 2) {
    if (oBuffer && iSize > 0) oBuffer[0] = '\0';
    return E_INVALIDARG;
  }
  oBuffer[0] = '\0';
  std::shared_ptr<OpenFile> file = Table().Find(iDescriptor);
  if (!file || !file->readable) return E_FAIL;
  // Stops after a newline, which is kept, or after iSize - 1 characters: with iSize 4, "abcdef"
  // arrives as "abc" and then "def". End of file and a read error both give E_FAIL.
  if (!std::fgets(oBuffer, iSize, file->stream)) {
    oBuffer[0] = '\0';
    return E_FAIL;
  }
  return S_OK;
}

HRESULT PLXFPuts(const char* iText, unsigned int iDescriptor, unsigned int* oWritten) {
  if (oWritten) *oWritten = 0;
  if (!iText) return E_INVALIDARG;
  std::size_t written = 0;
  // Writes the text without its terminator and adds no newline.
  const HRESULT result = PLXFWrite(iDescriptor, iText, std::strlen(iText), &written);
  if (oWritten) *oWritten = static_cast<unsigned int>(written);
  return result;
}

HRESULT PLXFRead(unsigned int iDescriptor, void* oBuffer, std::size_t iSize, std::size_t* oRead) {
  if (oRead) *oRead = 0;
  if (!oBuffer && iSize > 0) return E_INVALIDARG;
  std::shared_ptr<OpenFile> file = Table().Find(iDescriptor);
  if (!file || !file->readable) return E_FAIL;
  if (iSize == 0) return S_OK;
  const std::size_t read = std::fread(oBuffer, 1, iSize, file->stream);
  if (oRead) *oRead = read;
  if (read == iSize) return S_OK;
  // A short read is S_FALSE at the end of the file and E_FAIL on an error; oRead tells in both
  // cases how many bytes arrived.
  return std::ferror(file->stream) ? E_FAIL : S_FALSE;
}

HRESULT PLXFWrite(unsigned int iDescriptor, const void* iData, std::size_t iSize,
                  std::size_t* oWritten) {
  if (oWritten) *oWritten = 0;
  if (!iData && iSize > 0) return E_INVALIDARG;
  std::shared_ptr<OpenFile> file = Table().Find(iDescriptor);
  if (!file || !file->writable) return E_FAIL;
  if (iSize == 0) return S_OK;
  // Success means the stream took the bytes. They may still sit in its buffer, so a full disk can
  // first show up in PLXFSize or PLXFClose.
  const std::size_t written = std::fwrite(iData, 1, iSize, file->stream);
  if (oWritten) *oWritten = written;
  return written == iSize ? S_OK : E_FAIL;
}

HRESULT PLXFSize(unsigned int iDescriptor, std::size_t* oSize) {
  if (!oSize) return E_INVALIDARG;
  std::shared_ptr<OpenFile> file = Table().Find(iDescriptor);
  if (!file) return E_FAIL;
  // fstat does not see bytes still in the stream's buffer, so they are flushed first.
  if (file->writable && std::fflush(file->stream) != 0) return E_FAIL;
  struct stat info {};
  if (fstat(fileno(file->stream), &info) != 0 || info.st_size < 0) return E_FAIL;
  *oSize = static_cast<std::size_t>(info.st_size);
  return S_OK;
}

HRESULT PLXFEof(unsigned int iDescriptor) {
  std::shared_ptr<OpenFile> file = Table().Find(iDescriptor);
  // S_OK means "at the end". An unknown or unreadable descriptor answers the same, which ends a
  // loop that reads until then.
  if (!file || !file->readable) return S_OK;
  // Look one byte ahead, so that the answer is right before a read has hit the end.
  const int next = std::getc(file->stream);
  if (next == EOF) {
    // Drops the end-of-file mark the probe has set, so a later read asks the file again and can
    // find data appended meanwhile.
    std::clearerr(file->stream);
    return S_OK;
  }
  // C guarantees one byte of push-back, so the next read still gets this byte.
  std::ungetc(next, file->stream);
  return S_FALSE;
}

HRESULT PLXFileStat(const char* iPath, PLXFileStatus* oStatus, int iFlags) {
  if (!iPath || !oStatus) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  struct stat info {};
  // Flags of 0 follow a link to its target; any other value describes the link itself.
  const int failed = iFlags == 0 ? stat(path.c_str(), &info) : lstat(path.c_str(), &info);
  if (path.empty() || failed != 0) return E_FAIL;
  FillStatus(info, *oStatus);
  return S_OK;
}

HRESULT _PLXFileAccess(const char* iPath, int iMode, int) {
  if (!iPath || iMode < 0 || iMode > 7) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  int mode = F_OK;
  // The bits are those of one octal permission digit: 6 asks for reading and writing, 0 only
  // whether the path exists.
  if (iMode & 4) mode |= R_OK;
  if (iMode & 2) mode |= W_OK;
  if (iMode & 1) mode |= X_OK;
  return !path.empty() && access(path.c_str(), mode) == 0 ? S_OK : E_FAIL;
}

HRESULT PLXRenameFile(const char* iFrom, const char* iTo) {
  if (!iFrom || !iTo) return E_INVALIDARG;
  const std::string from = plx_files::NativePath(iFrom);
  const std::string to = plx_files::NativePath(iTo);
  struct stat info {};
  // lstat makes a link count as itself, so a link to a folder can be renamed while a folder is
  // refused.
  if (from.empty() || to.empty() || lstat(from.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
    return E_FAIL;
  // An existing file at the target is replaced. A failure leaves its reason in errno, which
  // PLXReplaceFile passes on.
  return rename(from.c_str(), to.c_str()) == 0 ? S_OK : E_FAIL;
}

HRESULT PLXSetDefaultFilePermissions(const char* iPath) {
  if (!iPath) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  return !path.empty() && chmod(path.c_str(), plx_files::NewFileMode()) == 0 ? S_OK : E_FAIL;
}

HRESULT _PLXDeleteFile(const char* iPath) {
  if (!iPath) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  struct stat info {};
  // A link is removed itself and its target stays. Folders are refused.
  if (path.empty() || lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return E_FAIL;
  return unlink(path.c_str()) == 0 ? S_OK : E_FAIL;
}
