/*
 * Builds one UI line as a child object when the component starts. Start picks the parent from the
 * two scene references, creates the object with its RectTransform and UILine, and keeps the result
 * in line_, which line() hands out. The references are read once, so they must be set before Start
 * runs.
 */
#include "game/demo/line.h"

#include <vector>

#include "core/log/game_log.h"
#include "engine/device/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_line.h"

void Line::Register() {
  engine::RegisterComponentType<Line>("Line", engine::Field("canvas", &Line::canvas),
                                      engine::Field("lineTrans", &Line::lineTrans),
                                      engine::Field("segments", &Line::segments));
}

void Line::Start() {
  engine::Canvas* target = canvas.Get();
  engine::RectTransform* carrier = lineTrans.Get();
  engine::SceneObject* parent = carrier != nullptr ? carrier->sceneObject() : nullptr;
  // The line must land on the given canvas: a carrier outside it gives way to the canvas.
  if (target != nullptr && (parent == nullptr || !parent->transform().IsChildOf(&target->sceneObject()->transform()))) {
    if (parent != nullptr) Log::Error("Line: lineTrans is not on its canvas; the line goes on the canvas");
    parent = target->sceneObject();
  }
  if (parent == nullptr) {
    Log::Error("Line: no canvas and no lineTrans to draw on");
    return;
  }
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  engine::SceneObject* o = engine::SceneObject::Create("LineTest", parent);
  o->AddComponent<engine::RectTransform>();
  engine::UILine* drawn = o->AddComponent<engine::UILine>();
  drawn->SetWidth(2);
  // Points are in screen pixels and fixed from the size read above: a 1200 by 800 screen gives
  // (600, 400), (600, 500) and (100, 400).
  drawn->SetPoints({{w / 2, h / 2}, {w / 2, h / 2 + 100}, {w / 2 - 500, h / 2}});
  line_ = drawn;
}
