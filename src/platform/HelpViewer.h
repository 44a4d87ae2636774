// The help viewer: opens the program's help on its start page or on a topic by context number. On
// Linux the help "file" is a folder of HTML pages opened in the desktop's browser; tests record the
// calls instead.
#pragma once

#include <string>

namespace zob {

// Commands of a help call.
enum HelpCommand : int {
    HelpDisplayTopic = 0,   // data 0: the start page
    HelpContextTopic = 15,  // data: a topic's context number
};

// Context numbers of the topics the program opens.
enum HelpContext : int {
    HelpContextContestRules = 100,
    HelpContextKeyboardCommands = 101,
};

class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    // Opens `helpFile` for the command and its data word. False when nothing could be started to show
    // it (no browser on the desktop).
    virtual bool HtmlHelp(const std::string& helpFile, int command, int data) = 0;
};

// The page of the help folder that a command opens: "index.html" for the start page and for an
// unknown topic, "contest-rules.html" for 100, "keyboard-commands.html" for 101.
std::string HelpPageName(int command, int data);
// The page's full path in the folder `helpFile` (with or without a trailing "/").
std::string HelpPagePath(const std::string& helpFile, int command, int data);

}  // namespace zob
