/*
 * Turns a help call into a page path by string work alone; no file is looked up.
 */
#include "platform/HelpViewer.h"

namespace zob {

std::string HelpPageName(int command, int data) {
    if (command == HelpContextTopic) {
        if (data == HelpContextContestRules) return "contest-rules.html";
        if (data == HelpContextKeyboardCommands) return "keyboard-commands.html";
    }
    return "index.html";
}

std::string HelpPagePath(const std::string& helpFile, int command, int data) {
    std::string folder = helpFile;
    // An empty folder gets no slash, so the result stays relative ("index.html") rather than
    // "/index.html".
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder + HelpPageName(command, data);
}

}  // namespace zob
