#include "older/OlderVoicePanel.h"

#include "entry/StationActions.h"
#include "platform/EventWait.h"
#include "platform/Prompt.h"
#include "radio/CatFamily.h"
#include "sending/AudioModel.h"
#include "sending/KeyLines.h"
#include "sending/VoiceKeyer.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"

namespace zob {

OlderVoicePanel::OlderVoicePanel(OlderVoicePanelSeams seams) : x_(std::move(seams)) {}

void OlderVoicePanel::PanelLoaded() {
    if (k3_) k3_->PanelLoaded();
}

bool OlderVoicePanel::ButtonClick(int i) {
    if (i < 0 || i >= kDVKButtons) return true;
    // A message of its own, as a function key's sending is: an Esc from before it (or the cut that let it
    // go out) does not stop it.
    x_.form.StopRequested = false;
    if (i <= 3 && k3_ && k3_->Active(i + 1))
        k3_->ButtonPlay(i + 1);
    else
        PlayWavMessage(i, false);
    return true;
}

VoicePanelAddOn::PhonePlay OlderVoicePanel::PlayPhoneMessage(int slot, bool twoRadio) {
    if (slot < 1 || slot > kDVKButtons) return PhonePlay::Ended;
    if (!twoRadio && slot <= 4 && k3_ && k3_->Active(slot))
        return k3_->KeyPlay(slot) ? PhonePlay::Played : PhonePlay::Ended;
    VoiceState& v = x_.st.voice;
    const LogFormModel& f = x_.form;
    v.DVKMessagePlaying = true;
    if (!PlayWavMessage(slot - 1, twoRadio)) {
        // Abandoned before it sounded: the sending ends here, as Esc would end it.
        v.DVKMessagePlaying = false;
        return PhonePlay::Ended;
    }
    const int limit = static_cast<int>(x_.voice.SoundLengthMs()) + kWavEndGraceMs;
    if (!x_.wait.WaitUntil(limit, [&] { return !v.DVKMessagePlaying || f.StopRequested; })) {
        // The player never reported its end: the message ends here all the same.
        x_.panel.StopClip();
        x_.panel.ResetDisplay();
        EndMessage();
        return PhonePlay::Ended;
    }
    return f.StopRequested ? PhonePlay::Ended : PhonePlay::Played;
}

bool OlderVoicePanel::PlayWavMessage(int n, bool twoRadio) {
    ProgramState& st = x_.st;
    if (!IsPhoneBandMode(st.radio.CurBand) || n < 0 || n >= kDVKButtons) return false;
    // One clip at a time: a running message is cut and its lines released first.
    if (mine_) {
        x_.panel.StopClip();
        Release();
    }
    // The spoken call and exchange holds the player and the lines until it ends.
    if (x_.voice.ListRunning()) return false;
    if (!twoRadio) {
        const int colour = x_.panel.ButtonLabel[static_cast<std::size_t>(n)].colour;
        const Int16 tx = st.radio.TXRadio;
        Int16 to = 0;
        if (colour == kDVKBlue && tx == 2) to = 1;
        if (colour == kDVKRed && tx == 1) to = 2;
        if (to != 0) {
            x_.station.SelectRadio(to, true);
            x_.wait.Wait(0);
            // An Esc among the events let run here ends the message before anything of it is keyed or
            // sounds: it found nothing on the air to stop.
            if (x_.form.StopRequested) return false;
        }
    }
    // The file is checked, and the device opened for the transmitting radio, before anything is keyed.
    const std::string key = kDVKKeyNames[static_cast<std::size_t>(n)];
    const std::string& path = st.voice.WavPath[n];
    std::string why;
    if (path.empty())
        why = "no WAV file is assigned to it (Setup, Setup Wav File Messages, Assign Sound Files)";
    else
        x_.voice.PrepareClip(path, why);
    if (!why.empty()) {
        while (!why.empty() && (why.back() == '.' || why.back() == ' ')) why.pop_back();
        x_.prompt.ShowMsgBox("The message of " + key + " was not sent: " + why + ".", MsgButtons::OK,
                             MsgIcon::Exclamation, x_.title);
        return false;
    }
    if (!KeyVoiceLines(st, x_.station, &x_.lines, keyed_)) return false;
    mine_ = true;
    x_.panel.ClipStarted(x_.voice.PlayPrepared());
    if (x_.focusForm) x_.focusForm();
    return true;
}

void OlderVoicePanel::Release() {
    mine_ = false;
    ReleaseVoiceLines(x_.station, &x_.lines, keyed_);
}

bool OlderVoicePanel::EndMessage() {
    if (!mine_) return false;
    Release();
    x_.st.voice.DVKMessagePlaying = false;
    return true;
}

}  // namespace zob
