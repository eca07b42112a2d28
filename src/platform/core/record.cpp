/*
 * Turns the texts of record fields into one JSON object and reads JSON text back through a loader,
 * with parser exceptions switched off so that malformed text shows up as a discarded value.
 */
#include "platform/core/record.h"

#include <nlohmann/json.hpp>

namespace mc::record {

namespace {

// Resolves references written in text by object path, as the runner's `set` does.
class TextContext : public LoadContext {
 public:
  explicit TextContext(World& world) : LoadContext(world, "text") {}
  Object* object(const std::string& id) override { return codec::findObjectByPath(world(), id); }
};

}  // namespace

std::string quoted(const std::string& text) {
  return nlohmann::json(text).dump();
}

std::string formatFields(const std::vector<std::pair<std::string, std::string>>& fields) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [name, text] : fields) {
    auto value = nlohmann::ordered_json::parse(text, nullptr, false);
    // The text 5 becomes a number here, so string fields must arrive already quoted; unparsable
    // text such as north becomes a JSON string.
    j[name] = value.is_discarded() ? nlohmann::ordered_json(text) : value;
  }
  return j.dump();
}

bool parseText(const std::string& text, World& world,
               const std::function<void(const nlohmann::json&, LoadContext&)>& load) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return false;
  TextContext ctx(world);
  load(j, ctx);
  // The loader may have changed its target before an error was noted, so on false the caller must
  // drop what was loaded.
  return !ctx.failed();
}

}  // namespace mc::record
