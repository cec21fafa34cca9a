// tests/support/programs.hpp - where the programs under test are: CTest hands their paths
// to every test in the environment (ORBEPH_PROGRAM, ORBTAB_PROGRAM), from the build's own
// record of its targets.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace test_support {

inline std::string program_from(const char* variable) {
    const char* path = std::getenv(variable);
    if (path == nullptr || *path == '\0') {
        throw std::runtime_error(std::string(variable) + " is not set: run the test through ctest");
    }
    return path;
}

inline std::string orbeph_program() { return program_from("ORBEPH_PROGRAM"); }
inline std::string orbtab_program() { return program_from("ORBTAB_PROGRAM"); }

}  // namespace test_support
