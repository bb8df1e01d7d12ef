/*
 * Checks how layer names turn into numbers and bit masks, and that names set in one host are not
 * seen in another.
 */
#include <gtest/gtest.h>

#include "platform/engine/Layers.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine {
namespace {

class Layers : public zorrel::testing::HostFixture {};

TEST_F(Layers, NamedLayersMakeMasksAndUnknownNamesAddNothing) {
  TagsAndLayers::Current().SetLayerName(8, "Customer");
  EXPECT_EQ(LayerMask::NameToLayer("Customer"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(8), "Customer");
  EXPECT_EQ(LayerMask::LayerToName(40), "");

  const LayerMask mask = LayerMask::GetMask({"Customer", "UI", "Nope"});
  // Bits 8 and 5 give 256 + 32 = 288; the unknown name adds no bit.
  EXPECT_EQ(mask.value, (1u << 8) | (1u << 5));
  EXPECT_TRUE(mask.Contains(8));
  EXPECT_FALSE(mask.Contains(0));
  EXPECT_FALSE(mask.Contains(-1));
  // Layer 32 is outside the 32-bit mask and must not wrap round to layer 0.
  EXPECT_FALSE(LayerMask::Of(32).Contains(0));
  EXPECT_EQ((~mask & LayerMask::Of(8)), LayerMask::Nothing());
}

TEST_F(Layers, LayerNamesBelongToOneRun) {
  TagsAndLayers::Current().SetLayerName(9, "Thief");
  {
    FakeClock clock;
    // While this host is current, lookups use its own names; the fixture's return when the block
    // ends.
    Host other({.clock = &clock});
    EXPECT_EQ(LayerMask::NameToLayer("Thief"), -1);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Thief"), 9);
}

}  // namespace
}  // namespace zorrel::engine
