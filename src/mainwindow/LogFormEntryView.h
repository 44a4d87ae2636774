// The entry area of the main window as the entry logic sees it: the dupe banner, the previous-QSO
// boxes, the call-match lines and the "Last: " line are written into the window's model, which the
// window renders. The two fields themselves belong to the window (the Qt line edits) or, in tests,
// to plain strings (support/FieldsInMemory.h).
#pragma once

#include <optional>
#include <string>

#include "state/EntryView.h"

namespace zob {

class LogFormModel;

// 0xRRGGBB of a console colour number 0..15.
int ConsoleColourRGB(int consoleColour);

class LogFormEntryView : public EntryView {
  public:
    explicit LogFormEntryView(LogFormModel& model) : model_(model) {}

    void SetCallFieldColour(Int32 colour) override;
    void ShowDupeBanner(const std::string& caption) override;
    void HidePrevQSODisplay() override;
    void ShowPrevQSODisplay(const PrevQSODisplay& display) override;
    void HideCallMatchLines() override;
    void PrintLastQSOLine(const std::string& line) override;

    LogFormModel& Model() { return model_; }

  private:
    LogFormModel& model_;
};

}  // namespace zob
