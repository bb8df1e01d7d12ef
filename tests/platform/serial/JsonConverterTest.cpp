/*
 * Checks how converters plug into the reflection-driven JSON writer and reader. A converter can be
 * tied to a family of types by name, to one C++ type, to a single field through an attribute, or
 * be built from a table of members, and the sample types cover these. Converters outlive a single
 * test, and adding one again replaces the earlier one, which the Badge tests use to change what a
 * Locker writes. Reads can carry a context through which a converter reaches the caller's own
 * objects.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/serial/Json.h"

namespace zorrel::convertertest {

// An object reference of a document, one template for every target class.
struct RefBase {
  std::string path;
};
// Adds no data, so a pointer to a Ref<T> also points at its RefBase; this lets the one "test.Ref"
// converter cast the untyped value without knowing T.
template <class T>
struct Ref : RefBase {};

struct Colour {
  int r = 0, g = 0, b = 0;
};

// A value that tells its watchers when it changes; saved as the value alone.
template <class T>
class Watched {
 public:
  T& Raw() { return value_; }

 private:
  T value_{};
};
template <class T>
T& WatchedValue(Watched<T>& watched) {
  return watched.Raw();
}

struct Door {
  int Width = 0;
};
ZORREL_REFLECT(Door, Width)

struct Sticker {};  // derives nothing, declared nowhere

struct Hallway {
  Ref<Door> Exit;
  std::vector<Ref<Door>> Doors;
  Colour Paint;
  int Code = 0;
};
ZORREL_REFLECT(Hallway, Exit, Doors, Paint, (Code, reflect::JsonConverterAttribute{"hex"}))

struct Pet {
  virtual ~Pet() = default;
};
ZORREL_REFLECT(Pet)
struct Stray : Pet {};  // no declaration of its own

struct Kennel {
  std::unique_ptr<Pet> Guest;
  Watched<int> Visitors;
  Watched<std::vector<std::string>> Names;
};
ZORREL_REFLECT(Kennel, Guest, Visitors, Names)

// Saved as whatever document its converter of the moment gives.
struct Badge {};
struct Locker {
  Badge Tag;
};
ZORREL_REFLECT(Locker, Tag)

// Saved as the plain object of its members, a holder's "HasValue" after them.
struct Tally {
  std::string label;
  int count = 0;
  static const void* LabelOf(const void* tally) { return &static_cast<const Tally*>(tally)->label; }
  static const void* CountOf(const void* tally) { return &static_cast<const Tally*>(tally)->count; }
};
// The table order is the order in the JSON text. The accessors take the tally as an untyped
// pointer and return the address of the member, whose type the entry beside it names.
inline constexpr serial::ConverterMember kTallyMembers[] = {
    {"Label", &reflect::ValueTypeOf<std::string>, &Tally::LabelOf},
    {"Count", &reflect::ValueTypeOf<int>, &Tally::CountOf},
    serial::kHasValueMember,
};
struct Scoreboard {
  std::vector<Tally> Tallies;
};
ZORREL_REFLECT(Scoreboard, Tallies)

// The paths a document holds, passed through a read to the reference converter.
struct Document {
  std::set<std::string> paths;
};

}  // namespace zorrel::convertertest

namespace zorrel::reflect {
template <class T>
struct ValueTraits<convertertest::Ref<T>> {
  // Gives the family name under which the converter is registered, with ValueTypeOf<T> handed over
  // as a function; the converter learns the target class through Element().
  static ValueType Make() {
    return CustomValue<convertertest::Ref<T>>::Make("test.Ref", &ValueTypeOf<T>);
  }
};
template <>
struct ValueTraits<convertertest::Colour> : CustomValue<convertertest::Colour> {};
template <>
struct ValueTraits<convertertest::Badge> : CustomValue<convertertest::Badge> {};
template <>
struct ValueTraits<convertertest::Tally> : CustomValue<convertertest::Tally> {
  // Registering here means that describing the type is enough to make Tally convertible, so the
  // fixture need not add it. The read function leaves "HasValue" alone: it is written but not read
  // back.
  static ValueType Make() {
    serial::AddConverter<convertertest::Tally>(
        [](const serial::Json& json, convertertest::Tally& tally, serial::ReadContext&) {
          tally = {json.at("Label").get<std::string>(), json.at("Count").get<int>()};
        },
        convertertest::kTallyMembers);
    return CustomValue<convertertest::Tally>::Make();
  }
};
template <class T>
struct ValueTraits<convertertest::Watched<T>>
    : WrapperValue<convertertest::Watched<T>, T, &convertertest::WatchedValue<T>> {};
}  // namespace zorrel::reflect

namespace zorrel::convertertest {
namespace {

static_assert(!reflect::Describable<Sticker>, "an undeclared class has no description");
static_assert(reflect::Describable<Ref<Door>>);

using serial::Json;

class JsonConverters : public ::testing::Test {
 protected:
  // gtest calls this once, before the first test of the suite. Badge gets no converter here
  // because the tests that save one add their own.
  static void SetUpTestSuite() {
    serial::AddConverter(
        "test.Ref",
        serial::JsonConverter{
            [](const void* value, const reflect::ValueType& type, serial::WriteContext&) {
              // The family's argument tells the converter which class the reference targets.
              return Json{{"ref", static_cast<const RefBase*>(value)->path},
                          {"component", type.Element().Object().Name()}};
            },
            [](const Json& json, void* value, const reflect::ValueType&,
               serial::ReadContext& context) {
              const std::string path = json.at("ref").get<std::string>();
              // Find gives null when the caller provided no Document, and that case is refused
              // like an unknown path. The path is stored only after the check, so a failed read
              // leaves the reference as it was.
              const Document* document = context.Find<Document>();
              if (document == nullptr || !document->paths.contains(path)) {
                context.Fail("no object at " + path);
              }
              static_cast<RefBase*>(value)->path = path;
            }});
    serial::AddConverter<Colour>(
        [](const Colour& c, serial::WriteContext&) {
          return Json::array({c.r, c.g, c.b});
        },
        [](const Json& json, Colour& c, serial::ReadContext&) {
          c = {json.at(0).get<int>(), json.at(1).get<int>(), json.at(2).get<int>()};
        });
    serial::AddConverter(
        "hex",
        serial::JsonConverter{
            [](const void* value, const reflect::ValueType&, serial::WriteContext&) {
              // Both functions cast the field to int, so "hex" fits int fields only: 255 is
              // written as "ff" and parsed back in base 16.
              return Json(fmt::format("{:x}", *static_cast<const int*>(value)));
            },
            [](const Json& json, void* value, const reflect::ValueType&, serial::ReadContext&) {
              *static_cast<int*>(value) = std::stoi(json.get<std::string>(), nullptr, 16);
            }});
  }
};

TEST_F(JsonConverters, FamilyTypeAndFieldConvertersWriteAndReadWithTheReadersContext) {
  Hallway hall;
  hall.Exit.path = "Hall/Exit";
  hall.Doors.resize(1);
  hall.Doors[0].path = "Hall/Side";
  hall.Paint = {1, 2, 3};
  hall.Code = 255;
  const std::string text = serial::ToJsonText(hall);
  EXPECT_EQ(text,
            R"({"Exit":{"ref":"Hall/Exit","component":"Door"},)"
            R"("Doors":[{"ref":"Hall/Side","component":"Door"}],"Paint":[1,2,3],"Code":"ff"})");

  Document document{{"Hall/Exit", "Hall/Side"}};
  serial::ReadContext context;
  context.Provide(document);
  Hallway copy;
  serial::FromJson(serial::ParseJson(text), copy, context);
  EXPECT_EQ(copy.Doors.at(0).path, "Hall/Side");
  EXPECT_EQ(copy.Paint.b, 3);
  EXPECT_EQ(copy.Code, 255);

  // The context refers to this document and holds no copy, so the next read sees the erased path,
  // and the document must live as long as the context is used. Exit still resolves, which makes
  // Doors[0] the first failure, and the error names that place.
  document.paths.erase("Hall/Side");
  try {
    serial::FromJson(serial::ParseJson(text), copy, context);
    ADD_FAILURE() << "a dangling reference was read";
  } catch (const serial::JsonError& error) {
    EXPECT_STREQ(error.what(), "Doors[0]: no object at Hall/Side");
  }
}

// The text writer, the document writer and the converter's own document agree.
TEST_F(JsonConverters, AConverterOfMembersWritesThemInOrderAndReadsThemBack) {
  const Scoreboard board{{{"Cats \"A\"", 3}, {"", -1}}};
  const std::string text = serial::ToJsonText(board);
  EXPECT_EQ(text, R"({"Tallies":[{"Label":"Cats \"A\"","Count":3,"HasValue":true},)"
                  R"({"Label":"","Count":-1,"HasValue":true}]})");
  EXPECT_EQ(serial::DumpJson(serial::ToJson(board)), text);
  serial::WriteContext context;
  EXPECT_EQ(serial::DumpJson(serial::MembersConverter(kTallyMembers)
                                 .write(&board.Tallies[0], reflect::ValueTypeOf<Tally>(), context)),
            R"({"Label":"Cats \"A\"","Count":3,"HasValue":true})");
  Scoreboard copy;
  serial::FromJson(serial::ParseJson(text), copy);
  ASSERT_EQ(copy.Tallies.size(), 2u);
  EXPECT_EQ(copy.Tallies[0].label, "Cats \"A\"");
  EXPECT_EQ(copy.Tallies[1].count, -1);
}

TEST_F(JsonConverters, AWrapperWithoutAConverterIsSavedAsTheValueItHolds) {
  Kennel kennel;
  kennel.Visitors.Raw() = 4;
  kennel.Names.Raw() = {"Rex"};
  const std::string text = serial::ToJsonText(kennel);
  EXPECT_EQ(text, R"({"Guest":null,"Visitors":4,"Names":["Rex"]})");
  auto copy = serial::FromJsonText<Kennel>(text);
  EXPECT_EQ(copy.Visitors.Raw(), 4);
  EXPECT_EQ(copy.Names.Raw(), kennel.Names.Raw());
}

TEST_F(JsonConverters, AnObjectOfAnUndeclaredClassIsNotSavedUnderAGuessedName) {
  Kennel kennel;
  // Guest is typed as a Pet, which has a declaration, but holds a Stray. Saving it as a Pet would
  // lose its class silently, so the writer has to look at the run-time type and refuse.
  kennel.Guest = std::make_unique<Stray>();
  try {
    serial::ToJsonText(kennel);
    ADD_FAILURE() << "an undeclared class was written";
  } catch (const serial::JsonError& error) {
    EXPECT_STREQ(error.what(), "Guest: the run-time class of this Pet has no declaration");
  }
}

TEST_F(JsonConverters, AConvertersDocumentIsWrittenIntoTheTextAsItsDumpAndALaterOneReplacesIt) {
  // Captures the document by value, so the registered converter does not depend on the loop's
  // variable. Its read function does nothing, as only writing is tested.
  const auto badge = [](Json document) {
    serial::AddConverter<Badge>(
        [document](const Badge&, serial::WriteContext&) { return document; },
        [](const Json&, Badge&, serial::ReadContext&) {});
  };
  // Covers spots where two writers could differ: empty containers, the largest unsigned and
  // smallest signed 64-bit integers, fractions, control characters and a surrogate pair.
  const Json every =
      Json::parse(R"({"empty":{},"none":[],"list":[[1,-2],{"a":null}],"big":18446744073709551615,)"
                  R"("low":-9223372036854775808,"tenth":0.1,"tiny":1e-300,"yes":true,)"
                  R"("say":"tab\t \"q\" \\ \u0001 caf\u00e9 \ud83d\ude00"})");
  Json odd = every;
  odd["inf"] = std::numeric_limits<double>::infinity();  // the library writes null
  Locker locker;
  for (const Json& document : {every, odd, Json(nullptr), Json("x")}) {
    badge(document);
    EXPECT_EQ(serial::ToJsonText(locker), serial::DumpJson(serial::ToJson(locker)));
    // The check above only shows that the two writers agree; this one holds them to the library's
    // own dump.
    EXPECT_EQ(serial::ToJsonText(locker), R"({"Tag":)" + document.dump() + "}");
  }
}

TEST_F(JsonConverters, ATextWrittenInsideAnotherAndOneAfterAFailedTextAreWhole) {
  // The converter writes a text of its own while the locker's is being written.
  serial::AddConverter<Badge>(
      [](const Badge&, serial::WriteContext&) { return Json(serial::ToJsonText(Door{7})); },
      [](const Json&, Badge&, serial::ReadContext&) {});
  // The inner text is a string value to the outer one, so its quotes are escaped. Output shared
  // between the two would mix them up.
  EXPECT_EQ(serial::ToJsonText(Locker{}), R"({"Tag":"{\"Width\":7}"})");
  serial::AddConverter<Badge>(
      [](const Badge&, serial::WriteContext&) {
        return Json(serial::ToJsonText(std::string("not \xff UTF-8")));
      },
      [](const Json&, Badge&, serial::ReadContext&) {});
  // The inner text fails on a byte that is not UTF-8 while the locker's text is still unfinished;
  // the next line shows that nothing of either is carried over.
  EXPECT_THROW(serial::ToJsonText(Locker{}), serial::JsonError);
  EXPECT_EQ(serial::ToJsonText(Door{3}), R"({"Width":3})");
}

}  // namespace
}  // namespace zorrel::convertertest
