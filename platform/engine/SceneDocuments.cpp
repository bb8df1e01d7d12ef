/*
 * Turns JSON scene and template documents into object trees. A DocumentReader handles one
 * document: it builds the objects with their roots inactive, queues the references it meets, and
 * resolves them by path when the last object exists. Only then does Build switch the roots on.
 * Templates are read once into prototypes kept in a scene that is not activated, and entries
 * naming a template get a copy, so reading one document can start the reading of another. A
 * failure throws SceneDocumentError with the place in the document, and the roots built so far are
 * destroyed.
 */
#include "platform/engine/SceneDocuments.h"

#include <fstream>
#include <span>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Layers.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TransformPath.h"

namespace zorrel::engine {

namespace {
// Deeper object trees are refused: building, copying and destroying a tree recurse once per
// level, and no scene of the game comes near this.
constexpr std::size_t kMaxObjectDepth = 100;
// Templates whose objects instance further templates, each being built while the one above waits.
constexpr std::size_t kMaxTemplateNesting = 16;
}  // namespace

// Reads one document: builds its objects asleep, reads their fields, then resolves the
// references between them once every object exists.
class DocumentReader final : public FieldContext {
 public:
  DocumentReader(SceneDocuments& owner, std::string_view document, Scene scene)
      : owner_(owner), world_(ObjectWorld::Current()), document_(document), scene_(scene) {
    serial_.rejectUnknownMembers = true;
  }

  // Builds every root; returns them with the active flag each should get.
  std::vector<std::pair<GameObject*, bool>> BuildRoots(const serial::Json& objects) {
    if (!objects.is_array())
      FailHere("\"objects\" must be an array");
    for (const auto& entry : objects) {
      bool active = true;
      GameObject& root = BuildObject(entry, nullptr, active);
      roots_.push_back({&root, active});
    }
    // Resolved after the last root, so a reference may point to an object that comes later in the
    // document.
    ResolveRefs();
    return roots_;
  }

  // Reads a template's one root. References are looked up among this reader's roots, so a template
  // can refer only to objects inside itself.
  GameObject& BuildSingle(const serial::Json& entry, bool& active) {
    GameObject& root = BuildObject(entry, nullptr, active);
    roots_.push_back({&root, active});
    ResolveRefs();
    return root;
  }

  // Cleans up after a throw. It walks created_ and not roots_, because a root enters roots_ only
  // when its whole tree has been read, while a failure halfway through leaves it in created_
  // alone.
  void DestroyBuilt() {
    for (Ref<GameObject>& root : created_) {
      if (GameObject* object = root.Get())
        Object::DestroyImmediate(object);
    }
    created_.clear();
    roots_.clear();
  }

  // FieldContext
  void DeferRef(const serial::Json& value,
                std::function<void(GameObject&, std::string_view)> assign) override {
    // The type name is checked at once, while node_ and member_ still describe the place being
    // read; the path has to wait until all objects exist.
    std::string component;
    if (value.contains("component")) {
      if (!value["component"].is_string())
        Fail("\"component\" must be a type name");
      component = value["component"].get<std::string>();
      if (component != "Transform" && ComponentRegistry::Global().Find(component) == nullptr)
        Fail(fmt::format("unknown component type '{}'", component));
    }
    // The node and member are stored with the reference so that a failure during resolving can
    // name the place where it was written.
    refs_.push_back(
        {value["ref"].get<std::string>(), std::move(component), node_, member_, std::move(assign)});
  }
  std::any ResolveAsset(std::string_view key, const std::type_info& wanted) override {
    return owner_.ResolveAsset(key, wanted);
  }
  serial::ReadContext& Serial() override { return serial_; }
  [[noreturn]] void Fail(std::string_view message) override { FailHere(message); }

 private:
  static constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);
  // The objects read so far, each by its name and its parent's node: the path of an object is
  // built only when a message needs it.
  struct PathNode {
    std::size_t parent;
    std::string name;
  };
  struct PendingRef {
    std::string path;
    std::string component;
    std::size_t node;
    std::string member;
    std::function<void(GameObject&, std::string_view)> assign;
  };

