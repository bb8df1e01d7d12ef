// Scenes and templates as data: reads JSON documents into objects and components. A document
// lists objects (name, tag, layer, active, pose, components with their configured fields,
// children) or template instances ("template": key, then the entry's own settings). Component
// types come from the component registry; { "ref": "Path" } points at an object of the same
// document, { "asset": "key" } at an asset through the resolver the asset library installs.
// A document that names an unknown type, field, layer or path fails with an error that says
// which document, which object and which name.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/serial/Json.h"

namespace zorrel::engine {

class GameObject;
class Transform;

class SceneDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneDocuments {
 public:
  using AssetResolver = std::function<std::any(std::string_view key, const std::type_info& wanted)>;
  using DocumentSource = std::function<std::optional<serial::Json>(std::string_view key)>;
  // A scene document as its source keeps it: scenes are built from it as they load, and a source
  // that holds its documents hands them out without a copy apiece.
  using SharedDocument = std::shared_ptr<const serial::Json>;
  using SceneSource = std::function<SharedDocument(std::string_view name)>;

  SceneDocuments();
  static SceneDocuments& Current();

  // Where { "asset": "key" } values come from: this run's resolver when one is set, else the
  // process-wide one the asset library registers when it is linked in.
  void SetAssetResolver(AssetResolver resolver) { assetResolver_ = std::move(resolver); }
  static void SetDefaultAssetResolver(AssetResolver resolver);
  std::any ResolveAsset(std::string_view key, const std::type_info& wanted) const;
  // Where template documents come from by key; by default <data>/Templates/<key>.json.
  void SetTemplateSource(DocumentSource source) { templateSource_ = std::move(source); }
  // Where scene documents that are not in the build list come from by name (level scenes
  // reached by key); by default <data>/Scenes/<name>.json.
  void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }

  // Reads a JSON file; a missing or broken file is a SceneDocumentError naming it.
  static serial::Json ReadFile(const std::filesystem::path& path);
  // A key that may be joined to a folder: letters, digits, spaces and "_-.()/", no "..", not
  // absolute.
  static bool IsSafeKey(std::string_view key);

  // The scene document of that name (build list path or scene source); null when none.
  SharedDocument FindSceneDocument(std::string_view name, std::string_view path);

  // Builds the document's objects into `scene`. They wake with the scene (or at once, in
  // execution order per root, when the scene is already loaded). Throws SceneDocumentError;
  // nothing of a failed document is left behind.
  void Build(const serial::Json& document, std::string_view documentName, Scene scene);

  // The template's prototype: built once, asleep, outside every loaded scene.
  GameObject& Prototype(std::string_view key);
  // A copy of the template, awake, at the root of the active scene or under `parent`.
  GameObject& InstantiateTemplate(std::string_view key, Transform* parent = nullptr);

 private:
  friend class DocumentReader;
  AssetResolver assetResolver_;
  DocumentSource templateSource_;
  SceneSource sceneSource_;
  std::vector<std::pair<std::string, Ref<GameObject>>> prototypes_;
  std::vector<std::string> building_;  // template keys being built (a template in itself)
  Scene prototypeScene_;
};

}  // namespace zorrel::engine
