#pragma once
// Templates: JSON files describing an object tree, instantiated into the scene.
//
// A node: {"name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//          "transform": {"position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z]},
//          "rectTransform": { …fields of the registered "RectTransform" type… },
//          "components": [{"type": "DoorCtrl", "doorType": "Red", "leaf": "menMask/men"}],
//          "children": [ …nodes… ]}
// Every key is optional, but a child needs a name (the root defaults to the file's name).
// A file holds one root node, or
// {"objects": [node, …]} with several roots (scenes). Node references are paths relative
// to the root ("." is the root itself); in a file with several roots the first segment
// names the root. An unknown key, component type or field, a value of the wrong kind, or
// a reference to a missing node or resource is a load error: TemplateError (also logged)
// naming the file, the node path and the field.
//
// Instantiate builds the whole tree, sets every field, then runs the creation hooks
// (Awake, OnEnable) parents before children in component order, for the objects that are
// active in the hierarchy. The root is named after the template's root plus "(Clone)".

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/loaded_objects.h"
#include "engine/scene/math_types.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

namespace engine {

class TemplateError : public std::runtime_error {
 public:
  TemplateError(std::string file, std::string node, std::string field, std::string reason);
  const std::string& file() const { return file_; }
  const std::string& node() const { return node_; }    // "Root/Child", "" for the file as a whole
  const std::string& field() const { return field_; }  // "" when no field is concerned
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, node_, field_, reason_;
};

class Template {
 public:
  struct ComponentEntry {
    const ComponentTypeInfo* type = nullptr;
    nlohmann::json fields;  // the entry without "type"
  };
  struct Node {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position, rotation, scale = Vector3::One();
    std::vector<ComponentEntry> components;  // a "rectTransform" comes first
    std::vector<Node> children;
    std::string path;  // from the root, for messages
  };

  // Through the built-in resources (kind Template), cached by path. A missing resource is
  // logged and gives null; a broken one throws TemplateError.
  static std::shared_ptr<const Template> Load(std::string_view resourcePath);
  static std::shared_ptr<const Template> LoadFile(const std::filesystem::path& file);
  // From text; `file` names it in errors.
  static std::shared_ptr<const Template> Parse(std::string_view json, std::string file,
                                               std::string resourcePath = "");
  static void ClearCache();

  const std::string& file() const { return file_; }
  const std::string& resourcePath() const { return resourcePath_; }
  const std::vector<Node>& roots() const { return roots_; }
  bool multiRoot() const { return multiRoot_; }

 private:
  friend class TemplateReader;
  std::string file_, resourcePath_;
  std::vector<Node> roots_;
  bool multiRoot_ = false;
  LoadedObjectRecord record_{LoadedKind::Template, "", 0};
};

// One-root templates. Placement: the template's local values under parent.
SceneObject* Instantiate(const Template& tpl, SceneObject* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<const Template>& tpl, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& tpl, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
// Loads through the resources first; null (logged) when missing.
SceneObject* Instantiate(std::string_view resourcePath, SceneObject* parent = nullptr);
// Scenes are templates: makes the scene manager read and build scene files as templates.
// Installing again is harmless.
void InstallTemplateSceneReader();

// Every root of the template (scenes), in order.
std::vector<SceneObject*> InstantiateAll(const Template& tpl, SceneObject* parent = nullptr);

// A copy of a live object and its subtree, through the registered fields of each
// component (every component type must be registered, else TemplateError). References
// into the copied subtree point at the copies. Without worldPositionStays the copy takes
// the original's local placement under parent; with it, the original's world placement.
// Without a parent, the copy is a root at the original's world placement.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);

}  // namespace engine
