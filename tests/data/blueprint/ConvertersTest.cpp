#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/collections/SmallSortedMap.h"
#include "data/blueprint/TypeConverterCache.h"
#include "platform/reflect/Reflect.h"

#include "tests/platform/serial/CommaLocale.h"

namespace zorrel::data::convertertest {

enum class Creature { Cat_01 = 0, Kirin = 7, Phoenix = 10 };
ZORREL_REFLECT_ENUM(Creature, Cat_01, Kirin, Phoenix)

struct Reward {
  std::string Id;
  int Amount = 0;
  friend bool operator==(const Reward&, const Reward&) = default;
};
ZORREL_REFLECT(Reward, Id, Amount)

class IBoost {
 public:
  virtual ~IBoost() = default;
};
ZORREL_REFLECT_CLASS(IBoost, (reflect::Abstract))

struct SpeedBoost : IBoost {
  float Amount = 0;
};
ZORREL_REFLECT_CLASS(SpeedBoost, (reflect::Interfaces<IBoost>), Amount)

struct NotABoost {
  int Value = 0;
};
ZORREL_REFLECT(NotABoost, Value)

namespace {

TypeConverterCache& Cache() {
  static TypeConverterCache cache;
  return cache;
}

template <class T>
T Read(std::string_view text) {
  T value{};
  Cache().GetConverter<T>()->ConvertFromString(text, CellType::Of<T>(), value);
  return value;
}

// True when the text reads as none (the member keeps its default).
template <class T>
bool ReadsAsNone(std::string_view text) {
  T value{};
  return !Cache().GetConverter<T>()->ConvertFromString(text, CellType::Of<T>(), value);
}

template <class T>
std::string Write(const T& value) {
  return Cache().GetConverter<T>()->ConvertToString(value, CellType::Of<T>());
}

template <class T>
std::string FailureOf(std::string_view text) {
  try {
    Read<T>(text);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no failure";
}

using Date = cell::DateTime;
Date Utc(int y, int mo, int d, int h, int mi, int s, int ticks = 0) {
  return Date(y, mo, d, h, mi, s, cell::DateTimeKind::Utc) + Date::Duration(ticks);
}

TEST(CellConverters, EmptyCellIsEmptyNoneOrAFailureByType) {
  EXPECT_EQ(Read<std::string>(""), "");
  EXPECT_TRUE(Read<std::vector<int>>("").empty());
  EXPECT_TRUE((Read<std::map<std::string, int>>("").empty()));
  EXPECT_TRUE((ReadsAsNone<std::pair<int, int>>("")));
  EXPECT_TRUE((ReadsAsNone<std::tuple<int, int, int>>("")));
  EXPECT_TRUE(ReadsAsNone<glm::vec2>(""));
  EXPECT_TRUE(ReadsAsNone<Date>(""));
  EXPECT_TRUE(ReadsAsNone<std::optional<int>>(""));

  EXPECT_THROW(Read<int>(""), ConversionError);
  EXPECT_THROW(Read<float>(""), ConversionError);
  EXPECT_THROW(Read<bool>(""), ConversionError);
  EXPECT_THROW(Read<Creature>(""), ConversionError);
}

TEST(CellConverters, ReadsFlagsInAnyCaseOrAsOneAndZero) {
  for (auto [text, expected] : std::vector<std::pair<std::string, bool>>{
           {"true", true}, {" TRUE ", true}, {"False", false}, {"1", true}, {" 0", false}}) {
    EXPECT_EQ(Read<bool>(text), expected) << text;
  }
  // Anything else goes to the JSON fallback, which fails with the cell and the type.
  EXPECT_EQ(FailureOf<bool>("yes"),
            "The conversion cannot be performed.\n    Text: 'yes'\n    MemberType: bool\n");
  EXPECT_THROW(Read<bool>("2"), ConversionError);
  EXPECT_EQ(Write(true), "true");
}

TEST(CellConverters, ReadsIntegersWithSignAndBlanksWithinRange) {
  EXPECT_EQ(Read<int>(" -42 "), -42);
  EXPECT_EQ(Read<int>("+7"), 7);
  EXPECT_EQ(Read<int>("-2147483648"), -2147483648);
  EXPECT_EQ(Read<std::int64_t>("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(Read<std::uint32_t>("-0"), 0u);
  EXPECT_EQ(Read<std::uint8_t>("255"), 255);
  for (const char* bad : {"2147483648", "1.5", "1e3", "12a", "- 5", "0x10", "+"}) {
    EXPECT_THROW(Read<int>(bad), ConversionError) << bad;
  }
  EXPECT_THROW(Read<std::uint8_t>("256"), ConversionError);
  EXPECT_THROW(Read<std::uint16_t>("-1"), ConversionError);
  EXPECT_EQ(Write(-12), "-12");
}

TEST(CellConverters, ReadsFloatsWithPointExponentAndThousands) {
  EXPECT_FLOAT_EQ(Read<float>(" 1.5 "), 1.5f);
  EXPECT_FLOAT_EQ(Read<float>("-.25"), -0.25f);
  EXPECT_FLOAT_EQ(Read<float>("3."), 3.0f);
  EXPECT_DOUBLE_EQ(Read<double>("1,000.5"), 1000.5);
  EXPECT_DOUBLE_EQ(Read<double>("1.5E+3"), 1500.0);
  EXPECT_DOUBLE_EQ(Read<double>("+2e-2"), 0.02);
  EXPECT_TRUE(std::isinf(Read<double>("-Infinity")));
  EXPECT_TRUE(std::isnan(Read<float>("nan")));
  for (const char* bad : {"1,5.0.1", ",5", "1.0,5", "1e", "inf", "0x1p3", "1e400", "1.5f", "."}) {
    EXPECT_THROW(Read<double>(bad), ConversionError) << bad;
  }
}

TEST(CellConverters, WritesFloatsInTheirShortestExactForm) {
  struct Case {
    double value;
    const char* text;
  };
  for (auto [value, text] : std::vector<Case>{{0.1, "0.1"},
                                              {-2.5, "-2.5"},
                                              {100000, "100000"},
                                              {1e15, "1E+15"},
                                              {1e-5, "1E-05"},
                                              {0.0001, "0.0001"},
                                              {123456.789, "123456.789"}}) {
    EXPECT_EQ(Write(value), text);
    EXPECT_EQ(Read<double>(Write(value)), value);
  }
  EXPECT_EQ(Write(0.1f), "0.1");
  EXPECT_EQ(Write(16777216.0f), "16777216");
  EXPECT_EQ(Write(1e7f), "1E+07");
  EXPECT_EQ(Write(3.4028235e38f), "3.4028235E+38");
}

TEST(CellConverters, ReadsCharactersTrimmingLongerTexts) {
  EXPECT_EQ(Read<char>("a"), 'a');
  EXPECT_EQ(Read<char>(" "), ' ');
  EXPECT_EQ(Read<char>("  b "), 'b');
  EXPECT_THROW(Read<char>("ab"), ConversionError);
}

TEST(CellConverters, KeepsTextAsItStandsAndWritesBlanksAsEmpty) {
  EXPECT_EQ(Read<std::string>("  spaced, \"quoted\" "), "  spaced, \"quoted\" ");
  EXPECT_EQ(Write(std::string("   ")), "");
  EXPECT_EQ(Write(std::string(" a ")), " a ");
}

TEST(CellConverters, ReadsEnumerationsByExactNameOrNumber) {
  EXPECT_EQ(Read<Creature>("Kirin"), Creature::Kirin);
  EXPECT_EQ(Read<Creature>(" Phoenix "), Creature::Phoenix);
  EXPECT_EQ(Read<Creature>("10"), Creature::Phoenix);
  EXPECT_EQ(Read<Creature>("3"), Creature(3));  // a number reads even when no member has it
  EXPECT_EQ(Read<Creature>("Kirin, Phoenix"), Creature(7 | 10));
  EXPECT_THROW(Read<Creature>("kirin"), ConversionError);
  EXPECT_THROW(Read<Creature>("Kirin,"), ConversionError);
  EXPECT_EQ(Write(Creature::Kirin), "Kirin");
  EXPECT_EQ(Write(Creature(3)), "3");
}

TEST(CellConverters, ReadsListsPieceByPieceWithTheElementConverter) {
  EXPECT_EQ(Read<std::vector<int>>("1, 2,3"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Read<std::vector<std::string>>("a, b"), (std::vector<std::string>{"a", " b"}));
  EXPECT_EQ(Read<std::vector<Creature>>("Kirin,Cat_01"),
            (std::vector<Creature>{Creature::Kirin, Creature::Cat_01}));
  EXPECT_THROW(Read<std::vector<int>>("1,,2"), ConversionError);

  auto list = Read<std::vector<float>>("1.5,2,-0.25");
  EXPECT_EQ(Write(list), "1.5,2,-0.25");
  EXPECT_EQ(Read<std::vector<float>>(Write(list)), list);
}

TEST(CellConverters, ReadsMapsOfKeyColonValueItems) {
  using Rewards = std::map<Creature, int>;
  EXPECT_EQ(Read<Rewards>("Kirin:3,Phoenix: 4"),
            (Rewards{{Creature::Kirin, 3}, {Creature::Phoenix, 4}}));
  // A third part of an item is dropped.
  EXPECT_EQ((Read<std::map<std::string, int>>("a:1:9")), (std::map<std::string, int>{{"a", 1}}));
  EXPECT_THROW((Read<std::map<std::string, int>>("a:1,b")), CellIndexError);
  EXPECT_THROW((Read<std::map<std::string, int>>("a:1,a:2")), std::invalid_argument);
  // Keys in any order, a dropped third part before the next item, empty keys and values, and
  // the unordered form: each item as its own two parts.
  using Texts = std::map<std::string, std::string>;
  EXPECT_EQ(Read<Texts>("c:1:x,a:2,b:3:y:z,:4,d:"),
            (Texts{{"c", "1"}, {"a", "2"}, {"b", "3"}, {"", "4"}, {"d", ""}}));
  EXPECT_THROW((Read<std::map<std::string, int>>("c:1,b:2,c:3")), std::invalid_argument);
  EXPECT_EQ((Read<std::unordered_map<std::string, int>>("b:2,a:1")),
            (std::unordered_map<std::string, int>{{"a", 1}, {"b", 2}}));
  EXPECT_THROW((Read<std::unordered_map<std::string, int>>("a:1,a:1")), std::invalid_argument);
  for (std::string_view broken : {"a:1,", ",a:1", "a:1,,b:2", ","})
    EXPECT_THROW((Read<std::map<std::string, int>>(broken)), CellIndexError) << broken;
  EXPECT_EQ(Write(Rewards{{Creature::Kirin, 3}, {Creature::Phoenix, 4}}), "Kirin:3,Phoenix:4");
}

// Cells of up to forty bytes, their delimiters at every place of a word and bytes above 127
// beside them, split as a walk over their bytes one by one splits them.
TEST(CellConverters, SplitsLongCellsAtEveryDelimiter) {
  // 0xAC and 0xBA are ',' and ':' with the top bit set.
  const std::string kBytes = "a:,\xC3\xA9\xAC\xBA";
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (int i = round % 41; i > 0; --i)
      text += kBytes[random() % kBytes.size()];
    std::vector<std::string> pieces{""};
    for (char c : text) {
      if (c == ',') {
        pieces.emplace_back();
      } else {
        pieces.back() += c;
      }
    }
    if (text.empty())
      pieces.clear();
    EXPECT_EQ(Read<std::vector<std::string>>(text), pieces) << text;

    // The same cell as a map: each item's key before its first ":", its value up to the next.
    std::map<std::string, std::string> items;
    std::string failure = "no failure";
    for (const std::string& piece : pieces) {
      const std::size_t pair = piece.find(':');
      if (pair == std::string::npos) {
        failure = CellIndexError().what();
        break;
      }
      const std::size_t extra = piece.find(':', pair + 1);
      const std::string key = piece.substr(0, pair);
      if (!items.emplace(key, piece.substr(pair + 1, extra - pair - 1)).second) {
        failure = "An item with the same key has already been added. Key: " + key;
        break;
      }
    }
    using Texts = std::map<std::string, std::string>;
    ASSERT_EQ(FailureOf<Texts>(text), failure) << text;
    if (failure == "no failure") {
      EXPECT_EQ(Read<Texts>(text), items) << text;
    }
  }
}

// The small flat map of a few entries reads, fails and writes every cell as std::map does.
TEST(CellConverters, ReadsSmallSortedMapsAsStdMaps) {
  using Small = core::SmallSortedMap<Creature, float, 2>;
  using Tree = std::map<Creature, float>;
  for (std::string_view text :
       {"", "Kirin:3", "Phoenix:4,Kirin: 3", "Phoenix:1,Cat_01:2,Kirin:3:9", "7:1,10:2,0:3,3:4",
        "Kirin:1,Phoenix:2,Kirin:3", "Kirin:1,", "Kirin", "Dragon:1", "Kirin:x", ","}) {
    const std::string failure = FailureOf<Tree>(text);
    EXPECT_EQ(FailureOf<Small>(text), failure) << text;
    if (failure != "no failure")
      continue;
    const Tree tree = Read<Tree>(text);
    const Small small = Read<Small>(text);
    using Entries = std::vector<std::pair<Creature, float>>;
    EXPECT_EQ(Entries(small.begin(), small.end()), Entries(tree.begin(), tree.end())) << text;
    EXPECT_EQ(Write(small), Write(tree)) << text;
  }
}

TEST(CellConverters, ReadsPairsTriplesAndVectorsByTheirParts) {
  EXPECT_EQ((Read<std::pair<int, std::string>>("3:gold")),
            (std::pair<int, std::string>{3, "gold"}));
  EXPECT_EQ((Read<std::tuple<int, int, Creature>>("1:2:Kirin")),
            (std::tuple<int, int, Creature>{1, 2, Creature::Kirin}));
  EXPECT_EQ(Read<glm::vec2>("1.5| -2"), glm::vec2(1.5f, -2.0f));
  EXPECT_EQ(Read<glm::vec3>("1|2|3"), glm::vec3(1, 2, 3));

  EXPECT_THROW((Read<std::pair<int, int>>("3")), CellIndexError);
  EXPECT_THROW((Read<std::tuple<int, int, int>>("1:2")), CellIndexError);
  EXPECT_THROW(Read<glm::vec3>("1|2"), CellIndexError);
  EXPECT_EQ(FailureOf<glm::vec2>("1|x"), "Input string 'x' was not in a correct format.");

  EXPECT_EQ(Write(std::pair<int, std::string>{3, "gold"}), "3:gold");
  EXPECT_EQ(Write(std::tuple<int, int, Creature>{1, 2, Creature::Kirin}), "1:2:Kirin");
  EXPECT_EQ(Write(glm::vec3(0.5f, 2, -1)), "0.5|2|-1");
}

TEST(CellConverters, ReadsRoundTripDatesAsUniversalTime) {
  EXPECT_EQ(Read<Date>("2024-05-01T12:30:00.1234567Z"), Utc(2024, 5, 1, 12, 30, 0, 1234567));
  EXPECT_EQ(Read<Date>("2024-05-01T12:30:00.0000000+02:00"), Utc(2024, 5, 1, 10, 30, 0));
  EXPECT_EQ(Read<Date>("2024-05-01T12:30:00.0000000"), Utc(2024, 5, 1, 12, 30, 0));
  EXPECT_EQ(Read<Date>("2024-05-01T12:30:00.0000000+02:00").Kind(), cell::DateTimeKind::Utc);
  // The far ends of a table's dates, such as a "never expires" row, read as themselves.
  EXPECT_EQ(Read<Date>("9999-12-31T23:59:59.9970000Z"), Utc(9999, 12, 31, 23, 59, 59, 9970000));
  EXPECT_EQ(Read<Date>("1753-01-01T00:00:00.0000000Z"), Utc(1753, 1, 1, 0, 0, 0));
  // Other forms and dates out of range read as none, without an error.
  for (const char* none :
       {"2024-05-01 12:30:00", "2024-05-01T12:30:00Z", "2024-02-30T00:00:00.0000000Z",
        "1752-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9980000Z",
        "0001-01-01T00:00:00.0000000", " 2024-05-01T12:30:00.0000000Z"}) {
    EXPECT_TRUE(ReadsAsNone<Date>(none)) << none;
  }
  EXPECT_EQ(Write(Utc(2024, 5, 1, 10, 30, 0, 5)), "2024-05-01T10:30:00.0000005Z");
  EXPECT_EQ(Write(Utc(1969, 12, 31, 23, 59, 59, 9999999)), "1969-12-31T23:59:59.9999999Z");
  EXPECT_EQ(Write(Utc(9999, 12, 31, 0, 0, 0)), "9999-12-31T00:00:00.0000000Z");
}

TEST(CellConverters, ReadsOptionalsAsNoneOnlyWhenEmpty) {
  EXPECT_EQ(Read<std::optional<int>>("5"), 5);
  EXPECT_THROW(Read<std::optional<int>>(" "), ConversionError);
  EXPECT_EQ(Write(std::optional<int>()), "");
  EXPECT_EQ(Write(std::optional<int>(5)), "5");
}

TEST(CellConverters, ReadsAndWritesByteArraysAsHexOrBase64) {
  auto bytes = [](std::initializer_list<int> values) {
    ByteArray out;
    for (int v : values)
      out.push_back(std::byte(v));
    return out;
  };
  EXPECT_EQ(Read<ByteArray>("0x1aFF00"), bytes({0x1A, 0xFF, 0x00}));
  EXPECT_EQ(Read<ByteArray>("1AFF"), bytes({0x1A, 0xFF}));
  EXPECT_TRUE(Read<ByteArray>("").empty());
  EXPECT_THROW(Read<ByteArray>("0x1AF"), ConversionError);
  EXPECT_THROW(Read<ByteArray>("0xZZ"), ConversionError);
  EXPECT_EQ(Write(bytes({0x1A, 0xFF})), "0x1AFF");

  const CellType& type = CellType::Of<ByteArray>();
  ByteArrayConverter dashes(ByteArrayConverterOptions::HexDashes);
  ByteArray value;
  dashes.ConvertFromString("1A-FF-03", type, value);
  EXPECT_EQ(value, bytes({0x1A, 0xFF, 0x03}));
  EXPECT_EQ(dashes.ConvertToString(value, type), "1A-FF-03");

  ByteArrayConverter base64(ByteArrayConverterOptions::Base64);
  base64.ConvertFromString("AQID/w==", type, value);
  EXPECT_EQ(value, bytes({1, 2, 3, 255}));
  EXPECT_EQ(base64.ConvertToString(value, type), "AQID/w==");
  EXPECT_THROW(base64.ConvertFromString("AQ=D", type, value), ConversionError);

  try {
    ByteArrayConverter mixed(ByteArrayConverterOptions(3));
    ADD_FAILURE() << "hexadecimal and Base64 together must be refused";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(),
                 "ByteArrayConverter must be configured exclusively with HexDecimal options, or "
                 "exclusively with Base64 options.  Was Hexadecimal, Base64");
  }
}

TEST(CellConverters, ReadsOtherTypesAsJsonAndRefusesOtherCollections) {
  EXPECT_EQ(Read<Reward>(R"({"Id":"gem","Amount":5})"), (Reward{"gem", 5}));
  EXPECT_TRUE(ReadsAsNone<Reward>(""));
  EXPECT_THROW(Read<Reward>("{broken"), ConversionError);
  EXPECT_EQ(Write(Reward{"gem", 5}), R"({"Id":"gem","Amount":5})");

  EXPECT_THROW(Read<std::set<int>>("1,2"), ConversionError);
  EXPECT_THROW(Write(std::set<int>{1}), ConversionError);

  // A type can be switched to JSON cells by registering the JSON converter for it.
  JsonConverter<std::vector<int>> json;
  std::vector<int> list;
  json.ConvertFromString("[1, 2]", CellType::Of<std::vector<int>>(), list);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  EXPECT_EQ(json.ConvertToString(list, CellType::Of<std::vector<int>>()), "[1,2]");
}

TEST(CellConverters, JsonCellsMakeOnlyDeclaredClassesThatFitTheMember) {
  using Boost = std::unique_ptr<IBoost>;
  const std::string speed =
      R"({"$type":"zorrel.data.convertertest.SpeedBoost, zorrel.data","Amount":1.5})";
  Boost boost = Read<Boost>(speed);
  auto* made = dynamic_cast<SpeedBoost*>(boost.get());
  ASSERT_NE(made, nullptr);
  EXPECT_FLOAT_EQ(made->Amount, 1.5f);
  EXPECT_EQ(Write(boost), speed);
  EXPECT_EQ(Read<Boost>(""), nullptr);

  for (const char* refused : {R"({"$type":"zorrel.data.convertertest.Bomb, zorrel.data"})",
                              R"({"$type":"zorrel.data.convertertest.NotABoost, zorrel.data"})",
                              R"({"$type":"std.system, std"})", R"({"Amount":1})"}) {
    EXPECT_THROW(Read<Boost>(refused), ConversionError) << refused;
  }
}

TEST(CellConverters, NumbersIgnoreACommaDecimalLocale) {
  zorrel::testing::CommaLocale comma;
  EXPECT_DOUBLE_EQ(Read<double>("1,234.5"), 1234.5);
  EXPECT_EQ(Read<std::vector<float>>("0.5,2.25"), (std::vector<float>{0.5f, 2.25f}));
  EXPECT_EQ(Write(1234.5), "1234.5");
  EXPECT_EQ(Write(glm::vec2(0.5f, 1.25f)), "0.5|1.25");
  EXPECT_EQ(Write(Read<Reward>(R"({"Id":"x","Amount":2})")), R"({"Id":"x","Amount":2})");
  EXPECT_EQ(Write(Read<cell::DateTime>("2024-05-01T12:30:00.5000000Z")),
            "2024-05-01T12:30:00.5000000Z");
}

struct CustomTextConverter : StringConverter {};

TEST(TypeConverterCache, MakesEachShapedConverterOnceAndFallbacksAnew) {
  TypeConverterCache cache;
  EXPECT_EQ(cache.GetConverter<std::vector<int>>(), cache.GetConverter<std::vector<int>>());
  EXPECT_EQ(cache.GetConverter<Creature>(), cache.GetConverter<Creature>());
  EXPECT_NE(cache.GetConverter<Reward>(), cache.GetConverter<Reward>());
  EXPECT_NE(cache.GetConverter<std::set<int>>(), cache.GetConverter<std::set<int>>());
}

TEST(TypeConverterCache, AddedConverterReplacesTheDefaultUntilRemoved) {
  TypeConverterCache cache;
  auto custom = std::make_shared<CustomTextConverter>();
  cache.AddConverter<std::string>(custom);
  EXPECT_EQ(cache.GetConverter<std::string>(), custom);
  cache.RemoveConverter<std::string>();
  EXPECT_NE(cache.GetConverter<std::string>(), custom);

  EXPECT_THROW(cache.AddConverter(typeid(int), nullptr), std::invalid_argument);
  EXPECT_THROW(cache.AddConverter(typeid(int), custom), std::invalid_argument);
}

}  // namespace
}  // namespace zorrel::data::convertertest
