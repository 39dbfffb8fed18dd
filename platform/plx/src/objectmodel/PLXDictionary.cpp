/*
 * Keeps the process-wide record of what modules register: interface identifiers and names,
 * metaobjects, creation functions and functions to run at exit. It all lives in one Dictionary,
 * whose mutex the functions here take themselves; that mutex is not recursive, so code called
 * under it must not come back here. Creation and exit functions are therefore copied out and
 * called with the lock free. PLXInstantiateComponent leads from a class name through its creation
 * function to an interface pointer, and QueryDicoIIDNameByName answers repeated questions from a
 * cache per thread.
 */
#include "PLXDictionary.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "PLXGuidHash.h"

namespace {

struct BOAEntry {
  std::string className;
  GUID interfaceId;
  void* factory;
};

// One of the two function pointers is set and the other is null; RunExitFunctions tells the kinds
// apart by that.
struct ExitEntry {
  PLXExitFunction plain;
  PLXOrderedExitFunction ordered;
  int order;
};

// What the dictionary knows of one identifier: the AddDictionary calls received and its first
// interface entry, if any.
struct Identifier {
  int calls = 0;
  bool hasInterfaceEntry = false;
  PLXMetaClass* interfaceMetaObject = nullptr;  // that of its first interface entry
};

// Interface names looked up without building a string for each query. Names share long
// prefixes ("QORIUt..."), so the hash mixes the length with the first and the last eight bytes,
// which is enough to tell them apart and costs the same for every length.
struct NameHash {
  using is_transparent = void;
  // Of a name of 20 characters, bytes 0 to 7 and 12 to 19 are hashed; names that differ only in
  // between collide, and the map's comparison tells them apart. Below eight characters the bytes
  // go into a zeroed word, last stays 0 and the length is still mixed in.
  std::size_t operator()(std::string_view iName) const {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    const std::size_t size = iName.size();
    if (size >= sizeof first) {
      std::memcpy(&first, iName.data(), sizeof first);
      std::memcpy(&last, iName.data() + size - sizeof last, sizeof last);
    } else if (size > 0) {
      std::memcpy(&first, iName.data(), size);
    }
    std::uint64_t hash = (first * 0x9e3779b97f4a7c15ull) ^ (last + size);
    hash ^= hash >> 31;
    hash *= 0xbf58476d1ce4e5b9ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
};

struct Dictionary {
  std::mutex mutex;
  std::vector<PLXDictionaryEntry> entries;
  std::vector<BOAEntry> boas;
  std::map<std::string, PLXCreationFunction> creators;
  // By identifier, beside the entries, so that a question about one needs no walk over them.
  std::unordered_map<GUID, Identifier, plx_guid::Hash, plx_guid::Equal> identifiers;
  std::map<std::string, PLXMetaClass*> retrieved;
  std::unordered_map<std::string, GUID, NameHash, std::equal_to<>> interfaceIds;
  // In order of registration.
  std::vector<ExitEntry> exitFunctions;
  bool exitHookInstalled = false;
};

// Never destroyed: modules enter themselves at load and are queried until the process ends.
Dictionary& TheDictionary() {
  static auto* dictionary = new Dictionary();
  return *dictionary;
}

// Interface entries are never withdrawn, so the identifier's record answers for all of them.
const Identifier* FindIdentifier(const Dictionary& iDictionary, const GUID& iIID) {
  auto found = iDictionary.identifiers.find(iIID);
  return found == iDictionary.identifiers.end() ? nullptr : &found->second;
}

// A record alone does not prove an interface entry, because AddDictionary makes one for every
// identifier it is called with.
bool HasInterfaceEntry(const Dictionary& iDictionary, const GUID& iIID) {
  const Identifier* identifier = FindIdentifier(iDictionary, iIID);
  return identifier && identifier->hasInterfaceEntry;
}

// A stable identifier for an implementation class, derived from its name (FNV-1a, two seeds).
GUID ClassIdFromName(const std::string& iName) {
  auto fnv = [&iName](std::uint64_t iSeed) {
    std::uint64_t hash = iSeed;
    for (char raw : iName) {
      hash ^= static_cast<unsigned char>(raw);
      hash *= 1099511628211ull;
    }
    return hash;
  };
  const std::uint64_t high = fnv(14695981039346656037ull);
  const std::uint64_t low = fnv(0x84222325cbf29ce4ull);
  GUID guid;
  guid.Data1 = static_cast<std::uint32_t>(high >> 32);
  guid.Data2 = static_cast<std::uint16_t>(high >> 16);
  // Bits are overwritten to give the layout of a name-based UUID, version 5: low bits 0xabcd
  // become 0x5bcd. The variant bits set further down turn a first byte of 0xff into 0xbf.
  guid.Data3 = static_cast<std::uint16_t>((high & 0x0fff) | 0x5000);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  guid.Data4[0] = static_cast<std::uint8_t>((guid.Data4[0] & 0x3f) | 0x80);
  return guid;
}

// Takes the next exit function out of the list: the lowest order value, the latest registered
// among equals. The list is looked at again before each call, so that a function withdrawn by
// another one (a module unloaded while the process ends) is not run.
bool TakeNextExitFunction(ExitEntry& oEntry) {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  std::vector<ExitEntry>& functions = dictionary.exitFunctions;
  if (functions.empty()) return false;
  // The search starts at the newest entry and moves only to a strictly lower order, so equals go
  // newest first. With orders 0, 1, 0 registered in that sequence, the third runs first, then the
  // first, then the second.
  std::size_t next = functions.size() - 1;
  for (std::size_t i = next; i-- > 0;) {
    if (functions[i].order < functions[next].order) next = i;
  }
  oEntry = functions[next];
  functions.erase(functions.begin() + static_cast<std::ptrdiff_t>(next));
  return true;
}

void RunExitFunctions() {
  ExitEntry entry{};
  // The entry is a copy and the lock is free during the call, so an exit function may register or
  // withdraw others; one it adds is picked up by this loop.
  while (TakeNextExitFunction(entry)) {
    if (entry.ordered)
      static_cast<void>(entry.ordered(entry.order));
    else
      entry.plain();
  }
}

void AddExitFunction(const ExitEntry& iEntry) {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  // One hook serves all exit functions. If atexit refuses, the flag stays false and the next
  // registration tries again.
  if (!dictionary.exitHookInstalled)
    dictionary.exitHookInstalled = std::atexit(RunExitFunctions) == 0;
  dictionary.exitFunctions.push_back(iEntry);
}

template <class Function>
void WithdrawExitFunction(Function iFunction) {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  // Removes every registration of the function. Entries of the other kind hold null in the
  // compared field and cannot match, since the callers pass no null.
  std::erase_if(dictionary.exitFunctions, [iFunction](const ExitEntry& iEntry) {
    if constexpr (std::is_same_v<Function, PLXOrderedExitFunction>)
      return iEntry.ordered == iFunction;
    else
      return iEntry.plain == iFunction;
  });
}

}  // namespace

void AddDictionary(const GUID* iIID, const GUID* iCLSID, const char* iClassName, const char*, void*,
                   PLXMetaClass* iMetaObject, void*, void*, int, int, int, void*) {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  const GUID iid = iIID ? *iIID : GUID{};
  Identifier& identifier = dictionary.identifiers[iid];
  ++identifier.calls;
  const bool isInterface = iCLSID && *iCLSID == CLSID_PLXMetaClass;
  // The repeat has been counted but leaves no second entry, and the metaobject and name of the
  // first stay in force.
  if (isInterface && identifier.hasInterfaceEntry) return;
  if (isInterface) {
    identifier.hasInterfaceEntry = true;
    identifier.interfaceMetaObject = iMetaObject;
  }
  // emplace keeps the identifier first given to a name, which the caches in QueryDicoIIDNameByName
  // depend on.
  if (isInterface && iClassName) dictionary.interfaceIds.emplace(iClassName, iid);
  dictionary.entries.push_back(PLXDictionaryEntry{
      isInterface ? PLXDictionaryEntryKind::Interface : PLXDictionaryEntryKind::BOA,
      iClassName ? iClassName : "", iid, iMetaObject});
}

PLXMetaClass* fct_RetrieveMetaObject(const char* iClassName, ENUMTypeOfClass iTypeOfClass,
                                     PLXMetaClass* iBase, const char* iSecondClassName,
                                     const char* iFrameworkName, std::size_t iInstanceSize) {
  const std::string name = iClassName ? iClassName : "";
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  auto found = dictionary.retrieved.find(name);
  // The first call for a name settles base, type and size; later calls get that metaobject, and
  // their other arguments are ignored.
  if (found != dictionary.retrieved.end()) return found->second;
  const GUID classId = ClassIdFromName(name);
  // Built under the lock so that two threads cannot make two metaobjects for one class; the
  // constructor must therefore not call into the dictionary.
  auto* meta =
      new (std::nothrow) PLXMetaClass(&classId, name.c_str(), iBase, nullptr, iTypeOfClass);
  if (!meta) return nullptr;
  meta->SetSecondClassName(iSecondClassName);
  meta->SetFWname(iFrameworkName);
  meta->SetInstanceSize(iInstanceSize);
  dictionary.retrieved.emplace(name, meta);
  return meta;
}

IUnknown* ToCreateBOA(PLXBaseUnknown* iImplementation, PLXBaseUnknown*, PLXMetaClass*,
                      const GUID& iIID, PLXCreateItselfFunction) {
  return PLXCastToInterface(iImplementation, iIID);
}

PLXFillDictionary::PLXFillDictionary(const GUID& iIID, const GUID& iCLSID, void* iMetaObject,
                                     void* iData) {
  {
    // This block ends before AddDictionary, which locks the same mutex and would otherwise
    // deadlock. An interface entered by another thread in between is caught there by the same
    // test.
    Dictionary& dictionary = TheDictionary();
    std::lock_guard<std::mutex> lock(dictionary.mutex);
    if (HasInterfaceEntry(dictionary, iIID)) return;
  }
  auto* meta = static_cast<PLXMetaClass*>(iMetaObject);
  AddDictionary(&iIID, &iCLSID, meta ? meta->GetClassName() : "", "MetaObject", nullptr, meta,
                iData, nullptr, 1, 0, 2, nullptr);
}

PLXFillDictionary::PLXFillDictionary(PLXMetaClass* iClassMeta, PLXMetaClass* iInterfaceMeta,
                                     void* iFactory, void*, int) {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  const std::string className = iClassMeta ? iClassMeta->GetClassName() : "";
  const GUID interfaceId = iInterfaceMeta ? iInterfaceMeta->GetClassId() : GUID{};
  const std::string interfaceName = iInterfaceMeta ? iInterfaceMeta->GetClassName() : "";
  dictionary.boas.push_back(BOAEntry{className, interfaceId, iFactory});
  dictionary.entries.push_back(PLXDictionaryEntry{
      PLXDictionaryEntryKind::BOA, className + "/" + interfaceName, interfaceId, iClassMeta});
}

char PLXFillDictionary::RegisterFunctionCreation(const char* iClassName,
                                                 PLXCreationFunction iFunction) {
  if (!iClassName || !iFunction) return 0;
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  // A later function for the same class replaces the earlier one, while the entry list gains a row
  // each time and keeps it after UnregisterFunctionCreation.
  dictionary.creators[iClassName] = iFunction;
  dictionary.entries.push_back(
      PLXDictionaryEntry{PLXDictionaryEntryKind::CreationFunction, iClassName, GUID{}, nullptr});
  return 1;
}

void PLXFillDictionary::UnregisterFunctionCreation(const char* iClassName) {
  if (!iClassName) return;
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  dictionary.creators.erase(iClassName);
}

HRESULT PLXInstantiateComponent(const char* iClassName, const GUID& iIID, void** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  if (!iClassName) return E_INVALIDARG;
  PLXCreationFunction create = nullptr;
  {
    Dictionary& dictionary = TheDictionary();
    std::lock_guard<std::mutex> lock(dictionary.mutex);
    auto found = dictionary.creators.find(iClassName);
    if (found != dictionary.creators.end()) create = found->second;
  }
  if (!create) return E_FAIL;
  // Called without the lock, because a constructor may itself ask for metaobjects or register
  // something here.
  PLXBaseUnknown* object = create();
  if (!object) return E_OUTOFMEMORY;
  const HRESULT result = object->QueryInterface(iIID, oObject);
  // The creation function hands over one reference and a successful query adds another; dropping
  // the first leaves the caller with one. After a failed query it lets the object go.
  object->Release();
  if (FAILED(result)) *oObject = nullptr;
  return result;
}

PLXBaseUnknown* PLXSysDynamicCast(PLXBaseUnknown* iObject, const char* iClassName) {
  if (!iObject || !iClassName) return nullptr;
  // Class ancestry comes first and gives back the same pointer; the casts registered by interface
  // name follow. Neither way adds a reference.
  if (iObject->IsAKindOf(iClassName)) return iObject;
  return iObject->QueryInterface(iClassName);
}

HRESULT QueryDicoIIDNameByName(const char* iInterfaceName, IID& oIID) {
  if (!iInterfaceName) return E_FAIL;
  const std::string_view name(iInterfaceName);
  // Interface entries are never withdrawn and the first entry of a name stays its answer, so an
  // answer found once holds for good: each thread keeps the answers it found, without the lock.
  thread_local std::unordered_map<std::string, GUID, NameHash, std::equal_to<>> found;
  if (auto known = found.find(name); known != found.end()) {
    oIID = known->second;
    return S_OK;
  }
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  auto entry = dictionary.interfaceIds.find(name);
  if (entry == dictionary.interfaceIds.end()) return E_FAIL;
  // Only successes are cached: a name not known yet may still arrive with a module loaded later.
  found.emplace(entry->first, entry->second);
  oIID = entry->second;
  return S_OK;
}

void PLXCallOnExit(PLXExitFunction iFunction) {
  // Order 0 places plain functions after ordered ones with a negative order and before those with
  // a positive one.
  if (iFunction) AddExitFunction(ExitEntry{iFunction, nullptr, 0});
}

void PLXCallOnExit(PLXOrderedExitFunction iFunction, int iOrder) {
  if (iFunction) AddExitFunction(ExitEntry{nullptr, iFunction, iOrder});
}

void PLXWithdrawCallOnExit(PLXOrderedExitFunction iFunction) {
  if (iFunction) WithdrawExitFunction(iFunction);
}

void PLXWithdrawCallOnExit(PLXExitFunction iFunction) {
  if (iFunction) WithdrawExitFunction(iFunction);
}

int PLXCountCallsOnExit() {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  return static_cast<int>(dictionary.exitFunctions.size());
}

std::vector<PLXDictionaryEntry> PLXGetDictionaryEntries() {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  // A copy, so the caller can walk it while other threads go on registering; the metaobjects it
  // points to are shared.
  return dictionary.entries;
}

PLXMetaClass* PLXFindInterfaceMetaObject(const GUID& iIID) {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  const Identifier* identifier = FindIdentifier(dictionary, iIID);
  // Also null when the identifier is known only from other kinds of entry, as interface entries
  // alone set this field.
  return identifier ? identifier->interfaceMetaObject : nullptr;
}

int PLXCountDictionaryCalls(const GUID& iIID) {
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> lock(dictionary.mutex);
  const Identifier* identifier = FindIdentifier(dictionary, iIID);
  // Includes repeats that made no new entry, but not those the PLXFillDictionary constructor
  // turned away before calling AddDictionary.
  return identifier ? identifier->calls : 0;
}
