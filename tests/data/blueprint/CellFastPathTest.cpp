// The readers convert the usual cells of the built-in converters in place: these tests hold that
// path to the converters' own answers, and show that a registered converter still gets its cells.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::data::fastpathtest {

// Names that share their size, first and last letters, so that they share index slots.
enum class Cage { Ab = 0, Ax = 1, Abb = 2, Acb = 3, Adb = 4, Aeb = 5, Long_Name_Here = 40 };
ZORREL_REFLECT_ENUM(Cage, Ab, Ax, Abb, Acb, Adb, Aeb, Long_Name_Here)

// Names of every size around the word sizes that names are compared in.
enum class Reach {
  A = 0,
  Bc = 1,
  Def = 2,
  Ghij = 3,
  Klmno = 4,
  Pqrstuv = 5,
  Wxyzabcd = 6,
  Efghijklm = 7,
  Sixteen_Letters_ = 8,
  Seventeen_Letters = 9,
  Twenty_Four_Letters_Long = 10
};
ZORREL_REFLECT_ENUM(Reach, A, Bc, Def, Ghij, Klmno, Pqrstuv, Wxyzabcd, Efghijklm, Sixteen_Letters_,
                    Seventeen_Letters, Twenty_Four_Letters_Long)

struct PenRecord {
  std::string Id;
  int Count = 0;
  float Weight = 0;
  bool Open = false;
  Cage Kind = Cage::Ab;
  std::vector<Cage> Kinds;
  std::map<Cage, float> Scale;
};
ZORREL_REFLECT(PenRecord, Id, Count, Weight, Open, Kind, Kinds, Scale)

struct PenBlueprint : GenericBlueprintReaderByRow<std::string, PenRecord> {};
ZORREL_REFLECT_CLASS(PenBlueprint, (BlueprintReaderAttribute{"Pens"}))

