#pragma once

#include <map>
#include <string>
#include <string_view>

// The language table "My/lang": one entry a line, its key, Chinese text and English text
// separated by "=". A line that is not such an entry (another number of fields, an empty key,
// bytes that are not UTF-8, a key given before) is skipped with one warning; the first
// definition of a key wins. Blank lines, a trailing CR and a byte-order mark are no errors, so
// a table saved by any editor reads the same.
class LangTable {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    Texts chinese;  // key -> Chinese text
    Texts english;  // key -> English text

    static LangTable Parse(std::string_view source);

private:
    void ParseLine(std::string_view line, int number, std::map<std::string, int>& firstLine);
};
