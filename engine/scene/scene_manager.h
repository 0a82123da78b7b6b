#pragma once
// Scenes: the active scene holds root objects; objects passed to DontDestroyOnLoad move
// to the keep-alive scene and survive scene loads. A scene is loaded from a template
// (a file with one root node, or with "objects": a list of root nodes), named either by
// a registered scene name or by its resource path. Reading and building a template is
// the template layer's: it installs the scene reader (RegisterEngineTypes does).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/resources/async_operation.h"
#include "engine/scene/scene_object.h"

namespace engine {

class HostState;

// A scene file read into memory, built into the active scene by Build.
class SceneContent {
 public:
  virtual ~SceneContent() = default;
  virtual void Build() const = 0;
};

struct Scene {
  int handle = 0;
  std::string name;
  std::string path;  // the template's resource path ("" for scenes made in code)

  bool IsValid() const { return handle != 0; }
  bool operator==(const Scene& o) const { return handle == o.handle; }
};

enum class LoadSceneMode { Single };

class SceneManager {
 public:
  static SceneManager& Instance();

  // Reads the scene file at a resource path; null when it is broken (the reader logs why).
  using SceneReader = std::function<std::shared_ptr<const SceneContent>(const std::string& path)>;
  // Kept across Reset; loading a scene without a reader is an error.
  static void SetSceneReader(SceneReader reader);

  Scene GetActiveScene() const;
  // The keep-alive scene ("DontDestroyOnLoad").
  Scene GetKeptScene() const;
  std::vector<SceneObject*> GetRootObjects(const Scene& scene) const;

  // Names a scene template so that LoadScene("Main") finds "Scenes/Main".
  void AddScene(std::string name, std::string templatePath);

  // Loads at once: the template is read first (a missing or broken one is logged, and
  // false is returned with the current scene left as it is); then every object of the
  // active scene is destroyed (hooks run, handles read null), the new scene's objects
  // are created (creation hooks included) and sceneLoaded is raised.
  bool LoadScene(std::string_view nameOrPath);
  // The same spread over frames; progress goes 0 → 1, the scene is replaced in the
  // operation's last step, sceneLoaded is raised, then the completion handlers run. A
  // failed load finishes with failed() true and the current scene kept.
  class LoadOperation;
  std::shared_ptr<LoadOperation> LoadSceneAsync(std::string_view nameOrPath);

  Event<void(const Scene&, LoadSceneMode)>& sceneLoaded() { return sceneLoaded_; }

  // Keeps the object's root (and so the object) alive across scene loads.
  void DontDestroyOnLoad(SceneObject* object);

  // Look-ups over every loaded scene (active first, then the keep-alive scene), roots
  // in order, each tree depth-first in child order.
  SceneObject* FindObjectByName(std::string_view name) const;  // active objects only
  SceneObject* FindWithTag(std::string_view tag) const;         // active objects only
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  // "Root/Child": the first segment names a root object.
  SceneObject* FindByPath(std::string_view path, bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;

  // Every root object of every loaded scene (active scene first).
  std::vector<SceneObject*> AllRootObjects() const;

  class LoadOperation : public AsyncOperation {
   public:
    LoadOperation(std::string request);
    const std::string& request() const { return request_; }
    bool failed() const { return failed_; }
    Scene scene() const { return scene_; }

   protected:
    bool DoStep() override;

   private:
    std::string request_;
    int stage_ = 0;
    bool failed_ = false;
    Scene scene_;
    std::shared_ptr<const SceneContent> content_;
    std::string path_, name_;
  };

  // Engine::Reset: an empty active scene, an empty keep-alive scene, no registrations.
  void Reset();

 private:
  friend class HostState;  // makes the one instance
  SceneManager() = default;
  friend class World;
  bool ResolveRequest(std::string_view request, std::string& path, std::string& name) const;
  void ReplaceActiveScene(const SceneContent& content, const std::string& name, const std::string& path);
  static std::shared_ptr<const SceneContent> Read(const std::string& path);

  std::vector<std::pair<std::string, std::string>> registered_;
  Event<void(const Scene&, LoadSceneMode)> sceneLoaded_;
};

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (SceneObject* root : AllRootObjects())
    for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
  for (SceneObject* root : AllRootObjects())
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace engine
