// The one program state: the log, the contest, the score, the reference tables, the station and the
// windows' shared state. Members carry the names the rest of the system uses for them. One instance is
// owned by the application; logic takes it by reference, so each test builds a fresh one.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "state/DupeLedger.h"
#include "state/LogRecord.h"
#include "state/Settings.h"
#include "state/PrefixIndex.h"
#include "state/WorkedCallKeys.h"
#include "base/FileLock.h"
#include "base/Types.h"
#include "state/SSRows.h"

namespace zob {

// Bounds the log format and the tables rely on.
inline constexpr int MaxQSOs = 9000;        // Log60, Log26 and the per-QSO tables
inline constexpr int MaxQSOs36 = 5000;      // Log36
inline constexpr int BandModeCount = 24;
inline constexpr int BandSlotCount = 12;
inline constexpr int MaxCountries = 350;

// ContestType codes.
enum ContestTypeCode : Int16 {
    ARRLDX = 1,
    ZOB = 2,
    CQWW = 3,
    Sprint = 4,
    Sweepstakes = 5,
    WPX = 6,
    AllAsian = 7,
    PAQP = 8,
    NAQP = 9,
    ARRL10 = 10,
    NEQP = 11,
    GenericLog = 12,
    CWOpen = 13,
};

// LogState values.
enum LogStateCode : Int16 { NoLog = 0, LogInWorkingFile = 1, LogInNamedFile = 2 };

// A band-mode is phone when its index is above 8 and below 21 (20 is phone without a band, 24 CW).
constexpr bool IsPhoneBandMode(int bandModeIndex) { return bandModeIndex > 8 && bandModeIndex < 21; }
constexpr bool IsCWBandMode(int bandModeIndex) { return !IsPhoneBandMode(bandModeIndex); }
// The band slot (1..12, the band boxes' order) of a band-mode; 0 for none.
constexpr int BandSlotOf(int bm) {
    if (bm >= 1 && bm <= 8) return bm;
    if (bm >= 9 && bm <= 20) return bm - 8;
    if (bm >= 21 && bm <= 23) return bm - 12;
    return 0;
}

struct CountryRec {
    FixedText<25> Name;
    Single Latitude = 0;   // north positive
    Single Longitude = 0;  // east positive
    FixedText<3> Heading;  // filled when first shown
    FixedText<2> CQZone;
    FixedText<5> Prefix;
    FixedText<2> Continent;
};

struct RigQueueEntry {
    bool InUse = false;
    Int16 Request = 0;  // 1 set mode, 2 set frequency, 3 read mode
    Int16 RadioNr = 0;
    Single Freq = 0;
    Int16 Mode = 0;
    Int16 Spare = 0;
};

struct CabrilloQSORecord {
    FixedText<15> Tag;
    FixedText<5> Freq;
    FixedText<2> Mode;
    FixedText<10> Date;
    FixedText<4> Time;
    FixedText<13> Call;
    FixedText<2> Zone;
    Int16 CountryIndex = 0;
};

struct QuickMemory {
    Int16 Radio = 0;
    Single Freq = 0;
    Int16 Band = 0;
    FixedText<3> Power;
};

struct ButtonSnapshot {
    Int16 RepeatCount = 0;
    std::string LabelColour;
};

// The log, its file and the loader's requests.
struct LogData {
    Arr<LogEntry60, 0, MaxQSOs> Log60;
    Arr<LogEntry36, 0, MaxQSOs36> Log36;
    Arr<LogEntry26, 0, MaxQSOs> Log26;
    LogEntry60 QSO60;
    LogEntry36 QSO36;
    LogEntry26 QSO26;
    LogEntry26 LogEntryBuf26;
    LogEntry36 LogEntryBuf36;
    LogEntry60 LogEntryBuf60;
    LogEntry26 CurLogHeader;
    Int16 QSONr = 0;
    // The first QSO of Log60 that is not yet on the disk (a write failed); 0 when every QSO is. The
    // commit writes QSOs strictly in order from here, so the file never holds a gap.
    Int16 FirstUnwrittenQSO = 0;
    bool NewFormat = false;
    std::string LogFilePath;
    // Held on the open log's file from its opening to its closing, and moved to the file that replaces
    // it on a rewrite: another copy of the program sees the log as taken.
    FileLock Lock;
    std::string BackupFileName;
    std::string AppDir;
    std::string HelpFilePath;
    std::string CRLF;

