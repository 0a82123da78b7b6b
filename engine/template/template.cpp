/*
 * Loads templates from JSON, builds scene objects from them and clones live objects. A reader
 * parses the text into a tree of nodes with raw field values, then checks each value against the
 * finished tree, so most mistakes surface at load time. Building and cloning both take two passes:
 * first all objects and components are made, then fields are filled in, so that a field can refer
 * to any node. Only after that does SyncTree run on the result, and since that may destroy
 * objects, callers hold them through Ref and return what is left.
 */
#include "engine/template/template.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/base/file_text.h"
#include "engine/base/host_state.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// Empty parts are left out. With all of them given the text reads: a.json: node "Root/Door", field
// "leaf": reason.
std::string ErrorText(const std::string& file, const std::string& node, const std::string& field,
                      const std::string& reason) {
  std::string s = file.empty() ? std::string("(no file)") : file;
  if (!node.empty()) s += ": node \"" + node + "\"";
  if (!field.empty()) s += (node.empty() ? ": field \"" : ", field \"") + field + "\"";
  return s + ": " + reason;
}

const std::string kRectTransform = "RectTransform";

// Cuts the first segment off path and returns it: "A/B/C" returns "A" and leaves "B/C". After the
// last segment path is empty, which is what ends the callers' loops. The returned view points into
// the caller's text.
std::string_view NextSegment(std::string_view& path) {
  std::size_t slash = path.find('/');
  std::string_view part = path.substr(0, slash);
  path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  return part;
}
}  // namespace

