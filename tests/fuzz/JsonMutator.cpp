#include "tests/fuzz/JsonMutator.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {
namespace {

using nlohmann::json;

// Every value of the document, parents before children.
void Collect(json& value, std::vector<json*>& nodes) {
  nodes.push_back(&value);
  if (value.is_structured()) {
    for (json& item : value) Collect(item, nodes);
  }
}

// A replacement value that game code and the loader find hard: wrong types, limits, empties.
json Surprise(std::mt19937& random, const std::vector<json*>& nodes) {
  switch (random() % 16) {
    case 0:
      return nullptr;
    case 1:
      return json::array();
    case 2:
      return json::object();
    case 3:
      return std::numeric_limits<int>::max();
    case 4:
      return std::numeric_limits<int>::min();
    case 5:
      return 1e10;
    case 6:
      return -1;
    case 7:
      return 0;
    case 8:
      return "";
    case 9:
      return "@";
    case 10:
      return "@Nowhere/AtAll";
    case 11:
      return "@..";
    case 12:
      return true;
    case 13:
      return 4294967296LL;
    case 14:
      return "prefabs/jetski.json";
    default:
      return *nodes[random() % nodes.size()];  // a copy of some other part
  }
}

void MutateOnce(json& document, std::mt19937& random) {
  std::vector<json*> nodes;
  Collect(document, nodes);
  json& target = *nodes[random() % nodes.size()];
  switch (random() % 6) {
    case 0:
      target = Surprise(random, nodes);
      break;
    case 1:  // drop a key or an item
      if (target.is_object() && !target.empty()) {
        auto it = target.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(random() % target.size()));
        target.erase(it.key());
      } else if (target.is_array() && !target.empty()) {
        target.erase(target.begin() + static_cast<std::ptrdiff_t>(random() % target.size()));
      }
      break;
    case 2:  // nest deeper
      target = json::array({target});
      break;
    case 3:  // copy an item within its list
      if (target.is_array() && !target.empty()) {
        target.push_back(target[random() % target.size()]);
      }
      break;
    case 4:  // point a reference at another object named in the document
      if (target.is_string()) {
        const json& other = *nodes[random() % nodes.size()];
        if (other.is_object() && other.contains("name") && other["name"].is_string()) {
          target = "@" + other["name"].get<std::string>();
        }
      }
      break;
    default:  // a key the loader does not know
      if (target.is_object()) target["unexpected"] = Surprise(random, nodes);
      break;
  }
}

}  // namespace

std::size_t MutateJson(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                       unsigned int seed) {
  std::mt19937 random(seed);
  json document = json::parse(data, data + size, nullptr, false);
  if (document.is_discarded() || random() % 20 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  const unsigned int rounds = 1 + random() % 4;
  for (unsigned int i = 0; i < rounds; ++i) MutateOnce(document, random);
  const std::string text = document.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

}  // namespace fuzz
