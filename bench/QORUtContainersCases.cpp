// The container cases: QORUtTree against std::map (find, insert, erase, in-order walk; int and
// PLXUnicodeString keys; 1,000 and 1,000,000 keys) and QORUtVector against std::vector (Append
// against push_back, the checked index against at(), an iterator walk). Each library case is
// named "tree_..." or "vector_..." and its standard peer "map_..." or "stdvector_..." with the
// same rest of the name. Built with QORUT_BENCH_STANDARD_ONLY (and -D_GLIBCXX_DEBUG), only the
// standard cases exist.
#include "QORUtContainersCases.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PLXUnicodeString.h"

#ifndef QORUT_BENCH_STANDARD_ONLY
#include "QORUtTree.h"
#include "QORUtVector.h"
#endif

namespace {

// A batch is as large as the smaller map, so one run over 1,000 keys looks up each key once, while
// 1,000,000 keys need 1,000 runs to get through the probe order. AddMapCases also passes it as the
// item count of the find cases, so the reported rate stays per lookup.
constexpr std::size_t kFindBatch = 1000;  // lookups per timed run
// Both sizes fit the int keys and the unsigned int indexes used below. A larger size must still
// keep 2 * size within int.
const std::size_t kSizes[] = {1000, 1000000};

// After a large container is freed, the allocator keeps its many small chunks apart until a
// larger request merges them all; that merge is made here, off the clock, instead of inside the
// next timed run.
void SettleHeap() {
  // The volatile pointer keeps the compiler from dropping the malloc and free as a pair without
  // effect. The request is 65,536 bytes.
  void* volatile block = std::malloc(1 << 16);
  std::free(block);
}

// ---- keys ------------------------------------------------------------------------------------

template <class Key>
Key MakeKey(std::size_t iIndex);

// Gives distinct odd numbers: index 0 becomes 1, index 1 becomes 3 and index 999,999 becomes
// 1,999,999.
template <>
int MakeKey<int>(std::size_t iIndex) {
  return static_cast<int>(iIndex * 2 + 1);
}

// Names with a shared prefix and scattered digits, like the paths and variable names that the
// library's maps hold.
template <>
PLXUnicodeString MakeKey<PLXUnicodeString>(std::size_t iIndex) {
  // The modulus is prime and does not divide the multiplier, so indexes below it give distinct
  // numbers and no key is lost as a duplicate. Index 1 gives 654435747 and index 2 gives
  // 308871487. The product is formed in 64 bits because it passes 32 bits from index 2 on.
  const std::uint64_t scattered = (static_cast<std::uint64_t>(iIndex) * 2654435761u) % 1000000007u;
  return PLXUnicodeString(("Feature.Settings." + std::to_string(scattered)).c_str());
}

// iCount distinct keys in a fixed random order: the order of insertion.
template <class Key>
const std::vector<Key>& InsertionKeys(std::size_t iCount) {
  // There is one cache per key type. Map nodes stay in place when another size is added, so
  // references handed out earlier remain valid.
  static std::map<std::size_t, std::vector<Key>> sCache;
  std::vector<Key>& keys = sCache[iCount];
  if (keys.empty()) {
    keys.reserve(iCount);
    for (std::size_t i = 0; i < iCount; ++i) keys.push_back(MakeKey<Key>(i));
    // Seeding with the size repeats the same order in each process, so both sides and both builds
    // insert alike.
    std::shuffle(keys.begin(), keys.end(), std::mt19937_64(iCount));
  }
  return keys;
}

// The same keys in another fixed random order: the order of lookups and removals.
template <class Key>
const std::vector<Key>& ProbeKeys(std::size_t iCount) {
  static std::map<std::size_t, std::vector<Key>> sCache;
  std::vector<Key>& keys = sCache[iCount];
  if (keys.empty()) {
    keys = InsertionKeys<Key>(iCount);
    // The seed differs from the one for insertion (1,001 against 1,000), so lookups do not follow
    // the order in which the nodes were allocated.
    std::shuffle(keys.begin(), keys.end(), std::mt19937_64(iCount + 1));
  }
  return keys;
}

// ---- each side behind the same few operations --------------------------------------------------

template <class Key>
struct StandardMap {
  using Container = std::map<Key, int>;
  // Each value is 1, so the sum of a walk equals the number of keys. A key that is already present
  // is left as it is.
  static void Insert(Container& ioMap, const Key& iKey) { ioMap.emplace(iKey, 1); }
  // The result is dereferenced without a test against end(), so the key must be in the map.
  // MapCases keeps to this by probing with the very keys it inserted.
  static int Find(const Container& iMap, const Key& iKey) { return iMap.find(iKey)->second; }
  static void Remove(Container& ioMap, const Key& iKey) { ioMap.erase(iKey); }
  static long Walk(const Container& iMap) {
    long sum = 0;
    for (auto it = iMap.begin(), end = iMap.end(); it != end; ++it) sum += it->second;
    return sum;
  }
};

// Has the same static operations as LibraryVector, so VectorCases can take either one as its Side.
struct StandardVector {
  using Container = std::vector<int>;
  static void Append(Container& ioVector, int iValue) { ioVector.push_back(iValue); }
  static long SumByIndex(const Container& iVector) {
    long sum = 0;
    // The size is read once and held as unsigned int, as on the library side, so both loops count
    // with the same type.
    const unsigned int size = static_cast<unsigned int>(iVector.size());
    for (unsigned int i = 0; i < size; ++i) sum += iVector.at(i);
    return sum;
  }
  static long Walk(const Container& iVector) {
    long sum = 0;
    for (auto it = iVector.begin(), end = iVector.end(); it != end; ++it) sum += *it;
    return sum;
  }
};

#ifndef QORUT_BENCH_STANDARD_ONLY
// Mirrors StandardMap operation by operation, and the key given to Find must likewise be present.
// A change to the work on one side needs the same change on the other, or the pair no longer
// compares like with like.
template <class Key>
struct LibraryTree {
  using Container = QORUtTree<Key, int>;
  static void Insert(Container& ioTree, const Key& iKey) { ioTree.Insert(iKey, 1); }
  static int Find(const Container& iTree, const Key& iKey) { return iTree.Find(iKey)->second; }
  static void Remove(Container& ioTree, const Key& iKey) { ioTree.Remove(iKey); }
  static long Walk(const Container& iTree) {
    long sum = 0;
    for (auto it = iTree.Begin(), end = iTree.End(); it != end; ++it) sum += it->second;
    return sum;
  }
};

struct LibraryVector {
  using Container = QORUtVector<int>;
  static void Append(Container& ioVector, int iValue) { ioVector.Append(iValue); }
  static long SumByIndex(const Container& iVector) {
    long sum = 0;
    const unsigned int size = iVector.Size();
    for (unsigned int i = 0; i < size; ++i) sum += iVector[i];
    return sum;
  }
  static long Walk(const Container& iVector) {
    long sum = 0;
    for (auto it = iVector.Begin(), end = iVector.End(); it != end; ++it) sum += *it;
    return sum;
  }
};
#endif

// ---- the cases of one map side and key type ---------------------------------------------------

template <class Side, class Key>
struct MapCases {
  using Container = typename Side::Container;

