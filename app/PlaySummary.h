// What the host tells at the end of a run: the level, each currency's balance, the zones and
// points open in it, the money collected from the money stacks, the steps of the play script
// that failed, and the frames and game time played. Printed short for a player and written as
// one JSON object for scripts.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zorrel::app {

struct PlaySummary {
  int level = -1;  // -1 when no level is loaded (the first level is 0)
  std::string levelName;
  std::map<std::string, int> balances;
  std::vector<int> zonesOpened;  // ids of the level's zones that are open
  int pointsOpened = 0;          // purchasable points of those zones that are open...
  int points = 0;                // ...of all they hold
  long moneyCollected = 0;       // picked up from the money stacks during the run
  std::vector<std::string> failedSteps;
  long frames = 0;
  double gameTime = 0;  // seconds of unscaled game time

  // Reads the level, its saved progress and the balances from the running game; the balances
  // only once `startedUp` (before, the wallet has not read its saved record).
  static PlaySummary Collect(long frames, double gameTime, std::vector<std::string> failedSteps,
                             bool startedUp);

  std::vector<std::string> Lines() const;
  std::string Json() const;
};

}  // namespace zorrel::app
