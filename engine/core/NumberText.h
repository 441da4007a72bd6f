#pragma once

#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as the same float; "?" when none can be written.
std::string ShortestText(float value);
// The whole of text as a number in the form std::from_chars reads (no sign '+', no spaces, no
// hexadecimal); false, with out untouched, when it is not one.
bool ReadDouble(std::string_view text, double& out);

}  // namespace engine
