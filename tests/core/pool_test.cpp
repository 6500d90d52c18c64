/*
 * Drives Pool::PlaceParticle through its circular slot search and its storing of fields. The tests
 * stage a pool by writing slotUsed and nextSlot directly, place particles, then read back the
 * cursor, the drop count and the slot. A placement leaves nextSlot on the slot it filled, not past
 * it, so the next request probes that taken slot first. A search that fails moves the cursor on by
 * 64 and counts one drop.
 */
#include "sim/pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/errors.h"

namespace lv {
namespace {

class PoolTest : public ::testing::Test {
 protected:
  // 2048 slots of 30 bytes: too large to keep on the stack comfortably.
  std::unique_ptr<Pool> owner = std::make_unique<Pool>();
  // Members are initialised in the order they are declared, so owner must stay above this
  // reference.
  Pool& pool = *owner;

  // The nine leading values differ from one another; kind comes tenth and life, here 10, eleventh.
  void Place(double kind = 11) { pool.PlaceParticle(1, 2, 3, 4, 5, 6, 7, 8, 9, kind, 10); }
  void MakeLive(int from, int count) {
    for (int k = 0; k < count; ++k) pool.slotUsed[(from + k) % kPoolSize] = kSlotLive;
  }
};

TEST_F(PoolTest, FreshPoolFillsSlotZeroThenProbesItAndFillsSlotOne) {
  Place();
  EXPECT_TRUE(pool.IsLive(0));
  EXPECT_EQ(pool.nextSlot, 0);
  Place();
  EXPECT_TRUE(pool.IsLive(1));
  EXPECT_EQ(pool.nextSlot, 1);
}

TEST_F(PoolTest, FullPoolDropsEveryRequestAndAdvancesTheCursorBy64) {
  MakeLive(0, kPoolSize);
  pool.nextSlot = 2000;
  // Place would store kind 11 here, so an unchanged kind shows that the dropped request wrote
  // nothing.
  const Particle before = pool.Get(2000);
  Place();
  // 2064 wraps to 16, and the second drop below takes the cursor to 2128, which wraps to 80.
  EXPECT_EQ(pool.nextSlot, (2000 + 64) % kPoolSize);
  EXPECT_EQ(pool.dropped, 1);
  EXPECT_EQ(pool.Get(2000).kind, before.kind);
  Place();
  EXPECT_EQ(pool.nextSlot, (2000 + 128) % kPoolSize);
}

TEST_F(PoolTest, A64SlotCrowdDropsTheRequestEvenWithAFreeSlotJustBeyond) {
  // The window from 100 covers slots 100 to 163, so 164 is one step out of reach until the first
  // drop moves the cursor there.
  pool.nextSlot = 100;
  MakeLive(100, 64);
  Place(12);
  EXPECT_EQ(pool.dropped, 1);
  EXPECT_FALSE(pool.IsLive(164));
  EXPECT_EQ(pool.nextSlot, 164);
  Place(12);
  EXPECT_TRUE(pool.IsLive(164));
  EXPECT_EQ(pool.Get(164).kind, 12);
}

TEST_F(PoolTest, SearchWrapsFromTheLastSlotToSlotZero) {
  pool.nextSlot = 2047;
  MakeLive(2047, 1);
  Place();
  EXPECT_TRUE(pool.IsLive(0));
  EXPECT_EQ(pool.nextSlot, 0);
}

// The search takes the first free slot among the 64 from the cursor on, wherever the window
// starts and wherever in it the free slot lies; slots marked neither -1 nor 0 count as taken.
TEST_F(PoolTest, TheFirstFreeSlotOfTheWindowIsTakenWhereverItLies) {
  // A window from 1984 ends exactly on slot 2047; the starts above it wrap into slot 0 and beyond.
  for (const int start : {0, 1, 7, 8, 100, 1980, 1984, 2000, 2040, 2046, 2047}) {
    for (int offset = 0; offset < kProbeLimit; ++offset) {
      SCOPED_TRACE(testing::Message() << "cursor " << start << ", free slot " << offset << " on");
      pool.FreeAll();
      for (int k = 0; k < offset; ++k)
        pool.slotUsed[(start + k) % kPoolSize] = k % 3 == 2 ? std::int16_t{1} : kSlotLive;
      pool.nextSlot = static_cast<std::int16_t>(start);
      pool.dropped = 0;
      Place();
      const int slot = (start + offset) % kPoolSize;
      ASSERT_TRUE(pool.IsLive(slot));
      EXPECT_EQ(pool.nextSlot, slot);
      EXPECT_EQ(pool.dropped, 0);
    }
  }
}

TEST_F(PoolTest, PlacementStoresTheRoundedArgumentsAndKeepsAlphaAndSpinOfTheSlot) {
  pool.At(0).alpha = 77;
  pool.At(0).spinA = 3;
  pool.At(0).spinB = 5;
  pool.At(0).flag = 9;
  // Halves round to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -0.5 gives 0. The omitted
  // life and flag are stored as 0, which overwrites the 9.
  pool.PlaceParticle(2.5, 3.5, -2.5, 0.49, -0.5, 1.5, 100, 50, 50, 1);
  const Particle p = pool.Get(0);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 4);
  EXPECT_EQ(p.z, -2);
  EXPECT_EQ(p.vx, 0);
  EXPECT_EQ(p.vy, 0);
  EXPECT_EQ(p.vz, 2);
  EXPECT_EQ(p.kind, 1);
  EXPECT_EQ(p.flag, 0);
  EXPECT_EQ(p.life, 0);
  EXPECT_EQ(p.alpha, 77);
  EXPECT_EQ(p.spinA, 3);
  EXPECT_EQ(p.spinB, 5);
}

TEST_F(PoolTest, PlacementTakesLifeEleventhAndFlagTwelfth) {
  pool.PlaceParticle(0, 0, 0, 0, 0, 0, 1, 2, 3, 14, 42, 4.5);
  EXPECT_EQ(pool.Get(0).life, 42);
  EXPECT_EQ(pool.Get(0).flag, 4);
}

TEST_F(PoolTest, AFreedSlotIsReusedAndKeepsThePreviousOccupantsAlphaAndSpin) {
  Place();
  pool.At(0).alpha = 60;
  pool.At(0).spinA = 2;
  pool.At(0).spinB = 6;
  pool.Free(0);
  pool.PlaceParticle(9, 9, 9, 0, 0, 0, 50, 50, 100, 15, 30);
  const Particle p = pool.Get(0);
  EXPECT_TRUE(pool.IsLive(0));
  EXPECT_EQ(p.kind, 15);
  EXPECT_EQ(p.life, 30);
  EXPECT_EQ(p.b, 100);
  EXPECT_EQ(p.alpha, 60);
  EXPECT_EQ(p.spinA, 2);
  EXPECT_EQ(p.spinB, 6);
}

TEST_F(PoolTest, AnOverflowingArgumentLeavesTheSlotFreeWithTheFieldsStoredBeforeIt) {
  EXPECT_THROW(pool.PlaceParticle(5, 6, 7, 40000, 0, 0, 1, 1, 1, 11, 10), OverflowError);
  EXPECT_FALSE(pool.IsLive(0));
  EXPECT_EQ(pool.Get(0).z, 7);     // stored before the failing vx
  EXPECT_EQ(pool.Get(0).kind, 0);  // never reached
  // The half-written slot is simply taken again.
  Place();
  EXPECT_TRUE(pool.IsLive(0));
}

}  // namespace
}  // namespace lv
