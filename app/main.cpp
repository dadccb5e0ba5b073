#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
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
