// XML documents against pugixml and the standard map, measured side by side:
// - "xml_cold_load_5mb" loads a 5 MB file by path with an empty cache (and releases it again);
//   "pugixml_load_file_5mb" is pugixml's own load_file of the same file. Expected ratio <= 1.15.
// - "xml_cache_hit" answers loads of 200 cached paths from the cache; "map_find_handle_copy"
//   finds the same paths in a std::map and copies the handle. Expected ratio <= 1.5.
// - "xml_one_element_and_getters" finds the one <Units> element of a document of 2,000 elements
//   and reads five attributes through the typed getters; "pugixml_one_element_and_getters"
//   makes the same walk and reads in pugixml directly. Expected ratio <= 1.5.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "PLXMathDirection.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"
#include "QORUtXMLServices.h"

namespace {

// A configuration-like document: iParts elements with attributes and a text each, and one
// <Units> element in the middle.
std::string MakeDocument(int iParts) {
  // The declaration and root element frame the parts, so even a count of 0 gives a well-formed
  // document, though one without a Units element, because that is written from inside the loop.
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model name=\"bench\">\n";
  // A part line takes about 115 characters with five-digit numbers, well under 256. snprintf would
  // cut a longer line short, losing its closing tag and making the document malformed, so check
  // this size when adding attributes.
  char line[256];
  for (int i = 0; i < iParts; ++i) {
    // Integer division places the element ahead of part iParts / 2: before part 1 of 2 in the
    // small files, before part 1000 of 2,000 in the walk benchmarks.
    if (i == iParts / 2)
      text +=
          "  <Units count=\"42\" scale=\"0.25\" origin=\"1.5 2 -3\" up=\"0 0 2\" "
          "metric=\"true\"/>\n";
    std::snprintf(
        line, sizeof line,
        "  <part id=\"%d\" name=\"part number %d\" origin=\"%d.5 2.25 -3\" visible=\"true\">"
        "a short description %d</part>\n",
        i, i, i % 1000, i);
    text += line;
  }
  text += "</model>\n";
  return text;
}

std::string WriteTemporary(const std::string& iName, const std::string& iBytes) {
  const char* folder = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. The process id in the name keeps runs going on at
  // the same time from overwriting or deleting each other's files.
  const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/QORUtXMLBench-" +
                           std::to_string(getpid()) + "-" + iName;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is handed out.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << iBytes;
  return path;
}

// The files of the run, removed when it ends.
struct BenchFiles {
  BenchFiles() {
    std::string big;
    // The shift binds tighter than the comparison, so the limit is 5 * 1,048,576 = 5,242,880
    // bytes. 40,000 parts fall short of it, so the document is rebuilt from scratch with 2,000
    // more parts until it is reached.
    for (int parts = 40000; big.size() < 5u << 20; parts += 2000) big = MakeDocument(parts);
    bigPath = WriteTemporary("big.xml", big);
    for (int i = 0; i < 200; ++i) {
      char name[64];
      // 37 and 200 share no factor, so i from 0 to 199 yields each number once, in scattered
      // order: 0, 37, 74, and at i = 6, 222 % 200 = 22. A multiplier sharing a factor with 200
      // would repeat names and leave fewer than 200 distinct paths.
      std::snprintf(name, sizeof name, "settings-of-workbench-%03d.xml", (i * 37) % 200);
      smallPaths.push_back(WriteTemporary(name, MakeDocument(2)));
    }
  }
  ~BenchFiles() {
    std::remove(bigPath.c_str());
    for (const std::string& path : smallPaths) std::remove(path.c_str());
  }
  std::string bigPath;
  std::vector<std::string> smallPaths;
};

const BenchFiles& Files() {
  // Built on the first call, which each benchmark makes before its timed loop, and destroyed at
  // normal program exit, which deletes the files.
  static const BenchFiles files;
  return files;
}

void BM_ColdLoad(benchmark::State& ioState) {
  const PLXUnicodeString path(Files().bigPath.c_str());
  // The framework may enter this function several times, so each entry has to empty the cache
  // itself for its first load to be cold.
  QORUtXMLServices::ClearXMLDocumentCache();
  for (auto _ : ioState) {
    {
      // The inner scope ends the handle's life before the cache is cleared below, so no local
      // handle outlives the clear and the release counts as part of the timed iteration.
      PLXIDOMDocument_var document;
      if (FAILED(QORUtXMLServices::GetDocumentFromPath(path, document)))
        ioState.SkipWithError("load failed");
      benchmark::DoNotOptimize(document.Get());
    }
    QORUtXMLServices::ClearXMLDocumentCache();
  }
}
BENCHMARK(BM_ColdLoad)->Name("xml_cold_load_5mb")->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PugixmlLoadFile(benchmark::State& ioState) {
  const std::string& path = Files().bigPath;
  for (auto _ : ioState) {
    // Declared inside the loop so that freeing the parsed tree is timed too, as on the library's
    // side.
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) ioState.SkipWithError("load failed");
    benchmark::DoNotOptimize(document.first_child().internal_object());
  }
}
BENCHMARK(BM_PugixmlLoadFile)
    ->Name("pugixml_load_file_5mb")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The cached paths, as separate copies of the texts, in a shuffled order.
