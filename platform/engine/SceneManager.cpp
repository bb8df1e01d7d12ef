/*
 * Loads, switches and unloads scenes through one queue that is worked off in order, and offers the
 * static calls the rest of the engine uses for it. A request is checked when it is queued, then
 * Process builds the scene from its document, activates it and completes the AsyncOperation the
 * caller holds. Unloads pass through the same queue, so they keep their place between loads. The
 * scenes themselves live in ObjectWorld, while the loader keeps the build list, the queue and the
 * events. Process must run for queued work to happen: the world calls it through sceneStep, and
 * LoadScene calls it directly outside a frame.
 */
#include "platform/engine/SceneManager.h"

#include <filesystem>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {
namespace {
// The filter behind counts, lookups and unloads: a scene that is built but still held from
// activation does not show, nor does the keep-alive scene.
bool Listed(const ObjectWorld::SceneData& scene) {
  return scene.loaded && !scene.keepAlive;
}

int ListedCount(ObjectWorld& world) {
  int count = 0;
  for (const auto& scene : world.scenes())
    count += Listed(*scene) ? 1 : 0;
  return count;
}

void ChangeActive(ObjectWorld& world, SceneLoader& loader, Scene next) {
  const Scene previous = world.activeScene();
  if (previous == next)
    return;
  // The id is set before the event, so a listener that asks for the active scene already gets the
  // new one. Setting the scene that is already active raises nothing.
  world.SetActiveSceneId(next.handle());
  loader.activeSceneChanged.Invoke(previous, next);
}
}  // namespace

// ---- the loader

SceneLoader::SceneLoader() {
  // The hook captures this, so the destructor has to clear it. It uses TryCurrent because there
  // may be no host left by then.
  ObjectWorld::Current().sceneStep = [this] { Process(); };
}

SceneLoader::~SceneLoader() {
  if (Host* host = Host::TryCurrent())
    host->world().sceneStep = nullptr;
}

SceneLoader& SceneLoader::Current() {
  return Host::Current().Get<SceneLoader>();
}

// Read on first use and cached, so the returned reference stays usable while the loader lives.
const std::vector<SceneLoader::BuildEntry>& SceneLoader::buildList() {
  if (buildList_)
    return *buildList_;
  // Filled before the file is looked at: a missing or rejected file then counts as an empty list
  // and is not read again on each call.
  buildList_.emplace();
  const std::filesystem::path file = Host::Current().dataPath() / "Scenes" / "build.json";
  if (!std::filesystem::exists(file))
    return *buildList_;
  try {
    const serial::Json document = SceneDocuments::ReadFile(file);
    const auto scenes = document.find("scenes");
    if (scenes == document.end() || !scenes->is_array()) {
      throw SceneDocumentError(fmt::format("{}: \"scenes\" must be an array", file.string()));
    }
    for (const auto& entry : *scenes) {
      BuildEntry scene;
      if (entry.is_string()) {
        scene.name = entry.get<std::string>();
      } else if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
        scene.name = entry["name"].get<std::string>();
        if (entry.contains("path") && entry["path"].is_string()) {
          scene.path = entry["path"].get<std::string>();
        }
      } else {
        throw SceneDocumentError(
            fmt::format("{}: a scene is a name or {{ \"name\", \"path\" }}", file.string()));
      }
      // An entry "Arena" without a path becomes "Scenes/Arena.json".
      if (scene.path.empty())
        scene.path = "Scenes/" + scene.name + ".json";
      if (!SceneDocuments::IsSafeKey(scene.path)) {
        throw SceneDocumentError(
            fmt::format("{}: scene path '{}' is not valid", file.string(), scene.path));
      }
      buildList_->push_back(std::move(scene));
    }
  } catch (const SceneDocumentError& e) {
    Debug::LogError(e.what());
    // One bad entry empties the whole list, so build indices never refer to a half-read file.
    buildList_->clear();
  }
  return *buildList_;
}

