/*
 * Moves, turns and scales transforms over time. Constructors capture the start pose and work out
 * whatever can be fixed in advance, such as control points, target angles or path fractions;
 * Invoke then sets the pose for the current step. Most cases derive it from the tween's progress,
 * but the speed-based follow and the ping-pong scale work from the frame's delta time. Cases with
 * a second transform also check in Validate that it is alive, since their steps use it through
 * plain pointers. Random bends and shakes draw from the host's shared generator.
 */
#include "core/tween/TransformTweenCases.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/Host.h"

namespace zorrel::core {
namespace {

constexpr glm::vec3 kWorldUp{0, 1, 0};
constexpr glm::vec3 kWorldRight{1, 0, 0};
constexpr glm::vec3 kWorldForward{0, 0, 1};

engine::Random& SharedRandom() {
  return engine::Host::Current().random();
}

// The two inner control points of a flight from `start` to `result`: lifted, bent to the side
// of the flight's direction, and each pushed a random bit along it.
std::pair<glm::vec3, glm::vec3> BezierKeyPoints(const glm::vec3& start, const glm::vec3& result,
                                                float upOffset, float rightOffset) {
  const glm::vec3 d = result - start;
  const float length = glm::length(d);
  // Start and result may coincide; dividing by that length would give NaN positions, so such a
  // flight gets a zero direction and no turn.
  const bool hasDirection = length > 0.00001f;
  const glm::vec3 along = hasDirection ? d / length : glm::vec3(0.0f);
  // Turns world forward onto the flight's direction, so that world right becomes the flight's own
  // right. A flight along +Z keeps right at +X.
  const glm::quat turn = hasDirection ? glm::rotation(kWorldForward, along) : glm::quat(1, 0, 0, 0);
  const glm::vec3 right = turn * kWorldRight;
  const glm::vec3 bend = kWorldUp * upOffset + right * rightOffset;
  engine::Random& random = SharedRandom();
  const float give1 = random.Range(-2.0f, 2.0f);
  const float give2 = random.Range(-2.0f, 2.0f);
  // From (0,0,0) to (0,0,10) with up 2 and right 1 the bend is (1,2,0); random pushes of 1 and -1
  // then give the points (1,2,1) and (1,2,9).
  return {start + bend + along * give1, result + bend + along * give2};
}

glm::vec3 Quadratic(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float t) {
  const float u = 1.0f - t;
  // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
  return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

// De Casteljau: two quadratic curves blended by the progress.
glm::vec3 Cubic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                float t) {
  // Only the blend is clamped. An ease that overshoots passes a t above 1, and the position then
  // runs on along the second quadratic beyond p3.
  return LerpUnclamped(Quadratic(p0, p1, p2, t), Quadratic(p1, p2, p3, t),
                       std::clamp(t, 0.0f, 1.0f));
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float distance = glm::length(d);
  // Returns the goal itself rather than a computed point, so arrival is exact. The zero test still
  // matters when maxStep is negative, where the first test would let a division by zero through.
  if (distance <= maxStep || distance == 0.0f)
    return to;
  return from + d / distance * maxStep;
}

glm::vec3 OnUnitSphere() {
  const glm::vec3 inside = SharedRandom().InsideUnitSphere();
  const float length = glm::length(inside);
  // Scales a random point in the sphere out to length 1; the centre has no direction, so it
  // becomes up.
  return length > 0 ? inside / length : kWorldUp;
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

TweenCaseTransfomLookAt::TweenCaseTransfomLookAt(engine::Transform& transform,
                                                 const glm::vec3& point)
    : TweenCaseFunction(transform, glm::quat(1, 0, 0, 0)), point(point) {
  // The rotation that looks at the point from where the object stands now, in the engine's own
  // sense of "look at".
  startValue = transform.rotation();
  // Turns the object for a moment just to read the resulting rotation. The start rotation has to
  // be read before this and put back after it, or the object would jump before the first step.
  transform.LookAt(point);
  resultValue = transform.rotation();
  transform.SetRotation(startValue);
}

void TweenCaseTransfomLookAt::Invoke(float) {
  tweenObject->SetRotation(glm::slerp(startValue, resultValue, Interpolate(state)));
}

void TweenCaseTransfomLookAt::DefaultComplete() {
  // Looks from where the object is now, so if it moved during the tween the final rotation can
  // differ from resultValue.
  tweenObject->LookAt(point);
}

TweenCaseTransfomLookAt2D::TweenCaseTransfomLookAt2D(engine::Transform& transform,
                                                     const glm::vec3& point, LookAtType type)
    : TweenCaseFunction(transform, point), type(type) {
  const glm::vec3 d = point - transform.position();
  const float length = glm::length(d);
  const glm::vec3 direction = length > 0 ? d / length : glm::vec3(0.0f);
  // The angle of the direction from the X axis, in degrees. A point straight above gives 90; for
  // LookAtType::Up that becomes 0, because the object's Y axis already points there.
  rotationZ = glm::degrees(std::atan2(direction.y, direction.x));
  if (type == LookAtType::Up)
    rotationZ -= 90.0f;
  startZ = transform.eulerAngles().z;
  startValue = transform.position();
}

void TweenCaseTransfomLookAt2D::Invoke(float) {
  // X and Y angles are set to zero, so any tilt the object had is dropped at the first step. The Z
  // angles are blended as plain numbers: from 0 to 90, an eased progress of 0.5 gives 45.
  tweenObject->SetEulerAngles({0.0f, 0.0f, startZ + (rotationZ - startZ) * Interpolate(state)});
}

void TweenCaseTransfomLookAt2D::DefaultComplete() {
  tweenObject->LookAt(resultValue);
}

TweenCaseBezierTransfomPosition::TweenCaseBezierTransfomPosition(engine::Transform& transform,
                                                                 const glm::vec3& resultValue,
                                                                 float upOffset, float rightOffset)
    : TweenCaseFunction(transform, resultValue) {
  startValue = transform.position();
  // The control points are drawn once here, so the curve keeps its shape for the whole flight;
  // drawing them in Invoke would make the object jitter.
  std::tie(keyPoint1, keyPoint2) = BezierKeyPoints(startValue, resultValue, upOffset, rightOffset);
}

void TweenCaseBezierTransfomPosition::Invoke(float) {
  tweenObject->SetPosition(
      Cubic(startValue, keyPoint1, keyPoint2, resultValue, Interpolate(state)));
}

void TweenCaseBezierTransfomPosition::DefaultComplete() {
  tweenObject->SetPosition(resultValue);
}

TweenCaseBezierTransfomFollow::TweenCaseBezierTransfomFollow(engine::Transform& fromTransform,
                                                             engine::Transform& toTransform,
                                                             float upOffset, float rightOffset)
    : startPosition(fromTransform.position()),
      fromTransform(&fromTransform),
      toTransform(&toTransform),
      upOffset(upOffset),
      rightOffset(rightOffset),
      from_(&fromTransform),
      to_(&toTransform) {
  // No base constructor receives the component here, so the owning object is recorded by hand.
  parentObject = &fromTransform.gameObject();
  // The control points are placed for the target's position at creation and do not follow it
  // later.
  std::tie(keyPoint1, keyPoint2) =
      BezierKeyPoints(startPosition, toTransform.position(), upOffset, rightOffset);
}

// Both ends must live: the flight reads the target every step.
bool TweenCaseBezierTransfomFollow::Validate() {
  return from_.IsAlive() && to_.IsAlive();
}

void TweenCaseBezierTransfomFollow::Invoke(float) {
  // The end point is read afresh, so the curve's tail bends towards a moving target while its
  // control points stay put.
  fromTransform->SetPosition(
      Cubic(startPosition, keyPoint1, keyPoint2, toTransform->position(), Interpolate(state)));
}

void TweenCaseBezierTransfomFollow::DefaultComplete() {
  fromTransform->SetPosition(toTransform->position());
}

TweenCaseTransfomFollow::TweenCaseTransfomFollow(engine::Transform& transform,
                                                 engine::Transform& target, float speed,
                                                 float minimumDistance)
    : ComponentTweenCase(transform),
      target(&target),
      sqrMinimumDistance(minimumDistance * minimumDistance),
      speed(speed),
      target_(&target) {}

bool TweenCaseTransfomFollow::Validate() {
  return ComponentTweenCase::Validate() && target_.IsAlive();
}

// Ignores progress and easing: the object moves at a constant speed and the tween ends itself on
// distance. At speed 5 and a delta of 0.1 it moves 0.5 towards the target.
void TweenCaseTransfomFollow::Invoke(float deltaTime) {
  const glm::vec3 goal = target->position();
  const glm::vec3 position = MoveTowards(tweenObject->position(), goal, speed * deltaTime);
  tweenObject->SetPosition(position);
  const glm::vec3 left = goal - position;
  // Compares squares to spare a square root. With a minimum distance of 0 this still succeeds,
  // because MoveTowards returns the goal exactly once it is within one step.
  if (glm::dot(left, left) <= sqrMinimumDistance)
    Complete();
}

TweenCaseTransfomDoPath::TweenCaseTransfomDoPath(engine::Transform& transform,
                                                 std::vector<glm::vec3> path)
    : ComponentTweenCase(transform), path(std::move(path)), startValue(transform.position()) {
  // From here on the member is meant by this->path; the parameter of the same name has been moved
  // from.
  maxStateValues.resize(this->path.size());
  float total = 0;
  glm::vec3 previous = startValue;
  for (std::size_t i = 0; i < this->path.size(); ++i) {
    total += glm::length(this->path[i] - previous);
    // Holds the distance travelled up to the end of each leg, divided by the total below. Legs of
    // length 1 and 3 give 0.25 and 1, so each leg takes a share of the time equal to its share of
    // the distance.
    maxStateValues[i] = total;
    previous = this->path[i];
  }
  // A path of no length has nowhere to go: every leg ends at once.
  for (float& value : maxStateValues)
    value = total > 0 ? value / total : 1.0f;
}

void TweenCaseTransfomDoPath::Invoke(float) {
  if (path.empty())
    return;
  const int last = static_cast<int>(path.size()) - 1;
  // At progress 1 no leg's end lies above the state, so the last leg is the fallback. The strict
  // comparison also steps over legs of no length left by repeated points.
  index = last;
  for (int i = 0; i <= last; ++i) {
    if (state < maxStateValues[static_cast<std::size_t>(i)]) {
      index = i;
      break;
    }
  }
  const auto at = static_cast<std::size_t>(index);
  float local;
  if (index == 0) {
    local = maxStateValues[0] != 0 ? state / maxStateValues[0] : 0.0f;
  } else {
    const float from = maxStateValues[at - 1];
    const float to = maxStateValues[at];
    // With leg ends 0.25 and 1, a state of 0.5 is (0.5 - 0.25) / 0.75, a third of the way along
    // the second leg. Equal ends would divide by zero, so they give 0.
    local = to != from ? Clamp01((state - from) / (to - from)) : 0.0f;
  }
  const glm::vec3& previous = index == 0 ? startValue : path[at - 1];
  // The easing is applied within each leg, not over the whole path, so an ease-out slows down at
  // every point.
  tweenObject->SetPosition(LerpUnclamped(previous, path[at], Interpolate(local)));
}

void TweenCaseTransfomDoPath::DefaultComplete() {
  if (!path.empty())
    tweenObject->SetPosition(path.back());
}

TweenCaseTransfomPushScale::TweenCaseTransfomPushScale(
    engine::Transform& transform, const glm::vec3& firstScale, const glm::vec3& secondScale,
    float firstTime, float secondTime, Ease::Type firstScaleEasing, Ease::Type secondScaleEasing)
    : ComponentTweenCase(transform),
      startValue(transform.localScale()),
      firstScaleValue(firstScale),
      secondScaleValue(secondScale),
      firstTime(firstTime),
      secondTime(secondTime),
      firstScaleEasing(firstScaleEasing),
      secondScaleEasing(secondScaleEasing) {}

void TweenCaseTransfomPushScale::Invoke(float) {
  // Turns progress back into elapsed time, as the first phase is given as a time. The second phase
  // fills what is left: with duration 0.3 and firstTime 0.1, state 0.5 is time 0.15 and (0.15 -
  // 0.1) / 0.2 = 0.25 of the second phase.
  relativeState = duration * state;
  if (relativeState <= firstTime) {
    const float t = firstTime != 0 ? Clamp01(relativeState / firstTime) : 0.0f;
    tweenObject->SetLocalScale(
        LerpUnclamped(startValue, firstScaleValue, Ease::Interpolate(t, firstScaleEasing)));
  } else {
    const float span = duration - firstTime;
    const float t = span != 0 ? Clamp01((relativeState - firstTime) / span) : 0.0f;
    tweenObject->SetLocalScale(
        LerpUnclamped(firstScaleValue, secondScaleValue, Ease::Interpolate(t, secondScaleEasing)));
  }
}

void TweenCaseTransfomPushScale::DefaultComplete() {
  tweenObject->SetLocalScale(secondScaleValue);
}

TweenCaseTransfomPingPongScale::TweenCaseTransfomPingPongScale(engine::Transform& transform,
                                                               float minValue, float maxValue,
                                                               float time,
                                                               Ease::Type positiveScaleEasing,
                                                               Ease::Type negativeScaleEasing)
    : ComponentTweenCase(transform),
      minValue(minValue),
      maxValue(maxValue),
      halfTime(time / 2.0f),
      negativeEaseFunction(&Ease::GetFunction(negativeScaleEasing)) {
  // The rising half uses the tween's easeFunction and the falling half a pointer of its own.
  easeFunction = &Ease::GetFunction(positiveScaleEasing);
}

void TweenCaseTransfomPingPongScale::Invoke(float deltaTime) {
  // Keeps its own clock from the delta times. With a time of 1 each half lasts 0.5, so at 0.6 the
  // scale is 0.2 of the way back. Nothing here turns direction back on, so there is one rise and
  // one fall.
  totalTime += deltaTime;
  if (direction && totalTime > halfTime)
    direction = false;
  // With no time at all, each half is over as soon as it starts.
  if (direction) {
    const float t = halfTime > 0 ? totalTime / halfTime : 1.0f;
    tempScaleValue = minValue + (maxValue - minValue) * easeFunction->Interpolate(t);
  } else {
    const float t = halfTime > 0 ? (totalTime - halfTime) / halfTime : 1.0f;
    tempScaleValue = maxValue + (minValue - maxValue) * negativeEaseFunction->Interpolate(t);
  }
  // The scale is uniform and runs between the two given values; the object's scale before the
  // tween plays no part.
  tweenObject->SetLocalScale(glm::vec3(tempScaleValue));
}

void TweenCaseTransfomPingPongScale::DefaultComplete() {
  tweenObject->SetLocalScale(glm::vec3(minValue));
}

TweenCaseTransfomShake::TweenCaseTransfomShake(engine::Transform& transform, float magnitude)
    : ComponentTweenCase(transform), startPosition(transform.position()), magnitude(magnitude) {}

void TweenCaseTransfomShake::Invoke(float) {
  // Each step picks a new direction and offsets from the start position, not the current one, so
  // the shakes do not add up to a drift. The offset grows with eased progress: magnitude 0.5 at
  // 0.4 gives 0.2.
  tweenObject->SetPosition(startPosition + OnUnitSphere() * (magnitude * Interpolate(state)));
}

void TweenCaseTransfomShake::DefaultComplete() {
  // Puts the object back where it stood when the tween was created, removing the last offset.
  tweenObject->SetPosition(startPosition);
}

}  // namespace zorrel::core
