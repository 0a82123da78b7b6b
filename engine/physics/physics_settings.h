#pragma once
// The project's physics settings: world gravity (world pixels per second squared), the
// names of the 32 layers and which layers collide with which. Read from one JSON file:
//
//   {
//     "gravity": [0, -98.1],
//     "queriesHitTriggers": true,
//     "layers": {"0": "Default", "12": "Player", "16": "Ground"},
//     "collisionMatrix": ["1111…", …]   // 32 rows of 32 '0'/'1', row i column j, symmetric
//   }
//
// Every key may be left out; what is missing keeps its default (gravity (0, -98.1),
// queries hit triggers, layer 0 "Default", every layer collides with every layer).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/math_types.h"

namespace engine {

struct PhysicsSettings {
  static constexpr int kLayers = 32;

  Vector2 gravity{0.0f, -98.1f};
  bool queriesHitTriggers = true;
  std::array<std::string, kLayers> layerNames{};
  // collisionMasks[i] bit j: layer i collides with layer j (kept symmetric).
  std::array<std::uint32_t, kLayers> collisionMasks{};

  PhysicsSettings();

  // The settings in the file; bad content throws std::runtime_error naming the file and
  // what is wrong.
  static PhysicsSettings LoadFile(const std::filesystem::path& file);
  static PhysicsSettings Parse(std::string_view text, const std::string& fileName);

  // -1 when no layer has the name.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;  // "" when out of range or unnamed
  bool LayersCollide(int a, int b) const { return (collisionMasks[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
};

// Where the project keeps its physics file, under the built-in resources.
inline constexpr std::string_view kPhysicsSettingsFile = "ProjectSettings/Physics.json";

}  // namespace engine
