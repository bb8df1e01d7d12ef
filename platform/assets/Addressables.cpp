/*
 * Looks assets up in a catalogue by key or guid and hands them out through operations that finish
 * later. A load or instantiation is put in pending_ by Queue; the Update hook runs what is waiting
 * once a frame, or a caller forces one operation through its waitForCompletion. A load then picks
 * the provider registered for the entry's type and completes the operation with the value and its
 * type. Scene loads skip the queue and follow the scene manager's own completion, and scene
 * documents resolve assets at once through ResolveForDocument. The catalogue is read on the first
 * lookup, and the locators are rebuilt from it when entries have changed.
 */
#include "platform/assets/Addressables.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/animation/TimelineDocument.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"

namespace zorrel::assets {
namespace {

// Binary mode keeps the bytes as they are in the file. The exception thrown for an unreadable file
// becomes a failed operation when a queued load runs this.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw std::runtime_error("Cannot read " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Holds a template that the scene documents own for the run, without owning it.
std::shared_ptr<engine::GameObject> Borrow(engine::GameObject& object) {
  // The aliasing constructor with an empty owner gives a pointer that is set but has a use count
  // of 0: nothing is deleted through it, and it does not keep the object alive. A weak_ptr made
  // from it counts as expired at once.
  return std::shared_ptr<engine::GameObject>(std::shared_ptr<void>(), &object);
}

}  // namespace

// An empty type matches any location. The result is false both for an unknown key and for a known
// key with no location of the wanted type, and `out` is empty in both cases.
bool ResourceLocator::Locate(const std::string& key, std::string_view type,
                             std::vector<ResourceLocation>& out) const {
  out.clear();
  auto it = locations.find(key);
  if (it == locations.end())
    return false;
  for (const auto& location : it->second) {
    if (type.empty() || location.type == type)
      out.push_back(location);
  }
  return !out.empty();
}

// Scene documents name assets by catalogue key ({ "asset": "MoneyBill" } in a field that holds an
// object, { "asset": "Icons/Coin" } in a sprite field): the library of the running host answers.
namespace {
// The constant exists for its initialiser, which installs the resolver during static
// initialisation. No host has to exist then, so the lambda looks for one on each call and answers
// with an empty value when there is none.
[[maybe_unused]] const bool kDocumentResolverRegistered =
    (engine::SceneDocuments::SetDefaultAssetResolver(
         [](std::string_view key, const std::type_info& wanted) -> std::any {
           if (engine::Host::TryCurrent() == nullptr)
             return {};
           return Addressables::Current().ResolveForDocument(key, wanted);
         }),
     true);
}  // namespace

Addressables::Addressables() {
  // The hook captures this object, so the object must stay at its address while the hook is in
  // place.
  hook_ = engine::Host::Current().AddHook(engine::FramePhase::Update, [this] { RunPending(); });
  const std::filesystem::path folder = engine::Host::Current().dataPath() / "Addressables";
  // Each provider returns a std::any holding a shared_ptr to a non-const object, together with the
  // type of that object. The casts in ResolveForDocument and the type check in StartLoad rely on
  // the two agreeing.
  RegisterProvider("GameObject", [](const CatalogEntry& e) {
    const std::string templateKey = e.settings.value("template", e.key);
    return std::pair<std::any, std::type_index>(
        Borrow(engine::SceneDocuments::Current().Prototype(templateKey)),
        typeid(engine::GameObject));
  });
  RegisterProvider("Sprite", [](const CatalogEntry& e) {
    const auto size = e.settings.value("size", std::vector<float>{64, 64});
    // Each missing number falls back to 64 on its own, so a size of [32] gives 32 by 64.
    auto sprite =
        render::MakeSprite(e.key, size.size() > 0 ? size[0] : 64, size.size() > 1 ? size[1] : 64);
    // The const is cast away because any_cast matches types exactly: a pointer to a const Sprite
    // stored here would not be found by the cast to shared_ptr<Sprite>.
    return std::pair<std::any, std::type_index>(std::const_pointer_cast<render::Sprite>(sprite),
                                                typeid(render::Sprite));
  });
  RegisterProvider("AudioClip", [](const CatalogEntry& e) {
    auto clip = std::const_pointer_cast<audio::AudioClip>(
        audio::MakeClip(e.key, e.settings.value("length", 1.0f)));
    return std::pair<std::any, std::type_index>(clip, typeid(audio::AudioClip));
  });
  // `folder` is captured by value, since the provider is called long after the constructor's local
  // is gone.
  RegisterProvider("TextAsset", [folder](const CatalogEntry& e) {
    auto asset = std::make_shared<TextAsset>();
    asset->name = e.key;
    if (e.settings.contains("file")) {
      const std::string file = e.settings["file"].get<std::string>();
      // A refused name throws before any path is built from it. In a queued load the exception
      // ends up as the operation's error text.
      if (!engine::SceneDocuments::IsSafeKey(file))
        throw std::runtime_error("Unsafe asset file name " + file);
      asset->text = ReadText(folder / file);
    } else {
      asset->text = e.settings.value("text", std::string());
    }
    return std::pair<std::any, std::type_index>(asset, typeid(TextAsset));
  });
  // Each load reads the document anew: a caller that changes its clips (a counter's values)
  // changes its own copy, not every player's.
  RegisterProvider("Timeline", [folder](const CatalogEntry& e) {
    // Settings that are not an object cannot be asked for a field, so the file name then comes
    // from the key alone: "Intro" reads "Intro.json".
    const std::string file =
        e.settings.is_object() ? e.settings.value("file", e.key + ".json") : e.key + ".json";
    if (!engine::SceneDocuments::IsSafeKey(file))
      throw std::runtime_error("Unsafe asset file name " + file);
    auto timeline = animation::ReadTimelineText(ReadText(folder / file), e.key);
    return std::pair<std::any, std::type_index>(timeline, typeid(animation::TimelineAsset));
  });
}

Addressables::~Addressables() {
  // The run is over: a load still pending never finishes. Its listeners are dropped without
  // being called, so a coroutine awaiting it unwinds with Canceled and its frame is freed
  // instead of leaking with everything it holds.
  for (const Pending& p : pending_)
    p.op->completed.Clear();
}

// Answers at once, without an operation and without counting a load. An unknown key, an
// unregistered type or a field of another type gives an empty any; exceptions from a provider pass
// through to the caller.
std::any Addressables::ResolveForDocument(std::string_view key, const std::type_info& wanted) {
  const CatalogEntry* entry = Find(key);
  if (entry == nullptr)
    return {};
  if (entry->type == "GameObject") {
    // Templates are shared: the field gets the prototype, which pools and spawns copy.
    engine::GameObject* prototype =
        &engine::SceneDocuments::Current().Prototype(entry->settings.value("template", entry->key));
    // The field type has to match exactly, so the raw pointer and the Ref are each returned in
    // their own form.
    if (wanted == typeid(engine::GameObject*))
      return prototype;
    if (wanted == typeid(engine::Ref<engine::GameObject>))
      return engine::Ref<engine::GameObject>(prototype);
    return {};
  }
  const auto provider = providers_.find(entry->type);
  if (provider == providers_.end())
    return {};
  // The asset is made before its type is compared with the field, so a mismatch still costs a
  // provider call.
  auto [asset, type] = provider->second(*entry);
  // The any holds a shared_ptr<Sprite>; it is unpacked and stored again as a SpritePtr, because
  // the receiver asked for exactly that type.
  if (type == typeid(render::Sprite) && wanted == typeid(render::SpritePtr))
    return render::SpritePtr(std::any_cast<std::shared_ptr<render::Sprite>>(asset));
  if (type == typeid(animation::TimelineAsset) &&
      wanted == typeid(std::shared_ptr<animation::TimelineAsset>))
    return asset;
  if (type == typeid(audio::AudioClip) && wanted == typeid(audio::AudioClipPtr))
    return audio::AudioClipPtr(std::any_cast<std::shared_ptr<audio::AudioClip>>(asset));
  return {};
}

Addressables& Addressables::Current() {
  return engine::Host::Current().Get<Addressables>();
}

void Addressables::EnsureCatalog() {
  if (catalogLoaded_)
    return;
  // Set before the file is looked for, so a missing or failing catalogue is not tried again on
  // each lookup. Without the file the catalogue simply stays empty.
  catalogLoaded_ = true;
  const auto file = engine::Host::Current().dataPath() / "Addressables" / "catalog.json";
  if (std::filesystem::exists(file))
    LoadCatalog(file);
}

// Appends to what is already there. Calling it before the first lookup also keeps the default
// catalog.json from being read.
void Addressables::LoadCatalog(const std::filesystem::path& file) {
  catalogLoaded_ = true;
  const serial::Json catalog = engine::SceneDocuments::ReadFile(file);
  // `key` and `type` are required, and at() throws without them; `guid` and `labels` may be
  // absent. Entries read before a throw stay in the catalogue.
  for (const auto& item : catalog.at("entries")) {
    CatalogEntry entry;
    entry.key = item.at("key").get<std::string>();
    entry.guid = item.value("guid", std::string());
    entry.type = item.at("type").get<std::string>();
    entry.labels = item.value("labels", std::vector<std::string>());
    // The whole item is kept, so each provider can read fields of its own, such as `template`,
    // `size` or `length`.
    entry.settings = item;
    AddEntry(std::move(entry));
  }
}

// When a key is added twice, byKey_ points to the later entry, while the earlier one stays in
// entries_ and still appears in the locators. Adding an entry by hand counts as having a
// catalogue, so the default file is not read afterwards.
void Addressables::AddEntry(CatalogEntry entry) {
  catalogLoaded_ = true;
  // The maps hold an index rather than a pointer, because entries_ may move its elements when it
  // grows.
  const std::size_t index = entries_.size();
  byKey_[entry.key] = index;
  if (!entry.guid.empty())
    byKey_[entry.guid] = index;
  entries_.push_back(std::move(entry));
  locatorsDirty_ = true;
}

// Registering a type again replaces its provider, the built-in ones included.
void Addressables::RegisterProvider(std::string type, Provider provider) {
  providers_[std::move(type)] = std::move(provider);
}

// The first call may read the catalogue, even though the method is const. The returned pointer
// leads into entries_ and is good only until the next entry is added; null means an unknown key.
const CatalogEntry* Addressables::Find(std::string_view key) const {
  const_cast<Addressables*>(this)->EnsureCatalog();
  auto it = byKey_.find(std::string(key));
  return it == byKey_.end() ? nullptr : &entries_[it->second];
}

bool Addressables::IsValidKey(std::string_view key) const {
  return !key.empty() && Find(key) != nullptr;
}

// Makes an operation whose work runs later, either from RunPending or when a caller waits for it.
// pending_ holds the operation strongly, so the work is done even if the caller drops its handle
// before the frame comes.
std::shared_ptr<Operation> Addressables::Queue(std::string name,
                                               std::function<void(Operation&)> finish) {
  auto op = std::make_shared<Operation>();
  op->debugName = std::move(name);
  // The closure is stored inside the operation itself, so a strong pointer here would form a cycle
  // and the operation would never be freed.
  std::weak_ptr<Operation> weak = op;
  auto run = [this, weak, finish = std::move(finish)] {
    auto alive = weak.lock();
    if (!alive || alive->done)
      return;
    // Needed when a caller waits before the frame does its work; from RunPending the list has
    // already been swapped out and there is usually nothing to erase.
    std::erase_if(pending_, [&](const Pending& p) { return p.op == alive; });
    try {
      finish(*alive);
    } catch (const std::exception& error) {
      // An exception from a provider or from making a copy becomes a failed result, so it does not
      // escape into the frame loop and stop the other operations.
      alive->Complete({}, typeid(void), false, error.what());
    }
  };
  op->waitForCompletion = run;
  pending_.push_back({op, run});
  return op;
}

void Addressables::RunPending() {
  // Everything asked for before this frame completes now; what completions ask for waits.
  std::vector<Pending> due;
  due.swap(pending_);
  for (auto& p : due) {
    // An operation in this batch may already be done, because a completion that ran before it
    // waited for it.
    if (!p.op->done)
      p.finish();
  }
}

// `type` is the type the caller expects, with void standing for any. The counter goes up per
// request, whether or not the load succeeds.
std::shared_ptr<Operation> Addressables::StartLoad(std::string_view key, std::type_index type) {
  ++loadsStarted_;
  // Copied, because the view may no longer be valid when the queued work runs.
  const std::string name(key);
  return Queue(name, [this, name, type](Operation& op) {
    // Looked up when the work runs, so an entry added after the call but before the frame is still
    // found.
    const CatalogEntry* entry = Find(name);
    if (entry == nullptr) {
      op.Complete({}, typeid(void), false,
                  "InvalidKeyException: no asset has the key '" + name + "'");
      return;
    }
    auto provider = providers_.find(entry->type);
    if (provider == providers_.end()) {
      op.Complete({}, typeid(void), false, "No provider for assets of type " + entry->type);
      return;
    }
    auto [value, valueType] = provider->second(*entry);
    // Asking for a Sprite with the key of an AudioClip ends here: the provider has run, but its
    // value is dropped and the operation fails.
    if (type != typeid(void) && valueType != type) {
      op.Complete({}, typeid(void), false,
                  "The asset '" + name + "' is a " + entry->type + ", not the type asked for");
      return;
    }
    op.Complete(std::move(value), valueType, true, {});
  });
}

// The priority and releaseOnUnload arguments have no effect here. The operation is completed by
// the scene manager's event and does not pass through pending_.
TypedHandle<SceneInstance> Addressables::LoadSceneAsync(std::string_view key,
                                                        engine::LoadSceneMode mode,
                                                        bool activateOnLoad, int /*priority*/,
                                                        bool /*releaseOnUnload*/) {
  auto op = std::make_shared<Operation>();
  op->debugName = std::string(key);
  const CatalogEntry* entry = Find(key);
  // A catalogue entry of type Scene may name another scene in its `scene` field. Any other key,
  // known or not, is taken as the scene name itself.
  const std::string sceneName = entry != nullptr && entry->type == "Scene"
                                    ? entry->settings.value("scene", entry->key)
                                    : std::string(key);
  auto load = engine::SceneManager::LoadSceneAsync(sceneName, mode);
  if (!load) {
    op->Complete({}, typeid(void), false, "Cannot load the scene '" + sceneName + "'");
    return TypedHandle<SceneInstance>(op);
  }
  load->SetAllowSceneActivation(activateOnLoad);
  // The handler holds the operation weakly: once all handles are gone the scene still loads, but
  // there is nobody left to tell.
  std::weak_ptr<Operation> weak = op;
  // The scene operation raises its completion once and goes with its handlers: the handler
  // stays subscribed until then and owns nothing of its own subscription.
  load->completed()
      .Subscribe([weak](engine::AsyncOperation& done) {
        if (auto alive = weak.lock()) {
          auto instance = std::make_shared<SceneInstance>(SceneInstance{done.scene()});
          alive->Complete(instance, typeid(SceneInstance), done.error().empty(), done.error());
        }
      })
      .Release();
  return TypedHandle<SceneInstance>(op);
}

TypedHandle<SceneInstance> Addressables::UnloadSceneAsync(const AsyncOperationHandle& sceneHandle,
                                                          bool autoRelease) {
  auto op = std::make_shared<Operation>();
  // An empty result means the handle does not carry a loaded scene, and the returned operation has
  // failed already.
  auto scene = TypedHandle<SceneInstance>::Convert(sceneHandle).Result();
  if (!scene) {
    op->Complete({}, typeid(void), false, "Not a loaded scene");
    return TypedHandle<SceneInstance>(op);
  }
  op->debugName = scene->scene.name();
  auto unload = engine::SceneManager::UnloadSceneAsync(scene->scene);
  if (!unload) {
    op->Complete({}, typeid(void), false, "Cannot unload the scene '" + op->debugName + "'");
    return TypedHandle<SceneInstance>(op);
  }
  std::weak_ptr<Operation> weak = op;
  // With autoRelease the handler keeps a copy of the scene's handle; otherwise it gets an empty
  // one, which its IsValid test skips.
  AsyncOperationHandle released = autoRelease ? sceneHandle : AsyncOperationHandle();
  unload->completed()
      .Subscribe([this, weak, scene, released](engine::AsyncOperation& done) {
        // Released before completing, so whoever listens to the unload already sees the scene's
        // handle as released. This happens even if the unload reports an error or its own handle
        // is gone.
        if (released.IsValid())
          Release(released);
        if (auto alive = weak.lock())
          alive->Complete(scene, typeid(SceneInstance), done.error().empty(), done.error());
      })
      .Release();
  return TypedHandle<SceneInstance>(op);
}

// Marks the operation and counts it; it does not destroy the asset itself. A second release, or an
// empty handle, changes nothing, so each operation is counted once.
void Addressables::Release(const AsyncOperationHandle& handle) {
  if (!handle.operation() || handle.operation()->released)
    return;
  handle.operation()->released = true;
  ++releasedCount_;
}

TypedHandle<engine::GameObject> Addressables::InstantiateAsync(std::string_view key,
                                                               glm::vec3 position,
                                                               glm::quat rotation,
                                                               engine::Transform* parent,
                                                               bool trackHandle) {
  // Both overloads share the queued work in Instantiate and differ only in this function, which
  // decides how the copy is placed.
  return Instantiate(key, parent, trackHandle,
                     [position, rotation](const engine::GameObject& prototype,
                                          engine::Transform* under) -> engine::GameObject& {
                       return engine::Instantiate(prototype, position, rotation, under);
                     });
}

TypedHandle<engine::GameObject> Addressables::InstantiateAsync(std::string_view key,
                                                               engine::Transform* parent,
                                                               bool instantiateInWorldSpace,
                                                               bool trackHandle) {
  return Instantiate(key, parent, trackHandle,
                     [instantiateInWorldSpace](const engine::GameObject& prototype,
                                               engine::Transform* under) -> engine::GameObject& {
                       return engine::Instantiate(prototype, under, instantiateInWorldSpace);
                     });
}

// The copy is made when the operation runs, not during this call, so key, parent and copy function
// are all stored until then.
TypedHandle<engine::GameObject> Addressables::Instantiate(std::string_view key,
                                                          engine::Transform* parent,
                                                          bool trackHandle, MakeCopy make) {
  const std::string name(key);
  // A Ref instead of a raw pointer, since the parent may be destroyed before the frame runs the
  // work.
  engine::Ref<engine::Transform> parentRef(parent);
  return TypedHandle<engine::GameObject>(Queue(name, [this, name, parentRef, trackHandle,
                                                      hadParent = parent != nullptr,
                                                      make = std::move(make)](Operation& op) {
    const CatalogEntry* entry = Find(name);
    if (entry == nullptr || entry->type != "GameObject") {
      op.Complete({}, typeid(void), false,
                  "InvalidKeyException: no template has the key '" + name + "'");
      return;
    }
    engine::GameObject& prototype =
        engine::SceneDocuments::Current().Prototype(entry->settings.value("template", entry->key));
    engine::Transform* under = parentRef.Get();
    // A null from the Ref can mean that no parent was given or that it has since been destroyed;
    // hadParent tells them apart. Without it, the copy would land at the top level when its parent
    // is gone.
    if (hadParent && under == nullptr) {
      op.Complete({}, typeid(void), false, "The parent of '" + name + "' was destroyed");
      return;
    }
    engine::GameObject& copy = make(prototype, under);
    // Only tracked copies can be handed back through ReleaseInstance.
    if (trackHandle)
      instances_.push_back(engine::Ref<engine::GameObject>(copy));
    // The handle borrows the copy, so dropping the handle does not destroy the object.
    op.Complete(Borrow(copy), typeid(engine::GameObject), true, {});
  }));
}

// Returns false and leaves the object alone when it was not tracked or has been released before.
// The entry is erased before Destroy, so a second call for the same object finds nothing.
bool Addressables::ReleaseInstance(engine::GameObject& object) {
  auto it =
      std::find_if(instances_.begin(), instances_.end(),
                   [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == &object; });
  if (it == instances_.end())
    return false;
  instances_.erase(it);
  engine::Object::Destroy(&object);
  return true;
}

// Nothing is downloaded: the operation has succeeded before the handle is returned, and the key is
// not looked up but only serves as its debug name.
AsyncOperationHandle Addressables::DownloadDependenciesAsync(std::string_view key,
                                                             bool /*autoReleaseHandle*/) {
  auto op = std::make_shared<Operation>();
  op->debugName = std::string(key);
  op->Complete({}, typeid(void), true, {});
  return AsyncOperationHandle(op);
}

AsyncOperationHandle Addressables::DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                                             MergeMode, bool autoReleaseHandle) {
  // Only the first key is passed on, as the debug name; an empty list gives an empty name.
  return DownloadDependenciesAsync(
      keys.empty() ? std::string_view() : std::string_view(keys.front()), autoReleaseHandle);
}

