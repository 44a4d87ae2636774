/*
 * Checks how a file error becomes a message box and a number that tells the caller what to do
 * next: 4 to repeat, 2 to give up, 0 after a box with only OK, 3 when nothing was shown. The error
 * comes either as a bare numeric code or as a FileError with errno, path and operation. Each test
 * queues the operator's answers first and then reads back the boxes shown.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "base/FileErrorPrompt.h"
#include "support/FakePlatform.h"

namespace zob {

TEST(FileErrorPrompt, TheFourClassicCodesShowTheirBoxes) {
    struct Case {
        int code;
        MsgResult answer;
        Int16 result;
        const char* text;
        MsgButtons buttons;
    };
    const Case cases[] = {
        {52, MsgResult::OK, 0, "Illegal file name.", MsgButtons::OK},
        {64, MsgResult::OK, 0, "Illegal file name.", MsgButtons::OK},
        {68, MsgResult::Retry, 4, "Drive unavailable.  If it's a removable disk drive, insert a disk.",
         MsgButtons::RetryCancel},
        {68, MsgResult::Cancel, 2, "Drive unavailable.  If it's a removable disk drive, insert a disk.",
         MsgButtons::RetryCancel},
        {71, MsgResult::Retry, 4, "Insert a disk in the drive.", MsgButtons::RetryCancel},
    };
    for (const auto& c : cases) {
        // A new prompt for each case, so that shown holds this case's box alone.
        ScriptedPrompt prompt;
        prompt.Answer(c.answer);
        EXPECT_EQ(FileErrorPrompt(prompt, c.code), c.result) << c.code;
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, c.text);
        EXPECT_EQ(prompt.shown[0].title, "File or Disk Error");
        EXPECT_EQ(prompt.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(prompt.shown[0].buttons, c.buttons);
    }
}

// No answer is queued, because no box may appear; 3 leaves the error to the caller.
TEST(FileErrorPrompt, AnUnknownBareCodeShowsNothing) {
    ScriptedPrompt prompt;
    EXPECT_EQ(FileErrorPrompt(prompt, 53), 3);
    EXPECT_EQ(FileErrorPrompt(prompt, 75), 3);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(FileErrorPrompt, LinuxErrorsMapOntoTheClassicBoxes) {
    ScriptedPrompt prompt;
    prompt.Answer(MsgResult::Retry);
    prompt.Answer(MsgResult::Retry);
    prompt.Answer(MsgResult::Cancel);
    // EIO gets the same text as code 68, so the path and the operation do not appear in the box.
    FileError gone{EIO, "/media/stick/log.zob", "write", {}};
    // Retry twice, then give up: the caller repeats twice and then acts on 2.
    EXPECT_EQ(FileErrorPrompt(prompt, gone), 4);
    EXPECT_EQ(FileErrorPrompt(prompt, gone), 4);
    EXPECT_EQ(FileErrorPrompt(prompt, gone), 2);
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[0].text, "Drive unavailable.  If it's a removable disk drive, insert a disk.");
}

TEST(FileErrorPrompt, AnyOtherErrorIsShownWithItsReasonNeverPassedOver) {
    ScriptedPrompt prompt;
    prompt.Answer(MsgResult::Cancel);
    // ENOSPC has no classic box. Unlike an unknown bare code it is not answered with a silent 3:
    // the text is put together from the operation, the path and the system's reason, and Cancel
    // gives 2.
    FileError full{ENOSPC, "/home/op/cq.zob", "write", {}};
    EXPECT_EQ(FileErrorPrompt(prompt, full), 2);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Could not write \"/home/op/cq.zob\": No space left on device.");
    EXPECT_EQ(prompt.shown[0].buttons, MsgButtons::RetryCancel);
}

}  // namespace zob
