// Downloads from a loopback server: QORUtHttpServices::DownloadFile against libcurl's easy
// interface writing the same file directly, for 1 MB and 64 MB bodies; and how much the peak
// resident memory grows during a 256 MB download (it streams, so it should hardly grow).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "PLXUnicodeString.h"
#include "QORUtHttpServices.h"

namespace {

// 1,048,576 bytes: the unit of the body sizes and also the length of the block the server sends
// from.
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// One server and one temporary folder (PLXTemp) for the whole run.
class Fixture {
 public:
  Fixture() {
    // Keeps a proxy set in the environment from being used for the loopback transfers.
    setenv("no_proxy", "127.0.0.1,localhost,::1", 1);
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
    // folder name is taken only after it succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "qorut-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _folder = pattern;
    setenv("PLXTemp", _folder.c_str(), 1);
    _block.assign(kMegabyte, 'd');
    for (std::size_t megabytes : {std::size_t{1}, std::size_t{64}, std::size_t{256}}) {
      std::string path = "/";
      path.append(std::to_string(megabytes)).append("mb/data.bin");
      // The handler runs later on the server's thread, so it takes the size by value and reaches
      // the block through this.
      _server.Get(path, [this, megabytes](const httplib::Request&, httplib::Response& oResponse) {
        oResponse.set_content_provider(
            megabytes * kMegabyte, "application/octet-stream",
            [this](std::size_t iOffset, std::size_t iLength, httplib::DataSink& ioSink) {
              // The server asks for a range of the body, and one answer ends at the next block
              // boundary. At offset 1,572,864 the position within the block is 524,288, so at most
              // 524,288 bytes go out and the rest is asked for again. Writing from the start of
              // the block is enough because all its bytes are the same.
              const std::size_t size = std::min(iLength, kMegabyte - iOffset % kMegabyte);
              return ioSink.write(_block.data(), size);
            });
      });
    }
    // Binding comes before the thread starts, so the port is known and Url can use it as soon as
    // the constructor ends.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::yield();
    curl_global_init(CURL_GLOBAL_DEFAULT);
  }
  // stop makes the listening call return, which lets join finish; joining first would wait
  // forever. The error_code overload keeps a failed removal from throwing out of the destructor.
  ~Fixture() {
    _server.stop();
    _thread.join();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // The path must match a route registered in the constructor, so only 1, 64 and 256 are served.
  std::string Url(std::size_t iMegabytes) const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/" + std::to_string(iMegabytes) +
           "mb/data.bin";
  }
  std::string Target() const { return _folder + "/direct.bin"; }