namespace {

// What T's built-in converter itself reads, called directly.
template <class T>
T Convert(std::string_view text) {
  T value{};
  CsvHelper::ConverterCache().GetConverter<T>()->ConvertFromString(text, CellType::Of<T>(), value);
  return value;
}
// What a table reader reads.
template <class T>
T Kept(std::string_view text) {
  T value{};
  CsvHelper::KeptTypeConverter<T>().Read(text, value);
  return value;
}
// Both readings, a failure as none: they agree on what fails too.
template <class T>
std::pair<std::optional<T>, std::optional<T>> Both(std::string_view text) {
  std::pair<std::optional<T>, std::optional<T>> both;
  try {
    both.first = Kept<T>(text);
  } catch (const ConversionError&) {
  }
  try {
    both.second = Convert<T>(text);
  } catch (const ConversionError&) {
  }
  return both;
}
template <class T>
void ExpectAgree(std::string_view text) {
  const auto [kept, converted] = Both<T>(text);
  EXPECT_EQ(kept, converted) << text;
}

template <class Float>
void ExpectSameFloat(std::string_view text) {
  Float plain{};
  if (!cell::ParsePlainFloat(text, plain))
    return;
  Float exact{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
  ASSERT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
  // Bit for bit, so that -0 and 0 differ.
  ASSERT_EQ(std::signbit(plain), std::signbit(exact)) << text;
  ASSERT_EQ(plain, exact) << text;
}

TEST(CellFastPath, PlainDecimalsReadAsTheCorrectlyRoundedValue) {
  for (std::string_view text :
       {"0", "-0", "-0.0", "1.5", "0.1", "0.30", "16777216", "9007199254740992", "123.4567",
        "0.0000000001", "3.4028234", "-2.5", "007.250"}) {
    ExpectSameFloat<float>(text);
    ExpectSameFloat<double>(text);
  }
  std::mt19937_64 random(24);
  for (int i = 0; i < 200'000; ++i) {
    const std::uint64_t mantissa = random() % (i % 2 ? 100'000'000ull : 10'000'000'000'000'000ull);
    const int decimals = int(random() % 23);
    std::string digits = std::to_string(mantissa);
    if (decimals > 0) {
      if (int(digits.size()) <= decimals)
        digits.insert(0, std::size_t(decimals + 1 - int(digits.size())), '0');
      digits.insert(digits.size() - std::size_t(decimals), ".");
    }
    if (random() % 4 == 0)
      digits.insert(0, "-");
    ExpectSameFloat<float>(digits);
    ExpectSameFloat<double>(digits);
  }
}

TEST(CellFastPath, OtherFormsAreLeftToTheGeneralParse) {
  float value = 7;
  for (std::string_view text : {"", "-", ".5", "5.", "+1", " 1", "1 ", "1e3", "1,000", "1.2.3",
                                "Infinity", "16777217", "0.00000000001", "12345678901234567890"}) {
    EXPECT_FALSE(cell::ParsePlainFloat(text, value)) << text;
  }
  EXPECT_EQ(value, 7);
  int number = 7;
  for (std::string_view text : {"", "-", "+1", " 1", "1.0", "2147483648", "1234567890123456789"})
    EXPECT_FALSE(cell::ParsePlainInteger(text, number)) << text;
  EXPECT_EQ(number, 7);
  // Left to the general parse, they read as before.
  EXPECT_FLOAT_EQ(Kept<float>("1,000.5"), 1000.5f);
  EXPECT_FLOAT_EQ(Kept<float>(" 1e3 "), 1000);
  EXPECT_EQ(Kept<int>(" +12 "), 12);
  EXPECT_THROW(Kept<int>("2147483648"), ConversionError);
}

TEST(CellFastPath, ReadersReadWhatTheConvertersRead) {
  for (std::string_view text :
       {"0", "-1", "255", "256", "-128", "32767", "-2147483648", "4294967295", "007", "-0"}) {
    ExpectAgree<std::int8_t>(text);
    ExpectAgree<std::uint8_t>(text);
    ExpectAgree<std::int32_t>(text);
    ExpectAgree<std::uint32_t>(text);
    ExpectAgree<std::int64_t>(text);
  }
  for (std::string_view text : {"true", "FALSE", "True", "1", "0", " true", "false ", "2", "yes"})
    ExpectAgree<bool>(text);
  for (std::string_view text :
       {"Ab", "Ax", "Abb", "Acb", "Adb", "Aeb", "Long_Name_Here", "5", "-1", " Ab", "Ab,Ax",
        "Ax , Abb", "40", "Ac", "ab", "Abbb", "A", "Long_Name_Her", "Ab,"})
    ExpectAgree<Cage>(text);
  EXPECT_EQ(Kept<Cage>("Aeb"), Cage::Aeb);
  EXPECT_THROW(Kept<Cage>("Ac"), ConversionError);
}

// A name is found by its exact bytes alone, whatever its size: with any one byte changed, one
// byte more or one less, it is no member's. (The converter looks names up in the same index, so
// these are held to no member rather than to the converter's answer.)
TEST(CellFastPath, EnumerationNamesMatchOnEveryByte) {
  constexpr std::pair<std::string_view, Reach> kNames[] = {
      {"A", Reach::A},
      {"Bc", Reach::Bc},
      {"Def", Reach::Def},
      {"Ghij", Reach::Ghij},
      {"Klmno", Reach::Klmno},
      {"Pqrstuv", Reach::Pqrstuv},
      {"Wxyzabcd", Reach::Wxyzabcd},
      {"Efghijklm", Reach::Efghijklm},
      {"Sixteen_Letters_", Reach::Sixteen_Letters_},
      {"Seventeen_Letters", Reach::Seventeen_Letters},
      {"Twenty_Four_Letters_Long", Reach::Twenty_Four_Letters_Long}};
  for (const auto& [name, value] : kNames) {
    EXPECT_EQ(Kept<Reach>(name), value) << name;
    for (std::size_t i = 0; i < name.size(); ++i) {
      std::string changed(name);
      changed[i] = static_cast<char>(changed[i] ^ 0x20);  // letter case, or no letter at all
      EXPECT_THROW(Kept<Reach>(changed), ConversionError) << changed;
    }
    EXPECT_THROW(Kept<Reach>(fmt::format("{}x", name)), ConversionError) << name;
    if (name.size() > 1) {
      EXPECT_THROW(Kept<Reach>(name.substr(0, name.size() - 1)), ConversionError) << name;
    }
  }
}

// Reads every number as one more than its text: a converter a game could register.
struct OneMoreInt final : IntegerConverter<int> {
  bool ConvertFromString(std::string_view text, const CellType& type, int& value) const override {
    return IntegerConverter<int>::ConvertFromString(text, type, value) && (++value, true);
  }
};

TEST(CellFastPath, ARegisteredConverterGetsEveryCellOfItsType) {
  constexpr std::string_view kPens =
      "Id,Count,Weight,Open,Kind,Kinds,Scale\n"
      "a,3,0.5,true,Acb,\"Ab,Long_Name_Here\",\"Aeb:1.25,Ax:2\"\n";
  PenBlueprint pens;
  pens.DeserializeFromCsv(kPens);
  const PenRecord& a = pens.GetDataById("a");
  EXPECT_EQ(a.Count, 3);
  EXPECT_FLOAT_EQ(a.Weight, 0.5f);
  EXPECT_TRUE(a.Open);
  EXPECT_EQ(a.Kind, Cage::Acb);
  EXPECT_EQ(a.Kinds, (std::vector<Cage>{Cage::Ab, Cage::Long_Name_Here}));
  EXPECT_EQ(a.Scale, (std::map<Cage, float>{{Cage::Aeb, 1.25f}, {Cage::Ax, 2.0f}}));

  // A subclass of the built-in converter is not the built-in one: its cells go to it.
  const auto original = CsvHelper::GetTypeConverter<int>();
  CsvHelper::ConverterCache().AddConverter<int>(std::make_shared<OneMoreInt>());
  pens.DeserializeFromCsv(kPens);
  EXPECT_EQ(pens.GetDataById("a").Count, 4);
  CsvHelper::ConverterCache().AddConverter<int>(original);
  pens.DeserializeFromCsv(kPens);
  EXPECT_EQ(pens.GetDataById("a").Count, 3);
}

}  // namespace
}  // namespace zorrel::data::fastpathtest
