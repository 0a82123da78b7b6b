// A project physics file from outside: it is read or refused with a runtime_error, never
// anything worse, and what is read keeps a symmetric collision matrix.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/physics/physics_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::PhysicsSettings s = engine::PhysicsSettings::Parse(text, "Physics.json");
    for (int i = 0; i < engine::PhysicsSettings::kLayers; ++i)
      for (int j = 0; j < engine::PhysicsSettings::kLayers; ++j)
        if (s.LayersCollide(i, j) != s.LayersCollide(j, i)) std::abort();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
