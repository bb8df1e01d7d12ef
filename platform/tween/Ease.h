// The easing curves of the tweening library: they map a tween's linear progress (0 to 1) to the
// eased progress that moves, pops and fades. The set a designer picks from in a configured
// tween; the numbers are stable, since documents store them.
#pragma once

namespace zorrel::tween {

enum class Ease {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InQuart = 10,
  OutQuart = 11,
  InOutQuart = 12,
  InBack = 13,
  OutBack = 14,
  InOutBack = 15,
  InBounce = 16,
  OutBounce = 17,
  InOutBounce = 18,
  InElastic = 19,
  OutElastic = 20,
};

// The eased value of progress `t` in [0, 1]; an unknown value eases linearly.
float Evaluate(Ease ease, float t);

}  // namespace zorrel::tween