  // By the time references are resolved node_ has gone back to kNoNode, so the place comes from
  // the reference in hand.
  std::string Where() const {
    if (resolving_ != nullptr)
      return WhereAt(resolving_->node, resolving_->member);
    return WhereAt(node_, member_);
  }
  // Climbs from the node to its root and writes the names in reverse. For document "Main", a node
  // "Door" under "Level" and member "position", the result is "Main: Level/Door: position".
  std::string WhereAt(std::size_t node, std::string_view member) const {
    std::string where = std::string(document_);
    if (node != kNoNode) {
      std::vector<std::string_view> names;
      for (std::size_t at = node; at != kNoNode; at = nodes_[at].parent)
        names.push_back(nodes_[at].name);
      where += ": ";
      for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name != names.rbegin())
          where += '/';
        where += *name;
      }
    }
    if (!member.empty())
      where += fmt::format(": {}", member);
    return where;
  }
  void EnterObject(std::string_view name) {
    nodes_.push_back({node_, std::string(name)});
    node_ = nodes_.size() - 1;
  }
  [[noreturn]] void FailHere(std::string_view message) const {
    throw SceneDocumentError(Where() + ": " + std::string(message));
  }

  // A value that is not a string counts as missing and gives the fallback; it raises no error.
  static std::string OptionalString(const serial::Json& entry, const char* key,
                                    std::string fallback) {
    const auto it = entry.find(key);
    if (it == entry.end())
      return fallback;
    return it->is_string() ? it->get<std::string>() : fallback;
  }

  template <class V>
  void ReadMember(const serial::Json& entry, const char* key, V& out) {
    // A missing key leaves `out` as it was, so the caller's starting value stands.
    const auto it = entry.find(key);
    if (it == entry.end())
      return;
    member_ = key;
    FieldValue<V>::Read(*it, out, *this);
    member_.clear();
  }

  // Builds one entry and its subtree in a fixed order: object, settings, components, children.
  // `active` comes back as the flag the object should have. node_ and depth_ are restored only on
  // a normal return; after a throw the reader is good for DestroyBuilt and nothing else.
  GameObject& BuildObject(const serial::Json& entry, Transform* parent, bool& active) {
    if (!entry.is_object())
      FailHere("an object entry must be a JSON object");
    // The root is checked at depth 0, so 100 levels pass and the 101st is refused.
    if (depth_ >= kMaxObjectDepth)
      FailHere(fmt::format("objects are nested deeper than {} levels", kMaxObjectDepth));
    const std::size_t parentNode = node_;
    ++depth_;
    GameObject* object;
    std::string name = OptionalString(entry, "name", "");
    if (entry.contains("template")) {
      if (!entry["template"].is_string())
        FailHere("\"template\" must be a key");
      const std::string key = entry["template"].get<std::string>();
      // Entered before the template is fetched, so a failure there already names this entry, by
      // the template's key if it has no name.
      EnterObject(name.empty() ? key : name);
      GameObject* prototype;
      try {
        prototype = &owner_.Prototype(key);
      } catch (const SceneDocumentError& e) {
        // Wraps the inner message, so a failure several templates deep lists each template on the
        // way down.
        FailHere(fmt::format("template '{}': {}", key, e.what()));
      }
      CloneMap map;
      std::vector<ObjectWorld::CopiedComponent> copied;
      object = &world_.CopyTree(*prototype, parent, scene_, map, copied);
      // Recorded before the fields are copied, so DestroyBuilt finds this root if a later step
      // throws.
      if (parent == nullptr)
        created_.emplace_back(object);
      // Fields are copied when the tree is complete, so `map` already pairs the objects a field
      // may refer to.
      for (const auto& pair : copied)
        pair.to->CopyFrom(*pair.from, map);
      object->SetName(name.empty() ? prototype->name() : name);
      // The prototype's flag is the default here; an "active" setting in the entry replaces it
      // below.
      active = prototype->activeSelf();
    } else {
      if (name.empty())
        name = "GameObject";
      EnterObject(name);
      object = &world_.CreateObject(name, scene_, parent);
      // Asleep until the whole document is read: the root waits inactive, children follow it.
      if (parent == nullptr) {
        world_.SetActive(*object, false);
        created_.emplace_back(object);
      }
    }
    ApplySettings(entry, *object, active);
    // A root's flag is not applied here but handed back through `active`, because the root must
    // stay inactive until the references are resolved.
    if (parent != nullptr)
      world_.SetActive(*object, active);

    if (const auto it = entry.find("components"); it != entry.end()) {
      if (!it->is_array())
        FailHere("\"components\" must be an array");
      for (const auto& component : *it)
        BuildComponent(component, *object);
    }
    if (const auto it = entry.find("children"); it != entry.end()) {
      if (!it->is_array())
        FailHere("\"children\" must be an array");
      for (const auto& child : *it) {
        bool childActive = true;
        BuildObject(child, &object->transform(), childActive);
      }
    }
    node_ = parentNode;
    --depth_;
    return *object;
  }

  // Checks the keys before changing anything, so a misspelt one such as "postion" stops the read
  // and is not passed over in silence.
  void ApplySettings(const serial::Json& entry, GameObject& object, bool& active) {
    static constexpr std::string_view kKnown[] = {"name",       "template", "tag",      "layer",
                                                  "active",     "position", "rotation", "scale",
                                                  "components", "children"};
    for (const auto& [key, value] : entry.items()) {
      bool known = false;
      for (std::string_view k : kKnown)
        known = known || k == key;
      if (!known)
        FailHere(fmt::format("unknown setting '{}'", key));
    }
    if (const auto it = entry.find("tag"); it != entry.end()) {
      if (!it->is_string())
        FailHere("\"tag\" must be text");
      object.SetTag(it->get<std::string>());
    }
    if (const auto it = entry.find("layer"); it != entry.end()) {
      // Stays -1 for any value that is neither text nor a whole number, such as 2.5, so the range
      // check below refuses those too.
      int layer = -1;
      if (it->is_string()) {
        layer = TagsAndLayers::Current().NameToLayer(it->get<std::string>());
        if (layer < 0)
          FailHere(fmt::format("unknown layer '{}'", it->get<std::string>()));
      } else if (it->is_number_integer()) {
        layer = it->get<int>();
      }
      if (layer < 0 || layer >= 32)
        FailHere("\"layer\" must be a layer name or 0 to 31");
      object.SetLayer(layer);
    }
    if (const auto it = entry.find("active"); it != entry.end()) {
      if (!it->is_boolean())
        FailHere("\"active\" must be true or false");
      active = it->get<bool>();
    }
    Transform& transform = object.transform();
    // Starts from the present values, so a template copy keeps its prototype's position, rotation
    // or scale where the entry gives none.
    glm::vec3 position = transform.localPosition();
    glm::quat rotation = transform.localRotation();
    glm::vec3 scale = transform.localScale();
    ReadMember(entry, "position", position);
    ReadMember(entry, "rotation", rotation);
    ReadMember(entry, "scale", scale);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
  }

  void BuildComponent(const serial::Json& entry, GameObject& object) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      FailHere("a component entry needs a \"type\"");
    }
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Global().Find(typeName);
    Component* component = nullptr;
    // An object already has its transform, so such an entry sets fields on that one and adds
    // nothing.
    if (typeName == "Transform") {
      component = &object.transform();
    } else if (type == nullptr) {
      FailHere(fmt::format("unknown component type '{}'", typeName));
    } else {
      // A template instance's own component of that type takes the entry's fields.
      for (const auto& existing : object.components()) {
        // Compares the exact dynamic type, so a component of a derived class does not match. The
        // loop runs to the end: with several of the same type, the last takes the fields.
        const Component& held = *existing;
        if (std::type_index(typeid(held)) == type->type)
          component = existing.get();
      }
      if (component == nullptr) {
        if (!type->create)
          FailHere(fmt::format("component type '{}' cannot be made", typeName));
        component = &object.AddComponent(type->create(), type->executionOrder);
      }
    }
    for (const auto& [key, value] : entry.items()) {
      if (key != "type" && key != "fields" && key != "enabled") {
        FailHere(fmt::format("{}: unknown setting '{}'", typeName, key));
      }
    }
    if (const auto it = entry.find("enabled"); it != entry.end()) {
      if (!it->is_boolean())
        FailHere("\"enabled\" must be true or false");
      component->SetEnabled(it->get<bool>());
    }
    const auto fields = entry.find("fields");
    if (fields == entry.end())
      return;
    if (!fields->is_object())
      FailHere(fmt::format("{}: \"fields\" must be an object", typeName));
    for (const auto& [key, value] : fields->items()) {
      // `type` can be null here for a Transform that is not in the registry; each field is then
      // reported as unknown.
      const ComponentType::Field* field = type != nullptr ? type->FindField(key) : nullptr;
      if (field == nullptr)
        FailHere(fmt::format("unknown field '{}' of {}", key, typeName));
      // Set around the read so that failures and deferred references carry a member such as
      // "Door.speed".
      member_ = typeName + "." + key;
      field->read(*component, value, *this);
      member_.clear();
    }
  }

  // Runs when all objects of the document exist. `resolving_` points into refs_ while `assign`
  // runs, so an `assign` must not defer further references: growing the list could move the
  // elements being walked.
  void ResolveRefs() {
    paths_.Clear();
    for (PendingRef& ref : refs_) {
      GameObject* target = FindByPath(ref.path);
      if (target == nullptr) {
        throw SceneDocumentError(
            fmt::format("{}: no object at path '{}'", WhereAt(ref.node, ref.member), ref.path));
      }
      resolving_ = &ref;
      ref.assign(*target, ref.component);
      resolving_ = nullptr;
    }
    refs_.clear();
    // The index holds views of names and raw transform pointers, which must not outlast this pass.
    paths_.Clear();
  }

  // The object at `path`: its first part names a root (the first such root under which the
  // rest leads somewhere), every further part the first child of that name, ".." the parent.
  GameObject* FindByPath(std::string_view path) {
    // "Level/Doors/A" splits into "Level" and "Doors/A"; without a slash the rest is empty.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const auto childNamed = [this](const Transform& parent, std::string_view name) {
      return paths_.Child(parent, name);
    };
    // Roots may share a name, so each match is tried in order until one leads to the end of the
    // path.
    for (Transform* root : paths_.Roots(roots_, first)) {
      if (Transform* found = WalkPath(*root, rest, childNamed))
        return &found->gameObject();
    }
    return nullptr;
  }

  // Names to objects while the references of one read are resolved. A level names its zones
  // and their points by path, dozens under one parent: the roots and the children of a crowded
  // object are looked up by name instead of one by one, the first of each name as a search in
  // order would find it. Resolving sets fields and names or moves no object.
  class PathIndex {
   public:
    std::span<Transform* const> Roots(const std::vector<std::pair<GameObject*, bool>>& roots,
                                      std::string_view name) {
      // Filled on first use after Clear. Each name maps to a list because roots may share it, and
      // the returned span points into that list, so it is valid only until the next Clear.
      if (roots_.empty()) {
        for (const auto& [root, active] : roots)
          roots_[root->name()].push_back(&root->transform());
      }
      const auto found = roots_.find(name);
      if (found == roots_.end())
        return {};
      return found->second;
    }
    // Up to 8 children are searched in order; from 9 on, a name table is built at the first lookup
    // under that parent and used again for later ones.
    Transform* Child(const Transform& parent, std::string_view name) {
      const auto children = parent.children();
      if (children.size() <= kSearchedInOrder)
        return FirstChildNamed(parent, name);
      auto [byName, made] = children_.try_emplace(&parent);
      if (made) {
        // try_emplace leaves an existing entry alone, so the first child of a name wins, as in a
        // search in order.
        for (Transform* child : children)
          byName->second.try_emplace(child->gameObject().name(), child);
      }
      const auto found = byName->second.find(name);
      return found == byName->second.end() ? nullptr : found->second;
    }
    void Clear() {
      roots_.clear();
      children_.clear();
    }

   private:
    static constexpr std::size_t kSearchedInOrder = 8;
    std::unordered_map<std::string_view, std::vector<Transform*>> roots_;
    std::unordered_map<const Transform*, std::unordered_map<std::string_view, Transform*>>
        children_;
  };

  SceneDocuments& owner_;
  ObjectWorld& world_;
  // A view, not a copy: the name passed in must outlive the reader, because messages are built
  // from it.
  std::string_view document_;
  Scene scene_;
  std::vector<PathNode> nodes_;
  std::size_t node_ = kNoNode;  // the object being read
  std::size_t depth_ = 0;
  std::string member_;
  const PendingRef* resolving_ = nullptr;
  serial::ReadContext serial_;
  std::vector<std::pair<GameObject*, bool>> roots_;
  std::vector<PendingRef> refs_;
  PathIndex paths_;
  std::vector<Ref<GameObject>> created_;  // every root made so far, for clean-up on failure
};

