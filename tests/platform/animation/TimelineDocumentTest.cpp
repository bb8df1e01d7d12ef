#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/TimelineDocument.h"
#include "platform/assets/Addressables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/HostFixture.h"

namespace zorrel::animation {

enum class Latch { Up, Down };
ZORREL_REFLECT_ENUM(Latch, Up, Down)

namespace {

class Gate final : public engine::Component {
 public:
  int opened = 0;
  std::vector<std::string> calls;
  void Open() { ++opened; }
  void Flag(bool value) { calls.push_back(value ? "true" : "false"); }
  void Count(int value) { calls.push_back(std::to_string(value)); }
  void Scale(float value) { calls.push_back(std::to_string(value)); }
  void Set(Latch value) { calls.push_back(value == Latch::Up ? "Up" : "Down"); }
  void Say(const std::string& value) { calls.push_back(value); }
};

class TimelineDocuments : public testing::HostFixture {
 protected:
  static void SetUpTestSuite() {
    engine::ComponentRegistry::Global().Register<Gate>("Gate");
    MessageRegistry::Register<Gate>("Open", &Gate::Open);
    MessageRegistry::Register<Gate>("Flag", &Gate::Flag);
    MessageRegistry::Register<Gate>("Count", &Gate::Count);
    MessageRegistry::Register<Gate>("Scale", &Gate::Scale);
    MessageRegistry::Register<Gate>("Set", &Gate::Set);
    MessageRegistry::Register<Gate>("Say", &Gate::Say);
  }
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((host().dataPath() / "Addressables" / file).parent_path());
    std::ofstream(host().dataPath() / "Addressables" / file) << text;
  }
};

TEST_F(TimelineDocuments, ADocumentGivesTracksGroupsClipsAndMarkers) {
  auto asset = ReadTimelineText(R"({ "tracks": [
    { "name": "Doors", "kind": "SignalTrack", "markers": [ { "time": 0.5, "method": "Open",
      "argument": { "intParameter": 2 } } ] },
    { "name": "Props", "kind": "GroupTrack", "muted": true, "children": [
      { "name": "Lid", "kind": "ActivationTrack", "clips": [ { "name": "Up", "start": 1, "duration": 2 } ] },
      { "name": "Walk", "kind": "AnimationTrack", "clips": [ { "name": "W", "settings": { "stateName": "Walk" } } ] } ] } ] })",
                                "Doc");
  const std::vector<TimelineTrack*> outputs = asset->GetOutputTracks();
  ASSERT_EQ(outputs.size(), 3u);
  EXPECT_EQ(outputs[0]->markers[0].argument.intParameter, 2);
  EXPECT_EQ(outputs[1]->name, "Lid");
  EXPECT_TRUE(outputs[1]->IsMutedInHierarchy());
  EXPECT_DOUBLE_EQ(outputs[1]->clips[0].end(), 3.0);
  EXPECT_EQ(dynamic_cast<AnimationClipAsset*>(outputs[2]->clips[0].asset.get())->stateName, "Walk");
  EXPECT_DOUBLE_EQ(asset->duration(), 3.0);
}

TEST_F(TimelineDocuments, BadDocumentsNameTheDocumentTheTrackAndTheName) {
  struct Case {
    const char* tracks;
    const char* says;
  };
  const Case cases[] = {
      {R"([ { "name": "T", "kind": "Spinner" } ])", "Doc: track 'T': unknown track kind 'Spinner'"},
      {R"([ { "name": "T", "kind": "SignalTrack", "colour": 1 } ])",
       "track 'T': SignalTrack: unknown setting 'colour'"},
      {R"([ { "name": "G", "kind": "GroupTrack", "children": [ { "name": "A", "kind": "AnimationTrack",
          "clips": [ { "name": "C", "settings": { "state": "Walk" } } ] } ] } ])",
       "track 'G/A': clip 'C': AnimationClipAsset has no field \"state\""},
      {R"([ { "name": "A", "kind": "ActivationTrack", "clips": [ { "name": "C", "duration": -1 } ] } ])",
       "track 'A': clip 'C': negative duration"},
      {R"([ { "name": "A", "kind": "ActivationTrack", "clips": [ { "name": "C", "start": 1e400 } ] } ])",
       "1e400"},
      {R"([ { "name": "A", "kind": "ActivationTrack", "clips": [ { "name": "C", "start": 1e308, "duration": 1e308 } ] } ])",
       "track 'A': clip 'C': its end is not a finite time"},
  };
  for (const Case& c : cases) {
    try {
      ReadTimelineText(std::string(R"({ "tracks": )") + c.tracks + "}", "Doc");
      ADD_FAILURE() << "read: " << c.tracks;
    } catch (const TimelineDocumentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
      EXPECT_EQ(std::string(error.what()).rfind("Doc: ", 0), 0u) << error.what();
    }
  }
  // Text cannot carry an infinite time, but a document built in code can.
  serial::Json infinite = serial::ParseJson(
      R"({ "tracks": [ { "name": "S", "kind": "SignalTrack", "markers": [ { "time": 0 } ] } ] })");
  infinite["tracks"][0]["markers"][0]["time"] = std::numeric_limits<double>::infinity();
  EXPECT_THROW(
      {
        try {
          ReadTimelineDocument(infinite, "Doc");
        } catch (const TimelineDocumentError& error) {
          EXPECT_STREQ(error.what(), "Doc: track 'S': marker '': \"time\" is not a finite time");
          throw;
        }
      },
      TimelineDocumentError);
  std::string deep = R"({ "name": "G", "kind": "GroupTrack" })";
  for (int i = 0; i < 40; ++i)
    deep = R"({ "name": "G", "kind": "GroupTrack", "children": [ )" + deep + " ] }";
  EXPECT_THROW(ReadTimelineText(R"({ "tracks": [ )" + deep + " ] }", "Doc"), TimelineDocumentError);
}

