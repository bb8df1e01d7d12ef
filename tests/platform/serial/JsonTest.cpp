/*
 * Checks how reflected C++ values turn into JSON text and back. The types at the top are
 * registered with the ZORREL_REFLECT macros, and the tests send them down two writing routes,
 * ToJsonText straight to text and ToJson followed by DumpJson, which must agree byte for byte.
 * Reading goes through FromJsonText for a new value or FromJson into an existing one, where a
 * ReadContext carries the path used in messages and the strictness options. Refused input surfaces
 * as JsonError, and for a bad member its text starts with that member's path. SampleJournal
 * supplies the record that the first two tests share.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/serial/Json.h"
#include "platform/serial/JsonReadOptions.h"
#include "tests/platform/serial/CommaLocale.h"

namespace zorrel::jsontest {

// Written in two forms: as a plain value it is its number, so Paid = Gems gives 1, and as a map
// key it is its name, so Wallet gets "Gems". Renaming a member changes saved map keys; renumbering
// one changes saved values.
enum class Currency { Coins = 0, Gems = 1 };
ZORREL_REFLECT_ENUM(Currency, Coins, Gems)

class IReward {
 public:
  // The virtual destructor lets a unique_ptr<IReward> delete the derived reward it holds, and
  // makes the type polymorphic so that the tests can use dynamic_cast.
  virtual ~IReward() = default;
};
ZORREL_REFLECT_CLASS(IReward, (reflect::Abstract))

struct CoinReward : IReward {
  int Amount = 0;
};
ZORREL_REFLECT_CLASS(CoinReward, (reflect::Interfaces<IReward>), Amount)

struct ItemReward : IReward {
  std::string ItemType;
  float Chance = 0;
};
ZORREL_REFLECT_CLASS(ItemReward, (reflect::Interfaces<IReward>), ItemType, Chance)

struct RareItemReward : ItemReward {
  int Stars = 0;
};
// Fields of the class itself are written before those of its base: Stars comes ahead of ItemType
// and Chance in the expected text.
ZORREL_REFLECT_CLASS(RareItemReward, (reflect::Base<ItemReward>), Stars)

struct Unrelated {
  int Value = 0;
};
// Registered but outside the IReward family, so naming it for a reward gives the "is not a" error
// and not the "unknown type" one.
ZORREL_REFLECT(Unrelated, Value)

struct Shelf {
  Unrelated Box;                  // held by value
  std::unique_ptr<IReward> Main;  // held through its interface
};
ZORREL_REFLECT(Shelf, Box, Main)

struct QuestJournal {
  int Version = 0;
  std::string Name;
  bool Done = false;
  double Progress = 0;
  Currency Paid = Currency::Coins;
  reflect::DateTime Started{};
  std::optional<int> Best;
  // The declared type is abstract, so the JSON must carry "$type" to say which class to create.
  std::unique_ptr<IReward> Main;
  // The declared type can itself be created, so an object without "$type" reads as a plain
  // ItemReward; a "$type" may still name a class derived from it.
  std::unique_ptr<ItemReward> Item;
  std::vector<std::unique_ptr<IReward>> Rewards;
  std::map<Currency, int> Wallet;
  std::unordered_map<int, std::string> Names;
  std::vector<int> Cache;
};
// The order of names here is the order of members in the saved text. Moving one breaks the exact
// text that the first test expects.
ZORREL_REFLECT(QuestJournal, Version, Name, Done, Progress, Paid, Started, Best, Main, Item,
               Rewards, Wallet, Names, (Cache, reflect::NotSaved{}))

struct Inventory {
  std::set<int> Unlocked;
  std::unordered_set<std::string> Seen;
  std::pair<int, std::string> Slot;
  std::tuple<int, float, Currency> Price;
  const QuestJournal* Row = nullptr;  // a blueprint row, found again after loading
  std::function<void()> OnChanged;    // a callback
};
ZORREL_REFLECT(Inventory, Unlocked, Seen, Slot, Price, (Row, reflect::NotSaved{}),
               (OnChanged, reflect::NotSaved{}))

struct Counters {
  std::int8_t Tiny = 0;
  std::uint8_t Byte = 0;
  std::int16_t Short = 0;
  std::uint16_t Port = 0;
  std::int64_t Big = 0;
  std::uint64_t Huge = 0;
};
ZORREL_REFLECT(Counters, Tiny, Byte, Short, Port, Big, Huge)

// Members that a peer holds by reference and writes as null when absent, each with a default
// that a null must clear.
struct ToolShelf {
  std::string ToolId = "brush";
  std::vector<int> Slots{1, 2};
  std::set<int> Unlocked{3};
  std::map<std::string, int> Counts{{"comb", 1}};
  std::pair<int, std::string> Slot{4, "x"};
  Unrelated Settings{5};
  int Level = 6;
};
ZORREL_REFLECT(ToolShelf, ToolId, Slots, Unlocked, Counts, Slot, Settings, Level)

// Map keys of every kind and text that needs escaping, for the writer that goes straight to
// text.
struct KeyedLedger {
  std::map<std::int64_t, std::string> Notes;
  std::map<std::uint64_t, int> Serials;
  std::map<Currency, int> Wallet;
  std::map<std::string, std::vector<int>> Bins;
};
ZORREL_REFLECT(KeyedLedger, Notes, Serials, Wallet, Bins)

// Read-only data shared by whoever holds it (a shared asset).
struct SharedTuning {
  std::shared_ptr<const Unrelated> Tuning;
};
ZORREL_REFLECT(SharedTuning, Tuning)

namespace {

using serial::Json;
using serial::JsonError;

// Builds a journal that touches the special cases of the writer: escaped quotes, a date with an
// offset and a fraction, an empty optional, a null inside a list and three reward classes. Best is
// left unset so that it is written as null.
QuestJournal SampleJournal() {
  QuestJournal journal;
  journal.Version = 3;
  journal.Name = "Fur \"and\" feathers";
  journal.Done = true;
  journal.Progress = 0.25;
  journal.Paid = Currency::Gems;
  journal.Started =
      reflect::DateTime(2026, 3, 4, 7, 0, 0, reflect::DateTimeKind::Local, std::chrono::hours(2))
          .AddSeconds(0.5);
  journal.Main = std::make_unique<CoinReward>();
  static_cast<CoinReward&>(*journal.Main).Amount = 50;
  auto rare = std::make_unique<RareItemReward>();
  rare->ItemType = "Bone";
  // 0.1f has no exact binary form. It must be written as the short 0.1, not with the digits it
  // would show once widened to double.
  rare->Chance = 0.1f;
  rare->Stars = 2;
  journal.Item = std::move(rare);
  journal.Rewards.push_back(std::make_unique<CoinReward>());
  journal.Rewards.push_back(nullptr);
  auto item = std::make_unique<ItemReward>();
  item->ItemType = "Brush";
  journal.Rewards.push_back(std::move(item));
  journal.Wallet = {{Currency::Coins, 10}, {Currency::Gems, 2}};
  journal.Names = {{12, "twelve"}, {3, "three"}};
  // Filled on purpose: Cache is marked NotSaved, so these numbers must be absent from the text and
  // from a copy read back.
  journal.Cache = {1, 2};
  return journal;
}

TEST(Json, SavedRecordTextIsCompactWithTypeNamesFirstOnPolymorphicMembersOnly) {
  // Two details are easy to miss. Names is an unordered_map, yet its keys come out in numeric
  // order, 3 before 12, where text order would put "12" first. A whole float keeps its point, so
  // Chance 0 is written 0.0.
  EXPECT_EQ(
      serial::ToJsonText(SampleJournal()),
      R"({"Version":3,"Name":"Fur \"and\" feathers","Done":true,"Progress":0.25,"Paid":1,)"
      R"("Started":"2026-03-04T07:00:00.5+02:00","Best":null,)"
      R"("Main":{"$type":"zorrel.jsontest.CoinReward, zorrel.jsontest","Amount":50},)"
      R"("Item":{"$type":"zorrel.jsontest.RareItemReward, zorrel.jsontest","Stars":2,)"
      R"("ItemType":"Bone","Chance":0.1},)"
      R"("Rewards":[{"$type":"zorrel.jsontest.CoinReward, zorrel.jsontest","Amount":0},null,)"
      R"({"$type":"zorrel.jsontest.ItemReward, zorrel.jsontest","ItemType":"Brush","Chance":0.0}],)"
      R"("Wallet":{"Coins":10,"Gems":2},"Names":{"3":"three","12":"twelve"}})");
}

TEST(Json, RecordWithPolymorphicListRoundTrips) {
  const QuestJournal original = SampleJournal();
  const std::string text = serial::ToJsonText(original);
  // Both writing routes must give the same text, here with polymorphic members and a null list
  // element.
  EXPECT_EQ(serial::DumpJson(serial::ToJson(original)), text);
  const auto copy = serial::FromJsonText<QuestJournal>(text);
  // The record has no equality operator, so the whole copy is compared through its text; the
  // checks below confirm the dynamic types, which decide what "$type" says.
  EXPECT_EQ(serial::ToJsonText(copy), text);
  ASSERT_EQ(copy.Rewards.size(), 3u);
  EXPECT_NE(dynamic_cast<CoinReward*>(copy.Rewards[0].get()), nullptr);
  EXPECT_EQ(copy.Rewards[1], nullptr);
  ASSERT_NE(dynamic_cast<ItemReward*>(copy.Rewards[2].get()), nullptr);
  EXPECT_EQ(static_cast<ItemReward&>(*copy.Rewards[2]).ItemType, "Brush");
  auto* rare = dynamic_cast<RareItemReward*>(copy.Item.get());
  ASSERT_NE(rare, nullptr);
  EXPECT_EQ(rare->Stars, 2);
  EXPECT_EQ(rare->Chance, 0.1f);
  // The equality of DateTime compares instants, as the time zone test below relies on, so it could
  // not show that the local reading with its +02:00 offset was kept.
  EXPECT_TRUE(copy.Started.SameReading(original.Started));
  EXPECT_EQ(copy.Wallet, original.Wallet);
  EXPECT_TRUE(copy.Cache.empty());
}

// The messages are compared whole, because the path in front, such as Rewards[0].Amount, tells
// which member of a large record was refused.
TEST(Json, TypeNamesOutsideTheRegistryOrTheDeclaredFamilyAreRejectedByName) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The last two dates are well formed but leave the range once their offset is applied: 00:00 on
  // the first day of year 1 at +00:01 is 23:59 of the day before in UTC, and 23:59:59 at the end
  // of 9999 at -01:00 falls in year 10000. The integer case, 3000000000, lies above the 32-bit
  // maximum of 2147483647.
  const Case cases[] = {
      {R"({"Rewards":[null,{"$type":"zorrel.jsontest.Bomb, zorrel.jsontest"}]})",
       R"(Rewards[1]: unknown type "zorrel.jsontest.Bomb, zorrel.jsontest")"},
      {R"({"Main":{"$type":"zorrel.jsontest.Unrelated, zorrel.jsontest","Value":1}})",
       R"(Main: type "zorrel.jsontest.Unrelated, zorrel.jsontest" is not a zorrel.jsontest.IReward, zorrel.jsontest)"},
      {R"({"Item":{"$type":"zorrel.jsontest.CoinReward, zorrel.jsontest"}})",
       R"(Item: type "zorrel.jsontest.CoinReward, zorrel.jsontest" is not a zorrel.jsontest.ItemReward, zorrel.jsontest)"},
      {R"({"Main":{"Amount":1}})",
       R"(Main: cannot create a zorrel.jsontest.IReward, zorrel.jsontest (abstract: "$type" names the class))"},
      {R"({"Rewards":[{"$type":"zorrel.jsontest.CoinReward, zorrel.jsontest","Amount":"many"}]})",
       "Rewards[0].Amount: expected an integer, found a string"},
      {R"({"Wallet":{"Silver":1}})",
       R"(Wallet.Silver: map key "Silver" is not a value of this enumeration)"},
      {R"({"Version":3000000000})", "Version: 3000000000 does not fit in a signed 32-bit integer"},
      {R"({"Started":"2026-02-30T00:00:00Z"})",
       R"(Started: "2026-02-30T00:00:00Z" is not an ISO 8601 date-time)"},
      {R"({"Started":"0001-01-01T00:00:00+00:01"})",
       R"(Started: "0001-01-01T00:00:00+00:01" is outside the dates the game can hold)"},
      {R"({"Started":"9999-12-31T23:59:59-01:00"})",
       R"(Started: "9999-12-31T23:59:59-01:00" is outside the dates the game can hold)"},
      {R"({"Version":)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      serial::FromJsonText<QuestJournal>(c.text);
      ADD_FAILURE() << "read without error";
    } catch (const JsonError& error) {
      // An empty message stands for text that is not JSON at all: the type of the exception is
      // checked, its wording is not.
      if (!c.message.empty()) {
        EXPECT_EQ(error.what(), c.message);
      }
    }
  }
}

// A context names the member it is at however deep it is, past the depth it keeps in itself
// too, and after going back up and down again.
TEST(Json, APathOfAnyDepthNamesEveryMember) {
  // "a[1].a[3]...": a member at each even depth, an index at each odd one.
  auto path = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
      text += i % 2 == 0 ? std::string(i == 0 ? "a" : ".a") : "[" + std::to_string(i) + "]";
    return text;
  };
  serial::ReadContext context;
  for (int i = 0; i < 40; ++i) {
    if (i % 2 == 0) {
      context.PushMember("a");
    } else {
      context.PushIndex(static_cast<std::size_t>(i));
    }
  }
  EXPECT_EQ(context.Path(), path(40));
  // 40 entries less 15 leave depths 0 to 24. The last one left is an even depth, a member, so the
  // push of "b" below must add ".b" after it.
  for (int i = 0; i < 15; ++i)
    context.Pop();
  EXPECT_EQ(context.Path(), path(25));
  context.PushMember("b");
  EXPECT_EQ(context.Path(), path(25) + ".b");
}

TEST(Json, SetsAndTuplesRoundTripAndUnsavedFieldsNeedNoFormat) {
  Inventory inventory;
  // Given out of order; the text must list 1 before 3. Seen is an unordered set and is sorted too,
  // so the same contents give the same text whatever the hash order.
  inventory.Unlocked = {3, 1};
  inventory.Seen = {"cat", "axolotl", "dog"};
  inventory.Slot = {2, "bowl"};
  inventory.Price = {5, 1.5f, Currency::Gems};
  // Row points at this local, which outlives the writing. The pointer is marked NotSaved, so it
  // leaves no trace in the text and reads back as null.
  const QuestJournal row;
  inventory.Row = &row;
  const std::string text = serial::ToJsonText(inventory);
  EXPECT_EQ(text,
            R"({"Unlocked":[1,3],"Seen":["axolotl","cat","dog"],"Slot":{"Item1":2,"Item2":"bowl"},)"
            R"("Price":{"Item1":5,"Item2":1.5,"Item3":1}})");
  const auto copy = serial::FromJsonText<Inventory>(text);
  EXPECT_EQ(copy.Unlocked, inventory.Unlocked);
  EXPECT_EQ(copy.Seen, inventory.Seen);
  EXPECT_EQ(copy.Slot, inventory.Slot);
  EXPECT_EQ(copy.Price, inventory.Price);
  EXPECT_EQ(copy.Row, nullptr);
}

TEST(Json, APointerToSharedReadOnlyDataRoundTrips) {
  SharedTuning shared;
  shared.Tuning = std::make_shared<const Unrelated>(Unrelated{7});
  const std::string text = serial::ToJsonText(shared);
  // The pointer itself does not show in the text: the object is written in its place, without
  // "$type", since Unrelated is not held through an interface.
  EXPECT_EQ(text, R"({"Tuning":{"Value":7}})");
  const auto copy = serial::FromJsonText<SharedTuning>(text);
  ASSERT_NE(copy.Tuning, nullptr);
  EXPECT_EQ(copy.Tuning->Value, 7);
  EXPECT_EQ(serial::FromJsonText<SharedTuning>(R"({"Tuning":null})").Tuning, nullptr);
}

TEST(Json, TextIsTheDocumentsDumpForEveryKindOfKeyAndEscape) {
  // Covers signed, unsigned, enumeration and text keys. The value with a NUL inside needs its
  // explicit length of 12, because building a string from a bare literal would stop at the NUL and
  // drop the bell.
  KeyedLedger ledger;
  ledger.Notes = {{INT64_MIN, "tab\there"},
                  {-1, "quote \" and \\ slash"},
                  {0, std::string("nul \0 bell \a", 12)},
                  {7, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xBE"}};
  ledger.Serials = {{0, 1}, {UINT64_MAX, 2}};
  // A value the enumeration does not declare is keyed by its number.
  ledger.Wallet = {{Currency::Gems, 2}, {Currency(7), 3}, {Currency::Coins, 1}};
  // Enough text to grow the writer's buffer many times over.
  for (int i = 0; i < 300; ++i)
    ledger.Bins["bin \"" + std::to_string(i) + "\"\n"] = std::vector<int>(i % 5, i);
  // The 300 bins hold i % 5 copies of i: bin 0 is an empty list, bin 1 is [1], bin 5 is empty
  // again.
  const std::string text = serial::ToJsonText(ledger);
  EXPECT_EQ(text, serial::DumpJson(serial::ToJson(ledger)));
  // Only the start is spelled out, up to the second bin. Integer keys follow numeric order, so the
  // smallest 64-bit value precedes -1, where sorting as text would reverse them. The undeclared 7
  // comes after the named currencies.
  EXPECT_TRUE(text.starts_with(
      R"({"Notes":{"-9223372036854775808":"tab\there","-1":"quote \" and \\ slash",)"
      R"("0":"nul \u0000 bell \u0007",)"
      "\"7\":\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xBE\"},"
      R"("Serials":{"0":1,"18446744073709551615":2},"Wallet":{"Coins":1,"Gems":2,"7":3},)"
      R"("Bins":{"bin \"0\"\n":[],"bin \"1\"\n":[1],)"))
      << text.substr(0, 400);
  const auto copy = serial::FromJsonText<KeyedLedger>(text);
  EXPECT_EQ(serial::ToJsonText(copy), text);
}

TEST(Json, IntegersOfEverySizeKeepTheirSignAndRefuseWhatDoesNotFit) {
  // Each field sits at one end of its type's range. Huge would turn negative if it passed through
  // a signed 64-bit integer on the way.
  Counters counters{-128, 255, -32768, 65535, INT64_MIN, UINT64_MAX};
  const std::string text = serial::ToJsonText(counters);
  EXPECT_EQ(text, R"({"Tiny":-128,"Byte":255,"Short":-32768,"Port":65535,)"
                  R"("Big":-9223372036854775808,"Huge":18446744073709551615})");
  const auto copy = serial::FromJsonText<Counters>(text);
  EXPECT_EQ(serial::ToJsonText(copy), text);
  // The numbers are one step outside the range, and 1.5 is no integer. A plain cast would accept
  // them silently: 128 would become -128 in Tiny, and -1 would become 255 in Byte.
  for (const char* bad : {R"({"Tiny":128})", R"({"Byte":-1})", R"({"Short":-32769})",
                          R"({"Port":65536})", R"({"Huge":-1})", R"({"Big":1.5})"}) {
    EXPECT_THROW(serial::FromJsonText<Counters>(bad), JsonError) << bad;
  }
}

TEST(Json, DateTimesKeepTheirZoneAndCoverYearsOneToNineThousandNineHundredNinetyNine) {
  using reflect::DateTime;
  using reflect::DateTimeKind;
  using std::chrono::hours;
  using std::chrono::minutes;
  // The instant that most cases share. Durations added to it count ticks of 100 nanoseconds:
  // 5'000'000 is half a second, and 1'234'567 gives the seven digits .1234567.
  const DateTime noon(2026, 12, 26, 12, 0, 0, DateTimeKind::Utc);
  struct Case {
    const char* text;
    DateTime time;  // compared as an instant in UTC
    const char* written;
  };
  // Offsets are accepted as +02:30, -0500 or +02 and written back with a colon. The instant is the
  // reading less its offset: 14:30 at +02:30 and 07:00 at -05:00 are both 12:00 UTC. Trailing
  // zeros of a fraction are dropped, and 1600 has a 29 February because it divides by 400.
  const Case cases[] = {
      {"2026-12-26T12:00:00Z", noon, "2026-12-26T12:00:00Z"},
      // No zone: an unspecified reading, written back without one.
      {"2026-12-26T12:00:00", noon, "2026-12-26T12:00:00"},
      // A local reading keeps its offset; it is the same instant as noon UTC.
      {"2026-12-26T14:30:00+02:30", noon, "2026-12-26T14:30:00+02:30"},
      {"2026-12-26T07:00:00-0500", noon, "2026-12-26T07:00:00-05:00"},
      {"2026-12-26T14:00:00.5+02", noon + DateTime::Duration(5'000'000),
       "2026-12-26T14:00:00.5+02:00"},
      {"2026-12-26T12:00:00.1234567Z", noon + DateTime::Duration(1'234'567),
       "2026-12-26T12:00:00.1234567Z"},
      {"2026-12-26T12:00:00.25Z", noon + DateTime::Duration(2'500'000), "2026-12-26T12:00:00.25Z"},
      {"1969-12-31T23:59:59.5Z", DateTime::FromUnixSeconds(0) - DateTime::Duration(5'000'000),
       "1969-12-31T23:59:59.5Z"},
      // The default a peer writes for a date never set, and a "never" far in the future.
      {"0001-01-01T00:00:00", DateTime(), "0001-01-01T00:00:00"},
      {"9999-12-31T23:59:59.9999999Z", DateTime::MaxValue(), "9999-12-31T23:59:59.9999999Z"},
      {"1600-02-29T00:00:00Z", DateTime(1600, 2, 29, 0, 0, 0, DateTimeKind::Utc),
       "1600-02-29T00:00:00Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new journal for each case, so a read that left Started alone could not pass on the value
    // of the case before.
    QuestJournal journal;
    serial::FromJson(Json{{"Started", c.text}}, journal);
    EXPECT_EQ(journal.Started, c.time);
    EXPECT_EQ(serial::ToJson(journal)["Started"], c.written);
  }
  EXPECT_EQ(serial::ToJson(QuestJournal{})["Started"], "0001-01-01T00:00:00");
  // In order: no time, hour 24, month 13, a point without digits, text after the end, year 0, and
  // two dates whose offset carries them out of range.
  for (const char* bad :
       {"2026-12-26", "2026-12-26T24:00:00Z", "2026-13-01T00:00:00Z", "2026-12-26T12:00:00.Z",
        "2026-12-26T12:00:00Z junk", "0000-01-01T00:00:00Z", "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59-01:00"}) {
    // FromJson fills an existing object, so it needs an lvalue. Dereferencing the temporary
    // unique_ptr gives one that lives until the statement ends.
    EXPECT_THROW(serial::FromJson(Json{{"Started", bad}}, *std::make_unique<QuestJournal>()),
                 JsonError)
        << bad;
  }
}

TEST(Json, NullReadsAsTheEmptyValueOfAMemberAPeerHoldsByReference) {
  const ToolShelf shelf = serial::FromJsonText<ToolShelf>(
      R"({"ToolId":null,"Slots":null,"Unlocked":null,"Counts":null,"Slot":null,"Settings":null})");
  EXPECT_EQ(shelf.ToolId, "");
  EXPECT_TRUE(shelf.Slots.empty());
  EXPECT_TRUE(shelf.Unlocked.empty());
  EXPECT_TRUE(shelf.Counts.empty());
  EXPECT_EQ(shelf.Slot, (std::pair<int, std::string>{}));
  // Null gives Unrelated's own default of 0, not the 5 that ToolShelf sets for this member.
  EXPECT_EQ(shelf.Settings.Value, 0);
  // Level is absent from the text, and absent differs from null: the default stays.
  EXPECT_EQ(shelf.Level, 6);
  // A number is never written as null: that stays an error naming the member.
  EXPECT_THROW(serial::FromJsonText<ToolShelf>(R"({"Level":null})"), JsonError);
}

TEST(Json, SavedListsReplaceDefaultsWhileSavedMapEntriesJoinThem) {
  QuestJournal journal;
  journal.Wallet = {{Currency::Coins, 1}, {Currency::Gems, 7}};
  journal.Rewards.push_back(std::make_unique<CoinReward>());
  serial::FromJson(serial::ParseJson(R"({"Wallet":{"Coins":40},"Rewards":[null]})"), journal);
  // Coins was in the text, so 1 becomes 40; Gems was not, so its 7 stays. The list below works the
  // other way: the CoinReward put there first is gone, and the saved null is the one element left.
  EXPECT_EQ(journal.Wallet, (std::map<Currency, int>{{Currency::Coins, 40}, {Currency::Gems, 7}}));
  ASSERT_EQ(journal.Rewards.size(), 1u);
  EXPECT_EQ(journal.Rewards[0], nullptr);
}

TEST(Json, TextThatIsNotUtf8IsNotSaved) {
  // Five ways to break UTF-8: a lead byte with nothing after it, an encoded surrogate, an overlong
  // form, a code point above U+10FFFF, and a sequence cut short. Both writing routes must refuse
  // them.
  for (const char* bad : {"caf\xe9", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "\xe2\x82"}) {
    QuestJournal journal;
    journal.Name = bad;
    EXPECT_THROW(serial::ToJsonText(journal), JsonError);
    EXPECT_THROW(serial::DumpJson(serial::ToJson(journal)), JsonError);
  }
  QuestJournal journal;
  // The control byte at the end is valid UTF-8, so it is escaped and not refused.
  journal.Name = "caf\xc3\xa9 \xf0\x9f\x90\xbe\x01";
  EXPECT_EQ(serial::ToJsonText(journal), serial::DumpJson(serial::ToJson(journal)));
}

TEST(Json, UnknownMembersAreIgnoredInSavedRecordsAndRejectedWhenAsked) {
  const Json json = serial::ParseJson(R"({"Version":2,"Removed":true})");
  QuestJournal journal;
  serial::FromJson(json, journal);
  EXPECT_EQ(journal.Version, 2);
  serial::ReadContext strict;
  strict.rejectUnknownMembers = true;
  // Same JSON and same journal as the read that passed above; the flag in the context is what
  // turns "Removed" into an error.
  EXPECT_THROW(serial::FromJson(json, journal, strict), JsonError);
}

TEST(Json, AnUndeclaredEnumerationNumberIsKeptUnlessRejected) {
  const Json json = serial::ParseJson(R"({"Paid":7})");
  QuestJournal journal;
  serial::FromJson(json, journal);
  EXPECT_EQ(static_cast<int>(journal.Paid), 7) << "a later release's member survives a load";
  serial::ReadContext strict;
  serial::RejectUnknownEnumNumbers option;
  strict.Provide(option);
  QuestJournal checked;
  EXPECT_THROW(serial::FromJson(json, checked, strict), JsonError);
  // The same strict context serves again after the refused read, now with a number that the
  // enumeration declares.
  serial::FromJson(serial::ParseJson(R"({"Paid":1})"), checked, strict);
  EXPECT_EQ(checked.Paid, Currency::Gems);
}

TEST(Json, NumbersUseAPointUnderACommaDecimalLocale) {
  // Stays alive to the end of the test, so both writing and reading run under the comma locale. C
  // library functions such as strtod follow that locale and would stop at the point in 0.125.
  testing::CommaLocale comma;
  ASSERT_TRUE(comma.Active()) << "no comma-decimal locale could be made on this machine";
  QuestJournal journal;
  journal.Progress = 1234.5;
  journal.Item = std::make_unique<ItemReward>();
  journal.Item->Chance = 0.75f;
  const std::string text = serial::ToJsonText(journal);
  EXPECT_NE(text.find(R"("Progress":1234.5,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Chance":0.75})"), std::string::npos) << text;
  const auto copy =
      serial::FromJsonText<QuestJournal>(R"({"Progress":0.125,"Item":{"Chance":2.5e-1}})");
  EXPECT_EQ(copy.Progress, 0.125);
  EXPECT_EQ(copy.Item->Chance, 0.25f);
}

// Wraps inner in depth pairs of brackets: Nested(2) is [[0]].
std::string Nested(std::size_t depth, std::string_view inner = "0") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(Json, TextNestedTooDeepIsRefusedNamingTheDocumentBeforeAnythingIsBuilt) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // "" when the text reads
  };
  // The position in the first case can be traced: {"Deep": takes bytes 0 to 7 and the brace is
  // level 1, so the 255 brackets from byte 8 on reach level 256 and the next one, at byte 263, is
  // level 257. In the string case, the escaped quote must not end the string, or the 1000 braces
  // after it would count as levels.
  const Case cases[] = {
      {"a member 150,000 arrays deep, then two more members",
       "{\"Deep\":" + Nested(150000) + ",\"Coins\":1,\"Gems\":2}",
       "LD-Wallet: not valid JSON: nested deeper than 256 levels at byte 263"},
      {"objects 10,000 deep",
       [] {
         std::string text;
         for (int i = 0; i < 10000; ++i)
           text += "{\"a\":";
         return text + "0" + std::string(10000, '}');
       }(),
       "LD-Wallet: not valid JSON: nested deeper than 256 levels"},
      {"exactly as deep as allowed", Nested(serial::kMaxJsonDepth), ""},
      {"one level more", Nested(serial::kMaxJsonDepth + 1), "nested deeper than 256 levels"},
      {"brackets inside strings do not count",
       "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", ""},
      {"stray closing brackets do not make room", "]]]]" + std::string(300, '['),
       "nested deeper than 256 levels"},
      {"broken text is still named", "{\"Coins\":", "LD-Wallet: not valid JSON: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    try {
      (void)serial::ParseJson(c.text, "LD-Wallet");
    } catch (const JsonError& e) {
      error = e.what();
    }
    // Handled apart because find("") succeeds in whatever text it searches, so it would hide an
    // unexpected error.
    if (c.error.empty())
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(Json, StrictDocumentsRefuseATypeNameOnAValueHeldInPlace) {
  serial::ReadContext strict;
  strict.rejectUnknownMembers = true;
  Shelf shelf;
  // Through an interface the name picks the class; by value there is nothing to pick.
  serial::FromJson(
      serial::ParseJson(R"({"Main":{"$type":"zorrel.jsontest.CoinReward, zorrel.jsontest"}})"),
      shelf, strict);
  EXPECT_NE(dynamic_cast<CoinReward*>(shelf.Main.get()), nullptr);
  try {
    serial::FromJson(
        serial::ParseJson(
            R"({"Box":{"$type":"zorrel.jsontest.Unrelated, zorrel.jsontest","Value":3}})"),
        shelf, strict);
    ADD_FAILURE() << "read without error";
  } catch (const JsonError& e) {
    // The path is just "Box" although the context already served one read: that read left nothing
    // behind in it.
    EXPECT_EQ(std::string(e.what()), "Box: Unrelated is held by value and has no field \"$type\"");
  }
  // Saved records read leniently, as before.
  serial::FromJson(serial::ParseJson(R"({"Box":{"$type":"x","Value":3}})"), shelf);
  // Without the strict context, "$type" counts as one more unknown member and is skipped, even
  // though "x" names no class.
  EXPECT_EQ(shelf.Box.Value, 3);
}

}  // namespace
}  // namespace zorrel::jsontest
