/*
 * Stores pointers in an open-addressed table whose slot count is a power of two, with a null slot
 * meaning empty. Lookup, insertion and removal share one linear probe, which starts at the slot
 * the hash selects and ends at an equal item or the first empty slot. Insertion keeps at least
 * half the slots empty, so that probe ends. The table frees its slot array but not the items in
 * it.
 */
#include "PLXHashTable.h"

#include <cstddef>
#include <cstdint>

#include "PLXFatalError.h"

namespace {

constexpr int kMinimumSlots = 8;
constexpr int kMaximumSlots = 1 << 30;

// The smallest power of two that keeps iCount items at most half the table.
int SlotsFor(int iCount) {
  // Five items need 16 slots, because half of 8 is only 4. A zero or negative estimate gives the
  // minimum.
  int slots = kMinimumSlots;
  while (slots < kMaximumSlots && slots / 2 < iCount) slots *= 2;
  return slots;
}

}  // namespace

PLXHashTable::PLXHashTable(int iEstimatedCount, PFHash iHash, PFCompare iCompare)
    : _hash(iHash), _compare(iCompare) {
  // Items that compare equal must also hash equal, or they would start their probes at different
  // slots and be stored twice.
  if ((iHash == nullptr) != (iCompare == nullptr)) {
    PLXFatalError::Report(__FILE__, __LINE__,
                          "PLXHashTable: a hash function and a compare function go together");
  }
  _slotCount = SlotsFor(iEstimatedCount);
  _slots = new void*[static_cast<std::size_t>(_slotCount)]();
}

PLXHashTable::~PLXHashTable() { delete[] _slots; }

unsigned int PLXHashTable::HashOf(void* iItem) const {
  if (_hash) return _hash(iItem);
  // Fibonacci mixing: allocation addresses share their low bits.
  auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(iItem));
  bits *= 0x9E3779B97F4A7C15ull;
  return static_cast<unsigned int>(bits >> 32);
}

bool PLXHashTable::Same(void* iLeft, void* iRight) const {
  return _compare ? _compare(iLeft, iRight) == 0 : iLeft == iRight;
}

// Returns the slot holding an equal item, or the empty slot where it would go. The mask wraps the
// probe from the last slot to the first.
int PLXHashTable::FindSlot(void* iItem) const {
  const unsigned int mask = static_cast<unsigned int>(_slotCount - 1);
  unsigned int slot = HashOf(iItem) & mask;
  while (_slots[slot] && !Same(_slots[slot], iItem)) slot = (slot + 1) & mask;
  return static_cast<int>(slot);
}

void PLXHashTable::Rehash(int iSlotCount) {
  void** old = _slots;
  const int oldCount = _slotCount;
  _slots = new void*[static_cast<std::size_t>(iSlotCount)]();
  _slotCount = iSlotCount;
  for (int i = 0; i < oldCount; ++i) {
    // Each item is probed afresh, since its home slot depends on the new mask.
    if (old[i]) _slots[FindSlot(old[i])] = old[i];
  }
  delete[] old;
}

int PLXHashTable::Insert(void* iItem) {
  if (!iItem) return -1;
  int slot = FindSlot(iItem);
  if (_slots[slot]) return 0;
  if (_count + 1 > _slotCount / 2) {
    if (_slotCount >= kMaximumSlots) {
      PLXFatalError::Report(__FILE__, __LINE__, "PLXHashTable: too many items");
    }
    Rehash(_slotCount * 2);
    // Growing moves the items, so the slot found earlier no longer applies. With 8 slots, the
    // fifth distinct item triggers this.
    slot = FindSlot(iItem);
  }
  _slots[slot] = iItem;
  ++_count;
  return 1;
}

void* PLXHashTable::Locate(void* iItem) const {
  if (!iItem) return nullptr;
  return _slots[FindSlot(iItem)];
}

void* PLXHashTable::Remove(void* iItem) {
  if (!iItem) return nullptr;
  const unsigned int mask = static_cast<unsigned int>(_slotCount - 1);
  unsigned int hole = static_cast<unsigned int>(FindSlot(iItem));
  void* removed = _slots[hole];
  if (!removed) return nullptr;
  _slots[hole] = nullptr;
  --_count;
  // Shift later members of the probe run back so that every item stays reachable from its home.
  for (unsigned int next = (hole + 1) & mask; _slots[next]; next = (next + 1) & mask) {
    const unsigned int home = HashOf(_slots[next]) & mask;
    const bool homeInGap =
        hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
    // An item moves only if the hole lies between its home and its present slot. With 8 slots,
    // hole 6 and next 1, an item with home 6 moves back, while one with home 7 stays.
    if (homeInGap) {
      _slots[hole] = _slots[next];
      _slots[next] = nullptr;
      hole = next;
    }
  }
  return removed;
}

void PLXHashTable::RemoveAll() {
  for (int i = 0; i < _slotCount; ++i) _slots[i] = nullptr;
  _count = 0;
}

// The cursor is the next slot to read, starting from 0. Inserting or removing during a walk can
// relocate items and make the walk miss or repeat them.
void* PLXHashTable::Next(int& ioCursor) const {
  if (ioCursor < 0) return nullptr;
  while (ioCursor < _slotCount) {
    void* item = _slots[ioCursor++];
    if (item) return item;
  }
  return nullptr;
}