// The base class is initialised before the members, so ErrorText still sees the strings before
// they are moved from.
TemplateError::TemplateError(std::string file, std::string node, std::string field, std::string reason)
    : std::runtime_error(ErrorText(file, node, field, reason)),
      file_(std::move(file)),
      node_(std::move(node)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

// Reads and checks a template file.
class TemplateReader {
 public:
  TemplateReader(std::string file, std::string resourcePath)
      : file_(std::move(file)), resourcePath_(std::move(resourcePath)) {}

  std::shared_ptr<Template> Read(std::string_view text) {
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
      Fail("", "", std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) Fail("", "", "the file must hold a JSON object");
    auto tpl = std::make_shared<Template>();
    tpl->file_ = file_;
    tpl->resourcePath_ = resourcePath_;
    if (doc.contains("objects")) {
      // "objects" marks a file with several roots, which has no node of its own to carry a name, a
      // tag or components.
      if (doc.size() != 1) Fail("", "", "a file with \"objects\" may hold nothing else");
      const auto& list = doc["objects"];
      if (!list.is_array()) Fail("", "objects", "expected a list of nodes");
      tpl->multiRoot_ = true;
      // Roots in a list get no default name, so each must state its own.
      for (const auto& n : list) tpl->roots_.push_back(ReadNode(n, "", ""));
    } else {
      // A single root without a name is called after the last part of its resource path, or after
      // the file's stem when there is no resource path: "ui/Shop" gives "Shop".
      std::string stem = resourcePath_.empty() ? std::filesystem::path(file_).stem().string() : resourcePath_;
      if (auto slash = stem.find_last_of('/'); slash != std::string::npos) stem = stem.substr(slash + 1);
      tpl->roots_.push_back(ReadNode(doc, "", stem));
    }
    // Checking waits until all roots are read, because a field may name a node that comes later in
    // the file or, with several roots, lies under another root.
    for (const auto& root : tpl->roots_) Validate(*tpl, root);
    // Its parsed tree keeps about as much as its source text.
    tpl->record_.Set(resourcePath_.empty() ? file_ : resourcePath_, text.size());
    return tpl;
  }

  // Logs the error before throwing it, so code that catches a TemplateError from reading need not
  // log it again.
  [[noreturn]] void Fail(const std::string& node, const std::string& field, const std::string& reason) const {
    TemplateError error(file_, node, field, reason);
    LogStore::Instance().Add(LogSeverity::Error, std::string("Template error: ") + error.what());
    throw error;
  }

 private:
  // Deeper trees than any scene or form needs are refused, so that a broken or hostile
  // file cannot exhaust the stack of the reader or of the scene built from it.
  static constexpr int kMaxDepth = 200;

  Template::Node ReadNode(const nlohmann::json& j, const std::string& parentPath, const std::string& defaultName,
                          int depth = 0) {
    Template::Node n;
    // The root has depth 0, so 200 levels pass and the next one fails. The test comes before the
    // node's children are read, which bounds the recursion.
    if (depth >= kMaxDepth) Fail(parentPath, "children", "nodes nested deeper than " + std::to_string(kMaxDepth));
    if (!j.is_object()) Fail(parentPath, "", "a node must be a JSON object");
    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(parentPath, "name", "expected a text");
      n.name = j["name"].get<std::string>();
    } else if (!defaultName.empty()) {
      n.name = defaultName;
    } else {
      Fail(parentPath, "name", "a node needs a name");
    }
    // This path is for messages and starts with the root's name, as in "Root/Bg". References in a
    // single-root template leave that name out and write "Bg".
    n.path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const auto& v = it.value();
      if (key == "name") continue;
      if (key == "tag") {
        if (!v.is_string()) Fail(n.path, key, "expected a text");
        n.tag = v.get<std::string>();
      } else if (key == "layer") {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
          Fail(n.path, key, "expected an integer 0..31");
        n.layer = v.get<int>();
      } else if (key == "active") {
        if (!v.is_boolean()) Fail(n.path, key, "expected true or false");
        n.active = v.get<bool>();
      } else if (key == "transform") {
        ReadTransform(v, n);
      } else if (key == "rectTransform") {
        const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(kRectTransform);
        if (!type) Fail(n.path, key, "no component type \"RectTransform\" is registered");
        if (!v.is_object()) Fail(n.path, key, "expected an object");
        // Put in front whatever the order of the keys, so that the builder attaches the rect
        // transform before the node's other components. nlohmann::json sorts object keys by
        // default, so "components" has usually been read by now.
        n.components.insert(n.components.begin(), ReadFields(*type, v, n.path));
      } else if (key == "components") {
        if (!v.is_array()) Fail(n.path, key, "expected a list of components");
        for (const auto& c : v) n.components.push_back(ReadComponent(c, n.path));
      } else if (key == "children") {
        if (!v.is_array()) Fail(n.path, key, "expected a list of nodes");
        for (const auto& c : v) n.children.push_back(ReadNode(c, n.path, "", depth + 1));
      } else {
        Fail(n.path, key, "unknown key");
      }
    }
    return n;
  }

  void ReadTransform(const nlohmann::json& v, Template::Node& n) {
    if (!v.is_object()) Fail(n.path, "transform", "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
      Vector3* target = it.key() == "position"   ? &n.position
                        : it.key() == "rotation" ? &n.rotation
                        : it.key() == "scale"    ? &n.scale
                                                 : nullptr;
      if (!target) Fail(n.path, "transform." + it.key(), "unknown key");
      // Only z differs between the keys: a scale of [2, 2] becomes 2, 2, 1, while a position of
      // [2, 2] becomes 2, 2, 0.
      float f[3] = {0, 0, it.key() == "scale" ? 1.0f : 0.0f};
      try {
        detail::ReadFloats(it.value(), f, 2, 3, "xyz");
      } catch (const FieldValueError& e) {
        Fail(n.path, "transform." + it.key(), e.what());
      }
      *target = {f[0], f[1], f[2]};
    }
  }

  Template::ComponentEntry ReadComponent(const nlohmann::json& c, const std::string& path) {
    if (!c.is_object()) Fail(path, "components", "a component must be a JSON object");
    if (!c.contains("type") || !c["type"].is_string()) Fail(path, "type", "a component needs a \"type\" text");
    const std::string typeName = c["type"].get<std::string>();
    const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) Fail(path, "type", "unknown component type \"" + typeName + "\"");
    return ReadFields(*type, c, path);
  }

  // Checks the names of the fields but keeps their values as JSON; they are decoded once for
  // checking and again for each object built. The entry points at the registry's type info, which
  // must therefore stay at its address as long as the template lives.
  Template::ComponentEntry ReadFields(const ComponentTypeInfo& type, const nlohmann::json& c, const std::string& path) {
    Template::ComponentEntry entry;
    entry.type = &type;
    entry.fields = nlohmann::json::object();
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      // The value is checked here because an undeclared "enabled" has no FieldInfo, and
      // ValidateNode passes over such keys.
      if (key == "enabled" && type.isBehaviour) {
        if (!it.value().is_boolean()) Fail(path, key, type.name + ": expected true or false");
      } else if (!type.FindField(key)) {
        Fail(path, key, "unknown field of " + type.name);
      }
      entry.fields[key] = it.value();
    }
    return entry;
  }

  // Answers the codecs' questions from the parsed tree, as no scene objects exist yet. Component
  // tests run on each type's prototype, and FindNode can return null because the Ref codec does
  // not call it while validating.
  class Checker : public FieldContext {
   public:
    Checker(const Template& t, const Template::Node& root) : t_(t), root_(root) {}
    bool validating() const override { return true; }
    bool HasNode(std::string_view path) const override { return Find(path) != nullptr; }
    bool NodeHasComponent(std::string_view path, const std::function<bool(const Component*)>& test) const override {
      const Template::Node* n = Find(path);
      if (!n) return false;
      for (const auto& entry : n->components)
        if (test(entry.type->Prototype())) return true;
      return false;
    }
    SceneObject* FindNode(std::string_view) const override { return nullptr; }

   private:
    // Follows the same path rules as Builder::FindNode, and the two must agree, or a reference
    // that passes here could fail when the template is built. With several roots the first segment
    // picks the root by name; otherwise "." is the root and other paths start at its children.
    // Among equal names the first wins, and an unknown segment gives null.
    const Template::Node* Find(std::string_view path) const {
      const Template::Node* n = nullptr;
      if (t_.multiRoot()) {
        std::string_view first = NextSegment(path);
        for (const auto& r : t_.roots())
          if (r.name == first) {
            n = &r;
            break;
          }
      } else {
        if (path == ".") return &root_;
        n = &root_;
        if (path.empty()) return nullptr;
      }
      while (n && !path.empty()) {
        std::string_view part = NextSegment(path);
        const Template::Node* next = nullptr;
        for (const auto& c : n->children)
          if (c.name == part) {
            next = &c;
            break;
          }
        n = next;
      }
      return n;
    }
    const Template& t_;
    const Template::Node& root_;
  };

  void Validate(const Template& t, const Template::Node& root) {
    Checker checker(t, root);
    ValidateNode(root, checker);
  }

  // Decodes each value into a scratch variable through the field's validate. Codec errors know
  // only the value, so the node's path, the field and the component type are added here.
  void ValidateNode(const Template::Node& n, Checker& checker) {
    for (const auto& entry : n.components) {
      for (auto it = entry.fields.begin(); it != entry.fields.end(); ++it) {
        const FieldInfo* f = entry.type->FindField(it.key());
        if (!f) continue;  // "enabled"
        try {
          f->validate(it.value(), checker);
        } catch (const FieldValueError& e) {
          Fail(n.path, it.key(), entry.type->name + ": " + e.what());
        } catch (const std::exception& e) {
          Fail(n.path, it.key(), entry.type->name + ": " + e.what());
        }
      }
    }
    for (const auto& c : n.children) ValidateNode(c, checker);
  }

  std::string file_, resourcePath_;
};