std::vector<PLXUnicodeString> Lookups() {
  std::vector<PLXUnicodeString> lookups;
  for (const std::string& path : Files().smallPaths) lookups.emplace_back(path.c_str());
  // The fixed seed gives both lookup benchmarks the same order, so neither gains from a luckier
  // access pattern.
  std::shuffle(lookups.begin(), lookups.end(), std::mt19937(7));
  return lookups;
}

void BM_CacheHit(benchmark::State& ioState) {
  QORUtXMLServices::ClearXMLDocumentCache();
  const std::vector<PLXUnicodeString> lookups = Lookups();
  // Loads each path once before timing, so the loop below repeats only paths already requested.
  for (const PLXUnicodeString& path : lookups) {
    PLXIDOMDocument_var document;
    QORUtXMLServices::GetDocumentFromPath(path, document);
  }
  for (auto _ : ioState) {
    for (const PLXUnicodeString& path : lookups) {
      // A fresh handle for each lookup puts its release into the measured time; the map benchmark
      // does the same.
      PLXIDOMDocument_var document;
      QORUtXMLServices::GetDocumentFromPath(path, document);
      benchmark::DoNotOptimize(document.Get());
    }
  }
  // Items are single lookups: one iteration covers 200 of them.
  ioState.SetItemsProcessed(ioState.iterations() * static_cast<std::int64_t>(lookups.size()));
  QORUtXMLServices::ClearXMLDocumentCache();
}
BENCHMARK(BM_CacheHit)->Name("xml_cache_hit")->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MapFindHandleCopy(benchmark::State& ioState) {
  const std::vector<PLXUnicodeString> lookups = Lookups();
  std::map<PLXUnicodeString, PLXIDOMDocument_var> map;
  for (const std::string& path : Files().smallPaths) {
    PLXIDOMDocument_var document;
    // The text equals what the small files hold, so the map's handles refer to documents of the
    // same content as the cached ones.
    QORUtXMLServices::CreateXMLDocumentFromString(MakeDocument(2).c_str(), document);
    map.emplace(PLXUnicodeString(path.c_str()), document);
  }
  for (auto _ : ioState) {
    for (const PLXUnicodeString& path : lookups) {
      PLXIDOMDocument_var document;
      const auto found = map.find(path);
      if (found != map.end()) document = found->second;
      benchmark::DoNotOptimize(document.Get());
    }
  }
  ioState.SetItemsProcessed(ioState.iterations() * static_cast<std::int64_t>(lookups.size()));
}
BENCHMARK(BM_MapFindHandleCopy)
    ->Name("map_find_handle_copy")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

