/*
 * Sends single test commands to a radio and turns CAT traffic into a text box of limited length.
 * The command buttons hand their bytes to the radio link; traffic comes in separately through
 * Echo, which passes it through FormatRigBytes to AppendRigTestText. The display switch and format
 * are held twice, in the model's controls and in the state, and Echo goes by the state, so changes
 * have to pass through SetDisplayOn and ChooseDisplay.
 */
#include "radio/RigTest.h"

#include <cstdio>

#include "radio/CatFamily.h"
#include "radio/RadioLink.h"
#include "radio/RigCommands.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"

namespace zob {

std::string FormatRigBytes(std::string& text, Int16 format) {
    if (text.empty()) text = std::string(1, '\0');
    std::string out;
    out.reserve(text.size() * 4);
    for (char c : text) {
        // A plain char may be signed; 0xFD would then widen to a negative int and spoil both the
        // printed digits and the end-byte test below.
        const auto b = static_cast<unsigned char>(c);
        char buf[8];
        if (format == 1) {
            std::snprintf(buf, sizeof buf, "%02X", b);
            out += buf;
        } else if (format == 2) {
            std::snprintf(buf, sizeof buf, "%03u", b);
            out += buf;
        } else {
            out += b < 0x20 || b == 0x7F ? '.' : c;
        }
        // The end byte is shown before its break: "FA;" gives "46 41 3B" and a line break in
        // hexadecimal, "F A ;" and a line break as text. AppendRigTestText counts the '\n' of
        // these breaks.
        out += b == 0xFD || c == ';' ? "\r\n" : " ";
    }
    return out;
}

RigTestModel::RigTestModel(ProgramState& st, const BuildProfile& profile, RadioLink& link)
    : st_(st), profile_(profile), link_(link) {}

bool RigTestModel::HasIcomButton() const {
    return profile_.RigTestIcomButton;
}

void RigTestModel::Load() {
    SetDisplayOn(false);
    ChooseDisplay(0);
    OptionR1 = true;
    text_.clear();
    lines_ = 0;
    if (onTextChanged) onTextChanged();
}

void RigTestModel::Close() {
    visible = false;
    SetDisplayOn(false);
}

void RigTestModel::ButtonFReq() {
    const int r = Chosen();
    // The link is prepared before the read goes out, as in ButtonMode; the TX and RX buttons send
    // without this step.
    link_.PrepareStatusPoll(r);
    link_.SendRigCommand(static_cast<Int16>(r), RigReadFreqCommand(st_, static_cast<Int16>(r)), kRigReadFreq);
}

void RigTestModel::ButtonMode() {
    const int r = Chosen();
    link_.PrepareStatusPoll(r);
    link_.SendRigCommand(static_cast<Int16>(r), RigReadModeCommand(st_, static_cast<Int16>(r)), kRigReadMode);
}

void RigTestModel::ButtonTX() {
    const auto r = static_cast<Int16>(Chosen());
    link_.SendRigCommand(r, RigPTTCommand(st_, r, kRigTransmit), kRigTransmit);
}

void RigTestModel::ButtonRX() {
    const auto r = static_cast<Int16>(Chosen());
    link_.SendRigCommand(r, RigPTTCommand(st_, r, kRigReceive), kRigReceive);
}

void RigTestModel::ButtonIcom() {
    if (!HasIcomButton()) return;
    // A fixed frame to address 64 on radio 2, whatever radio is chosen and whatever its type.
    const std::string frame = st_.radio.CIVPreamble + std::string(1, '\x64') + st_.radio.CIVController +
                              std::string("\x15\x15") + st_.radio.CIVEnd;
    link_.SendRigCommand(2, frame, kRigIcomTest);
}

void RigTestModel::SetDisplayOn(bool on) {
    CheckDisplayOn = on;
    st_.radio.RigTestDisplayOn = on;
}

void RigTestModel::ChooseDisplay(int index) {
    OptionDisplay = index >= 0 && index <= 2 ? index : 0;
    // The state counts formats from 1, as FormatRigBytes does: decimal is index 1 here and format
    // 2 there.
    st_.radio.RigTestDisplayFormat = static_cast<Int16>(OptionDisplay + 1);
}

void RigTestModel::ButtonClear() {
    text_.clear();
    lines_ = 0;
    if (onTextChanged) onTextChanged();
}

void RigTestModel::Echo(const std::string& bytes) {
    if (!st_.radio.RigTestDisplayOn || !visible) return;
    // FormatRigBytes can write to its argument, so it gets a copy.
    std::string piece = bytes;
    AppendRigTestText(FormatRigBytes(piece, st_.radio.RigTestDisplayFormat));
}

void RigTestModel::AppendRigTestText(const std::string& formatted) {
    text_ += formatted;
    // Counting only the new piece is enough because lines_ already covers the rest; whatever
    // changes text_ must keep lines_ in step.
    for (std::size_t at = formatted.find('\n'); at != std::string::npos; at = formatted.find('\n', at + 1)) ++lines_;
    // The oldest lines go once the box holds more than its limit.
    if (lines_ > kRigTestMaxLines) {
        std::size_t cut = 0;
        while (lines_ > kRigTestMaxLines) {
            // cut moves just behind one more line break each time round: with 5003 breaks the loop
            // runs three times, and the text is then cut once.
            cut = text_.find('\n', cut) + 1;
            --lines_;
        }
        text_.erase(0, cut);
    }
    // The listener gets the new piece alone and hears nothing of lines cut from the front.
    if (onAppended) onAppended(formatted);
}

}  // namespace zob
