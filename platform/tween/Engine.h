// The storage and the frame of the tweening library (the handles in Tween.h reach it). Tweens
// live in pooled slots that keep their memory between uses: a killed tween's slot waits on a
// free list with its buffers, so a warm game starts tweens without allocating. The slot's
// generation tells a stale handle from the tween that reuses the slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Subscription.h"
#include "platform/tween/Tween.h"

namespace zorrel::engine {
class Host;
}  // namespace zorrel::engine

namespace zorrel::tween {

enum class Kind : std::uint8_t {
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  Scale,
  CanvasAlpha,
  GraphicColor,
  ImageFill,
  Float,
  Sequence,
};

class Engine {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Child {
    std::uint32_t index;
    float start;
  };
  // The fields the frame reads come first, those of set-up and completion after them.
  struct Slot {
    std::uint32_t generation = 1;
    bool used = false;
    bool killed = false;
    bool playing = true;
    bool complete = false;
    bool started = false;  // the start value is taken
    bool hasFrom = false;  // a start value was given
    bool autoKill = true;
    bool unscaled = false;
    Kind kind = Kind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0;
    float duration = 0;
    float position = 0;  // seconds since the start, the delay included
    std::uint32_t parent = kNone;
    engine::ObjectHandle target;
    glm::vec4 from{0};
    glm::vec4 to{0};
    float length = 0;     // a sequence's time line
    float lastStart = 0;  // where the last appended member starts
    std::vector<Child> children;
    FloatSetter setter;
    Callback onComplete;
    std::string id;
  };

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The library of the current Host.
  static Engine& Current();

  Tween Create(Kind kind, const engine::Object* target, float duration);
  Slot* Find(const Tween& tween);
  Slot& At(std::uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }
  const Slot& At(std::uint32_t index) const {
    return chunks_[index >> kChunkBits][index & kChunkMask];
  }
  Tween HandleOf(std::uint32_t index) const { return Tween(index, At(index).generation); }

  // Moves a tween (and a sequence's members) to `position` seconds after its start.
  void Goto(std::uint32_t index, float position, bool runCallbacks);
  void Kill(std::uint32_t index, bool complete);
  void AddToSequence(std::uint32_t sequence, const Tween& member, float start);
  int KillMatching(const std::string_view* id, bool complete);
  int ActiveCount() const;
  float FullDuration(const Slot& slot) const;

 private:
  void Update();
  void Release(std::uint32_t index);
  void ReleasePending();
  void Goto(std::uint32_t index, Slot& slot, float position, bool runCallbacks);
  // Takes the start value from the target; false when the target is gone.
  bool TakeStart(Slot& slot);
  // Writes progress `t` (eased here) to the target; false when the target is gone.
  bool Apply(Slot& slot, float t);
  // Places a sequence's members at progress `t`, coming from `previous`.
  void ApplySequence(Slot& slot, float t, float previous, bool runCallbacks);
  engine::Object* Resolve(engine::ObjectHandle handle) const;

  // Slots live in fixed chunks, so their addresses stay put while a callback starts tweens.
  static constexpr std::uint32_t kChunkBits = 6;
  static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> free_;
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };
  std::vector<Entry> active_;  // top-level tweens in start order
  std::vector<std::uint32_t> pendingRelease_;
  int depth_ = 0;       // inside an update or a callback: releases wait
  bool prune_ = false;  // a tween left the top level: active_ drops it after the frame
  engine::Host* host_;
  Subscription hook_;
};

}  // namespace zorrel::tween
