#include "state/LogFormModel.h"

#include "state/ProgramState.h"
#include "contests/ContestFaces.h"

namespace zob {

namespace {

constexpr int kBlue = 0x0000FF;
constexpr int kBlack = 0x000000;
constexpr int kLightGrey = 0xE0E0E0;
constexpr int kWhite = 0xFFFFFF;

// The designed window: wide enough for the widest entry layout and the bottom row of clocks.
constexpr int kDesignWidth = 7200;
constexpr int kDesignHeight = 5400;

void Place(ControlState& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

void Menu(ControlState& c, const char* caption) {
    c = ControlState{};
    c.caption = caption;
}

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
    int slot = cb <= 8 ? cb : (cb <= 20 ? cb - 8 : cb - 12);
    std::string name = decltype(s.ref.BandNames)::InBounds(slot) ? s.ref.BandNames[slot] : std::string();
    return name + (IsPhoneBandMode(cb) ? " SSB)" : " CW)");
}

}  // namespace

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
    RecentPick = 0;
    CabrilloInput = false;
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
    Label(Modelabel, "", 180, 2420, 4000, 450);
    Label(CallMatchLabel1, "", 180, 2700, 3400, 225);
    Label(CallMatchLabel2, "", 3700, 2700, 3400, 225);
    Label(OldCallMatchLabel, "", 180, 2950, 6900, 225);
    Label(LabelNeededOn, "", 500, 2800, 4000, 310);

    // Bottom row; AnchorBottomRow keeps it on the lower edge.
    Label(Line1, "", 0, 0, kDesignWidth, 0);
    Label(FileIDLabel, "", 120, 0, 6900, 240);
    Label(TimeGMTLabel, "", 120, 0, 1300, 240);
    Label(TimeLocalLabel, "", 1400, 0, 1700, 240);  // "Local Time: 2059:59" whole, up to LabelSendingMsg
    Label(LabelSendingMsg, "", 3100, 0, 3000, 240);
    LabelSendingMsg.foreColor = 0xFF0000;
    Label(KeyboardCWLabel, "Keyboard CW:", 120, 0, 1100, 240);
    Label(KeyboardCWText, "", 1250, 0, 4500, 285);
    Label(MMControl1, "", 0, 0, 0, 0);
    AnchorBottomRow();
}

void LogFormModel::AnchorBottomRow() {
    FileIDLabel.top = Height - 1340;
    Line1.top = Height - 1355;
    TimeGMTLabel.top = TimeLocalLabel.top = LabelSendingMsg.top = Height - 1120;
    KeyboardCWText.top = KeyboardCWLabel.top = Height - 1335;
}