// ---- loading ----

namespace {
// An entry counts only while version equals the current resource index version; after that Load
// reads the resource again and overwrites it.
struct CacheEntry {
  std::uint64_t version = 0;
  std::shared_ptr<const Template> tpl;
};
struct TemplateCache {
  std::unordered_map<std::string, CacheEntry> entries;
};
std::unordered_map<std::string, CacheEntry>& Cache() { return HostState::Get().Of<TemplateCache>().entries; }
}  // namespace

// The normalised path is the key, so spellings that normalise alike share one entry. A missing
// resource gives null, while a malformed template throws TemplateError.
std::shared_ptr<const Template> Template::Load(std::string_view resourcePath) {
  const std::string key = Resources::NormalizePath(resourcePath);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end() && it->second.version == Resources::IndexVersion())
    return it->second.tpl;
  auto res = Resources::Load(resourcePath, ResourceKind::Template);
  if (!res) return nullptr;
  auto tpl = Parse(res->bytes, res->file.string(), std::string(resourcePath));
  // Reached only after a successful parse. Missing and broken templates are not remembered, so the
  // next call tries them again.
  cache[key] = {Resources::IndexVersion(), tpl};
  return tpl;
}

// Goes past the cache and reads the file on each call. A read failure is reported through the
// reader's Fail, so it is logged and thrown like a parse error.
std::shared_ptr<const Template> Template::LoadFile(const std::filesystem::path& file) {
  WholeFile read = ReadWholeFile(file);
  if (!read) TemplateReader(file.string(), "").Fail("", "", read.error);
  return Parse(read.bytes, file.string());
}

