// Window tests run real widgets on Qt's offscreen platform, one QApplication for the whole binary.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/qt/ZobApplication.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The program's own application object, so that the tests go through its event boundary too.
    zob::ZobApplication app(argc, argv);
    zob::ZobApplication::setApplicationName("zobwin");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
