/*
 * Captures the state a game starts from, turns it into a recording's first line and back, and lays
 * it out on disk again for a replay. Capture fills only the preferences and files; the other
 * fields are the caller's to set. File bytes travel as Base64, because a JSON string cannot hold
 * arbitrary bytes. FromJson checks the file names that Restore later joins to a folder, and
 * Restore extends the argument list with options that lead the game to what it wrote.
 */
#include "app/RecordingHeader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "app/Base64.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Json = RecordingHeader::Json;

// The store's own files and the logs are not starting data: the preferences come as values.
bool StartingData(const fs::path& file) {
    const std::string name = file.filename().string();
    // rfind with position 0 tests only the start of the name, so a file whose name merely begins
    // with the store's name is left out too.
    return name.rfind(engine::PrefsStore::kFileName, 0) != 0 && name.rfind("citypatrol", 0) != 0;
}

// A file straight inside the data folder: never a path that climbs out of it or names it.
bool PlainFileName(const std::string& name) {
    const fs::path path(name);
    // Comparing with filename() refuses any separator: "a/b" has the filename "b". The dot names
    // pass that comparison and need their own tests, and a NUL would cut the name short in a
    // system call.
    return !name.empty() && name != "." && name != ".." && path.filename() == path &&
           name.find('\0') == std::string::npos;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    // An empty file makes this insertion set the stream's fail bit, which does no harm, as str()
    // still returns the empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush comes before the test so that a full disk shows up here; the destructor would drop
    // such an error silently.
    return static_cast<bool>(out.flush());
}

Json PrefsJson(const engine::PrefMap& prefs) {
    Json out = Json::object();
    for (const auto& [key, value] : prefs) {
        // The type's name is stored with the value so that ReadPrefs restores the same type:
        // ["float",2] comes back as a float, not an int.
        if (const int* i = std::get_if<int>(&value)) out[key] = Json::array({"int", *i});
        if (const float* f = std::get_if<float>(&value)) out[key] = Json::array({"float", *f});
        if (const auto* s = std::get_if<std::string>(&value)) out[key] = Json::array({"string", *s});
    }
    return out;
}

// One bad entry fails the whole object. `out` may then be partly filled, so the caller has to
// discard it, as FromJson does with its header.
bool ReadPrefs(const Json& in, engine::PrefMap& out) {
    if (!in.is_object()) return false;
    for (const auto& [key, entry] : in.items()) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return false;
        const std::string type = entry[0].get<std::string>();
        if (type == "int" && entry[1].is_number_integer()) {
            out[key] = entry[1].get<int>();
        } else if (type == "float" && entry[1].is_number()) {
            out[key] = entry[1].get<float>();
        } else if (type == "string" && entry[1].is_string()) {
            out[key] = entry[1].get<std::string>();
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

RecordingHeader RecordingHeader::Capture(const std::string& dataDir) {
    RecordingHeader header;
    header.prefs = engine::PlayerPrefs::Snapshot();
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. Subfolders are not entered.
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, error)) {
        if (entry.is_regular_file(error) && StartingData(entry.path()))
            header.files[entry.path().filename().string()] = ReadBytes(entry.path());
    }
    return header;
}

Json RecordingHeader::ToJson() const {
    Json files = Json::object();
    for (const auto& [name, bytes] : this->files) files[name] = Base64::Encode(bytes);
    Json line{{"recording", "citypatrol"}, {"version", version},   {"args", args},
              {"date", date},              {"screen", {width, height}}, {"prefs", PrefsJson(prefs)},
              {"files", files}};
    // An absent text is left out of the line, and FromJson reads the missing field as nullopt
    // again.
    if (input) line["input"] = *input;
    if (langTable) line["langTable"] = *langTable;
    return line;
}

