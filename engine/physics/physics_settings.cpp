/*
 * Builds the project's physics settings from JSON text and answers layer lookups by name, number
 * and pair. LoadFile reads the whole file and hands it to Parse, which starts from the defaults
 * and overwrites only what the keys present supply. Bad content leaves by exception, so no
 * half-filled value is returned. Parse and SetLayersCollide both keep the masks symmetric, which
 * lets LayersCollide be asked in either order.
 */
#include "engine/physics/physics_settings.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

PhysicsSettings::PhysicsSettings() {
  layerNames[0] = "Default";
  collisionMasks.fill(0xFFFFFFFFu);
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayers; ++i)
    if (layerNames[i] == name) return i;
  return -1;
}

const std::string& PhysicsSettings::LayerToName(int layer) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return layer >= 0 && layer < kLayers ? layerNames[layer] : none;
}

// Writes both halves of the pair: for 3 and 12 it changes bit 12 of mask 3 and bit 3 of mask 12.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) throw std::out_of_range("layer out of 0..31");
  if (collide) {
    collisionMasks[a] |= 1u << b;
    collisionMasks[b] |= 1u << a;
  } else {
    collisionMasks[a] &= ~(1u << b);
    collisionMasks[b] &= ~(1u << a);
  }
}

PhysicsSettings PhysicsSettings::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

PhysicsSettings PhysicsSettings::Parse(std::string_view text, const std::string& fileName) {
  auto fail = [&](const std::string& what) { throw std::runtime_error(fileName + ": " + what); };
  // With exceptions turned off, a syntax error comes back as a discarded value, which fail turns
  // into a runtime_error naming the file.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) fail("not valid JSON");
  if (!doc.is_object()) fail("expected an object at the top");
  PhysicsSettings s;
  for (const auto& [key, value] : doc.items()) {
    if (key == "gravity") {
      auto fits = [](const nlohmann::json& v) {
        return v.is_number() && std::abs(v.get<double>()) <= 1e9;  // finite, and a float without loss of range
      };
      if (!value.is_array() || value.size() != 2 || !fits(value[0]) || !fits(value[1]))
        fail("\"gravity\" must be two numbers of at most 1e9");
      s.gravity = {static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>())};
    } else if (key == "queriesHitTriggers") {
      if (!value.is_boolean()) fail("\"queriesHitTriggers\" must be true or false");
      s.queriesHitTriggers = value.get<bool>();
    } else if (key == "layers") {
      if (!value.is_object()) fail("\"layers\" must map layer numbers to names");
      // Given names replace the defaults altogether, so layer 0 loses "Default" unless the file
      // names it.
      s.layerNames.fill("");
      for (const auto& [index, name] : value.items()) {
        std::size_t used = 0;
        int layer = -1;
        try {
          // stoi throws when there is no number or it overflows; layer then stays -1 and is
          // refused below. It stops early at "12x", which used gives away (2 of 3 characters).
          layer = std::stoi(index, &used);
        } catch (const std::exception&) {
        }
        if (used != index.size() || layer < 0 || layer >= kLayers)
          fail("layer \"" + index + "\" is not a number from 0 to 31");
        if (!name.is_string() || name.get<std::string>().empty())
          fail("layer " + index + " needs a non-empty name");
        if (s.NameToLayer(name.get<std::string>()) >= 0)
          fail("layer name \"" + name.get<std::string>() + "\" is used twice");
        s.layerNames[layer] = name.get<std::string>();
      }
    } else if (key == "collisionMatrix") {
      if (!value.is_array() || value.size() != kLayers) fail("\"collisionMatrix\" must have 32 rows");
      for (int i = 0; i < kLayers; ++i) {
        if (!value[i].is_string() || value[i].get<std::string>().size() != kLayers)
          fail("collision matrix row " + std::to_string(i) + " must be 32 characters of 0 and 1");
        const std::string row = value[i].get<std::string>();
        std::uint32_t mask = 0;
        for (int j = 0; j < kLayers; ++j) {
          if (row[j] != '0' && row[j] != '1')
            fail("collision matrix row " + std::to_string(i) + " has '" + row[j] + "' (only 0 and 1)");
          // The leftmost character is layer 0 and becomes the lowest bit: "101" followed by zeros
          // gives mask 5.
          if (row[j] == '1') mask |= 1u << j;
        }
        s.collisionMasks[i] = mask;
      }
      // Waits until all rows are in, since each test reads two of them; j below i covers each pair
      // once.
      for (int i = 0; i < kLayers; ++i)
        for (int j = 0; j < i; ++j)
          if (s.LayersCollide(i, j) != s.LayersCollide(j, i))
            fail("collision matrix is not symmetric at layers " + std::to_string(j) + " and " +
                 std::to_string(i));
    } else {
      fail("unknown key \"" + key + "\"");
    }
  }
  return s;
}

}  // namespace engine