std::shared_ptr<const Template> Template::Parse(std::string_view json, std::string file, std::string resourcePath) {
  return TemplateReader(std::move(file), std::move(resourcePath)).Read(json);
}

// Templates still held through a shared_ptr elsewhere stay valid; only the cache's own references
// go.
void Template::ClearCache() { Cache().clear(); }

// ---- instantiation ----

namespace {

// A component waiting for its fields, with the template data it came from. The pointers lead into
// the template, which must outlive the builder.
struct BuiltComponent {
  Component* component;
  const Template::ComponentEntry* entry;
  const Template::Node* node;
};

// Builds one template once: roots_ and built_ fill up during Build and are not reset, so each
// instantiation takes a new Builder. It is also the context through which Ref fields find the
// objects just made.
class Builder : public FieldContext {
 public:
  Builder(const Template& t) : t_(t) {}

  bool validating() const override { return false; }
  bool HasNode(std::string_view path) const override { return FindNode(path) != nullptr; }
  // The Ref codec asks this only while validating; during a build it looks for the component on
  // the object itself.
  bool NodeHasComponent(std::string_view, const std::function<bool(const Component*)>&) const override {
    return false;
  }
  SceneObject* FindNode(std::string_view path) const override {
    if (roots_.empty()) return nullptr;
    if (!t_.multiRoot()) {
      if (path == ".") return roots_.front();
      if (path.empty()) return nullptr;
      return roots_.front()->Find(path);
    }
    std::string_view first = NextSegment(path);
    // roots_ has the same order as the template's roots, so the index found by template name also
    // picks the object.
    for (std::size_t i = 0; i < roots_.size(); ++i)
      if (t_.roots()[i].name == first) return path.empty() ? roots_[i] : roots_[i]->Find(path);
    return nullptr;
  }

  // Makes the whole tree before reading any field, since a reference may point forward to a node
  // further down. The objects are returned without SyncTree having run, which is left to the
  // caller.
  std::vector<SceneObject*> Build(SceneObject* parent, bool cloneName) {
    World& w = World::Instance();
    for (const auto& r : t_.roots()) roots_.push_back(BuildNode(r, parent, cloneName && !t_.multiRoot()));
    try {
      for (const auto& b : built_) {
        for (auto it = b.entry->fields.begin(); it != b.entry->fields.end(); ++it) {
          // A plain "enabled" is the behaviour's own switch and is set directly. A type that
          // declares a field of that name gets it through the field's reader instead.
          if (it.key() == "enabled" && !b.entry->type->FindField("enabled")) {
            w.SetEnabledNoSync(b.component, it.value().get<bool>());
            continue;
          }
          const FieldInfo* f = b.entry->type->FindField(it.key());
          try {
            f->read(*b.component, it.value(), *this);
          } catch (const std::exception& e) {
            throw TemplateError(t_.file(), b.node->path, it.key(), b.entry->type->name + ": " + e.what());
          }
        }
      }
    } catch (const TemplateError& e) {
      // A field failed after the objects were made, so all roots are destroyed before the error
      // goes on and the caller gets no half-filled tree.
      for (SceneObject* r : roots_) w.DestroyNow(r);
      w.FreeGraveyard();
      LogStore::Instance().Add(LogSeverity::Error, std::string("Template error: ") + e.what());
      throw;
    }
    return roots_;
  }

 private:
  SceneObject* BuildNode(const Template::Node& n, SceneObject* parent, bool cloneName) {
    World& w = World::Instance();
    SceneObject* o = w.CreateObject(cloneName ? n.name + "(Clone)" : n.name, parent);
    o->SetTag(n.tag);
    o->SetLayer(n.layer);
    w.SetActive(o, n.active, false);
    o->transform().SetLocalPosition(n.position);
    o->transform().SetLocalEulerAngles(n.rotation);
    o->transform().SetLocalScale(n.scale);
    for (const auto& entry : n.components) {
      Component* c = w.Attach(o, ComponentRegistry::Instance().Create(*entry.type), false);
      // Keeps addresses inside the template's vectors, which holds because the template is const
      // and does not change during the build.
      built_.push_back({c, &entry, &n});
    }
    // Only the root may get the "(Clone)" suffix; children keep their names, so paths into the
    // copy still match.
    for (const auto& child : n.children) BuildNode(child, o, false);
    return o;
  }