TEST_F(TimelineDocuments, AScenePlayerLoadsItsTimelineByKeyAndBindsByTrackName) {
  Write("Timelines/Gate.json", R"({ "tracks": [ { "name": "Doors", "kind": "SignalTrack",
    "markers": [ { "time": 0.25, "method": "Open" } ] } ] })");
  assets::Addressables::Current().AddEntry(
      {"Timelines/Gate", "", "Timeline", {}, serial::Json::object()});
  engine::SceneDocuments::Current().Build(serial::ParseJson(R"({ "name": "Yard", "objects": [
        { "name": "Gate", "components": [ { "type": "Gate" } ] },
        { "name": "Director", "components": [
          { "type": "TimelinePlayer", "fields": { "playableAsset": { "asset": "Timelines/Gate" },
            "playOnAwake": true, "extrapolationMode": "Hold", "timeUpdateMode": "GameTime",
            "bindings": { "Doors": { "ref": "Gate" } } } },
          { "type": "Animation", "fields": { "clips": [ { "name": "Swing", "length": 2,
            "wrapMode": "Loop" } ], "defaultClip": "Swing", "playAutomatically": true } } ] } ] })"),
                                          "Yard", engine::SceneManager::GetActiveScene());
  Step(20, 0.05f);
  auto* gate = engine::GameObject::Find("Gate")->GetComponent<Gate>();
  EXPECT_EQ(gate->opened, 1);
  auto* director = engine::GameObject::Find("Director");
  EXPECT_EQ(director->GetComponent<TimelinePlayer>()->state(), PlayState::Playing);  // held
  EXPECT_TRUE(director->GetComponent<Animation>()->IsPlaying("Swing"));

  // A broken timeline fails its load with the key in the error.
  Write("Timelines/Broken.json", R"({ "tracks": [ { "name": "X", "kind": "Spinner" } ] })");
  assets::Addressables::Current().AddEntry(
      {"Timelines/Broken", "", "Timeline", {}, serial::Json::object()});
  auto load = assets::Addressables::Current().LoadAssetAsync<TimelineAsset>("Timelines/Broken");
  load.WaitForCompletion();
  EXPECT_NE(load.OperationException().find("Timelines/Broken: track 'X'"), std::string::npos);
}

TEST_F(TimelineDocuments, MethodsResolveByTypeAndNameWithStrictArguments) {
  struct Case {
    const char* method;
    const char* argument;
    const char* called;  // null: refused
  };
  const Case cases[] = {
      {"Gate.Flag", "true", "true"},
      {"Gate.Flag", "yes", nullptr},
      {"Gate.Count", "-7", "-7"},
      {"Gate.Count", "7.5", nullptr},
      {"Gate.Count", "99999999999", nullptr},
      {"Gate.Scale", "0.5", "0.500000"},
      {"Gate.Scale", "nan", nullptr},
      {"Gate.Set", "Down", "Down"},
      {"Gate.Set", "Sideways", nullptr},
      {"Gate.Say", "hello", "hello"},
      {"Gate.Open", "extra", nullptr},
      {"Gate.Slam", "", nullptr},
      {"Fence.Open", "", nullptr},
      {"Open", "", nullptr},
  };
  auto& gate = Make("Gate").AddComponent<Gate>();
  for (const Case& c : cases) {
    gate.calls.clear();
    std::string error;
    auto bound = MessageRegistry::Resolve(c.method, c.argument, error);
    if (c.called == nullptr) {
      EXPECT_FALSE(bound) << c.method << " " << c.argument;
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_TRUE(bound) << c.method << ": " << error;
    EXPECT_TRUE(bound->Call(gate.gameObject()));
    EXPECT_EQ(gate.calls, std::vector<std::string>{c.called}) << c.method;
  }
}

}  // namespace
}  // namespace zorrel::animation
