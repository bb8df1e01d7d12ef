/*
 * Builds the surroundings a screen test runs in. The constructor points the engine's document
 * lookups at two maps of the fixture, fills the template map, creates the project context and then
 * loads a first scene through those lookups. Since the maps are read at each request, a test can
 * add templates and scenes after construction. Probe presenters write to one journal shared by the
 * whole process, so it is emptied at both ends of a fixture's life.
 */
#include "tests/screens/ScreenFixture.h"

namespace zorrel::screens::testing {

// Callers get the same vector by reference, built at the first call, so clearing it here clears it
// for the probes too.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

ScreenFixture::ScreenFixture() {
  Journal().clear();
  engine::SceneDocuments::Current().SetTemplateSource(
      [this](std::string_view key) -> std::optional<serial::Json> {
        auto found = templates_.find(std::string(key));
        if (found == templates_.end())
          return std::nullopt;
        return found->second;
      });
  engine::SceneDocuments::Current().SetSceneSource(
      [this](std::string_view name) -> engine::SceneDocuments::SharedDocument {
        auto found = scenes_.find(std::string(name));
        if (found == scenes_.end())
          return nullptr;
        // The document is copied, so a later change to scenes_ does not alter one already handed
        // out.
        return std::make_shared<const serial::Json>(found->second);
      });
  // These keys are the ones the probe screens name in their attributes. "NoSuchView" is absent,
  // which leaves MissingView without a template.
  for (const char* key : {"ScreenAView", "ScreenBView", "PopupPView", "BlurPopupView",
                          "OverlayPopupView", "ReplacingView", "CounterView", "UIPopupNotice"}) {
    AddViewTemplate(key);
  }
  di::ProjectContext::Create([](di::Container& c) {
    di::SignalBusInstaller::Install(c);
    c.Bind<core::ILogService>().To<core::LogService>().AsSingle();
    c.Bind<core::IGameAssets>().To<core::GameAssets>().AsCached();
    // Bound under its interface and its own type as one instance, so audio() returns the recorder
    // that users of IAudioManager play to.
    c.BindInterfacesAndSelfTo<RecordingAudio>().AsSingle();
    ScreenFlowInstaller::Install(c);
    GameQueueActionInstaller::Install(c);
  });
  LoadTestScene("Test");
  // The load above goes straight to SceneManager, so the director is told the scene's name by
  // hand.
  SceneDirector::SetCurrentSceneName("Test");
}

ScreenFixture::~ScreenFixture() {
  Journal().clear();
}

void ScreenFixture::AddViewTemplate(const std::string& key, serial::Json extraComponents,
                                    serial::Json children) {
  serial::Json components = serial::Json::array({{{"type", "RectTransform"}},
                                                 {{"type", "CanvasGroup"}},
                                                 {{"type", "ProbeView"}},
                                                 {{"type", "UIScreenTransition"}}});
  for (auto& component : extraComponents)
    components.push_back(component);
  // Index 2 is the ProbeView entry of the literal above. Extra components are appended behind it
  // and cannot shift it.
  if (key == "UIPopupNotice")
    components[2]["type"] = "NotificationPopupUIView";
  // A key used again replaces the earlier template, while its Addressables entry is added just
  // once.
  templates_[key] = {{"name", key}, {"components", components}, {"children", children}};
  if (!assets::Addressables::Current().IsValidKey(key))
    assets::Addressables::Current().AddEntry({key, "", "GameObject", {}, serial::Json::object()});
}

engine::Scene ScreenFixture::LoadTestScene(const std::string& name, engine::LoadSceneMode mode) {
  AddTestScene(name);
  engine::SceneManager::LoadScene(name, mode);
  engine::Scene scene = engine::SceneManager::GetSceneByName(name);
  // An additive load leaves the active scene as it was.
  if (mode == engine::LoadSceneMode::Single)
    engine::SceneManager::SetActiveScene(scene);
  return scene;
}

void ScreenFixture::AddTestScene(const std::string& name) {
  // Builds a reference by path from the scene's root: "Show" in scene "Other" becomes
  // "OtherUI/Show".
  auto ref = [&](const std::string& path, const char* component) {
    return serial::Json{{"ref", name + "UI/" + path}, {"component", component}};
  };
  scenes_[name] = serial::Json::parse(R"({ "objects": [
      { "name": "SceneContext", "components": [ { "type": "SceneContext" },
        { "type": "BaseSceneInstaller" } ] },
      { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] } ] })");
  scenes_[name]["name"] = name;
  // Reaches the BaseSceneInstaller by position, as object 0, component 1, so the order in the
  // parsed text must stay.
  scenes_[name]["objects"][0]["components"][1]["fields"]["rootUICanvas"] = {
      {"ref", name + "UI"}, {"component", "RootUICanvas"}};
  scenes_[name]["objects"].push_back(
      {{"name", name + "UI"},
       {"components",
        serial::Json::array({{{"type", "RectTransform"}},
                             {{"type", "Canvas"}},
                             {{"type", "RootUICanvas"},
                              {"fields",
                               {{"rootUIShowTransform", ref("Show", "Transform")},
                                {"rootUIClosedTransform", ref("Closed", "Transform")},
                                {"rootUIOverlayTransform", ref("Overlay", "Transform")}}}}})},
       {"children",
        serial::Json::array({{{"name", "Show"}}, {{"name", "Closed"}}, {{"name", "Overlay"}}})}});
}

// Gives null both when the manager has no root canvas and when the canvas has no child of that
// name.
engine::Transform* ScreenFixture::Root(const std::string& name) {
  engine::Transform* canvas =
      manager().RootUICanvas() ? &manager().RootUICanvas()->transform() : nullptr;
  return canvas ? canvas->Find(name) : nullptr;
}

}  // namespace zorrel::screens::testing
