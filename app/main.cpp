#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    // Large buffers go back to the system when freed. By default the allocator raises this
    // threshold as soon as one is freed, and the megabyte temporaries of the city's build then
    // stay in the heap as holes the game's later, smaller allocations never fill (12 MB of them).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    CommandLine options;
    const std::string error = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::fprintf(stderr, "citypatrol: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    return GameApp(std::move(options)).Run();
}
