// The radio links as the menus and the log loader reach them: the Start and Stop items of the
// Radio/WK menu, the restart after New and Open, the communications test window, and the exit.
#pragma once

namespace zob {

class RadioControl {
  public:
    virtual ~RadioControl() = default;
    virtual void MenuStart(int radio) = 0;
    virtual void MenuStop(int radio) = 0;
    virtual void StartActiveRadios() = 0;
    // Every radio left transmitting gets receive, and what was written to the radios reaches them (the
    // program's exit).
    virtual void TakeRadiosToReceive() = 0;
};

}  // namespace zob
