// The radios' voice memories on the voice panel: the panel's memory keys and its Setup items reach the
// players, the memory boxes and the set-up window; the set-up reads and rewrites the panel's labels.
#pragma once

#include <functional>
#include <string>

#include "sending/AudioK3IcomMsg.h"
#include "sending/AudioModel.h"
#include "sending/RadioMemories.h"

namespace zob {

class PanelKeyLabels : public KeyLabelSeam {
  public:
    explicit PanelKeyLabels(AudioModel& panel) : panel_(panel) {}
    std::string Caption(int key) override { return Label(key).caption; }
    int Colour(int key) override { return Label(key).colour; }
    void SetLabel(int key, const std::string& caption, int colour) override {
        Label(key).caption = caption;
        Label(key).colour = colour;
        if (panel_.Wiring().render) panel_.Wiring().render();
    }

  private:
    AudioPanelControl& Label(int key) { return panel_.ButtonLabel[static_cast<std::size_t>(key - 1)]; }
    AudioModel& panel_;
};

class PanelMemories : public AudioMemorySeam {
  public:
    PanelMemories(RadioMemories& memories, Prompt& prompt, std::function<void(int radio)> showSetup)
        : memories_(memories), prompt_(prompt), showSetup_(std::move(showSetup)) {}
    void PlayK3Message(int memory, bool twoRadio) override { memories_.PlayK3Message(memory, twoRadio); }
    void K3MsgBox(const std::string& key) override { zob::K3MsgBox(prompt_, key); }
    void AudioK3IcomMsg(int radio) override {
        if (showSetup_) showSetup_(radio);
    }

  private:
    RadioMemories& memories_;
    Prompt& prompt_;
    std::function<void(int radio)> showSetup_;
};

}  // namespace zob
