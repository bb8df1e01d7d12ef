// What the blueprint load tells the loading screen: how far the download and the reading have
// come, and that every table is in.
#pragma once

namespace zorrel::data {

class IProgressPercent {
 public:
  virtual ~IProgressPercent() = default;
  virtual float Percent() const = 0;
};

// Fired by the packaged-resource source when it is done, and by the cloud source while the
// archive downloads.
class LoadBlueprintDataProgressSignal final : public IProgressPercent {
 public:
  explicit LoadBlueprintDataProgressSignal(float percent = 0) : percent_(percent) {}
  float Percent() const override { return percent_; }
  void SetPercent(float percent) { percent_ = percent; }

 private:
  float percent_;
};

// Tables read so far out of all table classes.
class ReadBlueprintProgressSignal final : public IProgressPercent {
 public:
  int MaxBlueprint = 0;
  int CurrentProgress = 0;
  float Percent() const override {
    return static_cast<float>(CurrentProgress) / static_cast<float>(MaxBlueprint);
  }
};

struct LoadBlueprintDataSucceedSignal {};

}  // namespace zorrel::data
