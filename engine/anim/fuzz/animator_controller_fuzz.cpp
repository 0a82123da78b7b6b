// An animation controller from outside: it parses or throws ControllerError, nothing else;
// what parses can be run by an animator without trouble. Frame sprites come from the anim
// test fixtures.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"

namespace {
bool Setup() {
  engine::LogStore::Instance().SetEchoToStderr(false);
  engine::Resources::SetRoot(REDBLUE_SOURCE_DIR "/engine/anim/tests/fixtures");
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  std::shared_ptr<const engine::AnimatorController> c;
  try {
    c = engine::AnimatorController::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const engine::ControllerError&) {
    return 0;
  }
  engine::SceneObject* o = engine::SceneObject::Create("Fuzz");
  auto* a = o->AddComponent<engine::Animator>();
  a->SetController(c);
  for (const auto& p : c->parameters()) {
    a->SetInteger(p.name, 1);
    a->SetFloat(p.name, 1);
    a->SetBool(p.name, true);
    a->SetTrigger(p.name);
    for (int i = 0; i < 4; ++i) a->Step(0.25f);
  }
  engine::DestroyImmediate(o);
  engine::LogStore::Instance().ClearRecent();
  return 0;
}