  // Filled maps are built once per size and kept for the read-only cases.
  static void Setup(std::size_t iCount) {
    // Setup runs on each entry to RunCase, which the harness makes several times per case, so a
    // million-key map must not be rebuilt each time.
    static std::map<std::size_t, std::unique_ptr<Container>> sFilled;
    std::unique_ptr<Container>& map = sFilled[iCount];
    if (!map) map = Filled(iCount);
    // These statics carry the choice of container to Find and Walk, which receive only the count.
    // Setup for the same size must therefore come before them.
    mMap = map.get();
    mProbes = &ProbeKeys<Key>(iCount);
    mNext = 0;
    SettleHeap();
  }
  static std::unique_ptr<Container> Filled(std::size_t iCount) {
    auto map = std::make_unique<Container>();
    for (const Key& key : InsertionKeys<Key>(iCount)) Side::Insert(*map, key);
    return map;
  }

  static long Find(std::size_t iCount) {
    long sum = 0;
    // Each call goes on where the previous one stopped. With 1,000,000 keys the first call probes
    // positions 0 to 999 and leaves 1000 in mNext; with 1,000 keys the position wraps back to 0.
    std::size_t next = mNext;
    for (std::size_t i = 0; i < kFindBatch; ++i) {
      sum += Side::Find(*mMap, (*mProbes)[next]);
      if (++next == iCount) next = 0;
    }
    mNext = next;
    return sum;
  }
  static long Walk(std::size_t) { return Side::Walk(*mMap); }

