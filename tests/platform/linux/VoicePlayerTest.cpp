// The voice keyer's real sound path: recordings of the made set read with libsndfile, spliced, and
// streamed through ALSA into a raw file, whose bytes must be the splice; a device that does not exist
// or does not answer fails with its message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/linux/AlsaClipPlayer.h"
#include "sending/VoiceClips.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

std::string VoiceSet() {
    const char* dir = std::getenv("ZOB_VOICE_SET");
    return dir ? dir : "";
}

TEST(VoicePlayer, ThreeClipsSplicedIntoARawFile) {
    ASSERT_FALSE(VoiceSet().empty()) << "ZOB_VOICE_SET names the made set";
    SndfileClipReader reader;
    ClipCache cache(reader);
    std::vector<std::shared_ptr<const SoundClip>> clips;
    for (const char* name : {"Q.wav", "6.wav", "X_end.wav"}) {
        std::string error;
        auto clip = cache.Get(VoiceSet() + "/" + name, error);
        ASSERT_TRUE(clip) << name << ": " << error;
        clips.push_back(clip);
    }
    const Splice splice = SpliceClips(clips, 40);
    ASSERT_EQ(splice.intervalsMs, (std::vector<int>{260, 260, 260}));

    test::TempDir dir;
    const std::string raw = dir.File("capture.raw");
    {
        AlsaSoundDevice sound;
        AlsaClipPlayer player(sound);
        ASSERT_TRUE(player.Open("file:FILE=" + raw + ",FORMAT=raw", splice.rate, 1)) << player.Error();
        player.Play(splice.samples);
        for (int i = 0; i < 500 && !player.StreamDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(player.StreamDone());
        EXPECT_FALSE(player.Failed()) << player.Error();
        EXPECT_GT(player.FirstWriteNs(), 0);
        // All of it is in the file once handed over, before the device is closed.
        for (int i = 0; i < 100 && test::ReadFileBytes(raw).size() < splice.samples->size() * 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(test::ReadFileBytes(raw).size(), splice.samples->size() * 2);
        player.Close();
    }
    const std::string bytes = test::ReadFileBytes(raw);
    std::string want(reinterpret_cast<const char*>(splice.samples->data()), splice.samples->size() * 2);
    EXPECT_EQ(bytes.size(), want.size());
    EXPECT_TRUE(bytes == want);

    // The cache gives the same clip back while the file stays the same.
    std::string error;
    EXPECT_EQ(cache.Get(VoiceSet() + "/Q.wav", error), clips[0]);
}

// A device that does not exist is refused by ALSA itself: the sound thread answers with ALSA's reason,
// not the caller's "no answer".
TEST(VoicePlayer, ADeviceThatDoesNotExistFailsWithALSAsReason) {
    AlsaSoundDevice sound;
    AlsaClipPlayer player(sound);
    EXPECT_FALSE(player.Open("hw:99,0", 16000, 1));
    EXPECT_NE(player.Error().find("hw:99,0"), std::string::npos) << player.Error();
    EXPECT_EQ(player.Error().find("no answer"), std::string::npos) << player.Error();
    SndfileClipReader reader;
    SoundClip clip;
    std::string why;
    EXPECT_FALSE(reader.Read("/nonexistent/K.wav", clip, why));
    EXPECT_FALSE(why.empty());
}

// A device whose open never ends (ALSA's file output on a pipe that nobody reads: opening it for
// writing waits for a reader) does not hold the caller: Open gives up with its message while the sound
// thread still waits; once the device answers, the player closes.
TEST(VoicePlayer, AnOpenThatHangsInTheDeviceDoesNotHoldTheCaller) {
    test::TempDir dir;
    const std::string pipe = dir.File("never-read.raw");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = "file:FILE=" + pipe + ",FORMAT=raw";
    int reader = -1;
    {
        AlsaSoundDevice sound;
        AlsaClipPlayer player(sound);
        EXPECT_FALSE(player.Open(device, 16000, 1));
        EXPECT_NE(player.Error().find("no answer"), std::string::npos) << player.Error();
        // Only now can the sound thread's open of the pipe end.
        reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(reader, 0);
    }
    if (reader >= 0) ::close(reader);
}

}  // namespace
}  // namespace zob
