#include "support/testmain.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace m6test {

namespace {

std::map<std::string, TestMain>& registered() {
    static std::map<std::string, TestMain> tests;
    return tests;
}

std::string base_name(const char* path) {
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

bool add_test_main(const char* sourceFile, TestMain run) {
    // Two tests of one name in one program would run the wrong one.
    const bool added = registered().emplace(base_name(sourceFile), run).second;
    if (!added) {
        std::fprintf(stderr, "two tests named %s in one program\n", base_name(sourceFile).c_str());
        std::abort();
    }
    return added;
}

} // namespace m6test

int main(int argc, char** argv) {
    const auto& tests = m6test::registered();
    const auto found = argc >= 2 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "usage: %s TEST [QTest options]\ntests:", argc > 0 ? argv[0] : "");
        for (const auto& [name, run] : tests)
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // QTest sees the program's own name and the options after the test's.
    std::vector<char*> rest{argv[0]};
    rest.insert(rest.end(), argv + 2, argv + argc);
    rest.push_back(nullptr);
    return found->second(argc - 1, rest.data());
}