void LogFormModel::Load(const ProgramState& s) {
    const SettingsData& in = s.settings;
    // 1. Recent files: the first item and its separator exist from the start, the others are created
    // for entries that are not empty.
    Show(Separator1d, !in.RecentFiles[1].empty());
    for (int k = 0; k < 4; ++k) {
        Show(mnuFileArray[k], !in.RecentFiles[k + 1].empty());
        mnuFileArray[k].caption = in.RecentFiles[k + 1];
    }
    // 2.
    Hide(MMControl1);

    if (s.log.LogState == NoLog) {
        // 3. No log: File and Help on an empty grey face.
        for (ControlState* c : {&mnuView,         &mnuEdit,          &mnuRadioWK,     &mnuFileSave,
                                &mnuFileBackup,   &AddButton,        &CancelButton,   &InData[0],
                                &InData[1],       &lblCallsign,      &lblExchange,    &FileIDLabel,
                                &Line1,           &Modelabel,        &MultsLabel,     &NeedPfxLabel,
                                &LblWpxCountry,   &LabelNeededOn,    &QSONrLabel,     &ScoreLabel,
                                &CheckCall,       &CheckExchange,    &CheckGreeting,  &CheckThanks,
                                &DVKSpeedLabel,   &DVKTestBox,       &DVKTestButton,  &DVKTestLabel,
                                &lblCWPC,         &ScrollCWPC,       &lblSpeedCW,     &lblCWWK,
                                &lblSpeedWK,      &KeyboardCWLabel,  &KeyboardCWText, &ActiveTXRadioLabel,
                                &ActiveLogLabel,  &TimeGMTLabel,     &TimeLocalLabel, &LabelSendingMsg,
                                &LabelR1Freq,     &LabelR2Freq,      &lblDupe,        &CallMatchLabel1,
                                &CallMatchLabel2, &OldCallMatchLabel})
            Hide(*c);
        for (int k = 1; k <= 8; ++k) Hide(PrevQSO[k]);
        Modelabel.foreColor = kBlack;
        Show(mnuFileSetup, true);
        Show(Separator1a, true);
        BackColor = kLightGrey;
        return;
    }

    // 4. A log is open.
    BackColor = kWhite;
    // 4.2 Fixed places of the voice group.
    lblCWPC.left = 2500;
    Place(DVKSpeedLabel, 2520, 1950, DVKSpeedLabel.width, 255);
    Place(CheckCall, 3300, 1710, 700, CheckCall.height);
    Place(CheckExchange, 3300, 1990, 1215, CheckExchange.height);
    Place(CheckGreeting, 4500, 1710, 1095, CheckGreeting.height);
    Place(CheckThanks, 4500, 1990, 975, CheckThanks.height);
    CheckCall.caption = "Call";
    CheckExchange.caption = "Exchange";
    CheckGreeting.caption = "Greeting";
    CheckThanks.caption = "Thanks";
    // 4.3
    for (ControlState* c :
         {&DVKTestBox, &DVKTestButton, &DVKTestLabel, &LabelNeededOn, &KeyboardCWLabel, &KeyboardCWText})
        Hide(*c);
    // 4.4 Radio labels.
    for (ControlState* c : {&ActiveTXRadioLabel, &ActiveLogLabel, &LabelR1Freq, &LabelR2Freq}) {
        Show(*c, true);
        c->foreColor = kBlue;
    }
    ActiveTXRadioLabel.left = 10;
    ActiveTXRadioLabel.top = 220;
    ActiveTXRadioLabel.caption = "TX R1";
    ActiveLogLabel.left = 20;
    ActiveLogLabel.top = 460;
    ActiveLogLabel.caption = "Log R1";
    LabelR1Freq.caption = "R1";
    Place(LabelR1Freq, 800, 100, 1600, 220);
    LabelR2Freq.caption = "R2";
    Place(LabelR2Freq, 2400, 100, 1600, 220);

    const ContestFace* face = FindContestFace(s.contest.ContestType);
    // 4.5
    if (face && face->multsMenuDisabled) Enable(mnuViewMults, false);

    // 4.6 Band-mode face.
    if (IsPhoneBandMode(s.radio.CurBand)) {
        Show(lblCWPC, true);
        Enable(lblCWPC, true);
        lblCWPC.width = 500;
        lblCWPC.top = 1750;
        lblCWPC.caption = "DVK:";
        for (ControlState* c : {&lblSpeedCW, &lblCWWK, &lblSpeedWK, &ScrollCWPC}) {
            Hide(*c);
            Enable(*c, false);
        }
        Show(DVKSpeedLabel, true);
        Enable(DVKSpeedLabel, true);
        for (ControlState* c : {&CheckCall, &CheckExchange, &CheckGreeting, &CheckThanks}) Show(*c, true);
        Enable(CheckGreeting, true);
        Enable(CheckThanks, true);
        CheckCall.checked = in.DVKSendCallEnabled;
        CheckExchange.checked = in.DVKSendExchEnabled;
        static constexpr const char* kSpeeds[] = {"Fast", "Normal", "Mixed"};
        if (in.DVKCallExchMode >= 0 && in.DVKCallExchMode <= 2)
            DVKSpeedLabel.caption = kSpeeds[in.DVKCallExchMode];
    } else {
        for (ControlState* c : {&CheckCall, &CheckExchange, &CheckGreeting, &CheckThanks}) Hide(*c);
        Enable(DVKSpeedLabel, true);
        Hide(DVKSpeedLabel);
        for (ControlState* c : {&DVKTestBox, &DVKTestButton, &DVKTestLabel}) Hide(*c);
        Place(lblCWPC, 2500, 1900, 650, 195);
        Show(lblCWPC, true);
        lblCWPC.caption = "CW-PC:";
        Place(ScrollCWPC, 3200, 1900, 600, 195);
        Show(ScrollCWPC, true);
        Enable(ScrollCWPC, true);
        Place(lblSpeedCW, 3900, 1890, 300, 220);
        Show(lblSpeedCW, true);
        Enable(lblSpeedCW, true);
        Place(lblCWWK, 4400, 1890, 800, 195);
        Show(lblCWWK, true);
        Enable(lblCWWK, false);
        lblCWWK.caption = "WK Pot:";
        Place(lblSpeedWK, 5200, 1890, 300, 220);
        Show(lblSpeedWK, true);
        Enable(lblSpeedWK, true);
        lblSpeedWK.caption.clear();
    }
    QSONrLabel.caption = QSONrLabelText(s);

    // 4.7 A phone-only contest has no use for the CW speed.
    if (!s.contest.ModeAllowed[2] && !(face && face->BothModes)) {
        Hide(ScrollCWPC);
        Enable(ScrollCWPC, false);
        Hide(lblSpeedCW);
        Enable(lblSpeedCW, false);
    }

    // 4.8 Entry layout of the contest.
    if (face) {
        const EntryLayout& e = face->entry;
        lblCallsign.left = e.callHeadingLeft;
        lblExchange.left = e.exchangeHeadingLeft;
        InData[0].left = e.callLeft;
        if (e.callWidth >= 0) InData[0].width = e.callWidth;
        InData[1].left = e.exchangeLeft;
        if (e.exchangeWidth >= 0) InData[1].width = e.exchangeWidth;
        const char* heading =
            (e.exchangeHeadingDXSide && !s.contest.ARRLSideWVE) ? e.exchangeHeadingDXSide : e.exchangeHeading;
        if (heading) lblExchange.caption = heading;
        if (e.needPfx.Set()) {
            NeedPfxLabel.top = e.needPfx.top;
            NeedPfxLabel.left = e.needPfx.left;
            NeedPfxLabel.height = e.needPfx.height;
        }
        if (e.wpxCountry.Set()) {
            LblWpxCountry.top = e.wpxCountry.top;
            LblWpxCountry.left = e.wpxCountry.left;
            LblWpxCountry.height = e.wpxCountry.height;
        }
    }

    // 4.9 Common places.
    Hide(Modelabel);
    Modelabel.top = 2420;
    Modelabel.left = 180;
    Place(LabelNeededOn, 500, 2800, 4000, 310);
    Hide(LabelNeededOn);
    Place(lblDupe, InData[0].left, 720 + 200, 4000, 225);
    Hide(lblDupe);
    for (int k = 1; k <= 8; ++k) {
        Hide(PrevQSO[k]);
        PrevQSO[k].top = 2230;
    }

    // 4.10
    AnchorBottomRow();

    // 4.11 Top area.
    QSONrLabel.left = 930;
    QSONrLabel.top = 340;
    MultsLabel.top = 460;
    ScoreLabel.top = 220;
    lblCallsign.top = lblExchange.top = 820;
    InData[0].top = InData[1].top = 1180;
    AddButton.top = CancelButton.top = 1780;
}

void LogFormModel::ForEachControl(
    const std::function<void(std::string_view name, ControlKind kind, ControlState&)>& f) {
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
    for (int k = 1; k <= 8; ++k) f("PrevQSO" + std::to_string(k), ControlKind::Label, PrevQSO[k]);
}

ControlState* LogFormModel::Find(std::string_view name) {
    ControlState* found = nullptr;
    ForEachControl([&](std::string_view n, ControlKind, ControlState& c) {
        if (n == name) found = &c;
    });
    return found;
}

std::string QSONrLabelText(const ProgramState& s) {
    return "QSO Nr " + std::string(" ") + std::to_string(s.log.QSONr) + "    (" + BandText(s);
}

std::string ShortLogPath(const std::string& path) {
    if (path.size() <= 30) return path;
    return path.substr(0, 15) + "..." + path.substr(path.size() - 12);
}

std::string LogCaptionName(const ProgramState& s) {
    return s.log.LogState == LogInNamedFile ? ShortLogPath(s.log.LogFilePath) : "[Unnamed]";
}

}  // namespace zob