  const Template& t_;
  std::vector<SceneObject*> roots_;
  std::vector<BuiltComponent> built_;
};

// The roots are first turned into Refs because syncing one root may destroy another; a root that
// is gone gives null and is skipped.
void RunCreationHooks(const std::vector<SceneObject*>& roots) {
  std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (SceneObject* o = r.Get()) World::Instance().SyncTree(o);
}

}  // namespace

SceneObject* Instantiate(const Template& tpl, SceneObject* parent) {
  if (tpl.multiRoot() || tpl.roots().size() != 1)
    throw TemplateError(tpl.file(), "", "", "Instantiate needs a template with one root; use InstantiateAll");
  auto roots = Builder(tpl).Build(parent, true);
  // Taken before the hooks run, so that the result is null, not a dangling pointer, if they
  // destroy the new object.
  Ref<SceneObject> root = roots.front();
  RunCreationHooks(roots);
  return root.Get();
}

SceneObject* Instantiate(const std::shared_ptr<const Template>& tpl, SceneObject* parent) {
  if (!tpl) return nullptr;
  return Instantiate(*tpl, parent);
}

SceneObject* Instantiate(const Template& tpl, Vector3 position, Quaternion rotation, SceneObject* parent) {
  if (tpl.multiRoot() || tpl.roots().size() != 1)
    throw TemplateError(tpl.file(), "", "", "Instantiate needs a template with one root; use InstantiateAll");
  auto roots = Builder(tpl).Build(parent, true);
  // The place is set before the hooks run, so they already see it. It replaces the root's position
  // and rotation from the template, while the scale stays.
  roots.front()->transform().SetPosition(position);
  roots.front()->transform().SetRotation(rotation);
  Ref<SceneObject> root = roots.front();
  RunCreationHooks(roots);
  return root.Get();
}

SceneObject* Instantiate(std::string_view resourcePath, SceneObject* parent) {
  auto tpl = Template::Load(resourcePath);
  return tpl ? Instantiate(*tpl, parent) : nullptr;
}

// Also takes a single-root template, whose root then keeps its plain name without "(Clone)". Roots
// destroyed by the hooks are missing from the result, so it can be shorter than the template's
// list.
std::vector<SceneObject*> InstantiateAll(const Template& tpl, SceneObject* parent) {
  auto roots = Builder(tpl).Build(parent, false);
  std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
  RunCreationHooks(roots);
  std::vector<SceneObject*> out;
  for (auto& r : refs)
    if (SceneObject* o = r.Get()) out.push_back(o);
  return out;
}

// ---- cloning ----

namespace {

// Copies a live tree in two passes. The first makes the objects and components and records which
// id became which; the second copies the fields, when the map is complete and references within
// the tree can be redirected.
class Cloner : public CloneContext {
 public:
  // If object 10 was copied as 20, a reference to 10 becomes 20, while a reference to 7 outside
  // the tree stays 7 and is shared with the original.
  ObjectId Map(ObjectId source) const override {
    auto it = map_.find(source);
    return it == map_.end() ? source : it->second;
  }

  SceneObject* Clone(const SceneObject* original, SceneObject* parent) {
    World& w = World::Instance();
    SceneObject* root = nullptr;
    try {
      // root is passed by address and set as soon as the root object exists, so the handler below
      // can destroy a partial copy when a deeper node throws.
      root = CloneNode(original, parent, true, &root);
    } catch (const TemplateError& e) {
      if (root) w.DestroyNow(root);
      w.FreeGraveyard();
      LogStore::Instance().Add(LogSeverity::Error, std::string("Template error: ") + e.what());
      throw;
    }
    for (const auto& [from, to] : pairs_)
      for (const auto& f : to->typeInfo()->fields) f.copy(*from, *to, *this);
    return root;
  }

