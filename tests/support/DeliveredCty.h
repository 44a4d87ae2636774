// The cty.dat the hamradio-files package delivers: the real country file, for tests whose expected
// values were looked up in it by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "refdata/CountryFile.h"
#include "support/TestSupport.h"

namespace zob::test {
inline const char* const kDeliveredCty = "/usr/share/hamradio-files/cty.dat";
}  // namespace zob::test

// Loads the delivered cty.dat into the ProgramState `state`; skips the test where the package is not
// installed. Use in a test body or SetUp().
#define LOAD_DELIVERED_CTY(state)                                                                    \
    do {                                                                                             \
        if (!std::filesystem::exists(::zob::test::kDeliveredCty))                                   \
            GTEST_SKIP() << "hamradio-files is not installed";                                      \
        ASSERT_TRUE(::zob::ParseCountryText((state), ::zob::test::ReadFileBytes(::zob::test::kDeliveredCty))); \
    } while (0)