void Addressables::RebuildLocators() {
  // Comes first, because reading the catalogue adds entries and marks the locators dirty; the flag
  // is cleared at the very end.
  EnsureCatalog();
  locators_.clear();
  ResourceLocator locator;
  auto add = [&](const std::string& key, const ResourceLocation& location) {
    // `added` is true only the first time a key is seen, so `keys` lists each one once, in
    // catalogue order, while the locations pile up under it.
    auto [it, added] = locator.locations.try_emplace(key);
    if (added)
      locator.keys.push_back(key);
    it->second.push_back(location);
  };
  for (const auto& e : entries_) {
    // An entry without a guid uses its key as the internal id.
    const ResourceLocation location{e.key, e.guid.empty() ? e.key : e.guid, e.type};
    add(e.key, location);
    if (!e.guid.empty())
      add(e.guid, location);
    // A label gathers all entries that carry it: two entries labelled "ui" give two locations
    // under "ui".
    for (const auto& label : e.labels)
      add(label, location);
  }
  locators_.push_back(std::move(locator));
  locatorsDirty_ = false;
}

// The reference stays valid, but the locators inside are replaced by the first call after an entry
// was added, so references to single elements should not be kept.
const std::vector<ResourceLocator>& Addressables::ResourceLocators() {
  if (locatorsDirty_)
    RebuildLocators();
  return locators_;
}

TypedHandle<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(
    std::string_view key, std::string_view type) {
  const std::string name(key);
  const std::string wanted(type);
  return TypedHandle<std::vector<ResourceLocation>>(
      Queue(name, [this, name, wanted](Operation& op) {
        auto found = std::make_shared<std::vector<ResourceLocation>>();
        std::vector<ResourceLocation> part;
        for (const auto& locator : ResourceLocators()) {
          // Locate clears `part` on each call, so the results of one locator are not added twice.
          // A key that matches nothing still completes successfully, with an empty list, where
          // StartLoad would fail.
          if (locator.Locate(name, wanted, part))
            found->insert(found->end(), part.begin(), part.end());
        }
        op.Complete(found, typeid(std::vector<ResourceLocation>), true, {});
      }));
}

}  // namespace zorrel::assets
