#pragma once
// What the numbered mechanisms share: the partner number of a spawn point, the first
// point of a name in the placed level (their "height_width" size is level::ParsePointSize).

#include <string>

#include "engine/scene/math_types.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace mechanisms {

// The text after the last "_" of the name ("Elevator_Switch_2" -> "2"); the whole name
// when it has none.
std::string PartnerNumber(const std::string& pointName);

// The first point of that name in the placed level, or null (the look-up has logged it).
engine::SceneObject* FirstPoint(const std::string& name);

// The component object spawned on the first point of that name (its child 0), or null.
engine::SceneObject* FirstSpawned(const std::string& name);

// The parameter string (type text) of the spawn point the component sits under; empty
// when the point has none.
std::string PointParameter(const engine::Component* component);

// The vector equality the travel rules use: squared distance below 1e-10.
inline bool SamePlace(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

// At most maxStep from `from` towards `to`, never past it.
engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep);

}  // namespace mechanisms
