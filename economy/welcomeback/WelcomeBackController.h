// The welcome-back reward: money the business earned while the player was away, offered when
// the player comes back. It lives with the game scene, made when the scene starts. Until the
// reward joins it, leaving the game records nothing.
#pragma once

namespace zorrel::economy {

class WelcomeBackController {
 public:
  WelcomeBackController() = default;
  WelcomeBackController(const WelcomeBackController&) = delete;
  WelcomeBackController& operator=(const WelcomeBackController&) = delete;
  virtual ~WelcomeBackController() = default;

  // Called by the level view when the application quits: the time of leaving, for the next
  // offline reward.
  virtual void OnApplicationExit();
};

}  // namespace zorrel::economy