SceneDocuments::SceneDocuments() {
  RegisterEngineJsonConverters();
}

namespace {
SceneDocuments::AssetResolver& DefaultAssetResolver() {
  // A local static is made on first use, so a resolver can be set even while other globals are
  // still being initialised.
  static SceneDocuments::AssetResolver resolver;
  return resolver;
}
}  // namespace

void SceneDocuments::SetDefaultAssetResolver(AssetResolver resolver) {
  DefaultAssetResolver() = std::move(resolver);
}

// The instance's own resolver has the final word, even if it returns an empty value; the
// process-wide default is asked only when there is none. With neither, the result is empty.
std::any SceneDocuments::ResolveAsset(std::string_view key, const std::type_info& wanted) const {
  if (assetResolver_)
    return assetResolver_(key, wanted);
  if (const AssetResolver& fallback = DefaultAssetResolver())
    return fallback(key, wanted);
  return {};
}

SceneDocuments& SceneDocuments::Current() {
  return Host::Current().Get<SceneDocuments>();
}

serial::Json SceneDocuments::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw SceneDocumentError(fmt::format("{}: cannot be read", path.string()));
  std::stringstream text;
  text << in.rdbuf();
  // Parse errors become SceneDocumentError, the type BuildObject catches when it adds the place of
  // the entry that asked for the template.
  try {
    return serial::ParseJson(text.str());
  } catch (const std::exception& e) {
    throw SceneDocumentError(fmt::format("{}: {}", path.string(), e.what()));
  }
}

