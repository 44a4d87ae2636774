#pragma once

#include "platform/HelpViewer.h"

namespace zob {

// Opens the help page of a command in the desktop's browser.
class QtHelpViewer : public HelpViewer {
  public:
    bool HtmlHelp(const std::string& helpFile, int command, int data) override;
};

}  // namespace zob
