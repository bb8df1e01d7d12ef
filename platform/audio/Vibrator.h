// The phone's vibrator: vibrate for a number of milliseconds or by a pattern, cancel, and whether
// the device has one. Headless, it keeps what it was asked so a test can check the buzz.
#pragma once

#include <cstdint>
#include <vector>

namespace zorrel::audio {

class Vibrator {
 public:
  struct Request {
    std::vector<std::int64_t> pattern;  // one entry for a plain buzz: its length in ms
    int repeat = -1;                    // index to repeat from; -1 = once
    double at = 0;                      // unscaled game time of the request
  };

  static Vibrator& Current();

  bool HasVibrator() const { return hasVibrator_; }
  void SetHasVibrator(bool has) { hasVibrator_ = has; }  // a device without one (tests)

  void Vibrate(std::int64_t milliseconds);
  // Pattern as the phone reads it: wait, buzz, wait, buzz... in milliseconds.
  void Vibrate(std::vector<std::int64_t> pattern, int repeat);
  void Cancel();

  // Whether it buzzes at unscaled game time `now` (a repeating pattern buzzes until cancelled).
  bool IsVibrating(double now) const;
  const std::vector<Request>& Requests() const { return requests_; }
  int CancelCount() const { return cancels_; }

 private:
  bool hasVibrator_ = true;
  std::vector<Request> requests_;
  double busyUntil_ = 0;
  bool repeating_ = false;
  int cancels_ = 0;
};

}  // namespace zorrel::audio