// Keys are joined to folders under the data path, so a leading '/', any ".." and characters
// outside the list, such as '\\' or ':', are refused. The test for ".." covers the whole key, so
// "a..b" fails as well.
bool SceneDocuments::IsSafeKey(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.find("..") != std::string_view::npos)
    return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == ' ' || c == '_' || c == '-' || c == '.' || c == '(' || c == ')' ||
                    c == '/';
    if (!ok)
      return false;
  }
  return true;
}

// A given path decides alone: a refused key yields null, but an unreadable file throws. Without a
// path, the scene source is asked by name first, then the file in "Scenes"; if neither has it the
// result is null.
SceneDocuments::SharedDocument SceneDocuments::FindSceneDocument(std::string_view name,
                                                                 std::string_view path) {
  const std::filesystem::path& data = Host::Current().dataPath();
  if (!path.empty()) {
    if (!IsSafeKey(path))
      return nullptr;
    return std::make_shared<const serial::Json>(ReadFile(data / std::string(path)));
  }
  if (sceneSource_) {
    if (SharedDocument document = sceneSource_(name))
      return document;
  }
  if (!IsSafeKey(name))
    return nullptr;
  const std::filesystem::path file = data / "Scenes" / (std::string(name) + ".json");
  if (!std::filesystem::exists(file))
    return nullptr;
  return std::make_shared<const serial::Json>(ReadFile(file));
}

