/*
 * Encodes keyer commands, message text and settings for the chip, and sorts the bytes it sends
 * back by the range each value falls in. Nothing is kept between calls, so the functions can run
 * in any order. WinkeyCommandBytes is where parameters meet their ranges: speed marks in a text go
 * through it, while the settings upload is a list of command numbers and parameters still to be
 * encoded.
 */
#include "sending/WinkeyProtocol.h"

#include <algorithm>
#include <cmath>

#include "base/NumericValue.h"
#include "state/Settings.h"

namespace zob {

namespace {

// The range of a command's parameters; outside it a value is held at the nearer end.
std::pair<int, int> ParamRange(int command) {
    switch (command) {
        case kWkWeighting:
            return {35, 65};
        case kWkRatio:
            return {33, 66};
        default:
            return {0, 255};
    }
}

// Going through unsigned char gives the same bit pattern whether or not char is signed: 200 goes
// out as 0xC8.
char Byte(int v) { return static_cast<char>(static_cast<unsigned char>(v)); }

}  // namespace

std::string WinkeyCommandBytes(int command, int param1, int param2) {
    auto [lo, hi] = ParamRange(command);
    std::string out(1, Byte(std::clamp(command, 0, 255)));
    // The no-parameter value is tested before the clamp; clamped first, 1000 would go out as a
    // real 255.
    for (int p : {param1, param2})
        if (p != kWinkeyNoParam) out += Byte(std::clamp(p, lo, hi));
    if (command == kWkPotSetup) out += '\0';
    return out;
}

std::string WinkeyKeyableText(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // Both ends are tested on the unsigned value, so every byte of a multi-byte UTF-8
        // character is dropped and none is keyed as a stray sign.
        if (u >= 0x20 && u <= 0x7F) out += c;
    }
    return out;
}

std::string WinkeyTextBytes(std::string_view text, int startSpeed, int potSpeedMin, int potSpeedMax) {
    std::string out;
    int speed = startSpeed;
    int changes = 0;
    for (char c : text) {
        if (c == '+') {
            // Marks add up: from 28 with a maximum of 35, "+A+B" sends 33 before A and 35 before
            // B. A mark at the limit still sends its command and still counts as a change.
            speed = speed + 5 < potSpeedMax ? speed + 5 : potSpeedMax;
        } else if (c == '-') {
            speed = speed - 5 > potSpeedMin ? speed - 5 : potSpeedMin;
        } else {
            out += c;
            continue;
        }
        out += WinkeyCommandBytes(kWkBufferedSpeed, speed);
        changes++;
    }
    // The count decides, not the final speed: "+A-" is back at its starting speed but still ends
    // with the cancel.
    if (changes > 0) out += Byte(kWkCancelBufferedSpeed);
    return out;
}

int WinkeySidetoneCode(int frequency, int onOff) {
    // A frequency not in the table gets the same code as 666.
    int code = 6;
    switch (frequency) {
        case 1000: code = 4; break;
        case 800: code = 5; break;
        case 666: code = 6; break;
        case 571: code = 7; break;
        case 500: code = 8; break;
        case 444: code = 9; break;
        case 400: code = 10; break;
        default: break;
    }
    return onOff == 2 ? code + 0x80 : code;
}

int WinkeyPinConfigByte(const SettingsData& st, Int16 outputPort, WinkeyPinRule rule) {
    const bool sidetone = st.WinkeySidetoneOnOff != 0;
    if (rule == WinkeyPinRule::KeyOutput1Sent) return (st.CWPTTByWinkey ? 1 : 0) + 4 + (sidetone ? 2 : 0);
    // The values are separate bits, so adding them is the same as or-ing them. PTT on, port 2 and
    // sidetone on give 1 + 8 + 2 = 11; a port other than 1 takes the 8. The rule above looks at
    // neither the port nor CWPTTActivated.
    return (st.CWPTTActivated && st.CWPTTByWinkey ? 1 : 0) + (outputPort == 1 ? 4 : 8) + (sidetone ? 2 : 0);
}

