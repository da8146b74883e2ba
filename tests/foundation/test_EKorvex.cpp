/*
 * Throws an EKorvex, catches it as std::runtime_error and checks that what() and mensaje() both
 * return the text, non-ASCII letter included.
 */
#include "foundation/types/EKorvex.h"

#include <gtest/gtest.h>

using korvex::EKorvex;

TEST(EKorvex, CarriesItsMessageAsTextAndAsWhat)
{
    try {
        throw EKorvex(QStringLiteral("Unable to write to cfg: ñ"));
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unable to write to cfg: ñ");
        EXPECT_EQ(dynamic_cast<const EKorvex&>(e).mensaje(), QStringLiteral("Unable to write to cfg: ñ"));
    }
}