 private:
  SceneObject* CloneNode(const SceneObject* src, SceneObject* parent, bool isRoot, SceneObject** rootOut) {
    World& w = World::Instance();
    SceneObject* o = w.CreateObject(isRoot ? src->name() + "(Clone)" : src->name(), parent);
    if (isRoot) *rootOut = o;
    map_[src->id()] = o->id();
    o->SetTag(src->tag());
    o->SetLayer(src->layer());
    w.SetActive(o, src->activeSelf(), false);
    const Transform& st = src->transform();
    o->transform().SetLocalPosition(st.localPosition());
    o->transform().SetLocalRotation(st.localRotation());
    // A quaternion does not tell 0 from 360 degrees, so the Euler angles are copied as well, after
    // the rotation.
    o->transform().SetLocalEulerAngles(st.localEulerAngles());
    o->transform().SetLocalScale(st.localScale());
    for (std::size_t i = 0; i < src->componentCount(); ++i) {
      const Component* from = src->GetComponentAt(i);
      const ComponentTypeInfo* info = from->typeInfo();
      // A component without type info of its own is looked up by its dynamic type; if that is not
      // registered either, the whole clone fails.
      if (!info) info = ComponentRegistry::Instance().Find(typeid(*from));
      if (!info)
        throw TemplateError("", src->Path(), "", "cannot copy a component of unregistered type " + from->TypeName());
      Component* to = w.Attach(o, ComponentRegistry::Instance().Create(*info), false);
      // The enabled state is not among the declared fields of most behaviours, so the field pass
      // would miss it.
      if (auto* b = dynamic_cast<const Behaviour*>(from)) w.SetEnabledNoSync(to, b->enabled());
      // Components are mapped as well as objects, so that a Ref to a component in the tree follows
      // the copy.
      map_[from->id()] = to->id();
      pairs_.emplace_back(from, to);
    }
    for (Transform* c : st.children()) CloneNode(c->sceneObject(), o, false, rootOut);
    return o;
  }

  std::unordered_map<ObjectId, ObjectId> map_;
  std::vector<std::pair<const Component*, Component*>> pairs_;
};

}  // namespace

// Without a parent the copy takes the original's world position and rotation but keeps its local
// scale. With a parent, worldPositionStays keeps the world placement; otherwise the local values
// copied by the Cloner stand and now count from the new parent.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  SceneObject* copy = Cloner().Clone(original, parent);
  const Transform& st = original->transform();
  Transform& ct = copy->transform();
  if (!parent) {
    ct.SetLocalPosition(st.position());
    ct.SetLocalRotation(st.rotation());
    // When no ancestor turns the original, its local angles are kept as they are; otherwise they
    // are taken from its world rotation.
    ct.SetLocalEulerAngles(st.rotation() == st.localRotation() ? st.localEulerAngles() : st.eulerAngles());
  } else if (worldPositionStays) {
    ct.SetPosition(st.position());
    ct.SetRotation(st.rotation());
    Vector3 ws = st.lossyScale(), ps = parent->transform().lossyScale();
    // The local scale is the world scale divided by the parent's: 6 under a parent of 2 gives 3.
    // An axis on which the parent's scale is practically zero gets 0 instead of an infinite value.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    ct.SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  Ref<SceneObject> ref = copy;
  // Runs after the copy has its final place, and the Ref taken before it yields null if the copy
  // does not survive.
  World::Instance().SyncTree(copy);
  return ref.Get();
}

namespace {

// Shares ownership of the template, so the scene can still be built after the cache has dropped
// it. Each Build makes a new set of root objects.
class TemplateScene : public SceneContent {
 public:
  explicit TemplateScene(std::shared_ptr<const Template> tpl) : tpl_(std::move(tpl)) {}
  void Build() const override { InstantiateAll(*tpl_, nullptr); }

 private:
  std::shared_ptr<const Template> tpl_;
};

}  // namespace

// Teaches the scene manager to read scenes from templates. A missing or malformed template becomes
// a null scene instead of an exception, while errors raised later in Build are not caught here.
void InstallTemplateSceneReader() {
  SceneManager::SetSceneReader([](const std::string& path) -> std::shared_ptr<const SceneContent> {
    std::shared_ptr<const Template> tpl;
    try {
      tpl = Template::Load(path);
    } catch (const TemplateError&) {
      return nullptr;  // already logged by the reader
    }
    if (!tpl) return nullptr;
    return std::make_shared<TemplateScene>(std::move(tpl));
  });
}

}  // namespace engine