int WinkeyModeByte(const std::string& keyMode) {
    // This is the mode for a text that matches none of the names below; with the two fixed bits it
    // gives 0x15.
    int bits = 0x10;
    if (keyMode == "Iambic B") bits = 0x00;
    else if (keyMode == "Ultimatic") bits = 0x20;
    else if (keyMode == "Bug") bits = 0x30;
    return bits + 4 + 1;
}

std::optional<int> WinkeyRatioByte(const std::string& ratioText) {
    std::optional<double> ratio = NumericValueOfWholeText(ratioText);
    // The size test must come before the cast, because converting a double that does not fit an
    // int is undefined.
    if (!ratio || !std::isfinite(*ratio) || std::fabs(*ratio) > 1e6) return std::nullopt;
    // 4.0 gives 66.67, floored to 66; 1.0 gives 16, raised to 33.
    return std::clamp(static_cast<int>(std::floor(*ratio * 50.0 / 3.0)), 33, 66);
}

int WinkeyWeightingByte(int weighting) {
    // 5 gives 52.5, floored to 52; 40 gives 70, held at 65.
    return std::clamp(static_cast<int>(std::floor((weighting + 100) / 2.0)), 35, 65);
}

// 25 ms gives 2 and 35 ms gives 4 in the default rounding mode.
int WinkeyTenMs(int ms) { return static_cast<int>(std::nearbyint(ms / 10.0)); }

WinkeyUpload WinkeyUploadCommands(const SettingsData& st, Int16 outputPort, WinkeyPinRule pins) {
    WinkeyUpload u;
    auto add = [&](int c, int p1 = kWinkeyNoParam, int p2 = kWinkeyNoParam) { u.commands.push_back({c, p1, p2}); };
    // Puts a buffer clear before a command; the first command of the upload goes without one.
    auto clearThen = [&](int c, int p1 = kWinkeyNoParam, int p2 = kWinkeyNoParam) {
        add(kWkClearBuffer);
        add(c, p1, p2);
    };
    // The second parameter is the width of the range, not its top: 15 to 40 goes out as 15 and 25.
    add(kWkPotSetup, st.WinkeyPotSpeedMin, st.WinkeyPotSpeedMax - st.WinkeyPotSpeedMin);
    clearThen(kWkGetPot);
    clearThen(kWkSidetone, WinkeySidetoneCode(st.WinkeySidetoneFrequency, st.WinkeySidetoneOnOff));
    u.pinConfig = WinkeyPinConfigByte(st, outputPort, pins);
    clearThen(kWkPinConfig, u.pinConfig);
    clearThen(kWkMode, WinkeyModeByte(st.WinkeyKeyMode));
    clearThen(kWkLeadTail, WinkeyTenMs(st.WinkeyLeadTime), WinkeyTenMs(st.WinkeyTailTime));
    clearThen(kWkKeyComp, st.WinkeyKeyComp);
    std::optional<int> ratio = WinkeyRatioByte(st.WinkeyDashDotRatio);
    if (!ratio) {
        // The 13 commands gathered so far and pinConfig are still returned, so a caller has to
        // look at `complete`.
        u.complete = false;
        return u;
    }
    clearThen(kWkRatio, *ratio);
    clearThen(kWkWeighting, WinkeyWeightingByte(st.WinkeyWeighting));
    return u;
}

WinkeyBytesRead ClassifyWinkeyBytes(std::string_view bytes) {
    WinkeyBytesRead r;
    for (char c : bytes) {
        const int b = static_cast<unsigned char>(c);
        // The ranges do not overlap, and bytes outside them are ignored. Of several version,
        // status or pot bytes the last one counts, while echo characters are collected: 0x94 sets
        // the step to 20.
        if (b >= 10 && b <= 31) r.version = static_cast<Int16>(b);
        else if (b >= 0xC0 && b <= 0xDF) r.status = static_cast<Int16>(b);
        else if (b >= 0x20 && b <= 0x7F) r.echo += c;
        else if (b >= 0x80 && b <= 0x9F) r.potSpeedStep = b - 0x80;
    }
    return r;
}

// Leaves out the same two characters that WinkeyTextBytes turns into commands: "TEST+5NN" counts
// 7.
int WinkeyEchoLength(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != '+' && c != '-'; }));
}

}  // namespace zob
