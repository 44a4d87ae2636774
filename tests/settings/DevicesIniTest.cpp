// devices.ini: drive letters, serial ports and the parallel port, and the help pages of the help
// commands.
#include <gtest/gtest.h>

#include "settings/DevicesIni.h"
#include "platform/HelpViewer.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

TEST(DevicesIni, DrivesMapOnlyWhereTheFileSaysSo) {
    // The text mixes CRLF and LF, blanks round key and value, and section names in odd letter
    // case. The last E= stands under [Com], so it must not replace the drive E read earlier.
    DeviceMap m = DeviceMap::Parse(
        "; where the backup drives are\r\n"
        "[drives]\r\n"
        "  e =  /media/usb-stick  \r\n"
        "F=\r\n"             // no folder: not mapped
        "# G=/mnt/comment\n"  // a comment
        "H=/mnt/h\n"
        "[Com]\n"
        "E=/dev/not-a-drive\n");
    EXPECT_EQ(m.DriveFolder("E"), "/media/usb-stick");
    // The letter may come in lower case and with its colon.
    EXPECT_EQ(m.DriveFolder("e:"), "/media/usb-stick");
    EXPECT_EQ(m.DriveFolder("H"), "/mnt/h");
    EXPECT_FALSE(m.DriveFolder("F"));
    EXPECT_FALSE(m.DriveFolder("G"));
    EXPECT_FALSE(m.DriveFolder("A"));
    EXPECT_FALSE(m.DriveFolder("[none]"));
    EXPECT_FALSE(m.DriveFolder(""));
}

TEST(DevicesIni, PortsHaveTheirDefaultsWithoutAnEntry) {
    DeviceMap m = DeviceMap::Parse("[COM]\nCom03=/dev/ttyUSB0\nCom4=/dev/ttyACM0\n[LPT]\nLPT1=/dev/parport1\n");
    EXPECT_EQ(m.ComDevice("Com03"), "/dev/ttyUSB0");
    EXPECT_EQ(m.ComDevice("Com04"), "/dev/ttyACM0");  // "Com4" and "Com04" are one port
    // Port n without an entry is /dev/ttyS(n-1): Com01 gives ttyS0 and COM16 gives ttyS15.
    EXPECT_EQ(m.ComDevice("Com01"), "/dev/ttyS0");
    EXPECT_EQ(m.ComDevice("COM16"), "/dev/ttyS15");
    EXPECT_FALSE(m.ComDevice("[none]"));
    // Ports count from 1, so 00 has no device rather than a negative number.
    EXPECT_FALSE(m.ComDevice("Com00"));
    EXPECT_FALSE(m.ComDevice("LPT1-pin 14"));
    EXPECT_EQ(m.LptDevice("LPT1"), "/dev/parport1");
    EXPECT_EQ(DeviceMap::Parse("").LptDevice("lpt1"), "/dev/parport0");
    // LPT1 was mapped to this same device above; an entry for one port does not shift the default
    // of another.
    EXPECT_EQ(m.LptDevice("LPT2"), "/dev/parport1");  // the second port by default
    EXPECT_FALSE(m.LptDevice("LPT3"));
}

TEST(DevicesIni, AMissingFileMapsNoDrive) {
    test::TempDir d;
    // Without a devices.ini the load still returns a usable map, which simply holds no drives.
    EXPECT_FALSE(DeviceMap::Load(d.Path().string()).DriveFolder("E"));
    test::WriteFileBytes(d.File("devices.ini"), "[Drives]\nE=/media/stick\n");
    // The folder may be given with or without its final slash.
    EXPECT_EQ(DeviceMap::Load(d.Path().string() + "/").DriveFolder("E"), "/media/stick");
}

TEST(HelpPages, CommandsOpenTheirPages) {
    EXPECT_EQ(HelpPagePath("/x/zobwin130Help", HelpDisplayTopic, 0), "/x/zobwin130Help/index.html");
    EXPECT_EQ(HelpPagePath("/x/zobwin130Help/", HelpContextTopic, HelpContextContestRules),
              "/x/zobwin130Help/contest-rules.html");
    EXPECT_EQ(HelpPageName(HelpContextTopic, HelpContextKeyboardCommands), "keyboard-commands.html");
    // A topic number without a page of its own opens the index page.
    EXPECT_EQ(HelpPageName(HelpContextTopic, 999), "index.html");
}

}  // namespace
}  // namespace zob
