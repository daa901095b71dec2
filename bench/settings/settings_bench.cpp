// How long one read and one write of a setting take: the configuration program's editor and the
// service's settings operations each touch one value by key path and name. Targets: a read under
// 50 microseconds, a write under 2 milliseconds. The store lives in a scratch folder of the run
// (TMPDIR), so that its disk is the one the figures speak of.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings_layout.h"
#include "settings_store.h"

namespace {

namespace fs = std::filesystem;

class ScratchStore {
 public:
  ScratchStore() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quorvant-bench-XXXXXX";
    folder_ = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    store_ = std::make_unique<platform::SettingsStore>(folder_ / "settings.db");
    for (const std::string_view section : platform::ModelSubkey) {
      const std::string key = platform::SectionKeyPath(section);
      store_->CreateKey(key);
      store_->SetValue(key, platform::kComValue, platform::StringValue("COM1"));
      store_->SetValue(key, platform::kFnameValue, platform::StringValue("/home/till/Keyb1.kcf"));
    }
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  platform::SettingsStore& store() { return *store_; }

 private:
  fs::path folder_;
  std::unique_ptr<platform::SettingsStore> store_;
};

void ReadOneValue(benchmark::State& state) {
  ScratchStore scratch;
  const std::string key = platform::SectionKeyPath(platform::ModelSubkey[2]);
  platform::SettingsValue value;
  for (auto _ : state) {
    if (scratch.store().GetValue(key, platform::kFnameValue, value) !=
        platform::SettingsStatus::kOk) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(ReadOneValue);

void WriteOneValue(benchmark::State& state) {
  ScratchStore scratch;
  const std::string key = platform::SectionKeyPath(platform::ModelSubkey[2]);
  int port = 0;
  for (auto _ : state) {
    const std::string text = "COM" + std::to_string(port++ % 9 + 1);
    if (scratch.store().SetValue(key, platform::kComValue, platform::StringValue(text)) !=
        platform::SettingsStatus::kOk) {
      state.SkipWithError("write failed");
      break;
    }
  }
}
BENCHMARK(WriteOneValue);

}  // namespace

BENCHMARK_MAIN();
