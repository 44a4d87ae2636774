// The communications test window's logic: single CAT commands to either radio, and the traffic of
// both ports shown as hexadecimal, decimal or text while the display is on. The Qt window
// (radio/qt/RigTest.h) renders it; the radio link's echo hooks feed it.
#pragma once

#include <functional>
#include <string>

#include "base/Types.h"

namespace zob {

struct ProgramState;
struct BuildProfile;
class RadioLink;

// The display lines of CAT bytes: each byte as two upper-case hexadecimal digits (format 1), three
// decimal digits (2) or itself (3; a control byte shows as "."), followed by a line break after a
// CI-V end byte (FD) or ";" and a blank after any other. An empty text becomes one byte 0, in the
// caller's variable too.
std::string FormatRigBytes(std::string& text, Int16 format);

// The text box keeps this many lines; older ones go.
inline constexpr int kRigTestMaxLines = 5000;

class RigTestModel {
  public:
    RigTestModel(ProgramState& st, const BuildProfile& profile, RadioLink& link);

    // Each opening: display off, hexadecimal, radio 1, an empty box.
    void Load();
    // The window's closing switches the display off.
    void Close();

    bool OptionR1 = true;  // "R1" chosen, else "R2"
    int OptionDisplay = 0; // 0 hexadecimal, 1 decimal, 2 ASCII
    bool CheckDisplayOn = false;
    bool HasIcomButton() const;
    const std::string& Text1() const { return text_; }
    // Whether the text box is shown; pieces are appended only while it is.
    bool visible = false;

    void ButtonFReq();
    void ButtonMode();
    void ButtonTX();
    void ButtonRX();
    void ButtonIcom();
    void SetDisplayOn(bool on);
    void ChooseDisplay(int index);
    void ButtonClear();

    // A piece of traffic (a command written or bytes received) while the display is on.
    void Echo(const std::string& bytes);
    // Adds a formatted piece at the end of the box.
    void AppendRigTestText(const std::string& formatted);

    // The box was emptied (onTextChanged) or a piece was added at its end (onAppended).
    std::function<void()> onTextChanged;
    std::function<void(const std::string& formatted)> onAppended;

  private:
    int Chosen() const { return OptionR1 ? 1 : 2; }

    ProgramState& st_;
    const BuildProfile& profile_;
    RadioLink& link_;
    std::string text_;
    int lines_ = 0;  // line breaks in text_
};

}  // namespace zob