 private:
  httplib::Server _server;
  std::thread _thread;
  std::string _folder;
  // Filled before the server starts and only read afterwards, so the server's threads can share it
  // without a lock.
  std::string _block;
  int _port = 0;
};

// The server starts on the first call. The benchmarks make that call before their timed loop, so
// the start is not measured.
Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// Small bodies are fetched several times an iteration, so that each measurement spans enough
// transfers to even out the loopback's jitter.
std::size_t RoundsFor(std::size_t iMegabytes) { return iMegabytes < 8 ? 16 : 1; }

bool LibraryDownload(const PLXUnicodeString& iUrl, benchmark::State& ioState) {
  PLXUnicodeString path;
  PLXUnicodeString message;
  if (SUCCEEDED(QORUtHttpServices::DownloadFile(iUrl, path, message))) return true;
  // Marks the benchmark as failed with this message. It does not leave the loop, so the caller
  // must act on the false result.
  ioState.SkipWithError(message.ConvertToUTF8().c_str());
  return false;
}

void DownloadWithLibrary(benchmark::State& ioState, std::size_t iMegabytes) {
  const PLXUnicodeString url(TheFixture().Url(iMegabytes).c_str());
  const std::size_t rounds = RoundsFor(iMegabytes);
  bool failed = false;
  for (auto _ : ioState) {
    for (std::size_t round = 0; round < rounds && !failed; ++round)
      failed = !LibraryDownload(url, ioState);
    // After SkipWithError the timed loop has to be left explicitly.
    if (failed) break;
  }
  // Counts the rounds as well: an iteration of the 1 MB case moves 16 * 1,048,576 = 16,777,216
  // bytes.
  ioState.SetBytesProcessed(
      static_cast<std::int64_t>(ioState.iterations() * rounds * iMegabytes * kMegabyte));
}

// libcurl expects the number of bytes taken and ends the transfer with a write error when it
// differs from what was offered. fwrite counts items, hence the multiplication.
std::size_t WriteToFile(char* iData, std::size_t iSize, std::size_t iCount, void* iFile) {
  return std::fwrite(iData, iSize, iCount, static_cast<std::FILE*>(iFile)) * iSize;
}

// What a user would write with libcurl alone: one easy handle, the body written to the file.
bool LibcurlDownload(const std::string& iUrl, const std::string& iTarget,
                     benchmark::State& ioState) {
  // Opening with "wb" truncates the file, so each round overwrites the same target and the folder
  // does not grow.
  std::FILE* file = std::fopen(iTarget.c_str(), "wb");
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Cache-control: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, iUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  const CURLcode result = curl_easy_perform(curl);
  // libcurl does not copy the header list, so it may be freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // Closing flushes the buffered data and happens within the timed part, so that writing is
  // counted too.
  std::fclose(file);
  if (result == CURLE_OK) return true;
  ioState.SkipWithError(curl_easy_strerror(result));
  return false;
}

void DownloadWithLibcurl(benchmark::State& ioState, std::size_t iMegabytes) {
  const std::string url = TheFixture().Url(iMegabytes);
  const std::string target = TheFixture().Target();
  const std::size_t rounds = RoundsFor(iMegabytes);
  bool failed = false;
  for (auto _ : ioState) {
    for (std::size_t round = 0; round < rounds && !failed; ++round)
      failed = !LibcurlDownload(url, target, ioState);
    if (failed) break;
  }
  ioState.SetBytesProcessed(
      static_cast<std::int64_t>(ioState.iterations() * rounds * iMegabytes * kMegabyte));
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKilobytes(const char* iField) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The colon makes the whole field name match. From a line such as "VmHWM:   12345 kB", strtol
  // skips the blanks, stops at the unit and gives 12345.
  const std::string prefix = std::string(iField) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  }
  // Means that the file could not be read or has no such field.
  return -1;
}

void download_file_1mb(benchmark::State& ioState) { DownloadWithLibrary(ioState, 1); }
void libcurl_file_1mb(benchmark::State& ioState) { DownloadWithLibcurl(ioState, 1); }
void download_file_64mb(benchmark::State& ioState) { DownloadWithLibrary(ioState, 64); }
void libcurl_file_64mb(benchmark::State& ioState) { DownloadWithLibcurl(ioState, 64); }

// The peak resident memory is reset (clear_refs 5) before the download, so the counter is the
// growth during it alone.
void download_file_256mb_rss(benchmark::State& ioState) {
  const PLXUnicodeString url(TheFixture().Url(256).c_str());
  double growth = 0;
  for (auto _ : ioState) {
    {
      // The inner scope closes the stream, so the reset reaches the kernel before the first
      // reading is taken.
      std::ofstream reset("/proc/self/clear_refs");
      reset << "5";
    }
    // Read after the reset, when the peak has just been lowered to the current resident size, so
    // both start from about the same level.
    const long before = StatusKilobytes("VmRSS");
    PLXUnicodeString path;
    PLXUnicodeString message;
    if (FAILED(QORUtHttpServices::DownloadFile(url, path, message))) {
      ioState.SkipWithError(message.ConvertToUTF8().c_str());
      break;
    }
    const long peak = StatusKilobytes("VmHWM");
    // Kilobytes become megabytes: a difference of 2,048 gives 2.0. Each iteration overwrites the
    // value, so the counter shows the last one.
    growth = static_cast<double>(peak - before) / 1024.0;
    // Otherwise each iteration would leave another 256 MB file on disk.
    std::filesystem::remove(path.ConvertToUTF8());
  }
  ioState.counters["peak_rss_growth_mb"] = growth;
}

}  // namespace

// Five repetitions are reported only as aggregates such as mean and median, which makes the pair
// less sensitive to one disturbed run.
BENCHMARK(download_file_1mb)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(libcurl_file_1mb)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(download_file_64mb)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(libcurl_file_64mb)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(download_file_256mb_rss)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
