// Arbitrary bytes as the language table ("My/lang", or a --lang-table file): every line is an
// entry or skipped with a warning, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "services/LangTable.h"

namespace {

// A bad line's warning, once per input, would drown the fuzzer's own lines.
bool Quiet() {
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool quiet = Quiet();
    LangTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
