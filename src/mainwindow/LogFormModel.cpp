/*
 * Builds the main window's state as plain data: places, captions, colours and visibility of its
 * controls, with no drawing here. Design puts the whole model into its starting state; Load then
 * lays the program state over it, either the bare face without a log or the face of the open log
 * and its contest. Load mostly changes only what departs from the design, so it relies on a Design
 * before it whenever the face changes. Its passes run in a fixed order, because later ones read or
 * override what earlier ones set. ForEachControl gives the controls names, and Find looks them up
 * by these.
 */
#include "state/LogFormModel.h"

#include "state/KeyerSpeedColours.h"
#include "state/ProgramState.h"
#include "contests/ContestFaces.h"

namespace zob {

namespace {

// Colours carry red in the high byte and blue in the low one, so 0xFF0000 further down is red and
// 0x0000FF blue.
constexpr int kLightGrey = 0xE0E0E0;
constexpr int kWhite = 0xFFFFFF;

// The designed window: wide enough for the widest entry layout and the bottom row of clocks.
constexpr int kDesignWidth = 7200;
constexpr int kDesignHeight = 5400;

// Moves a control and nothing else: caption, colour, visibility and value survive. That is why the
// load passes use it, while Design uses Label, which starts the control afresh.
void Place(ControlState& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

// The assignment of a fresh ControlState also drops a check mark, a hidden or a disabled state
// left from earlier use, so Design can run again on a used model.
void Menu(ControlState& c, const char* caption) {
    c = ControlState{};
    c.caption = caption;
}

// Design uses this for buttons, boxes and the scroll bar as well as labels; the kind comes from
// KindOf, not from here. Since the control is reset first, bold, colour or range must be set after
// the call or they are lost.
void Label(ControlState& c, const char* caption, int left, int top, int width, int height) {
    c = ControlState{};
    c.caption = caption;
    Place(c, left, top, width, height);
}

void Show(ControlState& c, bool on) {
    c.visible = on;
}
void Hide(ControlState& c) {
    c.visible = false;
}
void Enable(ControlState& c, bool on) {
    c.enabled = on;
}

// The order of the tests matters little except that a name is settled by its first match:
// mnuviewCheckPartial is a menu by its prefix. A name that fits no test counts as a label, so a
// new control of another kind needs its own line here. The indexed controls (InData, PrevQSO,
// mnuFileArray) get their kind in ForEachControl instead.
ControlKind KindOf(std::string_view name) {
    if (name.starts_with("mnu") || name.starts_with("Separator")) return ControlKind::Menu;
    if (name == "KeyboardCWText" || name == "DVKTestBox") return ControlKind::TextBox;
    if (name == "AddButton" || name == "CancelButton" || name == "DVKTestButton") return ControlKind::Button;
    if (name.starts_with("Check")) return ControlKind::CheckBox;
    if (name == "ScrollCWPC") return ControlKind::ScrollBar;
    if (name == "Line1") return ControlKind::Line;
    if (name == "MMControl1") return ControlKind::Hidden;
    return ControlKind::Label;
}

// The band part of the QSO-number label: the band's name and its mode.
std::string BandText(const ProgramState& s) {
    int cb = s.radio.CurBand;
    // Several band-mode numbers share one band name: 3 and 11 both give slot 3, while 17 and 21
    // both give slot 9. A slot outside BandNames gives an empty name, and the label then shows the
    // mode alone.
    int slot = cb <= 8 ? cb : (cb <= 20 ? cb - 8 : cb - 12);
    std::string name = decltype(s.ref.BandNames)::InBounds(slot) ? s.ref.BandNames[slot] : std::string();
    return name + (IsPhoneBandMode(cb) ? " SSB)" : " CW)");
}

void LoadRecentFiles(LogFormModel& m, const SettingsData& in) {
    // Recent files: the first item and its separator exist from the start, the others are created
    // for entries that are not empty.
    Show(m.Separator1d, !in.RecentFiles[1].empty());
    // RecentFiles is read from index 1 and the menu items from 0: item 0 takes entry 1, item 3
    // takes entry 4. An empty entry hides its item.
    for (int k = 0; k < 4; ++k) {
        Show(m.mnuFileArray[k], !in.RecentFiles[k + 1].empty());
        // mnuFileArray_Click reads the file to open back from this caption, so it has to stay the
        // full path; a shortened one would not be found.
        m.mnuFileArray[k].caption = in.RecentFiles[k + 1];
    }
    Hide(m.MMControl1);
}

// The voice keyer's Call and Exchange switches show the settings in every face, shown or not: the
// window hands a box's state back to the settings only when the operator clicks it, so a face that
// left the designed (cleared) boxes would show a setting that is not there.
void LoadVoiceSwitches(LogFormModel& m, const SettingsData& in) {
    m.CheckCall.checked = in.DVKSendCallEnabled;
    m.CheckExchange.checked = in.DVKSendExchEnabled;
}

// The hiding is one-way: with a log open, Load does not show mnuView, the entry boxes or the score
// labels again. The model has to pass through Design before it can leave this face.
void LoadNoLogFace(LogFormModel& m) {
    // No log: File and Help on an empty grey face.
    for (ControlState* c : {&m.mnuView,         &m.mnuEdit,          &m.mnuRadioWK,     &m.mnuFileSave,
                            &m.mnuFileBackup,   &m.AddButton,        &m.CancelButton,   &m.InData[0],
                            &m.InData[1],       &m.lblCallsign,      &m.lblExchange,    &m.FileIDLabel,
                            &m.Line1,           &m.Modelabel,        &m.MultsLabel,     &m.NeedPfxLabel,
                            &m.LblWpxCountry,   &m.LabelNeededOn,    &m.QSONrLabel,     &m.ScoreLabel,
                            &m.CheckCall,       &m.CheckExchange,    &m.CheckGreeting,  &m.CheckThanks,
                            &m.DVKSpeedLabel,   &m.DVKTestBox,       &m.DVKTestButton,  &m.DVKTestLabel,
                            &m.lblCWPC,         &m.ScrollCWPC,       &m.lblSpeedCW,     &m.lblCWWK,
                            &m.lblSpeedWK,      &m.KeyboardCWLabel,  &m.KeyboardCWText, &m.ActiveTXRadioLabel,
                            &m.ActiveLogLabel,  &m.TimeGMTLabel,     &m.TimeLocalLabel, &m.LabelSendingMsg,
                            &m.LabelR1Freq,     &m.LabelR2Freq,      &m.lblDupe,        &m.CallMatchLabel1,
                            &m.CallMatchLabel2, &m.OldCallMatchLabel})
        Hide(*c);
    for (int k = 1; k <= 8; ++k) Hide(m.PrevQSO[k]);
    m.Modelabel.foreColor = kLabelBlack;
    Show(m.mnuFileSetup, true);
    Show(m.Separator1a, true);
    m.BackColor = kLightGrey;
}

void LoadFixedPlaces(LogFormModel& m) {
    // Fixed places of the voice group.
    m.lblCWPC.left = 2500;
    // The label's own width is handed back to Place, so only its position and height change; the
    // check boxes below keep their height the same way.
    Place(m.DVKSpeedLabel, 2520, 1950, m.DVKSpeedLabel.width, 255);
    Place(m.CheckCall, 3300, 1710, 700, m.CheckCall.height);
    Place(m.CheckExchange, 3300, 1990, 1215, m.CheckExchange.height);
    Place(m.CheckGreeting, 4500, 1710, 1095, m.CheckGreeting.height);
    Place(m.CheckThanks, 4500, 1990, 975, m.CheckThanks.height);
    m.CheckCall.caption = "Call";
    m.CheckExchange.caption = "Exchange";
    m.CheckGreeting.caption = "Greeting";
    m.CheckThanks.caption = "Thanks";
    // Controls of the voice keyer, the needed-band label and keyboard CW are hidden until asked for.
    for (ControlState* c :
         {&m.DVKTestBox, &m.DVKTestButton, &m.DVKTestLabel, &m.LabelNeededOn, &m.KeyboardCWLabel, &m.KeyboardCWText})
        Hide(*c);
    // Radio labels.
    for (ControlState* c : {&m.ActiveTXRadioLabel, &m.ActiveLogLabel, &m.LabelR1Freq, &m.LabelR2Freq}) {
        Show(*c, true);
        c->foreColor = kLabelBlue;
    }
    m.ActiveTXRadioLabel.left = 10;
    m.ActiveTXRadioLabel.top = 220;
    m.ActiveLogLabel.left = 20;
    m.ActiveLogLabel.top = 460;
    m.LabelR1Freq.caption = "R1";
    Place(m.LabelR1Freq, 800, 100, 1600, 220);
    m.LabelR2Freq.caption = "R2";
    Place(m.LabelR2Freq, 2400, 100, 1600, 220);
}

// The radios that transmit and log, each label in its radio's colour: radio 1 after a load, the radios
// a silent reload kept. Radio 2 logging colours the QSO number too, as selecting it does.
void LoadRadioRoles(LogFormModel& m, const ProgramState& s) {
    // Any value other than 2 counts as radio 1. The two roles are independent: transmitting on 2
    // while logging on 1 gives a red "TX R2" beside a blue "Log R1".
    const bool tx2 = s.radio.TXRadio == 2, log2 = s.radio.LogRadio == 2;
    m.ActiveTXRadioLabel.caption = tx2 ? "TX R2" : "TX R1";
    m.ActiveTXRadioLabel.foreColor = tx2 ? kLabelRed : kLabelBlue;
    m.ActiveLogLabel.caption = log2 ? "Log R2" : "Log R1";
    m.ActiveLogLabel.foreColor = log2 ? kLabelRed : kLabelBlue;
    // Only red is ever set here; the way back to the normal colour is the reset of the label in
    // Design.
    if (log2) m.QSONrLabel.foreColor = kLabelRed;
}

void LoadBandModeFace(LogFormModel& m, const ProgramState& s) {
    const SettingsData& in = s.settings;
    // Band-mode face.
    if (IsPhoneBandMode(s.radio.CurBand)) {
        Show(m.lblCWPC, true);
        Enable(m.lblCWPC, true);
        m.lblCWPC.width = 500;
        m.lblCWPC.top = 1750;
        // The same label heads both groups: "DVK:" before the voice switches on phone, "CW-PC:"
        // before the speed bar otherwise. Each branch therefore sets its caption and place anew.
        m.lblCWPC.caption = "DVK:";
        for (ControlState* c : {&m.lblSpeedCW, &m.lblCWWK, &m.lblSpeedWK, &m.ScrollCWPC}) {
            Hide(*c);
            Enable(*c, false);
        }
        Show(m.DVKSpeedLabel, true);
        Enable(m.DVKSpeedLabel, true);
        for (ControlState* c : {&m.CheckCall, &m.CheckExchange, &m.CheckGreeting, &m.CheckThanks}) Show(*c, true);
        Enable(m.CheckGreeting, true);
        Enable(m.CheckThanks, true);
        static constexpr const char* kSpeeds[] = {"Fast", "Normal", "Mixed"};
        // A setting outside 0 to 2 would read past the table; the label then keeps the caption it
        // already has, "Normal" after Design.
        if (in.DVKCallExchMode >= 0 && in.DVKCallExchMode <= 2)
            m.DVKSpeedLabel.caption = kSpeeds[in.DVKCallExchMode];
    } else {
        for (ControlState* c : {&m.CheckCall, &m.CheckExchange, &m.CheckGreeting, &m.CheckThanks}) Hide(*c);
        Enable(m.DVKSpeedLabel, true);
        Hide(m.DVKSpeedLabel);
        for (ControlState* c : {&m.DVKTestBox, &m.DVKTestButton, &m.DVKTestLabel}) Hide(*c);
        Place(m.lblCWPC, 2500, 1900, 650, 195);
        Show(m.lblCWPC, true);
        m.lblCWPC.caption = "CW-PC:";
        Place(m.ScrollCWPC, 3200, 1900, 600, 195);
        Show(m.ScrollCWPC, true);
        Enable(m.ScrollCWPC, true);
        Place(m.lblSpeedCW, 3900, 1890, 300, 220);
        Show(m.lblSpeedCW, true);
        Enable(m.lblSpeedCW, true);
        Place(m.lblCWWK, 4400, 1890, 800, 195);
        Show(m.lblCWWK, true);
        Enable(m.lblCWWK, false);
        m.lblCWWK.caption = "WK Pot:";
        Place(m.lblSpeedWK, 5200, 1890, 300, 220);
        Show(m.lblSpeedWK, true);
        Enable(m.lblSpeedWK, true);
        m.lblSpeedWK.caption.clear();
    }
}

// Has to run after LoadBandModeFace, which shows the speed bar whenever the band mode is not phone
// and would undo the hiding. For a contest without a face bothModes arrives as false, and
// ModeAllowed[2] alone decides.
void HideCWSpeedOfPhoneOnly(LogFormModel& m, const ProgramState& s, bool bothModes) {
    // A phone-only contest has no use for the CW speed.
    if (!s.contest.ModeAllowed[2] && !bothModes) {
        Hide(m.ScrollCWPC);
        Enable(m.ScrollCWPC, false);
        Hide(m.lblSpeedCW);
        Enable(m.lblSpeedCW, false);
    }
}

void LoadCommonPlaces(LogFormModel& m) {
    // Common places.
    Hide(m.Modelabel);
    m.Modelabel.top = 2420;
    m.Modelabel.left = 180;
    Place(m.LabelNeededOn, 500, 2800, 4000, 310);
    Hide(m.LabelNeededOn);
    // Takes the left edge of the call box, which LoadEntryLayout may just have moved; run before
    // it, the dupe line would stand under the old place.
    Place(m.lblDupe, m.InData[0].left, 720 + 200, 4000, 225);
    Hide(m.lblDupe);
    for (int k = 1; k <= 8; ++k) {
        Hide(m.PrevQSO[k]);
        m.PrevQSO[k].top = 2230;
    }

    m.AnchorBottomRow();

    // Top area.
    m.QSONrLabel.left = 930;
    m.QSONrLabel.top = 340;
    m.MultsLabel.top = 460;
    m.ScoreLabel.top = 220;
    m.lblCallsign.top = m.lblExchange.top = 820;
    // With a log open the boxes stand 100 lower than designed, as do their headings. At the
    // designed height of 495 they end at 1675, just above the buttons at 1780.
    m.InData[0].top = m.InData[1].top = 1180;
    m.AddButton.top = m.CancelButton.top = 1780;
}

// Entry layout of the contest.
void LoadEntryLayout(LogFormModel& m, const ProgramState& s, const EntryLayout& e) {
    m.lblCallsign.left = e.callHeadingLeft;
    m.lblExchange.left = e.exchangeHeadingLeft;
    m.InData[0].left = e.callLeft;
    // A negative width means that the contest has no wish of its own, and the box keeps its
    // present width, 2055 for the call and 855 for the exchange after Design. The left edges are
    // always taken over.
    if (e.callWidth >= 0) m.InData[0].width = e.callWidth;
    m.InData[1].left = e.exchangeLeft;
    if (e.exchangeWidth >= 0) m.InData[1].width = e.exchangeWidth;
    // The DX-side heading wins only when the contest has one and the station is not on the W/VE
    // side. When the heading chosen is null, the caption stays as it is, "Number" after Design.
    const char* heading =
        (e.exchangeHeadingDXSide && !s.contest.ARRLSideWVE) ? e.exchangeHeadingDXSide : e.exchangeHeading;
    if (heading) m.lblExchange.caption = heading;
    if (e.needPfx.Set()) {
        m.NeedPfxLabel.top = e.needPfx.top;
        m.NeedPfxLabel.left = e.needPfx.left;
        m.NeedPfxLabel.height = e.needPfx.height;
    }
    if (e.wpxCountry.Set()) {
        m.LblWpxCountry.top = e.wpxCountry.top;
        m.LblWpxCountry.left = e.wpxCountry.left;
        m.LblWpxCountry.height = e.wpxCountry.height;
    }
}

}  // namespace

// Besides the controls this resets the window's own flags, its printed text and its size. Height
// has to be set before the end, where AnchorBottomRow computes from it.
void LogFormModel::Design() {
    Caption.clear();
    BackColor = kWhite;
    Left = 0;
    Top = 0;
    Width = kDesignWidth;
    Height = kDesignHeight;
    Minimized = false;
    Placed = false;
    Printed.clear();
    ExitCancelled = false;
    StopRequested = false;
    PauseElapsed = false;
    CabrilloInput = false;
    // Timer1_Timer counts up before it compares and restarts at 1, not 0, so a fresh window
    // updates its statistics on ticks 11, 21, 31 and so on.
    StatsTickCount = 0;

    Menu(mnuFile, "&File");
    Menu(mnuFileNewLog, "&New ");
    Menu(mnuFileOpenLog, "&Open");
    Menu(mnuFileSave, "&Save");
    Menu(mnuFileBackup, "&Backup");
    Menu(Separator1a, "-");
    Menu(mnuFileSetup, "&Preferences ");
    Menu(Separator1b, "-");
    Menu(mnuFilePostContest, "Post-Contest -- Process ZOB Logfile");
    Menu(mnuFilePostCQWW, "Analyze ARRL DX, CQWW, WPX Cabrillo Logs");
    Menu(mnuFilePostReadCabrilloLog, "Produce Rate Sheet");
    Menu(mnuFilePostCompareLogs, "Compare  2 CQWW logs");
    Menu(Separator1d, "-");
    for (auto& m : mnuFileArray) Menu(m, "");
    Menu(Separator1e, "-");
    Menu(mnuFileExit, "E&xit");
    // Recent items beyond the first do not exist until the load routine creates them.
    for (std::size_t k = 1; k < mnuFileArray.size(); ++k) Hide(mnuFileArray[k]);

    Menu(mnuEdit, "&Edit");
    Menu(mnuEditLog, "Log Entries");
    Menu(mnuEditLastEntry, "Last Entry");
    Menu(mnuEditCW, "CW Messages");
    Menu(mnuEditSelectBands, "Select Active Bands");
    Menu(mnuEditKillLastEntry, "Kill Last Entry");
    Menu(mnuEditKillALLEntries, "Kill ALL Entries");

    Menu(mnuView, "&View");
    Menu(mnuViewLog, "&Log");
    Menu(mnuViewCW, "&CW Messages");
    Menu(mnuViewDvK, "&DVK");
    Menu(mnuViewMults, "&Multipliers");
    Menu(mnuViewQSOStats, "&QSO Stats");
    Menu(mnuviewCheckPartial, "Check &Partial");
    Menu(mnuViewARRLUSVEMults, "ARRL -- US/VE Mults by Band");
    Menu(mnuViewMVCounties, "ZOB -- MV Counties");
    Menu(mnuViewZnCty, "CQWW -- Zones-Cties by Band");

    Menu(mnuRadioWK, "&Radio/WK");
    Menu(mnuRadioStart, "Start Radio Control");
    Menu(mnuRadio1Start, "Radio 1");
    Menu(mnuRadio2Start, "Radio 2");
    Menu(mnuRadioStop, "Stop Radio Control");
    Menu(mnuRadio1Stop, "Radio 1");
    Menu(mnuRadio2Stop, "Radio 2");
    Menu(mnuRadioTest, "Test");
    Menu(Separator4a, "-");
    Menu(mnuWinkey, "Winkey");
    Menu(mnuWinkeyOpen, "Open Winkey");
    Menu(mnuWinkeyClose, "Close Winkey");

    Menu(mnuHelp, "&Help");
    Menu(mnuHelpContents, "ZOBWIN Help");
    Menu(mnuHelpKeyboardCommands, "Keyboard Commands");
    Menu(mnuHelpContestRules, "Contest Rules");
    Menu(mnuHelpAbout, "About ZOBWIN");

    // Top area: radios on the left, score on the right.
    Label(ActiveTXRadioLabel, "TX R1", 10, 220, 760, 220);
    Label(ActiveLogLabel, "Log R1", 20, 460, 760, 220);
    Label(LabelR1Freq, "R1", 800, 100, 1600, 220);
    Label(LabelR2Freq, "R2", 2400, 100, 1600, 220);
    Label(QSONrLabel, "QSO Nr", 930, 340, 3400, 240);
    QSONrLabel.bold = true;
    // The score column ends at 4700 + 2300 = 7000, inside the window's 7200, and QSONrLabel ends
    // at 4330, so a long QSO number does not reach it.
    Label(ScoreLabel, "Score:", 4700, 220, 2300, 240);
    Label(MultsLabel, "Mults: ", 4700, 460, 2300, 240);
    ScoreLabel.bold = MultsLabel.bold = true;

    // Entry area.
    Label(LblWpxCountry, "", 100, 820, 1100, 200);
    Label(NeedPfxLabel, "", 100, 1000, 1100, 400);
    Label(lblCallsign, "Callsign", 360, 720, 1200, 240);
    Label(lblExchange, "Number", 2760, 720, 1200, 240);
    Label(lblDupe, "", 360, 920, 4000, 225);
    lblDupe.foreColor = 0xFF0000;
    lblDupe.bold = true;
    for (std::size_t k = 0; k < InData.size(); ++k) {
        InData[k] = ControlState{};
        InData[k].bold = true;
        InData[k].fontPoints = 14;
    }
    Place(InData[0], 360, 1080, 2055, 495);
    Place(InData[1], 2760, 1080, 855, 495);
    Label(AddButton, "&Log it", 360, 1780, 1000, 375);
    Label(CancelButton, "&Cancel", 1440, 1780, 1000, 375);

    // CW speed and voice groups.
    Label(lblCWPC, "CW-PC:", 2500, 1900, 650, 195);
    Label(ScrollCWPC, "", 3200, 1900, 600, 195);
    // Load does not touch the range or the value, so 28 stands until the speed is set from
    // elsewhere.
    ScrollCWPC.minimum = 18;
    ScrollCWPC.maximum = 50;
    ScrollCWPC.value = 28;
    Label(lblSpeedCW, "", 3900, 1890, 300, 220);
    Label(lblCWWK, "WK Pot:", 4400, 1890, 800, 195);
    Label(lblSpeedWK, "", 5200, 1890, 300, 220);
    Label(DVKSpeedLabel, "Normal", 2520, 1950, 700, 255);
    Label(CheckCall, "Call", 3300, 1710, 700, 255);
    Label(CheckExchange, "Exchange", 3300, 1990, 1215, 255);
    Label(CheckGreeting, "Greeting", 4500, 1710, 1095, 255);
    Label(CheckThanks, "Thanks", 4500, 1990, 975, 255);
    Label(DVKTestLabel, "Test:", 5700, 1710, 500, 255);
    Label(DVKTestBox, "", 5700, 1990, 800, 285);
    Label(DVKTestButton, "Play", 6550, 1990, 550, 285);

    // Lines under the entry area.
    // A previous-QSO box holds up to three lines (band, CW number, phone number); Modelabel's
    // " CW:"/"SSB:" lines stand beside the number lines.
    for (int k = 1; k <= 8; ++k) Label(PrevQSO[k], "", 180 + (k - 1) * 850, 2230, 830, 630);
    // The boxes give 630 to three lines, about 210 each; a top 190 below theirs puts this label
    // beside their second line.
    Label(Modelabel, "", 180, 2420, 4000, 450);
    Label(CallMatchLabel1, "", 180, 2700, 3400, 225);
    Label(CallMatchLabel2, "", 3700, 2700, 3400, 225);
    Label(OldCallMatchLabel, "", 180, 2950, 6900, 225);
    Label(LabelNeededOn, "", 500, 2800, 4000, 310);

    // Bottom row; AnchorBottomRow keeps it on the lower edge.
    Label(Line1, "", 0, 0, kDesignWidth, 0);
    Line1.foreColor = 0x0000FF;  // pure blue; dark red while keyboard CW is open
    // The zero tops in this row are placeholders that AnchorBottomRow fills in. A control added to
    // the row needs a line there too, or it stays at the window's upper edge.
    Label(FileIDLabel, "", 120, 0, 6900, 240);
    Label(TimeGMTLabel, "", 120, 0, 1300, 240);
    Label(TimeLocalLabel, "", 1400, 0, 1700, 240);  // "Local Time: 2059:59" whole, up to LabelSendingMsg
    Label(LabelSendingMsg, "", 3100, 0, 3000, 240);
    LabelSendingMsg.foreColor = 0xFF0000;
    Label(KeyboardCWLabel, "Keyboard CW:", 120, 0, 1100, 240);
    Label(KeyboardCWText, "", 1250, 0, 4500, 285);
    Label(MMControl1, "", 0, 0, 0, 0);
    // Comes last because each Label call above has put its control's top back to 0.
    AnchorBottomRow();
}

// Refreshes the recent files without a full Load, so the rest of the face stays as it is.
void LogFormModel::ShowRecentFiles(const SettingsData& settings) {
    LoadRecentFiles(*this, settings);
}

void LogFormModel::PrintLastQSOLine(const std::string& line) {
    // Clearing first keeps at most one printed line, which AnchorBottomRow counts on: it gives all
    // printed text the same height.
    Printed.clear();
    Printed.push_back(PrintedText{60, Height - kLastQSOLineAboveBottom, "Last: " + line, true, 9.75});
}

// Everything is computed from Height, so it can be called after any size change and repeated
// without drift. At the designed 5400 the red or blue line stands at 4045, the file name at 4060,
// keyboard CW at 4065 and the clocks at 4280.
void LogFormModel::AnchorBottomRow() {
    FileIDLabel.top = Height - 1340;
    Line1.top = Height - 1355;
    TimeGMTLabel.top = TimeLocalLabel.top = LabelSendingMsg.top = Height - 1120;
    KeyboardCWText.top = KeyboardCWLabel.top = Height - 1335;
    // The last-QSO line is the only text printed on the surface; printed at one height, it would stay
    // below the edge of a smaller window and in the middle of a larger one.
    for (PrintedText& t : Printed) t.y = Height - kLastQSOLineAboveBottom;
}

void LogFormModel::Load(const ProgramState& s) {
    // The recent files and voice switches are loaded before the test for an open log, since both
    // faces need them.
    LoadRecentFiles(*this, s.settings);
    LoadVoiceSwitches(*this, s.settings);
    if (s.log.LogState == NoLog) {
        LoadNoLogFace(*this);
        return;
    }
    // A log is open.
    BackColor = kWhite;
    LoadFixedPlaces(*this);
    LoadRadioRoles(*this, s);
    // A contest type without a face gives null: the entry area then keeps its present lefts,
    // widths and headings, and the multiplier menu is left alone.
    const ContestFace* face = FindContestFace(s.contest.ContestType);
    if (face && face->multsMenuDisabled) Enable(mnuViewMults, false);
    LoadBandModeFace(*this, s);
    QSONrLabel.caption = QSONrLabelText(s);
    HideCWSpeedOfPhoneOnly(*this, s, face && face->BothModes);
    if (face) LoadEntryLayout(*this, s, face->entry);
    // Follows LoadEntryLayout, whose call box position it reads.
    LoadCommonPlaces(*this);
}

void LogFormModel::ForEachControl(
    const std::function<void(std::string_view name, ControlKind kind, ControlState&)>& f) {
// The member's identifier itself becomes its name, so renaming a member changes what Find accepts
// and may change the kind that KindOf derives.
#define ZOB_VISIT(name) f(#name, KindOf(#name), name);
    ZOB_LOGFORM_MENUS(ZOB_VISIT)
#undef ZOB_VISIT
    for (std::size_t k = 0; k < mnuFileArray.size(); ++k)
        f("mnuFileArray" + std::to_string(k), ControlKind::Menu, mnuFileArray[k]);
#define ZOB_VISIT(name) f(#name, KindOf(#name), name);
    ZOB_LOGFORM_CONTROLS(ZOB_VISIT)
#undef ZOB_VISIT
    for (std::size_t k = 0; k < InData.size(); ++k)
        f("InData" + std::to_string(k), ControlKind::TextBox, InData[k]);
    // These names run from PrevQSO1 to PrevQSO8, while InData and mnuFileArray count from 0.
    for (int k = 1; k <= 8; ++k) f("PrevQSO" + std::to_string(k), ControlKind::Label, PrevQSO[k]);
}

// Returns the model's own control, so a change through the pointer changes the window's state;
// null when no control has that name. The walk visits every control even after a match.
ControlState* LogFormModel::Find(std::string_view name) {
    ControlState* found = nullptr;
    ForEachControl([&](std::string_view n, ControlKind, ControlState& c) {
        if (n == name) found = &c;
    });
    return found;
}

std::string QSONrLabelText(const ProgramState& s) {
    // BandText supplies the closing bracket. QSO 12 on a band named "20" in CW reads "QSO Nr  12
    // (20 CW)", with two spaces before the number.
    return "QSO Nr " + std::string(" ") + std::to_string(s.log.QSONr) + "    (" + BandText(s);
}

// A longer path keeps its first 15 and last 12 characters around three dots, 30 in all: from 40
// characters the middle 13 go. The result is for display and no longer names a file.
std::string ShortLogPath(const std::string& path) {
    if (path.size() <= 30) return path;
    return path.substr(0, 15) + "..." + path.substr(path.size() - 12);
}

// Every state but LogInNamedFile gives "[Unnamed]", including that of no open log.
std::string LogCaptionName(const ProgramState& s) {
    return s.log.LogState == LogInNamedFile ? ShortLogPath(s.log.LogFilePath) : "[Unnamed]";
}

}  // namespace zob
