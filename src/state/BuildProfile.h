// What tells the two builds apart, one field per difference. main() picks one; nothing changes it
// afterwards, and code reads the field that decides its question, never which build runs.
#pragma once

#include <string>

namespace zob {

// The keys the settings file of a build holds. The older file has no Icom voice line, no Winkeyer
// PTT for voice and no CW-by-Winkeyer switch, keeps the K3 length adjustment in [Preferences], has a
// WinkeyActivated switch, and has no section of measured voice-memory lengths.
enum class SettingsKeySet { Current, Older };

// When the Winkeyer opens.
enum class WinkeyOpenRule {
    WhenItHasAJob,      // CW by the chip, CW PTT by the chip, or voice PTT by the chip
    CWContestAndOutput  // only in a contest that allows CW, with CW on and the chip as its output
};

// The pin-configuration byte of the Winkeyer's settings upload.
enum class WinkeyPinRule {
    // Key output 1 or 2 as chosen, the PTT bit when CW PTT is on and by the chip; the byte is kept
    // (WinkeyPinConfig) for the voice PTT through the chip to restore.
    ChosenOutputKept,
    // Always key output 1, the PTT bit from the chip's PTT box alone; the byte is only sent.
    KeyOutput1Sent
};

struct BuildProfile {
    // --- Names and files ---
    std::string ProgramName;       // "ZOBWIN130" / "ZOBWIN127": window and message-box captions
    std::string SettingsFileName;  // in AppDir
    std::string HelpFileName;      // in AppDir: the folder of the help pages
    SettingsKeySet SettingsKeys = SettingsKeySet::Current;
    // The Cabrillo log's CREATED-BY value.
    std::string CabrilloCreatedBy = "ZOBWIN VER. 13.0";
    // The decade of a QSO date code written without one (4-digit codes and 5-digit codes starting with
    // "1"): 2020 reads them as 2020-2029, 1990 as 1990-1999. The log window and every post-contest file
    // and sheet use it.
    int DateCodeDecade = 2020;

    // --- The preferences dialog ---
    // An Icom voice-memory line, a Winkeyer key-output choice, and separate Winkeyer PTT boxes for CW
    // and SSB (the older build has one for CW).
    bool HasIcomVoiceLine = true;
    bool HasWinkeyOutputChoice = true;
    bool SplitWinkeyPTT = true;
    // Serial ports the dialogs offer: "Com01".."Com16", or "Com1".."Com8" in the older build.
    int ComPortCount = 16;
    bool TwoDigitComNames = true;
    // The CW output's Winkeyer choice is kept in WinkeyActivated (older) instead of CWSendbyWinkey.
    bool WinkeyChoiceInActivated = false;

    // --- The Winkeyer ---
    WinkeyOpenRule WinkeyOpens = WinkeyOpenRule::WhenItHasAJob;
    WinkeyPinRule WinkeyPins = WinkeyPinRule::ChosenOutputKept;
    // A settings upload that fails also marks the chip's port closed, so the next use opens it again.
    bool WinkeyUploadErrorCloses = false;

    // --- Keyboard CW ---
    // Caps Lock in the entry box opens the keyboard-CW box on a CW band-mode.
    bool CapsLockKeyboardCW = false;

    // --- Radios ---
    // SelectRadio's modes 3 and 4 switch the SO2R (F9) line to the other radio and back; without them
    // every mode other than 0 and 1 selects radio 2.
    bool SelectRadioLineModes = true;
    // The communications test window's "IC" button and the Icom test command it writes; without it the
    // radio link writes command purposes 0 to 8 only.
    bool RigTestIcomButton = true;
    // The radios' voice memories on the voice panel: K3 and Icom playback on both radios, their timing
    // and the Radio 1/2 set-up dialog.
    bool RadioMemorySetup = true;

    static const BuildProfile& Current();  // zobwin130
    static const BuildProfile& Older();    // zobwin127
};

}  // namespace zob