    Int16 LogState = NoLog;
    bool NewLogRequest = false;
    bool OpenLogRequest = false;
    bool LogChoiceCancelled = false;
    bool PreviousLogOpen = false;
    bool ReloadingLog = false;
    bool LogEdited = false;
    bool EditLastEntry = false;
    Int16 EditEntryNr = 0;
    Int16 GoToEntryNr = 0;
};

// The contest of the open log and its options.
struct ContestData {
    Int16 ContestType = 0;
    Arr<bool, 1, 2> ModeAllowed;  // 1 phone, 2 CW
    Arr<bool, 1, BandSlotCount> BandEnabled;
    bool InState = false;
    bool OwnIsW = false;
    bool OwnIsVE = false;
    std::string OwnContinent;
    bool ARRLSideWVE = false;
    Int16 CWOSession = 0;
    Int16 SSYear = 0;
    Int16 OffTimeThreshold = 0;
    Int16 ContestDay = 0;
};

// Score, tallies, operating time and the dupe and call indexes of the open log.
struct ScoreData {
    Int32 QSOPoints = 0;
    Int16 TotalMults = 0;
    Int32 Score = 0;
    bool NewMultFlag = false;
    Int16 NewMultIndex = 0;
    Int16 CWQSOCount = 0;
    Int16 SSBQSOCount = 0;
    Arr<Int16, 1, BandModeCount> QSOsPerBandMode;
    Arr<Int16, 1, BandModeCount> PointsPerBandMode;
    Arr<Single, 1, BandModeCount> AvgPointsPerBandMode;
    Arr<Int16, 1, BandModeCount> PostQSOsPerBandMode;
    Arr<Int16, 1, BandModeCount> MultsByBandMode;
    Arr<Int16, 1, BandModeCount> CountriesByBandMode;
    Arr<Int16, 1, BandModeCount> ZonesByBandMode;
    Arr<Int16, 1, BandModeCount> BandModePoints;
    Arr2<Int16, 1, 40, 1, BandModeCount> ZonesWorked;
    Arr2<Int16, 1, MaxCountries, 1, BandModeCount> CountriesWorked;
    Arr<Int16, 1, MaxCountries> CWQSOsByCountry;
    Arr<Int16, 1, MaxCountries> SSBQSOsByCountry;
    Int16 CWCountryCount = 0;
    Int16 SSBCountryCount = 0;
    Int16 SameContinentQSOs = 0;
    Int16 TenMultsCW = 0;
    Int16 TenMultsSSB = 0;
    Arr2<std::string, 1, 150, 1, BandModeCount> AAPrefixes;

    // Operating time.
    Arr<Int16, 0, 13000> QSOMinutes;
    Int16 OnTimeMinutes = 0;
    Int16 OnBandMinutes = 0;
    Arr<Single, 1, BandModeCount> OnTimeByBandMode;
    Single OnTimeCW = 0;
    Single OnTimePhone = 0;
};

struct CallIndexData {
    Arr<std::string, 1, MaxQSOs> CallText;
    Arr<Int16, 1, MaxQSOs> CallSum;
    WorkedCallKeys WorkedCalls;
    Int16 WorkedCallCount = 0;
    Arr2<std::string, 1, 80, 0, 2> PortableCalls;
    Int16 PortableCallCount = 0;
    // The dupe verdict of every QSO of the open log.
    DupeLedger Dupes;
    // CW Open calls and worked prefixes grow with the log: entries 1..count, element 0 unused.
    std::vector<FixedText<10>> CWOCalls = std::vector<FixedText<10>>(1);
    Int16 CWOCallCount = 0;
    // The calls of CWOCalls 1..count, to tell a new call quickly; rebuilt whenever its size differs.
    std::unordered_set<std::string> CWOCallIndex;
    std::vector<std::string> WPXPrefixList = std::vector<std::string>(1);
    Int16 WPXPrefixCount = 0;
    std::string QSOPrefix;
    Int16 QSOPrefixIndex = 0;
    std::string HintPrefix;
    bool PrefixIsNew = false;
    std::string CurCall;
    bool DupeFound = false;
    Int16 DupeIndex = 0;
    bool PrevWkdFound = false;
    Int16 LastCQZone = 0;
    std::string PrevQSOText;
};

// Reference and multiplier tables: the world rather than the log.
struct ReferenceTables {
    Arr2<std::string, 1, 58, 1, 4> ZOBMults;
    Arr2<std::string, 1, 58, 1, 3> ZOBCounties;
    Arr2<std::string, 1, SSMaxRows, 1, 4> SSMults;
    Arr<std::string, 1, SSMaxRows> SSShortForms;
    Int16 SSRowCount = SSDataRows;  // rows of SSMults in use: the data file's and the split ones
    Arr2<std::string, 1, 72, 1, 2> SprintMults;
    Arr2<std::string, 1, 67, 1, 4> PAQPMults;
    // The Pennsylvania entries as the data file gives them ("ALL/ALLEG"): every set-up splits these
    // into PAQPMults, whose column 1 then holds the first alias only.
    Arr<std::string, 1, 67> PAQPNames;
    Arr2<std::string, 1, 67, 1, 4> NEQPMults;
    Arr2<std::string, 1, 72, 0, 14> NAQPMults;
    Arr2<std::string, 1, 63, 0, 14> ARRLMults;
    Arr2<std::string, 1, 65, 0, 2> TenMults;
    Arr2<Int16, 1, 63, 1, 2> ARRLUSVEMultOrder;
    Arr<std::string, 1, 199> MultNames;

