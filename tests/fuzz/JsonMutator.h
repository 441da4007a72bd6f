#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Mutates a JSON document in place by its structure rather than its bytes: values change type,
// keys go missing, references point elsewhere or nowhere, subtrees are copied, lists emptied
// and values nested deeper. Bytes that do not parse get a plain byte mutation. Returns the new
// size (at most maxSize).
std::size_t MutateJson(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                       unsigned int seed);

}  // namespace fuzz
