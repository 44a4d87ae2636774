// The sound-card sidetone without a usable sound device: it says why and stays silent.
#include <gtest/gtest.h>

#include "platform/linux/AlsaSidetone.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

TEST(AlsaSidetone, AMissingFileOrDeviceFailsWithItsReason) {
    AlsaSidetone missingFile;
    EXPECT_FALSE(missingFile.Open("/nonexistent/cwtone1.wav"));
    EXPECT_NE(missingFile.Error().find("/nonexistent/cwtone1.wav"), std::string::npos);
    EXPECT_FALSE(missingFile.IsOpen());

    AlsaSidetone noDevice("zob_no_such_device");
    EXPECT_FALSE(noDevice.Open(std::string(ZOB_DATA_DIR) + "/cwtone1.wav"));
    EXPECT_NE(noDevice.Error().find("zob_no_such_device"), std::string::npos);
    noDevice.Gate(true);  // harmless while closed
    noDevice.Rewind();
}

}  // namespace
}  // namespace zob