std::optional<std::pair<int, int>> RecordingHeader::ScreenSize(const Json& value) {
    constexpr int kLargest = 16384;
    const auto side = [](const Json& v) {
        // The value is compared as a long long, so 4294967297 is refused instead of wrapping to 1
        // as an int.
        return v.is_number_integer() && v.get<long long>() > 0 && v.get<long long>() <= kLargest;
    };
    if (!value.is_array() || value.size() != 2 || !side(value[0]) || !side(value[1]))
        return std::nullopt;
    return std::pair{value[0].get<int>(), value[1].get<int>()};
}

std::optional<RecordingHeader> RecordingHeader::FromJson(const Json& line, std::string& error) {
    // A missing field and one that is not a string both give an empty string, so neither can pass
    // for the "citypatrol" mark.
    const auto text = [&line](const char* field) {
        return line.contains(field) && line[field].is_string() ? line[field].get<std::string>()
                                                               : std::string();
    };
    if (!line.is_object() || text("recording") != "citypatrol") {
        error = "not a recorded game";
        return std::nullopt;
    }
    RecordingHeader h;
    h.version = text("version");
    const std::optional<std::pair<int, int>> screen =
        line.contains("screen") ? ScreenSize(line["screen"]) : std::nullopt;
    // Each contains() has to stand before its operator[], which on a const Json needs the key to
    // exist. ReadPrefs also fills h.prefs as it checks.
    const bool shaped = line.contains("args") && line["args"].is_array() &&
                        line.contains("date") && line["date"].is_string() && screen &&
                        line.contains("files") && line["files"].is_object() &&
                        line.contains("prefs") && ReadPrefs(line["prefs"], h.prefs);
    if (!shaped) {
        error = "its header is damaged";
        return std::nullopt;
    }
    for (const Json& arg : line["args"]) {
        if (!arg.is_string()) {
            error = "its header is damaged";
            return std::nullopt;
        }
        h.args.push_back(arg.get<std::string>());
    }
    for (const auto& [name, bytes] : line["files"].items()) {
        const std::optional<std::string> decoded =
            bytes.is_string() ? Base64::Decode(bytes.get<std::string>()) : std::nullopt;
        // Restore joins this name to the data folder, where "../x" would climb out and an absolute
        // path would replace the folder altogether.
        if (!decoded || !PlainFileName(name)) {
            error = "its data file " + Json(name).dump() + " is damaged";
            return std::nullopt;
        }
        h.files[name] = *decoded;
    }
    h.date = line["date"].get<std::string>();
    std::tie(h.width, h.height) = *screen;
    if (line.contains("input") && line["input"].is_string()) h.input = line["input"].get<std::string>();
    if (line.contains("langTable") && line["langTable"].is_string())
        h.langTable = line["langTable"].get<std::string>();
    return h;
}

bool RecordingHeader::Restore(const std::string& root, std::vector<std::string>& args,
                              std::string& error) const {
    const fs::path data = fs::path(root) / "data";
    std::error_code made;
    fs::create_directories(data, made);
    for (const auto& [name, bytes] : files) {
        if (made || !WriteBytes(data / name, bytes)) {
            error = "cannot write " + (data / name).string();
            return false;
        }
    }
    // The preferences go through the store, not as a file, since StartingData leaves the store's
    // own files out. Close ends the use of the new folder once the values are set.
    engine::PlayerPrefs::Open(data);
    for (const auto& [key, value] : prefs) {
        if (const int* i = std::get_if<int>(&value)) engine::PlayerPrefs::SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) engine::PlayerPrefs::SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) engine::PlayerPrefs::SetString(key, *s);
    }
    engine::PlayerPrefs::Close();
    // Each option must be followed directly by its value. They go after the recorded options
    // already in `args`.
    args.insert(args.end(), {"--data-dir", data.string(), "--date", date});
    const auto text = [&](const std::optional<std::string>& content, const char* option,
                          const char* name) {
        // An absent text counts as success and adds no option.
        if (!content) return true;
        const fs::path path = fs::path(root) / name;
        args.insert(args.end(), {option, path.string()});
        return WriteBytes(path, *content);
    };
    if (!text(input, "--input", "input.jsonl") || !text(langTable, "--lang-table", "lang")) {
        error = "cannot write in " + root;
        return false;
    }
    return true;
}