void SceneDocuments::Build(const serial::Json& document, std::string_view documentName,
                           Scene scene) {
  if (!document.is_object()) {
    throw SceneDocumentError(
        fmt::format("{}: a scene document must be a JSON object", documentName));
  }
  DocumentReader reader(*this, documentName, scene);
  std::vector<std::pair<GameObject*, bool>> roots;
  try {
    const auto objects = document.find("objects");
    if (objects != document.end())
      roots = reader.BuildRoots(*objects);
  } catch (...) {
    // Built roots are destroyed before the rethrow, so a failed build does not leave half a scene
    // behind.
    reader.DestroyBuilt();
    throw;
  }
  ObjectWorld& world = ObjectWorld::Current();
  // Switched on last, when all roots exist and their references are set, so the first root to wake
  // can already reach the others.
  for (auto& [root, active] : roots)
    world.SetActive(*root, active);
}

// Returns the cached prototype while it lives, and otherwise reads the document again. Callers
// copy the result and must not treat it as an object of their own scene.
GameObject& SceneDocuments::Prototype(std::string_view key) {
  for (auto& [name, prototype] : prototypes_) {
    if (name == key && prototype.IsAlive())
      return *prototype;
  }
  // building_ holds the keys under construction, outermost first. If A contains B and B contains
  // A, it holds A and B when A is asked for again, and the read stops here instead of recursing.
  if (std::find(building_.begin(), building_.end(), key) != building_.end()) {
    throw SceneDocumentError(fmt::format("template '{}' contains itself", key));
  }
  // Sixteen templates may be under construction at once; a request for one more inside them is
  // refused.
  if (building_.size() >= kMaxTemplateNesting) {
    throw SceneDocumentError(fmt::format("template '{}': templates are nested deeper than {}", key,
                                         kMaxTemplateNesting));
  }
  std::optional<serial::Json> document;
  if (templateSource_)
    document = templateSource_(key);
  if (!document) {
    if (!IsSafeKey(key))
      throw SceneDocumentError(fmt::format("template key '{}' is not valid", key));
    const std::filesystem::path file =
        Host::Current().dataPath() / "Templates" / (std::string(key) + ".json");
    if (!std::filesystem::exists(file)) {
      throw SceneDocumentError(fmt::format("no template '{}'", key));
    }
    document = ReadFile(file);
  }
  ObjectWorld& world = ObjectWorld::Current();
  // Made on first need, and again if the scene has gone. It is added as not activated.
  if (!prototypeScene_.IsValid())
    prototypeScene_ = world.AddScene("Templates", "", -1, false);
  // A template may be written as a bare object entry or as a document whose "objects" array holds
  // one. `entry` points into `document`, which must stay alive until the read ends.
  const serial::Json* entry = &*document;
  if (const auto objects = document->find("objects"); objects != document->end()) {
    if (!objects->is_array() || objects->size() != 1) {
      throw SceneDocumentError(fmt::format("template '{}': holds exactly one root object", key));
    }
    entry = &(*objects)[0];
  }
  const std::string documentName = fmt::format("template '{}'", key);
  DocumentReader reader(*this, documentName, prototypeScene_);
  building_.emplace_back(key);
  GameObject* root;
  bool active = true;
  try {
    root = &reader.BuildSingle(*entry, active);
  } catch (...) {
    // Popped on the failure path too; a key left behind would make the next request for it look
    // like a template containing itself.
    building_.pop_back();
    reader.DestroyBuilt();
    throw;
  }
  building_.pop_back();
  // The prototype's own flag is what copies start with; its scene never wakes it.
  world.SetActive(*root, active);
  // Cached only after a full read, so a template that failed is read afresh at the next request.
  prototypes_.push_back({std::string(key), Ref<GameObject>(root)});
  return *root;
}

GameObject& SceneDocuments::InstantiateTemplate(std::string_view key, Transform* parent) {
  GameObject& prototype = Prototype(key);
  GameObject& copy = Instantiate(prototype, parent);
  // Gives the copy the prototype's plain name, whatever name Instantiate chose.
  copy.SetName(prototype.name());
  return copy;
}

}  // namespace zorrel::engine
