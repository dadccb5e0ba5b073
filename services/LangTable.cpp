/*
 * Turns the text of the language table into two maps that hold the same keys. Parse cuts the
 * source into lines and numbers them from 1; ParseLine checks one line and fills either both maps
 * or neither. The firstLine map lives for one Parse and carries each accepted key's line number
 * from line to line, for the warning about repeats.
 */
#include "services/LangTable.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Empty pieces are kept: "a=b=" gives "a", "b" and "", a valid entry with an empty English text. A
// text that itself holds "=" makes a fourth field, so its line is skipped.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find('=', start);
        // On the last field `end` is npos; the count is then huge and substr cuts it to the rest
        // of the line.
        fields.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

void Skip(int number, const std::string& reason) {
    engine::Debug::LogWarning("My/lang line " + std::to_string(number) + ": skipped (" + reason +
                              ")");
}

}  // namespace

LangTable LangTable::Parse(std::string_view source) {
    // Left in place, the mark would become part of the first key.
    if (source.starts_with(byteOrderMark)) source.remove_prefix(byteOrderMark.size());
    LangTable table;
    std::map<std::string, int> firstLine;
    int number = 0;
    // With `<=`, a source ending in a newline yields one more, empty line, which ParseLine drops
    // as blank.
    for (std::size_t start = 0; start <= source.size();) {
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        table.ParseLine(line, ++number, firstLine);
        start = end + 1;
    }
    return table;
}

void LangTable::ParseLine(std::string_view line, int number,
                          std::map<std::string, int>& firstLine) {
    if (Blank(line)) return;
    if (!engine::Utf8::IsValid(line)) return Skip(number, "invalid UTF-8");
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 3) {
        const std::size_t n = fields.size();
        return Skip(number, std::to_string(n) + (n == 1 ? " field" : " fields") + ", not 3");
    }
    const std::string key(fields[0]);
    if (key.empty()) return Skip(number, "empty key");
    // Reached only by lines with three fields and a key, so a malformed line does not claim its
    // key, and a later good one still counts.
    const auto [first, added] = firstLine.emplace(key, number);
    if (!added) {
        return Skip(number, "repeats key \"" + key + "\" of line " + std::to_string(first->second));
    }
    chinese.emplace(key, fields[1]);
    english.emplace(key, fields[2]);
}
