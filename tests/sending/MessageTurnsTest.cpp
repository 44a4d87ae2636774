// The turns of the station's messages where a message's waits run the events in place (the keys handled
// inside them): a newer message cuts the one being sent and goes out once it has ended; of several
// started meanwhile only the newest; a message's own steps are its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/EventWait.h"
#include "sending/MessageTurns.h"

namespace zob {
namespace {

// Each wait runs the events due: the first time it is asked, `onEvents`.
class EventsInPlace : public EventWait {
  public:
    std::function<void()> onEvents;

  protected:
    bool Await(int, const std::function<bool()>& done) override {
        if (auto events = std::exchange(onEvents, {})) events();
        return done();
    }
};

struct Station {
    EventsInPlace wait;
    MessageTurns turns{wait};
    std::vector<std::string> air;
    bool cut = false;
    Station() {
        turns.SetCut([this] {
            cut = true;
            air.push_back("cut");
        });
    }
    // A message of two parts with a wait between them, which a cut ends after its first part.
    std::function<void()> Message(const std::string& name) {
        return [this, name] {
            cut = false;
            air.push_back(name + " 1");
            wait.WaitUntil(10, [] { return false; });
            if (!cut) air.push_back(name + " 2");
        };
    }
};

TEST(MessageTurns, ANewerMessageCutsTheOneSentAndGoesOutOnceItHasEnded) {
    const struct {
        std::vector<std::string> startedInTheWait;
        std::vector<std::string> air;
    } rows[] = {
        {{}, {"A 1", "A 2"}},
        {{"B"}, {"A 1", "cut", "B 1", "B 2"}},
        // Only the newest of those started while A is cut goes out; the others never begin.
        {{"B", "C"}, {"A 1", "cut", "cut", "C 1", "C 2"}},
    };
    for (const auto& r : rows) {
        Station s;
        s.wait.onEvents = [&] {
            for (const std::string& name : r.startedInTheWait) s.turns.Run(s.Message(name));
        };
        s.turns.Run(s.Message("A"));
        EXPECT_EQ(s.air, r.air);
        EXPECT_FALSE(s.turns.Sending());
    }
}

// A function key's repeats are each a message of the sender: steps of the key's message, not newer
// messages that would cut it.
TEST(MessageTurns, AMessagesOwnStepsRunInPlace) {
    Station s;
    s.turns.Run([&] {
        for (const char* step : {"CQ", "CQ"}) s.turns.Run([&] { s.air.push_back(step); });
        EXPECT_TRUE(s.turns.Sending());
    });
    EXPECT_EQ(s.air, (std::vector<std::string>{"CQ", "CQ"}));
}

}  // namespace
}  // namespace zob
