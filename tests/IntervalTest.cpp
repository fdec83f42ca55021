/*
 * Holds the bounds from vratIntervalPodilu to a table of successes and tries, within 1e-6. The
 * rows 1 of 2, 2 of 4 and 5 of 10 share one half and differ only in width; for 1 of 1 the lower
 * bound is 1 / (1 + z²) = 0.206549.
 */
#include "pravidla/Interval.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(IntervalTest, WilsonsIntervalMatchesTheFormula)
{
    struct sPripad {
        std::uint64_t uspechu;
        std::uint64_t pokusu;
        double dolni;
        double horni;
    };
    // From (p + z²/2n ± z √(p(1-p)/n + z²/4n²)) / (1 + z²/n) with z = 1.959964; no tries at all
    // leave the whole range.
    const sPripad pripady[] = {
        {2, 4, 0.150039, 0.849961}, {1, 2, 0.094531, 0.905469},
        {0, 3, 0.0, 0.561497},      {5, 10, 0.236593, 0.763407},
        {1, 1, 0.206549, 1.0},      {20, 20, 0.838875, 1.0},
        {0, 0, 0.0, 1.0},
    };
    for (const sPripad& pripad : pripady) {
        const sInterval interval = vratIntervalPodilu(pripad.uspechu, pripad.pokusu);
        EXPECT_NEAR(interval.dolni, pripad.dolni, 1e-6) << pripad.uspechu << " of " << pripad.pokusu;
        EXPECT_NEAR(interval.horni, pripad.horni, 1e-6) << pripad.uspechu << " of " << pripad.pokusu;
    }
}