  static void PrepareEmpty(std::size_t) {
    mScratch = std::make_unique<Container>();
    SettleHeap();
  }
  static void PrepareFilled(std::size_t iCount) {
    mScratch = Filled(iCount);
    SettleHeap();
  }
  // Needs the empty container from PrepareEmpty. On a filled one each insertion would only meet a
  // duplicate.
  static long InsertAll(std::size_t iCount) {
    for (const Key& key : InsertionKeys<Key>(iCount)) Side::Insert(*mScratch, key);
    return static_cast<long>(iCount);
  }
  // Removes in probe order, which differs from the insertion order, and leaves the container
  // empty. PrepareFilled has to refill it before the next run.
  static long RemoveAll(std::size_t iCount) {
    for (const Key& key : ProbeKeys<Key>(iCount)) Side::Remove(*mScratch, key);
    return static_cast<long>(iCount);
  }
  // Frees the container off the clock, so an insert case does not pay for destruction.
  static void Discard(std::size_t) {
    mScratch.reset();
    SettleHeap();
  }

  // Borrowed from the static caches, which keep their entries until the program ends. Only
  // mScratch owns what it points to.
  static inline const Container* mMap = nullptr;
  static inline const std::vector<Key>* mProbes = nullptr;
  static inline std::size_t mNext = 0;
  static inline std::unique_ptr<Container> mScratch;
};

template <class Side>
struct VectorCases {
  using Container = typename Side::Container;

  static void Setup(std::size_t iCount) {
    static std::map<std::size_t, std::unique_ptr<Container>> sFilled;
    std::unique_ptr<Container>& vector = sFilled[iCount];
    if (!vector) {
      vector = std::make_unique<Container>();
      // The mask keeps values within 0 to 65,535, so element 65,536 holds 0 again and the sums
      // stay small.
      for (std::size_t i = 0; i < iCount; ++i) Side::Append(*vector, static_cast<int>(i & 0xFFFF));
    }
    mVector = vector.get();
    SettleHeap();
  }
  static long SumByIndex(std::size_t) { return Side::SumByIndex(*mVector); }
  static long Walk(std::size_t) { return Side::Walk(*mVector); }

  static void PrepareEmpty(std::size_t) {
    mScratch = std::make_unique<Container>();
    SettleHeap();
  }
  // Starts from the new container of PrepareEmpty with no capacity reserved, so the cost of
  // growing is part of the measurement.
  static long AppendAll(std::size_t iCount) {
    for (std::size_t i = 0; i < iCount; ++i) Side::Append(*mScratch, static_cast<int>(i));
    return static_cast<long>(iCount);
  }
  static void Discard(std::size_t) {
    mScratch.reset();
    SettleHeap();
  }

  static inline const Container* mVector = nullptr;
  static inline std::unique_ptr<Container> mScratch;
};

// ---- the list, each library case followed by its standard peer --------------------------------

class CaseList {
 public:
  void Add(const std::string& iName, std::size_t iCount, void (*iSetup)(std::size_t),
           void (*iPrepare)(std::size_t), long (*iRun)(std::size_t), void (*iFinish)(std::size_t),
           long iItems) {
    _names.push_back(iName);
    // The name is stored first because the case keeps only a pointer to its characters. Growth of
    // _cases copies that pointer and leaves the text where it is.
    _cases.push_back({_names.back().c_str(), iCount, iSetup, iPrepare, iRun, iFinish, iItems});
  }

