// Template text from outside: parsing either yields a template or throws TemplateError, and
// a parsed template instantiates without fault.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/engine_types.h"
#include "engine/render/draw_pass.h"
#include "engine/resources/resources.h"
#include "engine/scene/component.h"
#include "engine/template/component_registry.h"
#include "engine/template/template.h"

namespace {

enum class Shade { Light, Dark };

}  // namespace

template <>
struct engine::EnumNames<Shade> {
  static constexpr std::pair<Shade, std::string_view> values[] = {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}};
};

namespace {

// One field of every built-in kind, so that each field reader sees the fuzzed values.
class Probe : public engine::Behaviour {
 public:
  int count = 0;
  std::int64_t wide = 0;
  std::uint8_t small = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  engine::Vector2 size;
  engine::Vector3 offset;
  engine::Color tint;
  Shade shade = Shade::Light;
  std::vector<int> steps;
  std::vector<engine::Vector2> points;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> partner;
  std::vector<engine::Ref<engine::SceneObject>> links;
  engine::SpriteRef icon;
  engine::TemplateRef prefab;
};

bool Setup() {
  engine::LogStore::Instance().SetEchoToStderr(false);
  // No built-in resources: every resource reference is a load error.
  engine::Resources::SetRoot(std::filesystem::temp_directory_path() / "redblue-template-fuzz-empty");
  engine::RegisterEngineTypes();
  using engine::Field;
  engine::RegisterComponentType<Probe>(
      "Probe", Field("count", &Probe::count), Field("wide", &Probe::wide), Field("small", &Probe::small),
      Field("speed", &Probe::speed), Field("flag", &Probe::flag), Field("label", &Probe::label),
      Field("size", &Probe::size), Field("offset", &Probe::offset), Field("tint", &Probe::tint),
      Field("shade", &Probe::shade), Field("steps", &Probe::steps), Field("points", &Probe::points),
      Field("target", &Probe::target), Field("partner", &Probe::partner), Field("links", &Probe::links),
      Field("icon", &Probe::icon), Field("prefab", &Probe::prefab));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const engine::Template> tpl;
  try {
    tpl = engine::Template::Parse(text, "fuzz.json");
  } catch (const engine::TemplateError&) {
    return 0;
  }
  if (!tpl) __builtin_trap();  // Parse throws or returns a template, never null
  engine::InstantiateAll(*tpl);
  engine::Engine::Instance().Reset();
  engine::LogStore::Instance().ClearRecent();
  return 0;
}
