/*
 * Drives post-contest processing from the chosen log to the output files. Form_Load must run
 * first: it resets the shared PostContestState, then takes the log either as a Cabrillo file, good
 * only for a rate sheet, or as the program's own log, whose header sets the contest, the station's
 * side and the modes. The edit methods change the sent exchange in the settings. CmdOK_Click
 * copies the controls, makes its checks, has the log tallied and passes one PostRun from writer to
 * writer. A refused load or a finished run sets unloaded_, while a failed exchange or call check
 * leaves the window open for another try.
 */
#include "postcontest/PostContest.h"

#include <cmath>

#include "base/ExchangeText.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "base/TextRoutines.h"
#include "logfile/ContestCodes.h"
#include "contests/ContestSetup.h"
#include "contests/Contest.h"
#include "logfile/LogFile.h"
#include "logfile/OldLogConversion.h"
#include "postcontest/CabrilloFile.h"
#include "postcontest/PostTally.h"

namespace zob {

namespace {

// Refuse stores this in place of the log path, so a rejected path does not stay in the program
// state.
const std::string kNoFile = "NOFILE";
constexpr int kLabelWidthLimit = 3000;

std::string Upper(std::string s) { return UpperCase(s); }

std::string LastChars(const std::string& s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

// Choose compares these texts exactly and CmdOK_Click copies the selected one into the category
// fields, so a changed spelling here must also be changed in the defaults the contests return.
const std::vector<std::string> kClassItems = {"SINGLE-OP", "SINGLE-OP-ASSISTED", "MULTI-ONE",
                                              "MULTI-TWO", "MULTI-MULTI",        "CHECKLOG"};
const std::vector<std::string> kBandItems = {"ALL", "160M", "80M", "40M", "20M", "15M", "10M"};
const std::vector<std::string> kModeItems = {"CW", "SSB", "MIXED"};
const std::vector<std::string> kPowerItems = {"HIGH", "LOW", "QRP"};
const std::vector<std::string> kStationItems = {"FIXED", "MOBILE", "PORTABLE", "EXPEDITION", "HQ", "SCHOOL"};

// "[NONE]" has to stay first in each list, because LoadOwnLog selects index 0 after it puts the
// contest's list in.
std::vector<std::string> OverlayItems(PostOverlayList l) {
    switch (l) {
        case PostOverlayList::CQWW: return {"[NONE]", "ROOKIE", "CLASSIC"};
        case PostOverlayList::WPX: return {"[NONE]", "ROOKIE", "TB-WIRES", "OVER-50"};
        case PostOverlayList::NoneOnly: break;
    }
    return {"[NONE]"};
}

const char* const kSSQuestion =
    "This SS file is for a pre-1997 contest. ZOBWIN will convert it to "
    "ver. 5 log format.  In order to display the "
    "sections correctly, please press YES if the contest "
    "was in 1996 (78 sections) or NO for pre-1996 (77 sections).";

std::string ZOBLocationQuestion(const std::string& crlf) {
    return std::string("This ZOB file was produced with ver. 2.0 or earlier of this program or"
                       " ver. 4.5 or earlier of the DOS program.  The log file header "
                       "does not indicate whether or not the log was produced by a Marovia"
                       " or out of state station.") +
           crlf + crlf + "       Was the station in Marovia?";
}

// The first `count` lines of a text file (CR LF or LF), read from its first 64 KiB only: a file that
// is no log at all is never read whole. False when the file cannot be opened or read.
bool ReadFirstLines(const std::string& path, std::size_t count, std::vector<std::string>& lines) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string buf(64 * 1024, '\0');
    const std::size_t n = std::fread(buf.data(), 1, buf.size(), f);
    // A short count from fread is normal at the end of a small file, so only the error flag tells
    // a failed read, and it must be taken before fclose ends the stream.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return false;
    buf.resize(n);
    std::size_t pos = 0;
    while (pos < buf.size() && lines.size() < count) {
        // A last line without a line feed, or one cut by the 64 KiB limit, runs to the end of the
        // buffer and is returned as it stands.
        std::size_t end = buf.find('\n', pos);
        if (end == std::string::npos) end = buf.size();
        std::string line = buf.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return true;
}

// Round to the nearest whole number, a half to the even neighbour.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// A miss leaves the index alone, so a contest default that is not in the list keeps the earlier
// selection.
bool PostCombo::Choose(const std::string& text) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

// Each try cuts again from the original path, one character further out on both sides than the
// last. With 10 characters half is 5: k = 1 keeps the first 4 and the last 5, k = 2 the first 3
// and the last 4. The loop also ends when no left part remains to cut, so a very narrow limit can
// still be exceeded. Without a width function the path is shown whole.
std::string ShortenedLogFileCaption(const std::string& path, const std::function<int(const std::string&)>& width) {
    std::string text = path;
    if (width) {
        const int len = static_cast<int>(path.size());
        const int half = RoundHalfEven(len / 2.0);
        for (int k = 1; width(text) > kLabelWidthLimit && half - k >= 0; ++k) {
            // substr throws for a start beyond the end but accepts one equal to the size: with 3
            // characters half is 2, and k = 2 gives from = 3 and an empty tail.
            const int from = std::min(len, half + k - 1);  // position half + k, counted from 1
            text = path.substr(0, static_cast<std::size_t>(half - k)) + "..." + path.substr(static_cast<std::size_t>(from));
        }
    }
    return " Log File: " + text;
}

// The state, prompt and writers are held by reference and must outlive the dialog; only the seams
// are moved in.
PostContest::PostContest(ProgramState& s, PostContestState& p, Prompt& prompt, PostWriters& writers,
                         PostContestSeams seams)
    : s_(s), p_(p), prompt_(prompt), writers_(writers), seams_(std::move(seams)) {
    ComboClass.items = kClassItems;
    ComboOverlay.items = OverlayItems(PostOverlayList::NoneOnly);
    ComboBand.items = kBandItems;
    ComboMode.items = kModeItems;
    ComboPower.items = kPowerItems;
    ComboStation.items = kStationItems;
    // ShowLabels brings this box up again for a contest with the GenericCWT header rule.
    CheckRST.visible = false;
}

std::string PostContest::PathCaption(const std::string& path) const {
    return ShortenedLogFileCaption(path, seams_.labelWidth);
}

// The result is false in every case, so a load step can refuse and return in one statement. The
// log path is overwritten here, so a message that names it has to be built before the call.
bool PostContest::Refuse(const std::string& text, const std::string& title) {
    prompt_.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Critical, title);
    s_.log.LogFilePath = kNoFile;
    unloaded_ = true;
    return false;
}

bool PostContest::Form_Load() {
    CheckJA.enabled = CheckW.enabled = false;
    // The reset comes before the stamp and the base name are set, as it would wipe both. It also
    // drops the Cabrillo flags of an earlier load, which are otherwise only ever switched on.
    p_ = PostContestState{};
    p_.Stamp = seams_.stamp;
    p_.OutputBaseName = OutputBaseNameOf(s_.log.LogFilePath);
    // The extension is compared in upper case, so ".log" and ".Log" take the Cabrillo path too.
    if (Upper(LastChars(s_.log.LogFilePath, 4)) == ".LOG") return LoadCabrilloInput();
    return LoadOwnLog();
}

// Algorithm 2: another station's Cabrillo log, for a rate sheet only.
bool PostContest::LoadCabrilloInput() {
    // This is a reference to the stored path, so it would read "NOFILE" after Refuse; the code
    // therefore returns straight after each refusal.
    const std::string& path = s_.log.LogFilePath;
    std::vector<std::string> lines;
    if (!ReadFirstLines(path, 20, lines)) {
        prompt_.ShowMsgBox("Error attempting to read file " + path + ".  " + "It may not be a Cabrillo log file.",
                           MsgButtons::OK, MsgIcon::Exclamation, "Error in Attempting to Read Cabrillo file");
        unloaded_ = true;
        return false;
    }
    // The scan ends at the first contest word, so START-OF-LOG counts only on that line or an
    // earlier one, and all of it must fall within the first 20 lines.
    for (const std::string& line : lines) {
        if (line.find("END-OF-LOG") != std::string::npos) break;
        if (line.find("START-OF-LOG") != std::string::npos) p_.CabrilloInput = true;
        struct Word {
            const char* text;
            bool PostContestState::*flag;
        };
        static constexpr Word kWords[] = {{"CQ-WW", &PostContestState::CabrilloIsCQWW},
                                          {"CQ-WPX", &PostContestState::CabrilloIsWPX},
                                          {"ARRL-DX", &PostContestState::CabrilloIsARRLDX}};
        bool found = false;
        for (const Word& w : kWords) {
            const std::size_t at = line.find(w.text);
            if (at == std::string::npos) continue;
            p_.*w.flag = true;
            // In "CONTEST: CQ-WW-CW" the word is found at 9 and has 5 characters, so the mode
            // letter is read at 15, a "C". Another letter, or a line that ends before it, gives
            // "Unknown Mode" but does not refuse the file.
            const std::size_t modeAt = at + std::string(w.text).size() + 1;  // behind the word and its hyphen
            const char m = modeAt < line.size() ? line[modeAt] : ' ';
            p_.CabrilloModeText = m == 'C' ? "CW" : m == 'S' ? "SSB" : "Unknown Mode";
            found = true;
            break;
        }
        if (found) break;
    }
    if (!p_.CabrilloInput) return Refuse("Selected Log file isn't a Cabrillo File", "Post-Contest Processing");
    if (!p_.CabrilloIsCQWW && !p_.CabrilloIsWPX && !p_.CabrilloIsARRLDX)
        return Refuse("Selected Log file isn't a ARRL DX, CQWW, or WPX Cabrillo File", "Post-Contest Processing");
    Label2 = PathCaption(path);
    Label3 = " Contest: CQWW";  // the same text for all three contests
    Label5 = " Rate Sheet Only";
    Label5Top = 880;
    FrameFilesVisible = FrameUserVisible = false;
    CheckElectronicFiles.enabled = false;
    // The tick is for display: on this path CmdOK_Click runs its two writers without reading the
    // file boxes.
    CheckNormalFiles.value = 1;
    CheckExport.enabled = false;
    return true;
}

bool PostContest::LoadOwnLog() {
    LogHeader h;
    if (IoResult r = ReadLogHeader(s_.log.LogFilePath, h); !r)
        return Refuse("The log file could not be read: " + r.error.Describe(), "Post-Contest Processing");
    const Int16 contest = FindContestType(h.ContestID);
    // A code of no contest would be scored by another contest's rules.
    if (!IsKnownContest(contest))
        return Refuse("The log file " + s_.log.LogFilePath + " is not a log of a contest this program knows (its "
                          "header names \"" + h.ContestID.RTrimmed() + "\").",
                      "Post-Contest Processing");
    // The contest is stored before the steps below, which fetch their rules through the program
    // state.
    s_.contest.ContestType = contest;
    ComboOverlay.items = OverlayItems(ContestFor(contest).PostOverlays());
    ComboOverlay.index = 0;
    // A false result has already been shown to the user by Refuse. This step comes before the
    // labels so that they are built only for a log that was accepted and, where needed, converted.
    if (!ApplyHeaderRule(h)) return false;
    SetModeFlags(h);
    s_.log.NewFormat = h.FormatFlag == 1;
    CheckExport.enabled = true;
    ShowLabels();
    SetCategoryLists();
    // The contest's multiplier table, nothing worked, its aliases split (the load's reset: it also
    // clears columns the pass never reads).
    if (auto reset = ContestSetupRuleFor(contest).ResetMultTable) reset(s_);
    Label5 = " Normal Summary, Log\r\n and Dupe Files";
    Label5Top = 800;
    return true;
}

// Reads the category digit of the header by the contest's own rule and sets the matching contest
// fields. It also decides whether an old log must be converted first; the only false result is a
// failed conversion.
bool PostContest::ApplyHeaderRule(const LogHeader& h) {
    const Contest& rules = RunningContest(s_);
    const char digit = h.CategoryDigit[0];
    ContestData& c = s_.contest;
    bool convert = false, convertSS = false;
    switch (rules.PostHeader()) {
        case PostHeaderRule::None: break;
        // Every character but "2" sets the flag, a blank one included.
        case PostHeaderRule::ARRLSide: p_.ARRLDXSideWVE = digit != '2'; break;
        case PostHeaderRule::WPXLocation:
            c.OwnIsW = c.OwnIsVE = false;
            // Digit "6" gives index 2, "EU", and leaves both country flags off. "1" and "3" both
            // set OwnIsVE and differ only in the test below: "1" lies outside 2 to 9 and lets an
            // old log be converted, "3" does not.
            if (digit >= '4' && digit <= '9') {
                static const char* const kContinents[] = {"AF", "AS", "EU", "NA", "OC", "SA"};
                c.OwnContinent = kContinents[digit - '4'];
            } else if (digit == '1' || digit == '3') {
                c.OwnIsVE = true;
            } else {
                c.OwnIsW = true;
            }
            // Only a log of the old 26-byte form is converted: a 60-byte log is never of the old form.
            convert = !(digit >= '2' && digit <= '9') && h.FormatFlag != 1;
            break;
        case PostHeaderRule::SSYear:
            // A "9" as the third character of the contest ID settles the year without a question.
            // Otherwise the header does not tell it, and the answer picks 96 or 95, which the
            // conversion below takes as an input.
            if (h.ContestID[2] == '9') {
                c.SSYear = 97;
            } else {
                const MsgResult a = prompt_.ShowMsgBox(kSSQuestion, MsgButtons::YesNo, MsgIcon::Question,
                                                       "Pre-1997 SS Log.  How Many Sections?");
                c.SSYear = a == MsgResult::Yes ? 96 : 95;
                convert = convertSS = h.FormatFlag != 1;
            }
            break;
        case PostHeaderRule::CWOSession:
            c.CWOSession = digit == '1' ? 1200 : digit == '2' ? 2000 : 0;
            break;
        // The flag stays false until the user answers the CWT question in CmdOK_Click.
        case PostHeaderRule::GenericCWT: p_.IsCWTContest = false; break;
    }
    if (!convert) return true;
    std::string message;
    bool ok = false;
    // A converter from the seams replaces the built-in one altogether and brings its own message,
    // which goes into the refusal text.
    if (seams_.convertOldLog) {
        ok = seams_.convertOldLog(s_, convertSS, message);
    } else {
        // The converted log stays held as the log of the pass.
        const ConversionResult r = convertSS
                                       ? ConvertOldSSLog(s_.log.LogFilePath, c.SSYear, s_.ref.SSShortForms,
                                                         RealFiles(), &s_.log.Lock)
                                       : ConvertOldWPXLog(s_.ref, s_.log.LogFilePath, RealFiles(), &s_.log.Lock);
        ok = static_cast<bool>(r.io);
        if (!ok) message = r.io.error.Describe();
    }
    if (!ok) return Refuse("The log of an earlier version could not be converted: " + message, "Post-Contest Processing");
    return true;
}

// Needs the contest already set and leaves LogHasCW and LogHasPhone for ShowLabels and the editor.
// Only the in-state rule may have to ask the user.
void PostContest::SetModeFlags(const LogHeader& h) {
    const Contest& rules = RunningContest(s_);
    // These are the fourth and fifth characters: "ABCOS" gives "OS". The ID text must have at
    // least three characters, or substr throws.
    const std::string suffix = h.ContestID.Str().substr(3, 2);
    switch (rules.PostModes()) {
        case PostModeFlags::ZOBInState:
            p_.LogHasCW = p_.LogHasPhone = true;
            if (suffix == "IN") {
                s_.contest.InState = true;
            } else if (suffix == "OS") {
                s_.contest.InState = false;
            } else {
                // The question needs its line breaks even when the log state holds no line ending
                // yet.
                const std::string crlf = s_.log.CRLF.empty() ? "\r\n" : s_.log.CRLF;
                s_.contest.InState = prompt_.ShowMsgBox(ZOBLocationQuestion(crlf), MsgButtons::YesNo,
                                                        MsgIcon::Question, "Need Station Location Info") == MsgResult::Yes;
            }
            break;
        case PostModeFlags::Both: p_.LogHasCW = p_.LogHasPhone = true; break;
        case PostModeFlags::BySuffix:
            p_.LogHasCW = suffix == "CW";
            // A suffix other than "CW" makes the log a phone log, so exactly one of the two flags
            // is set here.
            p_.LogHasPhone = !p_.LogHasCW;
            break;
    }
}

// Runs after SetModeFlags, because the mode text and the exchange shown both depend on LogHasCW.
void PostContest::ShowLabels() {
    const Contest& rules = RunningContest(s_);
    std::string mode;
    if (rules.PostShowsModeText()) mode = p_.LogHasCW ? " CW" : " SSB";
    Label2 = PathCaption(s_.log.LogFilePath);
    Label3 = std::string(" Contest: ") + rules.PostName() + mode;
    CmdEditEnabled = true;
    LabelExchange = rules.PostLabelExchange(s_.settings, p_.LogHasCW);
    if (rules.PostHeader() == PostHeaderRule::GenericCWT) {
        CheckRST.visible = true;
        CheckRST.value = 0;
    }
}

// The label flags go with the lists by position: 1 overlay, 2 band, 3 mode, 5 station. Band and
// overlay are switched off first and come back only when the contest allows them; an empty default
// item leaves that list's selection as it was.
void PostContest::SetCategoryLists() {
    const PostCategoryDefaults d = RunningContest(s_).PostCategories();
    LabelContestEnabled[1] = LabelContestEnabled[2] = false;
    ComboBand.enabled = ComboOverlay.enabled = false;
    if (d.band) LabelContestEnabled[2] = ComboBand.enabled = true;
    if (d.overlay) LabelContestEnabled[1] = ComboOverlay.enabled = true;
    if (d.mode) LabelContestEnabled[3] = ComboMode.enabled = true;
    if (!d.bandItem.empty()) ComboBand.Choose(d.bandItem);
    if (!d.modeItem.empty()) ComboMode.Choose(d.modeItem);
    if (!d.powerItem.empty()) ComboPower.Choose(d.powerItem);
    if (!d.stationItem.empty()) ComboStation.Choose(d.stationItem);
    // This stands last so that it overrides the mode list enabled above.
    if (d.modeAndStationDisabled) {
        ComboMode.enabled = ComboStation.enabled = false;
        LabelContestEnabled[3] = LabelContestEnabled[5] = false;
    }
}

void PostContest::CheckExport_Click() {
    if (CheckExport.value == 1) {
        CheckJA.enabled = CheckW.enabled = true;
    } else {
        // The ticks are cleared along with the boxes, since RunWriters passes both values on and a
        // leftover tick would still count while its box is disabled.
        CheckJA.value = CheckW.value = 0;
        CheckJA.enabled = CheckW.enabled = false;
    }
}

void PostContest::Label5_Click() {
    if (!CheckNormalFiles.enabled) return;
    CheckNormalFiles.value = CheckNormalFiles.value == 1 ? 0 : 1;
}

void PostContest::CmdUserInfo_Click() {
    if (seams_.showUserInfo) seams_.showUserInfo();
}

// The contest describes its editor as a table of boxes, each with a pointer to the settings member
// it edits. The same table loads the texts here and stores them in CmdEditOK_Click, so box i must
// belong to Text[i] in both.
void PostContest::CmdEdit_Click() {
    const SentExchangeEditor e = RunningContest(s_).PostExchangeEditor();
    Editing = true;
    LabelExchangeVisible = CmdEditVisible = false;
    CheckRST.visible = false;
    // The dialog's OK and Cancel wait for the editor: nothing half-typed can reach a file.
    CmdOKEnabled = CmdCancelEnabled = false;
    EditButtonsLeft = e.buttonsLeft;
    if (e.caption) {
        Label4 = e.caption;
        Label4Left = e.captionLeft;
        Label4Width = e.captionWidth;
        Label4LeftAligned = e.captionLeftAligned;
    }
    // Each box is reset before it is filled, so boxes this contest does not use stay hidden and no
    // selection from an earlier edit remains.
    for (std::size_t i = 0; i < std::size(Text); ++i) {
        Text[i] = PostTextBox{};
        if (i >= e.boxes.size()) continue;
        Text[i] = {s_.settings.*e.boxes[i].var, true, e.boxes[i].left, e.boxes[i].width, 0, 0};
    }
    FocusedText = e.boxes.empty() ? -1 : 0;
}

void PostContest::CmdEditOK_Click() {
    const Contest& contest = RunningContest(s_);
    const SentExchangeEditor e = contest.PostExchangeEditor();
    std::vector<std::string> values;
    // A contest's editor must stay within the four elements of Text, which this loop indexes by
    // box number.
    for (std::size_t i = 0; i < e.boxes.size(); ++i) {
        const std::string t = TrimBlanks(Text[i].text);
        values.push_back(e.boxes[i].upper ? UpperCase(t) : t);
    }
    // The typed values are checked on copies; the variables change only when none is refused.
    if (const auto problem = contest.PostCheckExchange(s_, values)) {
        // A problem is either an error, which always sends the user back, or a question that can
        // be overruled: on Yes control falls through to the store below.
        bool accepted = false;
        if (problem->question)
            accepted = prompt_.ShowMsgBox(problem->message, MsgButtons::YesNo, MsgIcon::Exclamation, "County Error",
                                          MsgResult::No) == MsgResult::Yes;
        else
            prompt_.ShowMsgBox(problem->message, MsgButtons::OK, MsgIcon::Critical, "Exchange Error");
        if (!accepted) {
            PostTextBox& box = Text[problem->box];
            // The trimmed, possibly upper-cased value goes back into the box because the check
            // gave its selection positions for that text, not for the one typed.
            box.text = values[static_cast<std::size_t>(problem->box)];
            box.selStart = problem->selStart;
            // A negative length stands for the length of the whole text.
            box.selLength = problem->selLength < 0 ? static_cast<int>(box.text.size()) : problem->selLength;
            FocusedText = problem->box;
            return;
        }
    }
    for (std::size_t i = 0; i < e.boxes.size(); ++i) s_.settings.*e.boxes[i].var = values[i];
    if (seams_.saveSettings) seams_.saveSettings();
    // Closing comes after the store because it rebuilds LabelExchange from the settings; the other
    // way round the old exchange would be shown.
    CmdEditCancel_Click();
}

// Closes the editor for both of its buttons and undoes what CmdEdit_Click changed in the window.
// It writes no settings, so on Cancel the typed text is simply dropped and the next edit loads the
// stored values again.
void PostContest::CmdEditCancel_Click() {
    Editing = false;
    for (PostTextBox& t : Text) t.visible = false;
    FocusedText = -1;
    CmdOKEnabled = CmdCancelEnabled = true;
    LabelExchangeVisible = CmdEditVisible = true;
    Label4 = "Exchange Sent:";
    Label4Left = 480;
    Label4Width = 1695;
    Label4LeftAligned = false;
    const Contest& contest = RunningContest(s_);
    LabelExchange = contest.PostLabelExchange(s_.settings, p_.LogHasCW);
    if (contest.PostHeader() == PostHeaderRule::GenericCWT) CheckRST.visible = true;
}

// True means the exchange is incomplete, the opposite sense of VerifyOwnCall, so the caller tests
// this one without a negation.
bool PostContest::VerifyExchange() {
    if (!RunningContest(s_).PostExchangeIncomplete(s_.settings)) return false;
    prompt_.ShowMsgBox(std::string("Error!  You must enter a valid exchange in the User Information box at the top of "
                                   "this ") + "form.  Click on Edit button to do so.",
                       MsgButtons::OK, MsgIcon::Critical, "Exchange Error");
    return true;
}

// A Cabrillo file without the call is refused by every sponsor: the profile in use must name it.
bool PostContest::VerifyOwnCall() {
    // The profile is looked up at the time of the check, so that a call entered in the user
    // information window just before is the one tested.
    const UserProfileRecord& profile = CurrentProfile(s_);
    if (!profile.Callsign.Trimmed().empty()) return true;
    prompt_.ShowMsgBox(
        "Error!  The Cabrillo file needs your call, and \"Callsign Used\" of the user profile \"" +
            profile.ProfileName.Trimmed() +
            "\" is empty.  Click on View/Edit User Info to enter it.  No file was made.",
        MsgButtons::OK, MsgIcon::Critical, "Callsign Error");
    return false;
}

void PostContest::Run(PostWriterKind k, PostRun& run) { writers_.Run(k, run); }

// Reads the options, not the boxes, so CmdOK_Click must have filled them. The writers share one
// OutputFile and no result is tested between them: a file that fails is listed there and the next
// writer still runs.
void PostContest::RunWriters(OutputFile& out) {
    PostRun run{s_, p_, out, prompt_, options.CheckW == 1, options.CheckJA == 1};
    if (options.CheckElectronicFiles == 1) Run(PostWriterKind::Cabrillo, run);
    if (options.CheckNormalFiles == 1) {
        // With general files the contest gets the listing and a generic summary, and neither a
        // rate sheet nor a dupe file.
        if (!RunningContest(s_).PostGeneralFiles()) {
            Run(PostWriterKind::Summary, run);
            Run(PostWriterKind::RateSheet, run);
            Run(PostWriterKind::Listing, run);
            Run(PostWriterKind::Dupes, run);
        } else {
            Run(PostWriterKind::Listing, run);
            Run(PostWriterKind::SummaryGeneric, run);
        }
    }
    if (options.CheckExport == 1) Run(PostWriterKind::Adif, run);
}

void PostContest::ReportFailures(const OutputFile& out) {
    // The lists are copied because the OutputFile is local to CmdOK_Click, while the window can be
    // asked for them afterwards.
    failures = out.Failures();
    written = out.Written();
    if (failures.empty()) return;
    std::string text = "These files were not made:";
    for (const std::string& f : failures) text += "\r\n" + f;
    prompt_.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, "Post-Contest Files");
}

// The cheap checks come first and the tally, which reads the log, after them, so a missing
// exchange or call costs no pass. Those two checks return with the window still open; the other
// ways out unload it.
void PostContest::CmdOK_Click() {
    p_.CategoryClass = TrimBlanks(ComboClass.Text());
    p_.CategoryOverlay = TrimBlanks(ComboOverlay.Text());
    p_.CategoryBand = TrimBlanks(ComboBand.Text());
    p_.CategoryMode = TrimBlanks(ComboMode.Text());
    p_.CategoryPower = TrimBlanks(ComboPower.Text());
    p_.CategoryStation = TrimBlanks(ComboStation.Text());
    // Cleared at the start so that a run which ends early does not show the files of the one
    // before.
    failures.clear();
    written.clear();
    OutputFile out({s_.log.LogFilePath}, seams_.writer);
    if (p_.CabrilloInput) {
        // Cabrillo input needs none of the steps for an own log: no exchange or call check, no
        // options and no tally pass.
        if (seams_.resetLogState) seams_.resetLogState();
        PostRun run{s_, p_, out, prompt_};
        Run(PostWriterKind::CabrilloReader, run);
        Run(PostWriterKind::CabrilloRateSheet, run);
        ReportFailures(out);
        unloaded_ = true;
        return;
    }
    options.CheckElectronicFiles = CheckElectronicFiles.value;
    options.CheckNormalFiles = CheckNormalFiles.value;
    options.CheckExport = CheckExport.value;
    options.CheckW = CheckW.value;
    options.CheckJA = CheckJA.value;
    options.CheckRST = CheckRST.value;
    p_.ShowExactFrequency = static_cast<Int16>(CheckExactFrequency.value);
    // The reset keeps the contest and the multiplier tables that the load made ready.
    if (seams_.resetLogState) seams_.resetLogState();
    options.ExchangeError = false;
    // Only the Cabrillo file needs a complete exchange, so a run without it skips the check. On
    // failure the editor opens at once, and the user must press OK again to start the run anew.
    if (CheckElectronicFiles.value == 1 && VerifyExchange()) {
        options.ExchangeError = true;
        CmdEdit_Click();
        return;
    }
    // The window is shown before the call is checked, so a missing call can be entered in the same
    // run.
    if (seams_.showUserInfo) seams_.showUserInfo();
    options.CallsignError = CheckElectronicFiles.value == 1 && !VerifyOwnCall();
    if (options.CallsignError) return;
    if (RunningContest(s_).PostHeader() == PostHeaderRule::GenericCWT) {
        p_.ShowRST = CheckRST.value == 1;
        // The answer is needed before the pass, which is given p_ with the flag in it.
        const MsgResult a = prompt_.ShowMsgBox(
            std::string("Is this Generic Log file actually for a CWOps CWT mini-contst? ") +
                "If Yes, then the summary sheet will include a column for " + "CWT multipliers.",
            MsgButtons::YesNo, MsgIcon::Question, "Is File a CWT Contest?", MsgResult::No);
        options.CWTAnswerYes = a == MsgResult::Yes;
        p_.IsCWTContest = options.CWTAnswerYes;
    }
    const PostTallyResult tally = PostReadLogFile(s_, p_, seams_.progress);
    passRefused = !tally.ok;
    // A refused pass ends the run before any writer has started, which is why the message can say
    // that no file was made.
    if (!tally.ok) {
        prompt_.ShowMsgBox(tally.message + "  No file was made.", MsgButtons::OK, MsgIcon::Critical,
                           "Post-Contest Processing");
        unloaded_ = true;
        return;
    }
    // A message on an accepted log is only a notice, and the writers still run.
    if (!tally.message.empty())
        prompt_.ShowMsgBox(tally.message, MsgButtons::OK, MsgIcon::Exclamation, "Post-Contest Processing");
    RunWriters(out);
    ReportFailures(out);
    unloaded_ = true;
}

}  // namespace zob
