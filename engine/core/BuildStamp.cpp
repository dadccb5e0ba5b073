/*
 * Finds the GNU build id in the running executable's loaded note segments and returns it as
 * lowercase hex. The search runs once, on the first call to Id, and its result is kept, empty if
 * no id turned up.
 */
#include "engine/core/BuildStamp.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

// The GNU build id among the notes of one loaded segment.
std::string FindId(const char* notes, std::size_t size) {
    std::size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) header;
        // Copying the header out avoids relying on its alignment.
        std::memcpy(&header, notes + at, sizeof header);
        const std::size_t name = at + sizeof header;
        // Name and description are each padded to four bytes: a size of 5 takes 8, while 20 stays
        // 20.
        const std::size_t desc = name + ((header.n_namesz + 3) & ~3u);
        const std::size_t next = desc + ((header.n_descsz + 3) & ~3u);
        if (next > size) break;
        // The size of 4 counts the zero byte after "GNU".
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 &&
            std::memcmp(notes + name, "GNU", 4) == 0) {
            return Hex(reinterpret_cast<const unsigned char*>(notes + desc), header.n_descsz);
        }
        at = next;
    }
    return {};
}

// The executable is the first object the loader lists.
int FromExecutable(dl_phdr_info* info, std::size_t, void* out) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        // Segment addresses are relative to where the object was loaded.
        const auto* notes = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        *static_cast<std::string*>(out) = FindId(notes, segment.p_memsz);
        if (!static_cast<std::string*>(out)->empty()) break;
    }
    // A nonzero result ends dl_iterate_phdr, so shared libraries are not searched.
    return 1;
}

}  // namespace

const std::string& BuildStamp::Id() {
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(FromExecutable, &found);
        return found;
    }();
    return id;
}

}  // namespace engine
