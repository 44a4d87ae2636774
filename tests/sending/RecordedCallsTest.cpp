// Callmtch.dat.
#include <gtest/gtest.h>

#include "state/ProgramState.h"
#include "sending/RecordedCalls.h"
#include "support/TestSupport.h"

namespace zob {

TEST(RecordedCalls, First399LinesTrimmedEmptyLinesKept) {
    test::TempDir dir;
    std::string text = "  K1ABC  \r\n\r\nw1aw\r\n";
    for (int i = 4; i <= 450; ++i) text += "C" + std::to_string(i) + "\r\n";
    test::WriteFileBytes(dir.File("callmtch.dat"), text);
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string() + "/";
    LoadCallMatchFile(*st);
    EXPECT_EQ(st->ref.RecordedCalls[1], "K1ABC");
    EXPECT_EQ(st->ref.RecordedCalls[2], "");
    EXPECT_EQ(st->ref.RecordedCalls[3], "w1aw");  // case kept
    EXPECT_EQ(st->ref.RecordedCalls[399], "C399");
    EXPECT_EQ(st->ref.RecordedCalls[400], "");
}

// With no callmtch.dat in the folder the load returns normally and leaves slots 1 to 400 empty.
TEST(RecordedCalls, MissingFileIsSilent) {
    test::TempDir dir;
    auto st = MakeProgramState();
    st->log.AppDir = dir.Path().string();
    LoadCallMatchFile(*st);
    for (int i = 1; i <= 400; ++i) EXPECT_EQ(st->ref.RecordedCalls[i], "");
}

}  // namespace zob
