/*
 * Holds the preferences in one process-wide map and tracks which of them have still to reach the
 * store. Setters and deletes edit the map, note the key in changed and raise revision, while
 * getters look only at the map. Save hands the map and the noted keys to PrefsStore::Commit and
 * forgets the keys once that succeeds.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PrefTypes.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

struct State {
    PrefMap values;
    // Does not say whether a key was set or deleted; the store finds out by looking the key up in
    // values.
    PrefKeySet changed;
    // Set by DeleteAll: the stored table is emptied before the changed keys are written.
    bool clearAll = false;
    std::unique_ptr<PrefsStore> store;
    std::uint64_t revision = 0;

    bool unsaved() const { return clearAll || !changed.empty(); }
};

State& Prefs() {
    // Built on first use, so it is ready even for a call made during static initialization.
    static State state;
    return state;
}

void Set(std::string_view key, PrefValue value) {
    State& state = Prefs();
    state.values.insert_or_assign(std::string(key), std::move(value));
    state.changed.emplace(key);
    ++state.revision;
}

// Null both for a missing key and for a value of another type, which is how the getters come to
// return their default in either case. The pointer is good only until the entry is changed or
// erased.
template <typename T>
const T* Find(std::string_view key) {
    const PrefMap& values = Prefs().values;
    const auto entry = values.find(key);
    return entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    Close();
    State& state = Prefs();
    // Close() has already tried to save these. Whatever it could not save is dropped, so it is not
    // written into the newly opened store.
    state.changed.clear();
    state.clearAll = false;
    state.store = PrefsStore::Open(dataDir, state.values);
    ++state.revision;
}

void PlayerPrefs::Close() {
    if (Prefs().unsaved()) Save();
    Prefs().store.reset();
}

PrefMap PlayerPrefs::Snapshot() {
    return Prefs().values;
}

bool PlayerPrefs::persistent() {
    return Prefs().store != nullptr;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("Preferences: refused a float that is not a finite number for \"" +
                          std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::move(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Prefs().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    State& state = Prefs();
    const auto entry = state.values.find(key);
    // Deleting a missing key is no change: it leaves revision alone and gives Save nothing to do.
    if (entry == state.values.end()) return;
    state.values.erase(entry);
    state.changed.emplace(key);
    ++state.revision;
}

void PlayerPrefs::DeleteAll() {
    State& state = Prefs();
    // The keys are noted before the map is cleared so that the trace event of the next save can
    // list them.
    for (const auto& entry : state.values) state.changed.insert(entry.first);
    state.values.clear();
    state.clearAll = true;
    ++state.revision;
}

std::uint64_t PlayerPrefs::revision() {
    return Prefs().revision;
}

void PlayerPrefs::Save() {
    State& state = Prefs();
    if (Trace::enabled()) {
        std::vector<std::string> keys;
        for (const std::string& key : state.changed) {
            if (!key.starts_with(windowPrefix)) keys.push_back(key);
        }
        // A save with no changes at all still writes its event, with an empty list, and so does
        // one after DeleteAll.
        const bool onlyWindow = keys.empty() && !state.changed.empty() && !state.clearAll;
        if (!onlyWindow) Trace::Emit("save").StrList("keys", keys);
    }
    // A failed commit keeps the changes pending, so the next save or the exit tries again.
    if (state.store && !state.store->Commit(state.values, state.changed, state.clearAll)) return;
    // Also reached when no store is open: the changes then count as saved although they exist only
    // in memory.
    state.changed.clear();
    state.clearAll = false;
}

}  // namespace engine
