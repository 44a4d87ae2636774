// What the keyer chip's tests share: bytes written as numbers, and settings that give the chip a job
// on Com05 with the pot at 20..35.
#pragma once

#include <initializer_list>
#include <string>

#include "state/ProgramState.h"

namespace zob::test {

inline std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

inline void SetWinkeyTestSettings(ProgramState& s, const std::string& appDir) {
    s.log.AppDir = appDir;
    SettingsData& st = s.settings;
    st.CWActivated = true;
    st.CWSendbyWinkey = true;
    st.WinkeyComPort = "Com05";
    st.WinkeyPotSpeedMin = 20;
    st.WinkeyPotSpeedMax = 35;
    st.WinkeyDashDotRatio = "3.0";
    st.WinkeyKeyMode = "Iambic B";
    st.WinkeySidetoneFrequency = 800;
    st.WinkeySidetoneOnOff = 1;
    st.CWSpeedIncrement = "2";
    s.keyer.CWSpeed = 28;
    s.keyer.WinkeyOutputPort = 1;
    s.contest.ModeAllowed[2] = true;
}

}  // namespace zob::test
