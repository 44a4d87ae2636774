// The settings that outlive a run: one variable per settings-file key, named as the key, plus the
// message tables, the saved window positions, the radios' serial settings and the user profiles.
// The settings file mirrors this struct; LoadSettings fills it once at start, SaveSettings writes it.
// A few settings live in other parts of the state because other code owns them: Weight (keyer),
// CurrentUserProfile (win).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/Types.h"

namespace zob {

inline constexpr int ContestCount = 13;         // ContestType codes 1..13; rows of the per-contest tables
inline constexpr int MessageCount = 12;         // per contest: F1-F7, F11, F12, two exchanges, dupe
inline constexpr int PrefixedMessageCount = 9;  // messages 1-9 carry the radio-and-repeat prefix
inline constexpr int MessageLabelCount = 9;     // display forms of messages 1-9
inline constexpr int SavedWindowCount = 8;
inline constexpr int RadioTypeCount = 14;
inline constexpr int UserProfileCount = 4;

// Serial settings of one radio.
struct RadioSettings {
    std::string Name;     // radio type name, or "[none]"
    std::string Address;  // Icom CI-V address in hexadecimal digits
    Int16 BaudRate = 0;
    Int16 WordLen = 0;
    FixedText<1> Parity;
    Int16 StopBits = 0;
    bool DTRHigh = false;
    bool RTSHigh = false;
    bool operator==(const RadioSettings&) const = default;
};

// The radio types in list order; entry n of RadioDefaultSettings and RadioUserSettings is type n.
inline constexpr std::array<std::string_view, RadioTypeCount> RadioTypeNames = {
    "Elecraft K3",      "Elecraft Generic", "Icom 756 Pro-A", "Icom 756 Pro-B", "Icom 756 Pro 2-A",
    "Icom 756 Pro 2-B", "Icom Generic-A",   "Icom Generic-B", "Kenwood TS-570", "Kenwood Generic",
    "Yaesu FT-990",     "Yaesu FT-1000",    "Yaesu Generic",  "Yaesu FT-817"};

// Station and operator data for the headers of the post-contest files.
struct UserProfileRecord {
    FixedText<20> ProfileName;
    FixedText<12> Callsign;
    FixedText<20> Operators;
    FixedText<20> Location;
    FixedText<30> Name;
    FixedText<30> Address;
    FixedText<30> City;
    FixedText<25> Country;
    FixedText<40> Club;
    FixedText<60> Rig;
    FixedText<60> Ant;
    FixedText<30> Email;
    bool operator==(const UserProfileRecord&) const = default;
};

// One saved window: where the operator last had it in one contest. Geometry in twips.
struct WindowInformation {
    FixedText<20> WindowName;  // only "PARTIAL" in window 8 means anything
    FixedText<6> WindowState;  // carried from the file and back, never interpreted
    Int16 Left = 0;
    Int16 Top = 0;
    Int16 Height = 0;
    Int16 Width = 0;
    bool operator==(const WindowInformation&) const = default;
};

// Window numbers of WindowInfo's second index.
enum SavedWindow : int {
    LogFormWindow = 1,
    ViewMultWindow = 2,
    QSOStatsWindow = 3,
    ViewMacWindow = 4,
    AudioWindow = 5,
    MVCTYWindow = 6,
    ViewZnCtyWindow = 7,
    PartialWindow = 8,
};

// UseDTRtoKey codes: what the DTR line of a radio's CAT port keys.
enum DTRKeyCode : Int16 {
    DTRKeysNone = 0,
    DTRKeysCW = 1,
    DTRKeysPTT = 2,
    DTRKeysF9 = 3,
    DTRKeysDVKMicSwitch = 4
};
// DVKCallExchMode codes: which WAV set speaks calls and exchanges.
enum DVKCallExchCode : Int16 { DVKAlwaysFast = 0, DVKAlwaysNormal = 1, DVKMixedMode = 2 };

struct SettingsData {
    // [Preferences]
    std::string YourCall;
    Single StationLatitude = 0;
    Single StationLongitude = 0;
    std::string BackUpDrive;
    bool CWActivated = false;
    bool CWSendbyWinkey = false;
    bool CWPTTActivated = false;
    bool SSBPTTActivated = false;
    bool PTTByRigControl = false;
    bool CWPTTByWinkey = false;
    bool SSBPTTByWinkey = false;
    bool F9Activated = false;
    bool TypingEnabled = false;
    bool DupeSendMsgFlag = false;
    std::string CWComport;
    std::string PTTComPort;
    std::string DVKMicSwitchComPort;
    std::string IcomDVKComPort;
    std::string F9Comport;
    bool DVKMicSwitchActivated = false;
    bool CWSpeakerEnabled = false;
    Arr<Int16, 1, 2> UseDTRtoKey;  // DTRKeyCode
    bool UsePCSpeaker = false;
    bool UseSoundcardSpeaker = false;
    bool CWCallCorrectEnabled = false;
    bool CWCorrectWholeCall = false;
    Int16 Radio1Delay = 0;
    Int16 Radio2Delay = 0;
    Int16 RepeatIntervalCW = 1000;  // the start procedure's value when the file lacks the key
    Int16 RepeatIntervalSSB = 1000;
    Int16 DualCQsRepeatInterval = 0;
    Int16 DualCQsPlayNumber = 0;
    std::string CWSpeedIncrement;
    // "Weight" as read. The weight in use is keyer.Weight; it is written instead once set this run.
    std::string WeightText;
    std::string TimingMethod;
    std::string TimeCorrection;
    std::string IsGMTFlag;
    bool SendF1Enabled = false;
    bool LogandSendF5Enabled = false;
    bool LogandSendF6Enabled = false;
    bool Key1IsMapped = false;
    bool Key2IsMapped = false;
    std::string Key1Mapping;
    std::string Key2Mapping;
    bool SCPEnabled = false;
    std::string SCPSelection;

