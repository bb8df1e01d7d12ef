// Saves the whole record cache over and over into the preference file named on the command
// line, printing each finished generation on its own line, until it is killed. The crash test
// kills it at random moments and checks what is left on disk.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/CrashTool.h"

namespace zorrel::data {

class CrashRecord : public core::ILocalData, public core::IUserData {
 public:
  int Generation = 0;
  std::string Payload;
};
ZORREL_REFLECT_CLASS(CrashRecord, (reflect::Interfaces<core::ILocalData, core::IUserData>),
                     Generation, Payload)

#define ZORREL_CRASH_RECORD(N)                        \
  class CrashRecord##N final : public CrashRecord {}; \
  ZORREL_REFLECT_CLASS(CrashRecord##N, (reflect::Base<CrashRecord>))

ZORREL_CRASH_RECORD(0)
ZORREL_CRASH_RECORD(1)
ZORREL_CRASH_RECORD(2)
ZORREL_CRASH_RECORD(3)
ZORREL_CRASH_RECORD(4)
ZORREL_CRASH_RECORD(5)

}  // namespace zorrel::data

int main(int argc, char** argv) {
  using namespace zorrel;
  const char* preferenceFile = testing::CrashTool::PreferenceFile(argc, argv, "records_crash");
  if (preferenceFile == nullptr)
    return 2;
  testing::CrashTool tool(preferenceFile);
  auto& store = tool.store();
  const std::vector<const reflect::TypeInfo*> types = {
      &reflect::TypeOf<data::CrashRecord0>(), &reflect::TypeOf<data::CrashRecord1>(),
      &reflect::TypeOf<data::CrashRecord2>(), &reflect::TypeOf<data::CrashRecord3>(),
      &reflect::TypeOf<data::CrashRecord4>(), &reflect::TypeOf<data::CrashRecord5>()};
  std::vector<std::shared_ptr<data::CrashRecord>> records;
  int generation = 0;
  for (const auto& loaded : store.Load(types).GetResult()) {
    records.push_back(std::dynamic_pointer_cast<data::CrashRecord>(loaded));
    generation = std::max(generation, records.back()->Generation);
  }
  for (;;) {
    ++generation;
    for (std::size_t i = 0; i < records.size(); ++i) {
      records[i]->Generation = generation;
      records[i]->Payload.assign(4000 + i, static_cast<char>('a' + generation % 26));
    }
    tool.SaveAll(generation);
  }
}
