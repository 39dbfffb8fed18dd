/// @file
/// A hash table of untyped items. By default an item is its own key (pointer identity); a hash
/// and a compare function make it a table of items equal by value. The table never owns items.
#pragma once

#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXHashTable {
 public:
  /// Hash of an item; equal items must hash alike.
  using PFHash = unsigned int (*)(void* iItem);
  /// Zero when the two items are equal.
  using PFCompare = int (*)(void* iLeft, void* iRight);

  /// A table sized for about iEstimatedCount items without growing. Null functions (both must be
  /// null or both given) mean pointer identity.
  explicit PLXHashTable(int iEstimatedCount = 0, PFHash iHash = nullptr,
                        PFCompare iCompare = nullptr);
  PLXHashTable(const PLXHashTable&) = delete;
  PLXHashTable& operator=(const PLXHashTable&) = delete;
  ~PLXHashTable();

  /// Adds iItem unless an equal item is stored: 1 when added, 0 when an equal item was already
  /// there (the table is unchanged), -1 for a null item, which is never stored.
  int Insert(void* iItem);
  /// The stored item equal to iItem, or null.
  [[nodiscard]] void* Locate(void* iItem) const;
  /// Removes the stored item equal to iItem and returns it, or null when there is none.
  /// Invalidates walking cursors.
  void* Remove(void* iItem);
  /// Forgets every item; keeps the current size of the table.
  void RemoveAll();
  [[nodiscard]] int Size() const { return _count; }

  /// Walks the stored items in no particular order: start with ioCursor at 0; returns the next
  /// item, or null at the end. Any change to the table invalidates the cursor.
  void* Next(int& ioCursor) const;

 private:
  unsigned int HashOf(void* iItem) const;
  bool Same(void* iLeft, void* iRight) const;
  /// The slot holding an item equal to iItem, or the empty slot where it would go.
  int FindSlot(void* iItem) const;
  void Rehash(int iSlotCount);

  PFHash _hash;
  PFCompare _compare;
  void** _slots = nullptr;
  int _slotCount = 0;  ///< a power of two, kept at least twice the item count
  int _count = 0;
};