  template <class Side, class Key>
  void AddMapCases(const std::string& iPrefix, const std::string& iOperation,
                   const std::string& iKeyName, std::size_t iCount) {
    using Cases = MapCases<Side, Key>;
    // Gives names such as "tree_find_int_1000" and "map_find_int_1000". Only the prefix may differ
    // within a pair, since the results are matched by the rest.
    const std::string name =
        iPrefix + "_" + iOperation + "_" + iKeyName + "_" + std::to_string(iCount);
    const long all = static_cast<long>(iCount);
    if (iOperation == "find")
      Add(name, iCount, &Cases::Setup, nullptr, &Cases::Find, nullptr,
          static_cast<long>(kFindBatch));
    else if (iOperation == "insert")
      Add(name, iCount, nullptr, &Cases::PrepareEmpty, &Cases::InsertAll, &Cases::Discard, all);
    else if (iOperation == "erase")
      Add(name, iCount, nullptr, &Cases::PrepareFilled, &Cases::RemoveAll, &Cases::Discard, all);
    else
      Add(name, iCount, &Cases::Setup, nullptr, &Cases::Walk, nullptr, all);
  }

  template <class Side>
  void AddVectorCases(const std::string& iPrefix, const std::string& iOperation,
                      std::size_t iCount) {
    using Cases = VectorCases<Side>;
    // Follows the same pattern without a key type, as in "vector_append_1000".
    const std::string name = iPrefix + "_" + iOperation + "_" + std::to_string(iCount);
    const long all = static_cast<long>(iCount);
    if (iOperation == "append")
      Add(name, iCount, nullptr, &Cases::PrepareEmpty, &Cases::AppendAll, &Cases::Discard, all);
    else if (iOperation == "index")
      Add(name, iCount, &Cases::Setup, nullptr, &Cases::SumByIndex, nullptr, all);
    else
      Add(name, iCount, &Cases::Setup, nullptr, &Cases::Walk, nullptr, all);
  }

  template <class Key>
  void AddMapPairs(const std::string& iKeyName) {
    // Two sizes, four operations and two sides give 16 cases per key type, or 8 when only the
    // standard side is built. An operation name that AddMapCases does not test for is registered
    // as a walk.
    for (std::size_t size : kSizes) {
      for (const char* operation : {"find", "insert", "erase", "walk"}) {
#ifndef QORUT_BENCH_STANDARD_ONLY
        AddMapCases<LibraryTree<Key>, Key>("tree", operation, iKeyName, size);
#endif
        AddMapCases<StandardMap<Key>, Key>("map", operation, iKeyName, size);
      }
    }
  }

  void AddVectorPairs() {
    for (std::size_t size : kSizes) {
      for (const char* operation : {"append", "index", "walk"}) {
#ifndef QORUT_BENCH_STANDARD_ONLY
        AddVectorCases<LibraryVector>("vector", operation, size);
#endif
        AddVectorCases<StandardVector>("stdvector", operation, size);
      }
    }
  }

  // Valid only once the list is complete, because a further Add may move the array.
  const QORUtBenchCase* Data() const { return _cases.data(); }
  std::size_t Size() const { return _cases.size(); }

 private:
  std::deque<std::string> _names;  // stable addresses for the names
  std::vector<QORUtBenchCase> _cases;
};

}  // namespace

const QORUtBenchCase* QORUtContainersBenchCases(std::size_t* oCount) {
  // Built on the first call and kept until exit, so the returned array and its names stay valid
  // and belong to this function. Returning the list from the lambda moves it at most, which keeps
  // the deque's strings in place; a copy would leave the name pointers aimed at the old strings.
  static const CaseList sList = [] {
    CaseList list;
    list.AddMapPairs<int>("int");
    list.AddMapPairs<PLXUnicodeString>("string");
    list.AddVectorPairs();
    return list;
  }();
  *oCount = sList.Size();
  return sList.Data();
}
