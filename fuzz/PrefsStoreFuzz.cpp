// Arbitrary bytes as the preferences file on disk: opening the store must read or salvage what
// it can and never crash, whatever the file holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// In memory where the machine has it: the store syncs every file it writes, and a disk's syncs
// would set the pace.
struct Scratch {
    Scratch() {
        std::error_code error;
        const fs::path root =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (root / "prefs-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        // A damaged store's log lines, once per input, would drown the fuzzer's own.
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~Scratch() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const fs::path& folder = scratch.folder;
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    std::ofstream(folder / engine::PrefsStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PrefMap values;
    engine::PrefsStore::Open(folder, values);
    return 0;
}
