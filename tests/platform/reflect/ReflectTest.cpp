/*
 * Exercises reflection by registering a small family of types and reading them back, at run time
 * through TypeInfo and at compile time through ForEachFieldOf and static_assert. Item is the
 * concrete base, Skin adds an interface, Booster stays abstract, and Gadget and Lamp sit in other
 * namespaces. The registered types share one registry, so another concrete IPriced or Item type
 * registered in this binary would change the derived lists expected below.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace zorrel::reflecttest {

enum class Rarity { Common, Rare = 5 };
ZORREL_REFLECT_ENUM(Rarity, Common, Rare)

class IPriced {
 public:
  virtual ~IPriced() = default;
  virtual int Price() const = 0;
};
ZORREL_REFLECT(IPriced)

struct Item {
  virtual ~Item() = default;
  std::string ItemType;
  int Level = 0;
};
// The header key attribute is on the base alone, so that Skin can show the difference between an
// inherited lookup and an own one.
ZORREL_REFLECT_CLASS(Item, (reflect::CsvHeaderKeyAttribute{"ItemType"}), ItemType, Level)

struct Skin : Item, IPriced {
  int Cost = 0;
  std::vector<std::string> Tags;
  int Price() const override { return Cost; }
};
ZORREL_REFLECT_CLASS(Skin, (reflect::Base<Item>, reflect::Interfaces<IPriced>), Cost,
                     (Tags, reflect::NotSaved{}))

struct Booster : Item {
  // Left pure so that Booster cannot be created and has to be missing from the list of types
  // derived from Item.
  virtual void Apply() = 0;
};
ZORREL_REFLECT_CLASS(Booster, (reflect::Base<Item>))

struct Shelf {
  // std::vector declares copy assignment whatever its element is, so type traits call this class
  // copyable although compiling the copy would fail.
  std::vector<std::unique_ptr<Item>> Items;
};
ZORREL_REFLECT(Shelf, Items)

namespace other {
struct Gadget : IPriced {
  int Price() const override { return 1; }
};
ZORREL_REFLECT_CLASS(Gadget, (reflect::Interfaces<IPriced>))
}  // namespace other

}  // namespace zorrel::reflecttest

namespace zorrel::lighting {
// Declared outside reflecttest to give IPriced an implementer with another assembly name.
struct Lamp : reflecttest::IPriced {
  int Price() const override { return 2; }
};
ZORREL_REFLECT_CLASS(Lamp, (reflect::Interfaces<reflecttest::IPriced>))
}  // namespace zorrel::lighting

namespace zorrel::reflecttest {

// The first two namespaces form the assembly part. Deeper ones stay in the type name, as
// other.Gadget shows.
static_assert(reflect::TypeNamesOf<Skin>.AssemblyQualifiedName() ==
              "zorrel.reflecttest.Skin, zorrel.reflecttest");
static_assert(reflect::TypeNamesOf<other::Gadget>.AssemblyQualifiedName() ==
              "zorrel.reflecttest.other.Gadget, zorrel.reflecttest");

namespace {

TEST(Reflect, FieldsListOwnThenInheritedWithTypedAccess) {
  const reflect::TypeInfo& skin = reflect::TypeOf<Skin>();
  std::vector<std::string_view> names;
  for (const auto& field : skin.Fields())
    names.push_back(field.Name());
  // Own fields come first in the order they were registered, then those of the base.
  EXPECT_EQ(names, (std::vector<std::string_view>{"Cost", "Tags", "ItemType", "Level"}));
  Skin value;
  skin.FindField("Level")->Set(&value, 7);
  skin.FindField("ItemType")->Set(&value, std::string("hat"));
  EXPECT_EQ(value.Level, 7);
  EXPECT_EQ(value.ItemType, "hat");
  EXPECT_EQ(skin.FindField("Cost")->Get<int>(&value), 0);
  // Reading an int as a float throws instead of converting.
  EXPECT_THROW(skin.FindField("Cost")->Get<float>(&value), std::logic_error);
  EXPECT_TRUE(skin.FindField("Tags")->GetAttribute<reflect::NotSaved>());
  EXPECT_EQ(&skin.FindField("Level")->DeclaringType(), &reflect::TypeOf<Item>());
  EXPECT_EQ(skin.GetAttribute<reflect::CsvHeaderKeyAttribute>()->HeaderKey, "ItemType");
  // Passing false leaves the base out of the search, and the attribute belongs to Item.
  EXPECT_EQ(skin.GetAttribute<reflect::CsvHeaderKeyAttribute>(false), nullptr);
}

TEST(Reflect, TemplatesIterateTheSameFieldsAtCompileTime) {
  Skin skin;
  skin.Cost = 3;
  skin.Level = 2;
  std::vector<std::string_view> saved;
  int numbers = 0;
  reflect::ForEachFieldOf(skin, [&](const auto& field, auto& value) {
    // The branch must be if constexpr, because adding a string or vector to an int would not
    // compile. Cost 3 and Level 2 give 5.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, int>)
      numbers += value;
    if (!field.template Has<reflect::NotSaved>())
      saved.push_back(field.name);
  });
  EXPECT_EQ(saved, (std::vector<std::string_view>{"Cost", "ItemType", "Level"}));
  EXPECT_EQ(numbers, 5);
}

TEST(Reflect, DerivedTypesAreConcreteAndAssignable) {
  auto names = [](const std::vector<const reflect::TypeInfo*>& types) {
    std::vector<std::string_view> out;
    for (auto* t : types)
      out.push_back(t->Name());
    return out;
  };
  // Lamp is declared last but expected first. The expected order agrees with the byte order of the
  // full names, where "S" of Skin precedes "o" of other.
  EXPECT_EQ(names(reflect::GetAllDerivedTypes<IPriced>()),
            (std::vector<std::string_view>{"Lamp", "Skin", "Gadget"}));
  // With true the list keeps to the assembly of IPriced, which drops Lamp.
  EXPECT_EQ(names(reflect::GetAllDerivedTypes<IPriced>(true)),
            (std::vector<std::string_view>{"Skin", "Gadget"}));
  // Item is listed under itself because it is concrete, while the abstract Booster is left out.
  EXPECT_EQ(names(reflect::GetAllDerivedTypes<Item>()),
            (std::vector<std::string_view>{"Item", "Skin"}));
  EXPECT_TRUE(reflect::TypeOf<Booster>().IsAbstract());
  auto priced = reflect::TypeOf<Skin>().Create<IPriced>();
  EXPECT_EQ(priced->Price(), 0);
  EXPECT_EQ(reflect::Registry::FindByTypeName("zorrel.reflecttest.Skin, zorrel.reflecttest"),
            &reflect::TypeOf<Skin>());
}

TEST(Reflect, FieldsCopyThroughTheirDescriptionWhenTheirTypeCanBeCopied) {
  const reflect::TypeInfo& skin = reflect::TypeOf<Skin>();
  Skin from;
  from.Tags = {"red"};
  from.Level = 4;
  Skin to;
  for (const auto& field : skin.Fields()) {
    // A null assign marks a type that cannot be copied, so the loop has to stop here before
    // calling it.
    ASSERT_NE(field.Type().assign, nullptr) << field.Name();
    field.Type().assign(field.Address(&to), field.Address(&from));
  }
  EXPECT_EQ(to.Tags, from.Tags);
  EXPECT_EQ(to.Level, 4);
  // A class whose copy assignment exists only on paper (an owning pointer in a list) has none.
  EXPECT_EQ(reflect::ValueTypeOf<Shelf>().assign, nullptr);
}

}  // namespace
}  // namespace zorrel::reflecttest