    Arr<Int16, 1, 72> ZOBMapX, ZOBMapY;
    Arr<Int16, 1, SSMaxRows> SSMapX, SSMapY;
    Arr<Int16, 1, 65> TenMapX, TenMapY;
    Arr<Int16, 1, 63> ARRLMapX, ARRLMapY;
    Int16 MapColorNeeded = 0;
    Int16 MapColorWorked = 0;

    Arr<std::string, 1, BandSlotCount> BandNamesShort;
    Arr<std::string, 1, BandSlotCount> BandNames;
    Arr<Int16, 1, 11> CWBandIndex;
    Arr<Int16, 1, 11> SSBBandIndex;
    Arr<Single, 18, 50> DitMsByWPM;
    Arr<std::string, 1, 42> CWCharacters;

    Arr<CountryRec, 0, MaxCountries> Countries;
    Int16 CountryCount = 0;
    // Today's cty.dat has far more aliases than the old bound of 10000: the list grows.
    // Entries 1..PrefixCount; element 0 unused. Int32 count for the same reason. Each entry keeps
    // its country as a number (never parsed back from the alias text).
    std::vector<PrefixEntry> PrefixList = std::vector<PrefixEntry>(1);
    Int32 PrefixCount = 0;
    // Built by LoadCountryFile; FindCountry rebuilds it when PrefixList or PrefixCount changed size.
    // Code that edits an entry in place calls RebuildPrefixIndex (refdata/CountryLookup.h).
    PrefixLookupIndex PrefixIndex;
    Int16 CountryIndexK = 0, CountryIndexVE = 0, CountryIndexKH6 = 0, CountryIndexKL = 0;

    Arr2<std::string, 0, 10000, 0, 2> InstaMatchCalls;
    Int16 InstaMatchCount = 0;
    bool InstaMatchUseCurrentLog = false;
    bool InstaMatchUseFormerLogs = false;
    // MASTER.SCP holds about 85,000 calls today: the list grows. Entries 1..SCPCount.
    std::vector<FixedText<11>> SCPCalls = std::vector<FixedText<11>>(1);
    Int32 SCPCount = 0;
    bool SCPLoaded = false;
    Arr<std::string, 1, 400> RecordedCalls;
    Arr2<std::string, 1, 15, 1, 2> PartialMatches;
};

// The two radios and their CAT state.
struct RadioState {
    Int16 TXRadio = 0;
    Int16 LogRadio = 0;
    // The radio a message keyed (by CAT or by the PTT line) until its end releases it; 0 when none is
    // keyed. F9 during the message moves TXRadio, the radio of the next message, but not this one.
    Int16 OnAirRadio = 0;
    Int16 CurBand = 0;
    Int16 Radio1Band = 0, Radio2Band = 0;
    Arr<bool, 1, 2> RadioActive;
    Arr<Single, 1, BandModeCount> Radio1BandFreq, Radio2BandFreq;
    Arr<Single, 1, 2> RadioFreq;
    // The radio does not answer or its port is lost: RadioFreq is only the last frequency it gave.
    Arr<bool, 1, 2> RadioSilent;
    Arr<std::string, 1, 2> RadioMode;
    Arr<RigQueueEntry, 1, 4> RigQueue;
    bool RigDelayDone = false;
    Int16 LastPolledRadio = 0;
    bool Radio1SharesPort = false, Radio2SharesPort = false;
    bool Radio1YaesuReply = false, Radio2YaesuReply = false;
    bool Radio1KenwoodReply = false, Radio2KenwoodReply = false;
    bool RigTestDisplayOn = false;
    Int16 RigTestDisplayFormat = 0;
    QuickMemory QuickMem;
    std::string CIVPreamble, CIVController, CIVEnd;
};

// The program's own CW keyer and the Winkeyer.
struct KeyerState {
    Int16 CWSpeed = 0;
    Int32 RefDotLength = 0;
    Int32 DotLength = 0, DashLength = 0;
    Single Weight = 0;
    // Weight has been set this run (CW calibration or the preferences dialog's OK). Until then the
    // settings file keeps the weight text it was read with: other code sets Weight to 0 or 3.0 as a
    // stand-in, which must not replace the operator's stored weight.
    bool WeightSet = false;
    bool CWCalibrated = false;
    bool SendingCW = false;
    bool CWSendAborted = false;
    bool LastMsgHadCall = false;
    bool TUPending = false;
    std::string SentCall;
    bool InsertKeyUsed = false;
    bool AutoClearRIT = false;
    bool TimerCWFired = false;
    std::int64_t PerfFrequency = 0;
    Int32 BeepFrequency = 0;
    bool CWF9Switched = false;
    bool ShowCWTiming = false;