// With duplicate names the first entry wins; -1 means the name is not in the list.
int SceneLoader::BuildIndexOf(std::string_view name) {
  const auto& list = buildList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

// An index of zero or more decides and replaces the name; a negative one means look up by name.
// Returns null, after logging, when the request is refused.
std::shared_ptr<AsyncOperation> SceneLoader::QueueLoad(std::string_view name, int buildIndex,
                                                       LoadSceneMode mode) {
  const auto& list = buildList();
  if (buildIndex >= 0) {
    if (buildIndex >= static_cast<int>(list.size())) {
      Debug::LogError(fmt::format("Cannot load scene: build index {} is out of range", buildIndex));
      return nullptr;
    }
    name = list[static_cast<std::size_t>(buildIndex)].name;
  } else {
    buildIndex = BuildIndexOf(name);
  }
  // A name outside the build list is still allowed, since the scene source may know it, but it
  // must pass the key check. Listed scenes had their paths checked when the list was read.
  if (buildIndex < 0 && !SceneDocuments::IsSafeKey(name)) {
    Debug::LogError(fmt::format("Cannot load scene '{}': not a scene name", name));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  queue_.push_back({Operation::Kind::Load, op, std::string(name), buildIndex, mode});
  return op;
}

std::shared_ptr<AsyncOperation> SceneLoader::QueueUnload(Scene scene) {
  ObjectWorld& world = ObjectWorld::Current();
  const auto* data = world.FindScene(scene.handle());
  if (data == nullptr || !Listed(*data)) {
    Debug::LogError("Cannot unload a scene that is not loaded");
    return nullptr;
  }
  // The keep-alive scene is not counted, so one level plus kept objects counts as 1 and the unload
  // is refused.
  if (ListedCount(world) <= 1) {
    Debug::LogError(fmt::format("Cannot unload '{}': it is the last loaded scene", data->name));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = scene;
  queue_.push_back({Operation::Kind::Unload, op, data->name, data->buildIndex});
  return op;
}

// Runs operations strictly in order until the queue is empty or the front one must wait.
void SceneLoader::Process() {
  if (processing_)
    return;  // a load callback that loads again queues; this loop picks it up
  processing_ = true;
  while (!queue_.empty()) {
    // Callbacks may queue more work during Step; push_back on a deque leaves the reference to the
    // front element valid.
    if (!Step(queue_.front()))
      break;
    // Taken off the queue before Finish, so completion listeners run when this operation is no
    // longer at the front.
    Operation done = std::move(queue_.front());
    queue_.pop_front();
    Finish(done);
  }
  processing_ = false;
}

bool SceneLoader::Step(Operation& operation) {
  if (operation.kind == Operation::Kind::Unload) {
    // A Single load queued earlier may already have removed this scene; the operation then
    // completes with nothing to do.
    if (operation.op->scene_.IsValid())
      Unload(operation.op->scene_);
    return true;
  }
  // A held load comes through here on every Process, and the flag keeps it from being built twice.
  if (!operation.built) {
    operation.built = true;
    Build(operation);
    // A failed build still counts as finished: it leaves the queue and completes with its error
    // set, without activation or sceneLoaded.
    if (!operation.op->error_.empty())
      return true;
  }
  if (!operation.op->allowSceneActivation_)
    return false;  // held: it and all behind it wait
  Activate(operation);
  return true;
}

void SceneLoader::Build(Operation& operation) {
  ObjectWorld& world = ObjectWorld::Current();
  SceneDocuments& documents = SceneDocuments::Current();
  std::string path;
  if (operation.buildIndex >= 0) {
    path = buildList()[static_cast<std::size_t>(operation.buildIndex)].path;
  }
  const std::string documentName = path.empty() ? "Scenes/" + operation.name + ".json" : path;
  // Declared outside the try so the handler can drop a scene that was added before building
  // failed.
  Scene scene;
  try {
    const SceneDocuments::SharedDocument document =
        documents.FindSceneDocument(operation.name, path);
    if (!document)
      throw SceneDocumentError(fmt::format("no scene '{}'", operation.name));
    scene = world.AddScene(operation.name, path, operation.buildIndex, false);
    documents.Build(*document, documentName, scene);
  } catch (const std::exception& e) {
    operation.op->error_ = e.what();
    Debug::LogError(fmt::format("Scene '{}' could not be loaded: {}", operation.name, e.what()));
    if (scene.IsValid())
      world.ForgetScene(scene);
    return;
  }
  operation.op->scene_ = scene;
  // Stays at 0.9 while activation is held; Finish sets it to 1.
  operation.op->progress_ = 0.9f;
}

void SceneLoader::Activate(Operation& operation) {
  ObjectWorld& world = ObjectWorld::Current();
  const Scene scene = operation.op->scene_;
  if (operation.mode == LoadSceneMode::Single) {
    // Handles are collected first because Unload removes scenes from the world, which must not
    // happen while its list is being walked.
    std::vector<Scene> others;
    for (const auto& data : world.scenes()) {
      if (Listed(*data) && data->id != scene.handle())
        others.push_back(Scene(data->id));
    }
    // The new scene is active before the old ones go, so nothing lands in a dying scene.
    world.FindScene(scene.handle())->loaded = true;
    ChangeActive(world, *this, scene);
    for (Scene other : others)
      Unload(other);
  }
  // In Single mode the new scene is activated only after the others are gone. An additive load
  // skips that block and leaves the active scene as it was.
  world.ActivateScene(scene);
  ++loadedTotal;
  sceneLoaded.Invoke(scene, operation.mode);
}

void SceneLoader::Unload(Scene scene) {
  ObjectWorld& world = ObjectWorld::Current();
  world.ClearScene(scene);
  if (world.activeScene() == scene) {
    for (const auto& data : world.scenes()) {
      if (Listed(*data)) {
        ChangeActive(world, *this, Scene(data->id));
        break;
      }
    }
  }
  // Listeners are told before ForgetScene, and after any change of active scene.
  sceneUnloaded.Invoke(scene);
  world.ForgetScene(scene);
}

void SceneLoader::Finish(Operation& operation) {
  operation.op->progress_ = 1;
  operation.op->done_ = true;
  operation.op->completed_.Invoke(*operation.op);
}

// ---- the static face

Scene SceneManager::GetActiveScene() {
  return ObjectWorld::Current().activeScene();
}

bool SceneManager::SetActiveScene(Scene scene) {
  ObjectWorld& world = ObjectWorld::Current();
  const auto* data = world.FindScene(scene.handle());
  if (data == nullptr || !Listed(*data))
    return false;
  ChangeActive(world, SceneLoader::Current(), scene);
  return true;
}

// Build index -1 marks a scene that has no entry in the build list.
Scene SceneManager::CreateScene(std::string_view name) {
  return ObjectWorld::Current().AddScene(name, "", -1, true);
}

int SceneManager::sceneCount() {
  return ListedCount(ObjectWorld::Current());
}

Scene SceneManager::GetSceneAt(int index) {
  for (const auto& scene : ObjectWorld::Current().scenes()) {
    // The index only counts down on listed scenes. With A and B listed, index 1 drops to 0 at A
    // and matches at B; a negative index never reaches 0 and gives an empty Scene.
    if (Listed(*scene) && index-- == 0)
      return Scene(scene->id);
  }
  return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  for (const auto& scene : ObjectWorld::Current().scenes()) {
    if (Listed(*scene) && scene->name == name)
      return Scene(scene->id);
  }
  return {};
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (const auto& scene : ObjectWorld::Current().scenes()) {
    // Scenes from outside the build list carry -1, so without the check for zero or more, asking
    // for -1 would return one of them.
    if (Listed(*scene) && buildIndex >= 0 && scene->buildIndex == buildIndex) {
      return Scene(scene->id);
    }
  }
  return {};
}

Scene SceneManager::KeepAliveScene() {
  return ObjectWorld::Current().keepAliveScene();
}

std::vector<GameObject*> SceneManager::AllRootObjects() {
  std::vector<GameObject*> out;
  VisitRootObjects([&](GameObject& root) {
    out.push_back(&root);
    // False keeps the walk going, so every root is collected.
    return false;
  });
  return out;
}

// A visitor that returns true stops the walk, and the result says whether one did. It walks the
// world's own lists in place, while AllRootObjects gives a separate vector.
bool SceneManager::VisitRootObjects(void* context, bool (*visit)(void*, GameObject&)) {
  ObjectWorld& world = ObjectWorld::Current();
  // Loaded scenes in load order, then the objects kept alive across loads.
  for (const auto& scene : world.scenes()) {
    if (!Listed(*scene))
      continue;
    for (Transform* root : scene->roots) {
      if (visit(context, root->gameObject()))
        return true;
    }
  }
  if (const auto* kept = world.FindScene(world.keepAliveScene().handle())) {
    for (Transform* root : kept->roots) {
      if (visit(context, root->gameObject()))
        return true;
    }
  }
  return false;
}

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(SceneLoader::Current().buildList().size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
  const auto& list = SceneLoader::Current().buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()))
    return "";
  return list[static_cast<std::size_t>(buildIndex)].name;
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
  return SceneLoader::Current().BuildIndexOf(name);
}

namespace {
// A refused request arrives as null and runs nothing. Inside a frame the operation waits for the
// end of it. When called from a load callback, Process returns at once and the loop already
// running picks the operation up.
void LoadNowOrAtEndOfFrame(std::shared_ptr<AsyncOperation> op) {
  if (op && !Host::Current().IsInFrame())
    SceneLoader::Current().Process();
}
}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  LoadNowOrAtEndOfFrame(SceneLoader::Current().QueueLoad(name, -1, mode));
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  // Goes through the async overload for its check on negative indices, which QueueLoad would take
  // as a lookup by name.
  LoadNowOrAtEndOfFrame(LoadSceneAsync(buildIndex, mode));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  // Only queues, even outside a frame, so activation can still be held before the operation is
  // stepped.
  return SceneLoader::Current().QueueLoad(name, -1, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0) {
    Debug::LogError(fmt::format("Cannot load scene: build index {} is out of range", buildIndex));
    return nullptr;
  }
  return SceneLoader::Current().QueueLoad("", buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  return SceneLoader::Current().QueueUnload(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  // With several loaded scenes of that name, the first in the world's list is unloaded.
  return SceneLoader::Current().QueueUnload(GetSceneByName(name));
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  return SceneLoader::Current().sceneLoaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
  return SceneLoader::Current().sceneUnloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  return SceneLoader::Current().activeSceneChanged;
}
int SceneManager::loadedSceneTotal() {
  return SceneLoader::Current().loadedTotal;
}

}  // namespace zorrel::engine
