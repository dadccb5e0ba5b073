// Cost of saving preferences as the game does it: a handful of keys after a win or a purchase,
// and a large save for scale. The store sits in the system's temporary folder.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() : path_(fs::temp_directory_path() / ("prefs-bench-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
    }
    ~BenchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> KeyNames(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("star-" + std::to_string(i));
    return keys;
}

// What the win dialog saves: coins and rank, with the fuel and an achievement flag.
void SaveFewKeys(benchmark::State& state, bool onDisk) {
    BenchFolder folder;
    if (onDisk) PlayerPrefs::Open(folder.path());
    int round = 0;
    for (auto _ : state) {
        ++round;
        PlayerPrefs::SetInt("coins", 800 * round);
        PlayerPrefs::SetInt("rank", round);
        PlayerPrefs::SetFloat("fuel", 0.5f);
        PlayerPrefs::SetInt("achiev1", 1);
        PlayerPrefs::Save();
    }
    PlayerPrefs::Close();
}

void BM_SaveFewKeys(benchmark::State& state) {
    SaveFewKeys(state, true);
}
void BM_SaveFewKeysInMemory(benchmark::State& state) {
    SaveFewKeys(state, false);
}

void BM_Save1000Keys(benchmark::State& state) {
    BenchFolder folder;
    PlayerPrefs::Open(folder.path());
    const std::vector<std::string> keys = KeyNames(1000);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : keys) PlayerPrefs::SetInt(key, round);
        PlayerPrefs::Save();
    }
    PlayerPrefs::Close();
}

// Start-up: opening checks the file and loads every key.
void BM_Open1000Keys(benchmark::State& state) {
    BenchFolder folder;
    PlayerPrefs::Open(folder.path());
    for (const std::string& key : KeyNames(1000)) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Close();
    for (auto _ : state) {
        PlayerPrefs::Open(folder.path());
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("star-999"));
        PlayerPrefs::Close();
    }
}

BENCHMARK(BM_SaveFewKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFewKeysInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save1000Keys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open1000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