    bool WinkeyPortOpen = false;
    bool WinkeyOpening = false;
    Int16 WinkeyOutputPort = 0;
    Int16 WinkeyPinConfig = 0;
    std::string WinkeyEcho;
    Int16 WinkeyVersion = 0;
    Int16 WinkeyStatus = 0;
    Int16 WinkeySpeedMode = 0;
};

// The voice keyer and the radios' voice memories.
struct VoiceState {
    Arr<std::string, 0, 8> WavPath, WavDir, WavName, WavLabel;
    Int16 WavButton = 0;
    std::string DialogFileName;
    double DVKElapsedMs = 0;
    bool DVKMessagePlaying = false;
    bool DVKStop = false;
    bool DVKTestMode = false;
    bool DVKFast = false;
    bool DVKCallExchPending = false;
    Arr<std::string, 1, 20> DVKPlayList;
    Arr2<bool, 1, 2, 1, 4> K3MsgActivated, IcomMsgActivated;
    Arr<std::string, 1, 4> K3MsgCmd;
    bool K3MsgPlaying = false, IcomMsgPlaying = false;
    Int16 K3MsgElapsedMs = 0, IcomMsgElapsedMs = 0;
    Int16 K3MsgNr = 0, IcomMsgNr = 0;
    bool K3MsgStopPending = false;
    // The radio whose K3 plays the memory (its stop goes there, whatever F9 did meanwhile).
    Int16 K3MsgRadio = 0;
    // The radio an Icom memory was started on: the window names it as transmitting until it ends.
    Int16 IcomMsgRadio = 0;
    // The pulse that starts an Icom memory is on the line; a stop asked meanwhile is pulsed after it.
    bool IcomStartPulsing = false, IcomStopAfterStart = false;
    Int16 K3CalibrateRadio = 0;
    bool K3TxEnded = false;
    bool Radio1IsK3 = false, Radio1IsIcom = false, Radio2IsK3 = false, Radio2IsIcom = false;
    Arr<std::string, 1, 4> MsgName;
    Int16 MsgSetupRadio = 0;
    Arr<ButtonSnapshot, 1, 4> ButtonState;
};

// The entry box's small memories.
struct EntryState {
    Arr<FixedText<10>, 1, 5> CallHistory;
    Int16 CallHistoryPos = 0;
    bool RightBracketTyped = false;
    bool BackslashTyped = false;
    bool ApostropheLogging = false;
    // The Insert key ran the dupe check and showed the banner: until the next key-down, entering the
    // exchange field (and the commit) does not show it again.
    bool InsertHandled = false;
    // A WPX or All Asian prefix hint is up: the next loss of focus keeps the call-match lines.
    bool KeepMatchLines = false;
    Int16 F5F6Ratio = 0;
    Int16 F5F6Count = 0;
    // Goes up each time the entry box is emptied for the next QSO (logged or wiped): a message sent
    // for an entry moves the focus at its end only while this has not changed.
    Int32 EntriesCleared = 0;
    // The exchange the program guessed into the exchange field, and the EntriesCleared it was
    // written for: the commit reads what was typed in front of it while it stands whole in the field.
    std::string ExchangeGuess;
    Int32 ExchangeGuessEntry = -1;
    // Where Space jumps back from the exchange field to the call field: the call field's text at the
    // last jump back, and the EntriesCleared it was noted for. What is typed behind it afterwards is
    // judged by the commit as a completion of the call or as exchange text (entry/TextAfterReturn.h).
    std::string CallAtReturn;
    Int32 CallAtReturnEntry = -1;