constexpr int kWalkParts = 2000;

void BM_OneElementAndGetters(benchmark::State& ioState) {
  PLXIDOMDocument_var document;
  if (!QORUtXMLServices::CreateXMLDocumentFromString(MakeDocument(kWalkParts).c_str(), document)) {
    // The error has to be set before returning, since the framework treats leaving without running
    // the loop as a failure of its own.
    ioState.SkipWithError("parse failed");
    return;
  }
  // The names are built ahead of the loop so that string construction stays out of the timing.
  const PLXUnicodeString units("Units");
  const PLXUnicodeString count("count");
  const PLXUnicodeString scale("scale");
  const PLXUnicodeString origin("origin");
  const PLXUnicodeString up("up");
  const PLXUnicodeString metric("metric");
  for (auto _ : ioState) {
    PLXIDOMElement_var element;
    if (FAILED(QORUtXMLServices::GetOneDOMElement(document, units, element)))
      ioState.SkipWithError("no element");
    benchmark::DoNotOptimize(QORUtXMLServices::GetIntFromNodeAttr(element, count, 0));
    benchmark::DoNotOptimize(QORUtXMLServices::GetFloatFromNodeAttr(element, scale, 0.0f));
    benchmark::DoNotOptimize(QORUtXMLServices::GetPointFromNodeAttr(element, origin));
    benchmark::DoNotOptimize(QORUtXMLServices::GetDirFromNodeAttr(element, up, PLXMathDirection()));
    benchmark::DoNotOptimize(QORUtXMLServices::GetBoolFromNodeAttr(element, metric, false));
  }
}
BENCHMARK(BM_OneElementAndGetters)
    ->Name("xml_one_element_and_getters")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

struct Triple {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

void BM_PugixmlOneElementAndGetters(benchmark::State& ioState) {
  const std::string text = MakeDocument(kWalkParts);
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) {
    ioState.SkipWithError("parse failed");
    return;
  }
  for (auto _ : ioState) {
    // The one element of the tag: every element of the document is looked at, so that a second
    // one would be seen.
    pugi::xml_node element;
    int found = 0;
    // Walks depth first without recursion: down to a first child if there is one, otherwise up
    // until some ancestor has a next sibling. After part 0 comes its text, then the climb back to
    // part 0 and on to part 1. Climbing past the document gives a null node, which ends the loop.
    for (pugi::xml_node node = document.first_child(); node;) {
      // The counter moves only when type and name both match, and only the first match is kept. A
      // second Units would raise it to 2 and trip the check after the walk.
      if (node.type() == pugi::node_element && std::strcmp(node.name(), "Units") == 0 &&
          found++ == 0)
        element = node;
      if (node.first_child()) {
        node = node.first_child();
        continue;
      }
      while (node && !node.next_sibling()) node = node.parent();
      if (node) node = node.next_sibling();
    }
    if (found != 1) ioState.SkipWithError("no element");
    benchmark::DoNotOptimize(element.attribute("count").as_int(0));
    benchmark::DoNotOptimize(element.attribute("scale").as_float(0.0f));
    Triple point;
    // Reads "1.5 2 -3" as 1.5, 2 and -3. A missing attribute yields an empty text, which leaves
    // the zeros in place.
    std::sscanf(element.attribute("origin").value(), "%f %f %f", &point.x, &point.y, &point.z);
    benchmark::DoNotOptimize(point);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::sscanf(element.attribute("up").value(), "%lf %lf %lf", &x, &y, &z);
    // Builds the same direction type as the library's getter is given as its default, so
    // constructing one is part of this side's cost too.
    benchmark::DoNotOptimize(PLXMathDirection(x, y, z));
    benchmark::DoNotOptimize(element.attribute("metric").as_bool(false));
  }
}
BENCHMARK(BM_PugixmlOneElementAndGetters)
    ->Name("pugixml_one_element_and_getters")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
