/*
 * Loads scenes and searches the objects of the loaded ones. A load resolves the request to a
 * template path, reads the content and only then replaces the active scene, so a failure in the
 * first two steps leaves the current scene untouched; LoadScene does this in one call,
 * LoadOperation one step at a time. World holds the scenes themselves, while this class keeps the
 * registered names and the sceneLoaded event. Look-ups walk the root objects in order, each tree
 * parent first.
 */
#include "engine/scene/scene_manager.h"

#include "engine/base/host_state.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// Copies the data, so a Scene kept by a caller is a snapshot that later loads do not alter.
Scene ToScene(const World::SceneData& s) { return {s.handle, s.name, s.path}; }

void LogError(const std::string& text) { LogStore::Instance().Add(LogSeverity::Error, text); }

// The reader lives in a function static and not in a member, which is why Reset leaves it
// installed.
SceneManager::SceneReader& ReaderSlot() {
  static SceneManager::SceneReader reader;
  return reader;
}

template <class F>
SceneObject* FindFirst(SceneObject* o, bool includeInactive, F&& pred) {
  // An inactive object hides its whole subtree, not just itself.
  if (!includeInactive && !o->activeInHierarchy()) return nullptr;
  if (pred(o)) return o;
  for (Transform* c : o->transform().children())
    if (SceneObject* hit = FindFirst(c->sceneObject(), includeInactive, pred)) return hit;
  return nullptr;
}

template <class F>
void FindAll(SceneObject* o, bool includeInactive, F&& pred, std::vector<SceneObject*>& out) {
  if (!includeInactive && !o->activeInHierarchy()) return;
  // A match does not end the descent, so matching objects below it are collected as well.
  if (pred(o)) out.push_back(o);
  for (Transform* c : o->transform().children()) FindAll(c->sceneObject(), includeInactive, pred, out);
}
}  // namespace

SceneManager& SceneManager::Instance() {
  return HostState::Get().Of<SceneManager>();
}

Scene SceneManager::GetActiveScene() const { return ToScene(World::Instance().ActiveScene()); }
Scene SceneManager::GetKeptScene() const { return ToScene(World::Instance().KeptScene()); }

std::vector<SceneObject*> SceneManager::GetRootObjects(const Scene& scene) const {
  auto* s = World::Instance().FindScene(scene.handle);
  // A handle that names no scene gives an empty list.
  return s ? s->roots : std::vector<SceneObject*>{};
}

std::vector<SceneObject*> SceneManager::AllRootObjects() const { return World::Instance().AllRoots(); }

void SceneManager::AddScene(std::string name, std::string templatePath) {
  for (auto& [n, p] : registered_) {
    if (n == name) {
      // Registering a name again replaces its path, so names stay unique in the list.
      p = std::move(templatePath);
      return;
    }
  }
  registered_.emplace_back(std::move(name), std::move(templatePath));
}

// Registered names win over resource paths and are not checked for existence here; a missing
// template then shows up in Read. An unregistered "Levels/Cave" keeps that path and gets the name
// "Cave"; without a slash, path and name are equal. Both outputs may be written even when the
// result is false.
bool SceneManager::ResolveRequest(std::string_view request, std::string& path, std::string& name) const {
  for (const auto& [n, p] : registered_) {
    if (n == request) {
      path = p;
      name = n;
      return true;
    }
  }
  path = std::string(request);
  std::size_t slash = path.find_last_of('/');
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!Resources::Exists(path, ResourceKind::Template)) {
    LogError("LoadScene: no scene \"" + std::string(request) + "\"");
    return false;
  }
  return true;
}

void SceneManager::SetSceneReader(SceneReader reader) { ReaderSlot() = std::move(reader); }

std::shared_ptr<const SceneContent> SceneManager::Read(const std::string& path) {
  if (!ReaderSlot()) {
    LogError("LoadScene: no scene reader is installed for \"" + path + "\"");
    return nullptr;
  }
  return ReaderSlot()(path);
}

void SceneManager::ReplaceActiveScene(const SceneContent& content, const std::string& name, const std::string& path) {
  // The new scene must be active before Build, which creates its objects in the active scene. The
  // event comes last so that handlers find those objects in place.
  World::Instance().ReplaceActiveScene(name, path);
  content.Build();
  Scene scene = GetActiveScene();
  sceneLoaded_.Invoke(scene, LoadSceneMode::Single);
}

bool SceneManager::LoadScene(std::string_view nameOrPath) {
  std::string path, name;
  if (!ResolveRequest(nameOrPath, path, name)) return false;
  std::shared_ptr<const SceneContent> content = Read(path);
  if (!content) return false;  // already logged by the reader
  ReplaceActiveScene(*content, name, path);
  return true;
}

std::shared_ptr<SceneManager::LoadOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath) {
  // The request is copied into a string because later steps need it after the caller's view may be
  // gone. A bad name is reported through failed(), not by a null result.
  auto op = std::make_shared<LoadOperation>(std::string(nameOrPath));
  AsyncOperation::Schedule(op);
  return op;
}

SceneManager::LoadOperation::LoadOperation(std::string request) : request_(std::move(request)) {}

// Returns true when the operation is over. The stage advances before its work is done, so each
// call handles one stage: resolve (progress 0.3), read (0.9), replace. A failure ends the
// operation early, before the replacing stage.
bool SceneManager::LoadOperation::DoStep() {
  SceneManager& sm = SceneManager::Instance();
  switch (stage_++) {
    case 0:
      if (!sm.ResolveRequest(request_, path_, name_)) {
        failed_ = true;
        return true;
      }
      SetProgress(0.3f);
      return false;
    case 1:
      content_ = Read(path_);
      if (!content_) {
        failed_ = true;
        return true;
      }
      SetProgress(0.9f);
      return false;
    default:
      sm.ReplaceActiveScene(*content_, name_, path_);
      // Set only now, so scene() has handle 0 and is not valid until the load succeeds.
      scene_ = sm.GetActiveScene();
      // The objects are built, so the template need not stay in memory for as long as someone
      // holds the operation.
      content_.reset();
      return true;
  }
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
  if (object) World::Instance().KeepAlive(object);
}

SceneObject* SceneManager::FindObjectByName(std::string_view name) const {
  for (SceneObject* root : AllRootObjects())
    if (SceneObject* hit = FindFirst(root, false, [&](SceneObject* o) { return o->name() == name; })) return hit;
  return nullptr;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
  for (SceneObject* root : AllRootObjects())
    if (SceneObject* hit = FindFirst(root, false, [&](SceneObject* o) { return o->CompareTag(tag); })) return hit;
  return nullptr;
}

std::vector<SceneObject*> SceneManager::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* root : AllRootObjects())
    FindAll(root, false, [&](SceneObject* o) { return o->CompareTag(tag); }, out);
  return out;
}

// "UI/Panel/Button" looks for roots named "UI" and asks each for "Panel/Button"; a path without a
// slash means the root itself. Several roots may share a name, so one without a fitting object, or
// whose hit is inactive when only active ones count, passes the search on to the next.
SceneObject* SceneManager::FindByPath(std::string_view path, bool includeInactive) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (SceneObject* root : AllRootObjects()) {
    if (root->name() != first) continue;
    SceneObject* hit = rest.empty() ? root : root->Find(rest);
    if (hit && (includeInactive || hit->activeInHierarchy())) return hit;
  }
  return nullptr;
}

// Drops the registered names and the sceneLoaded handlers; both must be added again before they
// are next relied on.
void SceneManager::Reset() {
  registered_.clear();
  sceneLoaded_.Clear();
}

}  // namespace engine