    // The main window's verdict on the entry. The exchange parsers set it, the commit and the entry
    // box's focus handler read it; the selection is 0-based in the exchange field.
    bool ExchangeError = false;
    Int16 ErrorSelStart = 0;
    Int16 ErrorSelLength = 0;
    // Received fields of the last accepted exchange: a refusal leaves them as they were, so the
    // commit reads them only after an accepted parse.
    Int16 RcvQPNr = 0;               // QSO parties: serial (0 in New England: none)
    std::string RcvQPMult;           // QSO parties: multiplier as typed
    bool TrailingSlashFlag = false;  // QSO parties: the exchange ended with "/"
    Int16 RcvTenNr = 0;              // ARRL 10 m: serial, 0 for a multiplier
    std::string RcvTenMult;          // ARRL 10 m: W/VE multiplier, empty for a serial
    Int16 RcvSprintNr = 0;
    std::string RcvSprintName;  // at most 10 characters
    std::string RcvSprintMult;  // at most 5 characters
    std::string RcvNAQPName;    // at most 10 characters
    std::string RcvNAQPMult;
    Int16 RcvCWONr = 0;
    std::string RcvCWOName;  // at most 10 characters
    Int16 RcvSSNr = 0;
    std::string RcvSSPrec;     // one of A, B, M, Q, S, U
    std::string RcvSSCheck;    // two characters
    std::string RcvSSSection;  // as typed; one of the spellings of SSMults
    // The dupe check's results kept on the main window.
    bool WorkedThisBandMode = false;  // a matching QSO is on the current band-mode
    Int16 PrevQSOIndex = 0;           // latest QSO with the station on any band-mode, 0 when none
    // The station was matched through its portable or home form. Left set after the check: with
    // DupeFound False it tells the focus handler that the portable question has just been asked.
    bool OtherFormFound = false;
    // What the results above were found for: the call as passed to the check, the log's QSONr and the
    // band-mode then. The focus handler relies on them without a new check only while all three hold.
    struct DupecheckSubject {
        std::string call;
        Int16 qsoNr = 0;
        Int16 bandMode = 0;
        bool operator==(const DupecheckSubject&) const = default;
    } CheckedFor;
};

// State that windows share with each other.
struct WindowState {
    Int16 ViewTopEntry = 0;
    Int16 ViewSelRow = 0;
    Int16 ViewlogHeight = 0, ViewlogWidth = 0;
    bool ViewlogRefresh = false;
    bool ViewlogGoToEnd = false;
    bool PrefixScrollEnabled = false;
    std::string LastShownPrefix;
    Single CharWidth = 0, CharHeight = 0;
    Int16 SavedCWScroll = 0;
    CabrilloQSORecord CabrilloQSO;
    Int16 CurrentUserProfile = 0;
    // The user-information window's copy buffer: it outlives the window.
    UserProfileRecord UserProfileCopy;
    // The contest whose saved places the windows were last put at (a log's load), 0 before any. Only
    // that contest's records may be taken from the windows: a post-contest pass makes its log's contest
    // the current one without putting a window anywhere, and the windows read then (never shown, or at
    // another contest's places) would overwrite that contest's records.
    Int16 WindowsPlacedFor = 0;
};

struct ProgramState {
    LogData log;
    ContestData contest;
    ScoreData score;
    CallIndexData calls;
    ReferenceTables ref;
    RadioState radio;
    KeyerState keyer;
    VoiceState voice;
    EntryState entry;
    WindowState win;
    SettingsData settings;
};

// The radio the window names as transmitting: the one a message holds keyed (its PTT, a K3 or Icom
// memory playing; not a K3 memory a green key plays on the other radio), else the one the next
// message goes out on.
inline Int16 TransmittingRadio(const ProgramState& st) {
    if (st.voice.K3MsgPlaying && !st.voice.K3MsgStopPending && (st.voice.K3MsgRadio == 1 || st.voice.K3MsgRadio == 2)) return st.voice.K3MsgRadio;
    if (st.voice.IcomMsgPlaying && (st.voice.IcomMsgRadio == 1 || st.voice.IcomMsgRadio == 2)) return st.voice.IcomMsgRadio;
    if (st.radio.OnAirRadio == 1 || st.radio.OnAirRadio == 2) return st.radio.OnAirRadio;
    return st.radio.TXRadio;
}

// The state is several megabytes of tables: keep it on the heap.
inline std::unique_ptr<ProgramState> MakeProgramState() { return std::make_unique<ProgramState>(); }

}  // namespace zob
