/*
 * Builds the byte strings that read or set a radio's frequency, mode, PTT, RIT and power, and
 * sends nothing itself. Each builder passes the state and radio number to TargetOf, which turns
 * the stored settings into a command family and a bus address, and that family then writes the
 * bytes. A missing family is the shared sign for "no command" and ends in an empty string. The
 * settings are looked up again at each call, so a changed type or address counts from the next
 * command.
 */
#include "radio/RigCommands.h"

#include <cmath>

#include "radio/CatFamily.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

const RadioSettings* SettingsOf(const ProgramState& st, Int16 radio) {
    // The radio number itself is the index into Radio, so 1 and 2 go in unshifted; 0 and the rest
    // give null.
    if (radio != 1 && radio != 2) return nullptr;
    return &st.settings.Radio[radio];
}

// The family and the Icom address of a radio; no family for "[none]", unknown types, and an Icom
// whose address is not hexadecimal (it would address another radio on the bus).
struct Target {
    const CatFamily* family = nullptr;
    int address = 0;
    bool elecraft = false;
};

Target TargetOf(const ProgramState& st, Int16 radio) {
    Target t;
    const RadioSettings* r = SettingsOf(st, radio);
    if (!r) return t;
    t.family = FamilyOfType(r->Name);
    t.elecraft = IsElecraftType(r->Name);
    // For a family with a port of its own the stored address text is not looked at, and address
    // stays 0.
    if (t.family && t.family->SharesPort()) {
        const auto a = CivAddressOf(r->Address);
        if (!a) t.family = nullptr;
        else t.address = *a;
    }
    return t;
}

}  // namespace

// Near the upper limit a Single moves in steps of 0.0625, so 999999.9375 is the highest frequency
// that passes and the next one, 1000000, is refused.
std::string RigSetFreqCommand(const ProgramState& st, Int16 radio, Single f) {
    // Compared in double: 999 999.99 is not a Single.
    if (!std::isfinite(f) || f < 1000.0 || static_cast<double>(f) > 999999.99) return {};
    const Target t = TargetOf(st, radio);
    return t.family ? t.family->SetFreq(t.address, f) : std::string();
}

std::string RigReadFreqCommand(const ProgramState& st, Int16 radio) {
    const Target t = TargetOf(st, radio);
    return t.family ? t.family->ReadFreq(t.address) : std::string();
}

std::string RigSetModeCommand(const ProgramState& st, Int16 radio, Int16 mode) {
    const Target t = TargetOf(st, radio);
    return t.family ? t.family->SetMode(t.address, mode) : std::string();
}

std::string RigReadModeCommand(const ProgramState& st, Int16 radio) {
    const Target t = TargetOf(st, radio);
    return t.family ? t.family->ReadMode(t.address) : std::string();
}

std::string RigPTTCommand(const ProgramState& st, Int16 radio, Int16 code) {
    const Target t = TargetOf(st, radio);
    return t.family ? t.family->PTT(t.address, code) : std::string();
}

std::string RigClearRITCommand(const ProgramState& st, Int16& radio) {
    // This has to come before TargetOf, which finds no family for radio 0.
    if (radio == 0) radio = 1;
    const Target t = TargetOf(st, radio);
    return t.family ? t.family->ClearRIT() : std::string();
}

std::string RigReadPowerCommand(const ProgramState& st, Int16 radio) {
    const Target t = TargetOf(st, radio);
    return t.family ? t.family->ReadPower(t.elecraft) : std::string();
}

std::string RigSetPowerCommand(const ProgramState& st, Int16 radio, const std::string& power) {
    const Target t = TargetOf(st, radio);
    return t.family ? t.family->SetPower(t.elecraft, power) : std::string();
}

// "5C" runs as 5, then 5 * 16 + 12 = 92. Lower-case letters are not among the digits, so "5c"
// gives -1.
long HexToLong(const std::string& text) {
    static const std::string kDigits = "0123456789ABCDEF";
    long v = 0;
    for (char c : text) {
        const std::size_t d = kDigits.find(c);
        if (d == std::string::npos || v > (1L << 40)) return -1;
        v = v * 16 + static_cast<long>(d);
    }
    return v;
}

// Only the characters behind the first point are counted. Nothing is rounded or checked:
// "14025.123" comes back unchanged and "" becomes ".00".
std::string FormatFreq(const std::string& text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) return text + ".00";
    const std::size_t after = text.size() - dot - 1;
    if (after == 0) return text + "00";
    if (after == 1) return text + "0";
    return text;
}

}  // namespace zob
