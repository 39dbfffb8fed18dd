// The desktop model's global memory blocks and its clipboard.
#include <cstring>
#include <new>

#include "PLXFatalError.h"
#include "Win32DesktopState.h"
#include "Win32Error.h"

using namespace win32_desktop;

namespace {

// The caller must hold Lock() and keep it while using the pointer, because another thread could
// erase the block as soon as the mutex is free.
Block* FindBlock(HGLOBAL iBlock) {
  const auto found = State().blocks.find(Key(iBlock));
  return found == State().blocks.end() ? nullptr : &found->second;
}

// Also false while Win32DesktopHoldClipboard keeps the clipboard open, since that stores thread 0.
bool OpenedByThisThread() {
  return State().clipboardOpen && State().clipboardThread == GetCurrentThreadId();
}

// Drops the memory along with the entries, so handles handed out by GetClipboardData go stale
// here. The owner is left for the caller to set, and the caller holds Lock().
void FreeClipboardBlocks() {
  for (const auto& [format, block] : State().clipboardData) State().blocks.erase(Key(block));
  State().clipboardData.clear();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  Block block;
  // A request for 0 bytes still gets one byte of storage, while block.size stays 0 and GlobalSize
  // reports 0.
  block.data.reset(new (std::nothrow) unsigned char[dwBytes == 0 ? 1 : dwBytes]);
  if (!block.data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block.size = dwBytes;
  // Without GMEM_ZEROINIT the bytes are 0xCD, so a caller that wrongly counts on zeroed memory,
  // for instance for a text's terminator, does not find a zero there.
  std::memset(block.data.get(), (uFlags & GMEM_ZEROINIT) ? 0 : 0xCD, dwBytes == 0 ? 1 : dwBytes);
  const auto handle = HandleOf<HGLOBAL>(NewHandle());
  std::lock_guard<std::mutex> lock(Lock());
  State().blocks[Key(handle)] = std::move(block);
  return handle;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(Lock());
  Block* block = FindBlock(hMem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++block->locks;
  return block->data.get();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(Lock());
  Block* block = FindBlock(hMem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // After two GlobalLock calls, the first unlock returns TRUE (one lock left), the second returns
  // FALSE with ERROR_SUCCESS, and a third returns FALSE with ERROR_NOT_LOCKED. FALSE alone
  // therefore does not mean failure.
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  --block->locks;
  if (block->locks == 0) SetLastError(ERROR_SUCCESS);
  return block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(Lock());
  Block* block = FindBlock(hMem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return block->size;
}

// Returns null on success and the handle itself on failure.
HGLOBAL GlobalFree(HGLOBAL hMem) {
  std::unique_lock<std::mutex> lock(Lock());
  Block* block = FindBlock(hMem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
  }
  if (block->heldByClipboard) {
    // The mutex is given up before reporting, so that code reached from Report does not block on
    // it; this is why the function uses unique_lock.
    lock.unlock();
    PLXFatalError::Report(__FILE__, __LINE__,
                          "GlobalFree: the block belongs to the clipboard, not to the caller");
  }
  State().blocks.erase(Key(hMem));
  return nullptr;
}

BOOL OpenClipboard(HWND hWndNewOwner) {
  std::lock_guard<std::mutex> lock(Lock());
  if (hWndNewOwner && !Find(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The same thread may open again with the same window. Openings are not counted: one
  // CloseClipboard ends them all.
  if (State().clipboardOpen && !(OpenedByThisThread() && State().clipboardOpener == hWndNewOwner)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  State().clipboardOpen = true;
  State().clipboardThread = GetCurrentThreadId();
  State().clipboardOpener = hWndNewOwner;
  return TRUE;
}

BOOL CloseClipboard() {
  std::lock_guard<std::mutex> lock(Lock());
  if (!OpenedByThisThread()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  State().clipboardOpen = false;
  State().clipboardThread = 0;
  State().clipboardOpener = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  std::lock_guard<std::mutex> lock(Lock());
  if (!OpenedByThisThread()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  FreeClipboardBlocks();
  // Ownership passes to the window given to OpenClipboard, which may be null. SetClipboardData
  // relies on this step.
  State().clipboardOwner = State().clipboardOpener;
  return TRUE;
}

HWND GetClipboardOwner() {
  std::lock_guard<std::mutex> lock(Lock());
  // An owner window that no longer exists is reported as no owner.
  return Find(State().clipboardOwner) ? State().clipboardOwner : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lock(Lock());
  return State().clipboardData.count(format) ? TRUE : FALSE;
}

HANDLE GetClipboardData(UINT uFormat) {
  std::lock_guard<std::mutex> lock(Lock());
  if (!OpenedByThisThread()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  const auto found = State().clipboardData.find(uFormat);
  // The clipboard keeps the block; the caller must not free it. A missing format gives null
  // without setting an error.
  return found == State().clipboardData.end() ? nullptr : found->second;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  std::lock_guard<std::mutex> lock(Lock());
  // Having the clipboard open is not enough: if window A owns it and B opens it, B is refused
  // until it calls EmptyClipboard.
  if (!OpenedByThisThread() || State().clipboardOwner != State().clipboardOpener) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  Block* block = FindBlock(hMem);
  // Refusing a block already held keeps one handle from standing under two formats, where
  // replacing one would leave the other stale. It also ensures that the block erased below is
  // never hMem itself.
  if (!block || block->heldByClipboard) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  block->heldByClipboard = true;
  const auto previous = State().clipboardData.find(uFormat);
  if (previous != State().clipboardData.end()) State().blocks.erase(Key(previous->second));
  State().clipboardData[uFormat] = hMem;
  return hMem;
}

void Win32DesktopFillClipboard(UINT iFormat, const void* iData, std::size_t iBytes, HWND iOwner) {
  // Allocated before the lock is taken, because GlobalAlloc locks the same non-recursive mutex. If
  // it fails, the old contents stay.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, iBytes);
  if (!block) return;
  std::lock_guard<std::mutex> lock(Lock());
  FreeClipboardBlocks();
  Block* stored = FindBlock(block);
  if (iBytes) std::memcpy(stored->data.get(), iData, iBytes);
  stored->heldByClipboard = true;
  State().clipboardData[iFormat] = block;
  State().clipboardOwner = iOwner;
}

std::optional<std::vector<unsigned char>> Win32DesktopClipboardBytes(UINT iFormat) {
  std::lock_guard<std::mutex> lock(Lock());
  const auto found = State().clipboardData.find(iFormat);
  if (found == State().clipboardData.end()) return std::nullopt;
  Block* block = FindBlock(found->second);
  if (!block) return std::nullopt;
  // A stored block of size 0 gives an empty vector, distinct from nullopt for a missing format.
  return std::vector<unsigned char>(block->data.get(), block->data.get() + block->size);
}

void Win32DesktopHoldClipboard(HWND iWindow) {
  std::lock_guard<std::mutex> lock(Lock());
  State().clipboardOpen = true;
  // Thread 0 marks an outside holder, so even the calling thread fails the OpenedByThisThread
  // check.
  State().clipboardThread = 0;
  State().clipboardOpener = iWindow;
}

void Win32DesktopReleaseClipboard() {
  std::lock_guard<std::mutex> lock(Lock());
  // An opening made through OpenClipboard is left alone; only a hold is released.
  if (State().clipboardThread != 0) return;
  State().clipboardOpen = false;
  State().clipboardOpener = nullptr;
}

int Win32DesktopLiveGlobalBlocks() {
  std::lock_guard<std::mutex> lock(Lock());
  return static_cast<int>(State().blocks.size());
}
