#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mc::fuzz {

// A folder of this process for the files a target writes (removed at exit).
const std::string& scratch();
// Writes the input to scratch()/name and gives the path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);

}  // namespace mc::fuzz
