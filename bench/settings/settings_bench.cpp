// How long one read and one write of a setting take: the configuration program's editor and the
// service's settings operations each touch one value by key path and name. Targets: a read under
// 50 microseconds, a write under 2 milliseconds. The store lives in a scratch folder of the run
// (TMPDIR), so that its disk is the one the figures speak of.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "keyboards/models/keyboard_models.h"
#include "keyboards/settings_layout/settings_layout.h"
#include "platform/settings/settings_store.h"
#include "testing/scratch_folder.h"

namespace {

class ScratchStore {
 public:
  ScratchStore() {
    store_ = std::make_unique<platform::SettingsStore>(folder_.Path() / "settings.db");
    for (const keyboards::ModelFacts& model : keyboards::kModels) {
      const std::string key = keyboards::SectionKeyPath(model.section);
      store_->CreateKey(key);
      store_->SetValue(key, keyboards::kComValue, platform::StringValue("COM1"));
      store_->SetValue(key, keyboards::kFnameValue, platform::StringValue("/home/till/Keyb1.kcf"));
    }
  }

  platform::SettingsStore& Store() { return *store_; }

 private:
  quorvant::testing::ScratchFolder folder_;
  std::unique_ptr<platform::SettingsStore> store_;
};

void ReadOneValue(benchmark::State& state) {
  ScratchStore scratch;
  const std::string key = keyboards::SectionKeyPath(keyboards::kModels[2].section);
  platform::SettingsValue value;
  for (auto _ : state) {
    if (scratch.Store().GetValue(key, keyboards::kFnameValue, value) !=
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
  const std::string key = keyboards::SectionKeyPath(keyboards::kModels[2].section);
  int port = 0;
  for (auto _ : state) {
    const std::string text = "COM" + std::to_string(port++ % 9 + 1);
    if (scratch.Store().SetValue(key, keyboards::kComValue, platform::StringValue(text)) !=
        platform::SettingsStatus::kOk) {
      state.SkipWithError("write failed");
      break;
    }
  }
}
BENCHMARK(WriteOneValue);

}  // namespace

BENCHMARK_MAIN();
