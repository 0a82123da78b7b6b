/*
 * Shared helpers that tie mechanisms together by the names of their spawn points and move them in
 * a straight line. FirstSpawned builds on FirstPoint, and both give null when nothing matches, so
 * callers must check.
 */
#include "game/mechanisms/mechanism_points.h"

#include <cmath>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tilemap/tile_map_components.h"
#include "game/level/component_manage.h"

namespace mechanisms {

std::string PartnerNumber(const std::string& pointName) {
  const auto cut = pointName.rfind('_');
  // A name that ends in "_" gives an empty number.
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
  // Returning the target itself ends the travel exactly on it and keeps a zero length out of the
  // division below. From (0, 0) to (30, 40) with maxStep 5, the length is 50 and the result (3,
  // 4).
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

}  // namespace mechanisms
