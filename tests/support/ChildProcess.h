// Programs that tests start and kill: a tool of tests/tools (built next to the test programs)
// that prints one line per finished step is killed (SIGKILL) at a random moment after a given
// number of steps, in the middle of whatever it was doing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace zorrel::testing {

// The path of the tool `name`, beside the running test program.
std::filesystem::path ToolPath(const std::string& name);

// Runs `tool` with the one argument `argument`, waits until it printed `steps` lines, spins for
// `spin` rounds and kills it. False when the tool stopped on its own before that.
bool RunAndKill(const std::filesystem::path& tool, const std::string& argument, int steps,
                int spin);

// Runs the tool `name` on the preference file `prefs` and kills it `rounds` times, each time
// after one to three finished saves and a random while more (drawn from `seed`, so a failing
// run repeats); after each kill `check` reads what the tool left, its failures traced with the
// round. Stops at the first fatal failure.
void KillRepeatedly(const std::string& name, const std::filesystem::path& prefs, std::uint64_t seed,
                    const std::function<void(int round)>& check, int rounds = 50);

}  // namespace zorrel::testing
