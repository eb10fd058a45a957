// The exchange deadline: installed per thread, the earliest one wins,
// restored when its scope ends.
#include "net/exchange_deadline.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ExchangeDeadline, BoundsTimeOutsUntilItsScopeEnds) {
  EXPECT_FALSE(Kx::deadlinePassed());
  EXPECT_EQ(Kx::boundedByDeadline(-1), -1);
  EXPECT_EQ(Kx::boundedByDeadline(7), 7);
  {
    const Kx::deadlineScope hour(3600);
    EXPECT_FALSE(Kx::deadlinePassed());
    EXPECT_EQ(Kx::boundedByDeadline(7), 7);
    EXPECT_GT(Kx::boundedByDeadline(-1), 3000);
    EXPECT_LE(Kx::boundedByDeadline(-1), 3600);
    {
      const Kx::deadlineScope later(7200);  // cannot extend the exchange
      EXPECT_LE(Kx::boundedByDeadline(-1), 3600);
      const Kx::deadlineScope now(0);
      EXPECT_TRUE(Kx::deadlinePassed());
      EXPECT_EQ(Kx::boundedByDeadline(-1), 0);
      EXPECT_EQ(Kx::boundedByDeadline(7), 0);
    }
    EXPECT_FALSE(Kx::deadlinePassed());
    // Another thread has no deadline of its own.
    bool passedThere = true;
    double boundThere = 0;
    std::thread([&] {
      passedThere = Kx::deadlinePassed();
      boundThere = Kx::boundedByDeadline(-1);
    }).join();
    EXPECT_FALSE(passedThere);
    EXPECT_EQ(boundThere, -1);
  }
  EXPECT_EQ(Kx::boundedByDeadline(-1), -1);
}

}  // namespace
