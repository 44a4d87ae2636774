// Window tests run real widgets on Qt's offscreen platform, one QApplication for the whole binary.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName("zobwin");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
