#include "game/mechanisms/mechanism_points.h"

#include <charconv>
#include <cmath>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tilemap/tile_map_components.h"
#include "game/level/component_manage.h"

namespace mechanisms {
namespace {

std::optional<float> Number(const std::string& s, std::size_t begin, std::size_t end) {
  float v = 0;
  const char* first = s.data() + begin;
  const char* last = s.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || !std::isfinite(v) || v <= 0) return std::nullopt;
  return v;
}

}  // namespace

std::string PartnerNumber(const std::string& pointName) {
  const auto cut = pointName.rfind('_');
  return cut == std::string::npos ? pointName : pointName.substr(cut + 1);
}

engine::SceneObject* FirstPoint(const std::string& name) {
  auto points = ComponentManage::Instance()->GetComponentPoint(name);
  if (!points || points->empty()) return nullptr;
  return points->front();
}

engine::SceneObject* FirstSpawned(const std::string& name) {
  engine::SceneObject* point = FirstPoint(name);
  return point != nullptr && point->childCount() > 0 ? point->GetChild(0) : nullptr;
}

std::optional<engine::Vector2> ParseSize(const std::string& parameter) {
  const auto cut = parameter.find('_');
  if (cut == std::string::npos) return std::nullopt;
  const auto height = Number(parameter, 0, cut);
  const auto width = Number(parameter, cut + 1, parameter.size());
  if (!height || !width) return std::nullopt;
  return engine::Vector2{*width, *height};
}

std::string PointParameter(const engine::Component* component) {
  if (component == nullptr || component->sceneObject() == nullptr) return {};
  engine::SceneObject* point = component->sceneObject()->parent();
  if (point == nullptr) return {};
  const auto* tiled = point->GetComponent<engine::TiledObject>();
  return tiled != nullptr ? tiled->type() : std::string();
}

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep) {
  const engine::Vector3 d = to - from;
  const float length = std::sqrt(d.SqrMagnitude());
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

}  // namespace mechanisms
