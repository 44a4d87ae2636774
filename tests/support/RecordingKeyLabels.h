// The voice panel's key labels as the memory set-up sees them, kept in maps a test reads back.
#pragma once

#include <map>
#include <string>

#include "sending/AudioK3IcomMsg.h"

namespace zob {

class RecordingKeyLabels : public KeyLabelSeam {
  public:
    std::string Caption(int key) override { return caption[key]; }
    int Colour(int key) override { return colour[key]; }
    void SetLabel(int key, const std::string& c, int rgb) override {
        caption[key] = c;
        colour[key] = rgb;
    }
    std::map<int, std::string> caption;
    std::map<int, int> colour;
};

}  // namespace zob
