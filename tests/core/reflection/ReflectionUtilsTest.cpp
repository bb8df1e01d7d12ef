/*
 * Exercises the reflection helpers on a small set of types registered here: finding derived types,
 * filtering by namespace, copying fields by name, reading attributes, testing template ancestry
 * and skipping excluded enum values. The readers are spread over similar namespaces and carry
 * none, one or two attributes of their own, so that a single family serves several tests. Changing
 * a type's namespace, fields or attributes therefore changes what those tests expect.
 */
#include "core/reflection/ReflectionUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/reflection/EnumEnumerableExtensions.h"
#include "core/reflection/TypeExtension.h"

namespace zorrel::coretest {

// An ordinary struct used as an attribute: listing a value of it in a type's registration attaches
// it to that type.
struct TableName {
  std::string_view name;
};

struct Reader {
  virtual ~Reader() = default;
  virtual int Rows() const = 0;
};
ZORREL_REFLECT_CLASS(Reader, (reflect::Abstract, TableName{"base"}))

struct Animal {
  virtual ~Animal() = default;
};
ZORREL_REFLECT(Animal)

namespace A::B::C {
struct LevelReader : Reader {
  int Rows() const override { return 1; }
};
ZORREL_REFLECT_CLASS(LevelReader, (reflect::Base<Reader>, TableName{"Levels"}))
}  // namespace A::B::C

namespace A::BC {
// The namespace begins with the same letters as A::B without lying inside it, which the prefix
// test relies on. It has no table name of its own, so a lookup has to fall back to the base's.
struct ItemReader : Reader {
  int Rows() const override { return 2; }
};
ZORREL_REFLECT_CLASS(ItemReader, (reflect::Base<Reader>))
}  // namespace A::BC

namespace A::X {
struct MapReader : Reader {
  int Rows() const override { return 3; }
};
// Carries the same attribute twice on purpose, which makes a lookup for a single one ambiguous.
ZORREL_REFLECT_CLASS(MapReader, (reflect::Base<Reader>, TableName{"Map"}, TableName{"Again"}))
}  // namespace A::X

struct Source {
  int Level = 3;
  std::string Name = "cat";
  float Speed = 1.5f;
  std::shared_ptr<A::B::C::LevelReader> Reader;
};
ZORREL_REFLECT(Source, Level, Name, Speed, Reader)

struct Target {
  double Level = 9;  // same name, a type that cannot hold an int field: left alone
  std::string Name;
  float Speed = 0;
  // The type is qualified because the member has the same name. The source holds a pointer to a
  // derived reader, so the copy needs a conversion to the base pointer.
  std::shared_ptr<coretest::Reader> Reader;
  int Untouched = 4;
};
ZORREL_REFLECT(Target, Level, Name, Speed, Reader, Untouched)

template <class T>
struct Presenter {
  virtual ~Presenter() = default;
};
template <class T>
struct OtherPresenter {};
struct QuestPopup : Presenter<int> {};

enum class Currency { None, Coins, Gems };
ZORREL_REFLECT_ENUM(Currency, None, Coins, Gems)
inline const core::EnumEnumerableExcludeAttribute& EnumEnumerableExclude(reflect::Tag<Currency>) {
  // A static local, so the reference returned stays valid after the call.
  static const core::EnumEnumerableExcludeAttribute exclude{"None"};
  return exclude;
}
// Has no exclusion attached, unlike the enum above, to show that such an enum passes through
// whole.
enum class Mood { Calm, Angry };
ZORREL_REFLECT_ENUM(Mood, Calm, Angry)

namespace {

using core::ReflectionUtils::TypeInfo;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

std::vector<std::string_view> Names(const core::Sequence<const TypeInfo*>& types) {
  std::vector<std::string_view> names;
  for (const TypeInfo* type : types)
    names.push_back(type->Name());
  return names;
}

// The abstract reader is left out of its own family, while a concrete base with no derived types
// still yields itself.
TEST(ReflectionUtilsTest, DerivedTypesAreConcreteAndIncludeAConcreteBase) {
  EXPECT_THAT(Names(core::ReflectionUtils::GetAllDerivedTypes<Reader>()),
              UnorderedElementsAre("LevelReader", "ItemReader", "MapReader"));
  EXPECT_THAT(Names(core::ReflectionUtils::GetAllDerivedTypes<Animal>(true)),
              ElementsAre("Animal"));
  EXPECT_THAT(Names(core::ReflectionUtils::GetAllDriveType<Reader>()),
              UnorderedElementsAre("LevelReader", "ItemReader", "MapReader"));
  // The second argument limits the search to namespaces, and none of the readers lives in this
  // one, so the result is empty and not an error.
  EXPECT_TRUE(Names(core::ReflectionUtils::GetAllDerivedTypes({&reflect::TypeOf<Reader>()},
                                                              {"zorrel.elsewhere"}))
                  .empty());
}

// The prefix is compared as characters, not by whole segments: "A.B" matches both "A.B.C" and
// "A.BC" but not "A.X", so the map reader is missing.
TEST(ReflectionUtilsTest, NamespacePrefixIsPlainText) {
  const auto types = core::ReflectionUtils::GetTypesInNamespace(
      {&reflect::TypeOf<Reader>()}, {"zorrel.coretest"}, "zorrel.coretest.A.B");
  EXPECT_THAT(Names(types), UnorderedElementsAre("LevelReader", "ItemReader"));
}

TEST(ReflectionUtilsTest, CopyToFillsMatchingFieldsAndLeavesIncompatibleOnesAlone) {
  Source from;
  from.Reader = std::make_shared<A::B::C::LevelReader>();
  Target to;
  core::ReflectionUtils::CopyTo(from, to);
  // An int 3 is not converted for a double field: the old 9 stays and the other fields are still
  // copied.
  EXPECT_EQ(to.Level, 9);
  EXPECT_EQ(to.Name, "cat");
  EXPECT_EQ(to.Speed, 1.5f);
  // Both objects now share one reader, since the pointer is copied and not what it points to.
  EXPECT_EQ(to.Reader, from.Reader);
  EXPECT_EQ(to.Untouched, 4);
}

TEST(TypeExtensionTest, AttributesComeFromTheRunTimeClassOrItsBase) {
  const A::B::C::LevelReader levels;
  const A::BC::ItemReader items;
  // The static type is the base, whose own table name is "base". Getting "Levels" shows that the
  // object's run-time class decides.
  const Reader& asBase = levels;
  EXPECT_EQ(core::TypeExtension::GetCustomAttribute<TableName>(asBase)->name, "Levels");
  EXPECT_EQ(core::TypeExtension::GetCustomAttribute<TableName>(items)->name, "base");
  // An attribute found neither on the class nor on its base gives null, whereas two of the same
  // kind on one class throw.
  EXPECT_EQ(core::TypeExtension::GetCustomAttribute<reflect::NotSaved>(items), nullptr);
  EXPECT_THROW(core::TypeExtension::GetCustomAttribute<TableName>(A::X::MapReader()),
               std::logic_error);
}

TEST(TypeExtensionTest, GenericAncestryComparesTheTemplate) {
  // The popup derives from the template's int version, and the template is matched whatever its
  // argument. As static assertions, these cases fail the build and not the run.
  static_assert(core::TypeExtension::IsSubclassOfRawGeneric<Presenter, QuestPopup>());
  static_assert(core::TypeExtension::IsSubclassOfRawGeneric<Presenter, Presenter<float>>());
  static_assert(!core::TypeExtension::IsSubclassOfRawGeneric<OtherPresenter, QuestPopup>());
  static_assert(!core::TypeExtension::IsSubclassOfRawGeneric<Presenter, Animal>());
  // The run-time overload takes type descriptions and also accepts ordinary classes that are not
  // templates.
  EXPECT_TRUE(core::TypeExtension::IsSubclassOfRawGeneric(reflect::TypeOf<A::BC::ItemReader>(),
                                                          reflect::TypeOf<Reader>()));
  EXPECT_FALSE(core::TypeExtension::IsSubclassOfRawGeneric(reflect::TypeOf<Animal>(),
                                                           reflect::TypeOf<Reader>()));
}

TEST(EnumEnumerableExtensionsTest, ExcludedValuesAreSkippedByName) {
  const std::vector<Currency> all = {Currency::None, Currency::Coins, Currency::Gems};
  std::vector<Currency> kept;
  for (Currency c : core::EnumEnumerableExtensions::WithoutExclusions(all))
    kept.push_back(c);
  EXPECT_THAT(kept, ElementsAre(Currency::Coins, Currency::Gems));
  EXPECT_TRUE(EnumEnumerableExclude(reflect::Tag<Currency>{}).IsExcluded(Currency::None));

  std::vector<Mood> moods;
  // The callback form follows the same rule as the sequence form. With nothing excluded it visits
  // both values in their given order.
  core::EnumEnumerableExtensions::ForEachWithoutExclusions(
      std::vector<Mood>{Mood::Calm, Mood::Angry}, [&](Mood m) { moods.push_back(m); });
  EXPECT_THAT(moods, ElementsAre(Mood::Calm, Mood::Angry));
}

}  // namespace
}  // namespace zorrel::coretest
