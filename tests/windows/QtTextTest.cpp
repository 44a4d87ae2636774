#include <gtest/gtest.h>

#include "base/qt/QtText.h"

namespace zob {

TEST(QtText, Cp1252TextShowsAsUnicodeAndBack) {
    std::string cp = "Z\xFCrich \x80";  // u-umlaut and the euro sign
    QString q = ToQ(cp);
    EXPECT_EQ(q, QString::fromUtf8("Z\xC3\xBCrich \xE2\x82\xAC"));
    EXPECT_EQ(FromQ(q), cp);
}

}  // namespace zob