    // [Winkey Settings]
    bool WinkeyActivated = false;  // only the older build's file holds it
    std::string WinkeyComPort;
    Int16 WinkeySidetoneFrequency = 0;
    Int16 WinkeySidetoneOnOff = 0;
    Int16 WinkeyPotSpeedMin = 0;
    Int16 WinkeyPotSpeedMax = 0;
    Int16 WinkeyLeadTime = 0;
    Int16 WinkeyTailTime = 0;
    Int16 WinkeyWeighting = 0;
    Int16 WinkeyKeyComp = 0;
    std::string WinkeyDashDotRatio;
    std::string WinkeyKeyMode;

    // [DVK Settings]
    std::string AudioPath;
    bool DVKSendMessageEnabled = false;
    bool DVKSendCallEnabled = false;
    bool DVKSendExchEnabled = false;
    bool DVKNormalModeEnabled = false;
    bool DVKFastModeEnabled = false;
    bool DVKMixedModeEnabled = false;
    Int16 DVKCallExchMode = 0;  // DVKCallExchCode
    bool DVKPrevWkdEnabled = false;
    bool DVKCallMatchEnabled = false;
    Int16 DVKOverlapMsec = 0;

    // [DVK Icom-K3 Msg Lengths] (radio, memory), ms; 0 = not calibrated
    Arr2<Int16, 1, 2, 1, 4> K3MsgLength;
    Arr2<Int16, 1, 2, 1, 4> IcomMsgLength;
    Int16 K3MsgLengthAdjustment = 0;  // the older build keeps it in [Preferences]
    Int16 IcomMsgLengthAdjustment = 0;

    // [Radio Information]
    bool Radio1ComActivated = false;
    bool Radio2ComActivated = false;
    Int16 Radio1ComPollInterval = 0;
    Int16 Radio2ComPollInterval = 0;
    Int16 RadioSwapDelayMsec = 0;
    std::string Radio1ComPort;
    std::string Radio2ComPort;
    Arr<RadioSettings, 1, 2> Radio;

    // [Radio Default Settings], [Radio User Settings]: one entry per radio type (RadioTypeNames)
    Arr<RadioSettings, 1, RadioTypeCount> RadioDefaultSettings;
    Arr<RadioSettings, 1, RadioTypeCount> RadioUserSettings;

    // [File Information]
    std::string OpenFilePath;
    Arr<std::string, 1, 4> RecentFiles;

    // Messages and their display forms, by ContestType and message number.
    Arr2<std::string, 1, ContestCount, 1, MessageCount> CWMacros;
    Arr2<std::string, 1, ContestCount, 1, MessageLabelCount> CWMacroLabels;

    // Saved windows, by ContestType and SavedWindow.
    Arr2<WindowInformation, 1, ContestCount, 1, SavedWindowCount> WindowInfo;

    // Sent exchanges, for the post-contest outputs.
    std::string ExchangeARRLMult;
    std::string ExchangeAAMult;
    std::string ExchangeZOBMult;
    std::string ExchangePAQPMult;
    std::string ExchangeNEQPMult;
    std::string ExchangeCQWWMult;
    std::string ExchangeSSPrec;
    std::string ExchangeSSCall;
    std::string ExchangeSSCheck;
    std::string ExchangeSSSection;
    std::string ExchangeSprintName;
    std::string ExchangeSprintMult;
    std::string ExchangeNAQPName;
    std::string ExchangeNAQPMult;
    std::string ExchangeGeneric;
    std::string ExchangeCWOName;

    // User profiles; the profile in use is win.CurrentUserProfile.
    Arr<UserProfileRecord, 1, UserProfileCount> UserProfile;
    std::string CurrentUserProfileName;
};

// The radio-and-repeat prefix of messages 1-9: "[RADIO" radio digit "][PLAY" play count "]".
// Radio digit: 0 as set, 1 radio 1, 2 radio 2, 3 the radio that is not logging. Play count 1, 3 or 6.
inline constexpr std::string_view DefaultRadioPlayPrefix = "[RADIO0][PLAY1]";
inline constexpr std::size_t RadioPlayPrefixLength = 15;

bool HasRadioPlayPrefix(std::string_view message);  // begins with "[R", as the senders test it
char MessageRadioDigit(std::string_view message);   // '0' when the text has no prefix
int MessagePlayCount(std::string_view message);     // value of the 14th character: 0 if none or no digit
std::string MessageBody(std::string_view message);  // the text after the prefix
std::string WithMessageRadio(std::string_view message, int radio);
std::string WithMessagePlayCount(std::string_view message, int count);
std::string WithMessageBody(std::string_view message, std::string_view body);

}  // namespace zob
