/*
 * Supplies the controls of the preferences dialog as plain data, one row per control with its
 * parent, caption and place. SetupLayout copies a constant table, then drops, replaces or moves
 * rows according to three flags of the BuildProfile, and returns the copy. Rows refer to each
 * other by name alone, so a control's name, the parent field of its children and the names used in
 * SetupLayout have to change together. Remove and MoveTop do nothing, and report nothing, when a
 * name matches no row.
 */
#include "preferences/SetupLayout.h"

#include <algorithm>

#include "state/BuildProfile.h"

namespace zob {
namespace {

// The current build's dialog. The older build's differences are applied by SetupLayout below.
const std::vector<SetupControlDef>& CurrentLayout() {
    // A row starts with a group number, 0 to 7, and ends with left, top, width and height. Groups
    // reuse the same area: FrameGeneral and FrameCW both start at 200, 700. Index -1 marks a name
    // that occurs once; rows sharing a name differ by index, which may have gaps, as OptionDupe
    // has 0 and 2. Places count from the parent's corner: OldCallsBox at 240, 240 in Frame8 at
    // 350, 840 in FrameInsta at 500, 1000 lies at 1090, 2080. With an empty parent, as for
    // CheckF9, the control belongs to no frame.
    static const std::vector<SetupControlDef> rows = {
    {0, "FrameGeneral", -1, SetupKind::Frame, "", "General", 200, 700, 2400, 2535},
    {0, "CallBox", -1, SetupKind::TextBox, "FrameGeneral", "", 870, 335, 1200, 360},
    {0, "Label5", -1, SetupKind::Label, "FrameGeneral", "Your Call:", 120, 400, 975, 255},
    {0, "LblBackup", -1, SetupKind::Label, "FrameGeneral", "Backup Drive:", 120, 840, 1200, 225},
    {0, "ComboBackUp", -1, SetupKind::EditCombo, "FrameGeneral", "", 1250, 800, 700, 0},
    {0, "FrameDupe", -1, SetupKind::Frame, "FrameGeneral", " Dupes ", 50, 1250, 2300, 1100},
    {0, "OptionDupe", 0, SetupKind::Option, "FrameDupe", "Work Dupes", 100, 250, 1500, 225},
    {0, "OptionDupe", 2, SetupKind::Option, "FrameDupe", "Send Dupe Msg and Don't Work", 100, 600, 1500, 450},
    {0, "FrameTime", -1, SetupKind::Frame, "", "Time Setup", 3000, 700, 2175, 2535},
    {0, "Label7", -1, SetupKind::Label, "FrameTime", "Computer is set to:", 240, 240, 1695, 255},
    {0, "ButtonTimeSet", 0, SetupKind::Option, "FrameTime", "GMT", 240, 480, 1215, 255},
    {0, "ButtonTimeSet", 1, SetupKind::Option, "FrameTime", "Local time", 240, 720, 1335, 375},
    {0, "Label4", -1, SetupKind::Label, "FrameTime", "Set hours to add to local time to get GMT (e.g.,  PST=8,  PDST=7, EST=5)", 120, 1100, 1750, 765},
    {0, "TimeScroll", -1, SetupKind::HScroll, "FrameTime", "", 360, 2040, 975, 255},
    {0, "TimeLabel", -1, SetupKind::Label, "FrameTime", "", 1560, 2040, 405, 240},
    {0, "FrameLocation", -1, SetupKind::Frame, "", "Station Location", 200, 3400, 3200, 1000},
    {0, "CheckLongWest", -1, SetupKind::CheckBox, "FrameLocation", "W", 2600, 330, 500, 300},
    {0, "LabelLatitude", -1, SetupKind::Label, "FrameLocation", "Latitude", 120, 280, 800, 255},
    {0, "LabelLongitude", -1, SetupKind::Label, "FrameLocation", "Longitude", 1750, 280, 800, 255},
    {0, "CheckLatNorth", -1, SetupKind::CheckBox, "FrameLocation", "N", 1000, 330, 600, 300},
    {0, "TextLatitude", -1, SetupKind::TextBox, "FrameLocation", "", 120, 480, 800, 285},
    {0, "TextLongitude", -1, SetupKind::TextBox, "FrameLocation", "", 1750, 480, 800, 285},
    {0, "CheckLatSouth", -1, SetupKind::CheckBox, "FrameLocation", "S", 1000, 650, 600, 300},
    {0, "CheckLongEast", -1, SetupKind::CheckBox, "FrameLocation", "E", 2600, 650, 500, 300},
    {1, "FrameInsta", -1, SetupKind::Frame, "", "Apply InstaMatch to:", 500, 1000, 2500, 2800},
    {1, "CurrentCallsBox", -1, SetupKind::CheckBox, "FrameInsta", "Current Log", 550, 360, 1455, 255},
    {1, "Frame8", -1, SetupKind::Frame, "FrameInsta", "", 350, 840, 1815, 1650},
    {1, "OldCallsBox", -1, SetupKind::CheckBox, "Frame8", "Former Logs", 240, 240, 1335, 255},
    {1, "SelectButton", -1, SetupKind::Button, "Frame8", "Select", 600, 705, 800, 300},
    {1, "SaveButton", -1, SetupKind::Button, "Frame8", "Save", 600, 1130, 800, 300},
    {1, "FrameSCP", -1, SetupKind::Frame, "", " Super Check Partial ", 3500, 1000, 2500, 2800},
    {1, "LabelSCPFile", -1, SetupKind::Label, "FrameSCP", "(Using Master.scp file)", 400, 300, 2000, 300},
    {1, "CheckSCP", -1, SetupKind::CheckBox, "FrameSCP", "Activate SCP", 200, 700, 2000, 300},
    {1, "OptionSCP", 0, SetupKind::Option, "FrameSCP", "All Calls", 500, 1050, 1500, 300},
    {1, "OptionSCP", 1, SetupKind::Option, "FrameSCP", "US/VE/terr Only", 500, 1350, 1500, 300},
    {1, "OptionSCP", 2, SetupKind::Option, "FrameSCP", "DX Only", 500, 1650, 1500, 300},
    {2, "FrameCW", -1, SetupKind::Frame, "", "CW Sending", 200, 700, 2900, 4000},
    {2, "CWActivatebox", -1, SetupKind::CheckBox, "FrameCW", "Activated. Send CW to:", 200, 300, 2200, 255},
    {2, "ComboCWPort", -1, SetupKind::DropList, "FrameCW", "", 1150, 650, 1455, 0},
    {2, "OptionCWTo", 0, SetupKind::Option, "FrameCW", "Port:", 400, 700, 700, 195},
    {2, "ComboWinkeyPort", -1, SetupKind::DropList, "FrameCW", "", 1750, 1100, 1000, 0},
    {2, "OptionCWTo", 2, SetupKind::Option, "FrameCW", "Winkeyer on", 400, 1150, 1500, 195},
    {2, "OptionCWTo", 1, SetupKind::Option, "FrameCW", "Speaker", 400, 1600, 1500, 195},
    {2, "CheckSpeaker", 0, SetupKind::CheckBox, "FrameCW", "PC", 700, 2000, 900, 195},
    {2, "CheckSpeaker", 1, SetupKind::CheckBox, "FrameCW", "Sound Card", 1500, 2000, 1200, 200},
    {2, "CheckTypingOK", -1, SetupKind::CheckBox, "FrameCW", "Type While Sending", 240, 2400, 1950, 255},
    {2, "WeightScroll", -1, SetupKind::HScroll, "FrameCW", "", 700, 2770, 800, 255},
    {2, "Weightlabel", -1, SetupKind::Label, "FrameCW", "", 1605, 2770, 405, 240},
    {2, "Label3", -1, SetupKind::Label, "FrameCW", "Weight:", 120, 2790, 735, 255},
    {2, "LabelSpeedChange", -1, SetupKind::Label, "FrameCW", "WPM  Change with  + /-  Key:", 100, 3100, 1300, 450},
    {2, "ComboSpeedChange", -1, SetupKind::DropList, "FrameCW", "", 1400, 3170, 600, 0},
    {2, "FrameCQs", -1, SetupKind::Frame, "", "Two-Radio CQs", 3600, 700, 2400, 1590},
    {2, "ComboCQsNumber", -1, SetupKind::EditCombo, "FrameCQs", "", 1500, 480, 800, 0},
    {2, "LabelCQsNumber", -1, SetupKind::Label, "FrameCQs", "Total CQs:", 240, 510, 800, 255},
    {2, "ComboCQsInterval", -1, SetupKind::EditCombo, "FrameCQs", "", 1500, 960, 800, 0},
    {2, "LabelCQsInterval", -1, SetupKind::Label, "FrameCQs", "Interval (msec):", 240, 990, 1200, 255},
    {2, "FrameRepeat", -1, SetupKind::Frame, "", "CQ Repeat Interval (msec)", 3600, 2300, 2400, 1400},
    {2, "ComboRepeatCW", -1, SetupKind::EditCombo, "FrameRepeat", "", 840, 360, 975, 0},
    {2, "LabelRepeatCW", -1, SetupKind::Label, "FrameRepeat", "CW:", 240, 400, 400, 255},
    {2, "ComboRepeatSSB", -1, SetupKind::EditCombo, "FrameRepeat", "", 840, 900, 975, 0},
    {2, "LabelRepeatSSB", -1, SetupKind::Label, "FrameRepeat", "SSB:", 240, 950, 400, 255},
    {2, "FrameCallCorrect", -1, SetupKind::Frame, "", "CW Call Correction", 3200, 3700, 2900, 1100},
    {2, "CheckCallCorrect", -1, SetupKind::CheckBox, "FrameCallCorrect", "Send Corrected Call With TU Message", 500, 200, 1900, 500},
    {2, "OptionCallCorrect", 0, SetupKind::Option, "FrameCallCorrect", "Whole Call", 100, 650, 1700, 255},
    {2, "OptionCallCorrect", 1, SetupKind::Option, "FrameCallCorrect", "Prefix or Suffix", 1300, 650, 1400, 315},
    {3, "FrameRadio", -1, SetupKind::Frame, "", "Push to Talk (PTT)", 400, 900, 2300, 2650},
    {3, "CheckCWPTT", -1, SetupKind::CheckBox, "FrameRadio", "CW On", 200, 350, 900, 255},
    {3, "CheckSSBPTT", -1, SetupKind::CheckBox, "FrameRadio", "SSB On", 1200, 350, 900, 255},
    {3, "CheckPTTByRigControl", -1, SetupKind::CheckBox, "FrameRadio", "Use Rig Control", 200, 650, 1800, 255},
    {3, "ComboPTTPort", -1, SetupKind::DropList, "FrameRadio", "", 600, 950, 1455, 0},
    {3, "Label8", -1, SetupKind::Label, "FrameRadio", "Port:", 220, 1000, 495, 255},
    {3, "CheckCWPTTbyWinkey", -1, SetupKind::CheckBox, "FrameRadio", "Use Winkey for CW", 200, 1320, 1800, 255},
    {3, "CheckSSBPTTbyWinkey", -1, SetupKind::CheckBox, "FrameRadio", "Use Winkey for SSB", 200, 1570, 1800, 255},
    {3, "Label12", -1, SetupKind::Label, "FrameRadio", "R1  CW PTT Delay  R2", 200, 1920, 2055, 255},
    {3, "ScrollR1Delay", -1, SetupKind::VScroll, "FrameRadio", "", 480, 2150, 195, 375},
    {3, "ScrollR2Delay", -1, SetupKind::VScroll, "FrameRadio", "", 1800, 2150, 195, 375},
    {3, "LabelR1Delay", -1, SetupKind::Label, "FrameRadio", "", 120, 2200, 255, 255},
    {3, "LabelR2Delay", -1, SetupKind::Label, "FrameRadio", "", 1440, 2200, 255, 255},
    {3, "FrameRadio1", -1, SetupKind::Frame, "", "Radio 1", 2800, 900, 3200, 1800},
    {3, "LabelR1Name", -1, SetupKind::Label, "FrameRadio1", "   Type                         Port", 300, 250, 2600, 255},
    {3, "ComboR1Name", -1, SetupKind::DropList, "FrameRadio1", "", 200, 500, 1800, 0},
    {3, "ComboR1Port", -1, SetupKind::DropList, "FrameRadio1", "", 2100, 500, 900, 0},
    {3, "LabelR1Poll", -1, SetupKind::Label, "FrameRadio1", "Poll Interval (ms)", 200, 1000, 1400, 255},
    {3, "CheckRadio1", -1, SetupKind::CheckBox, "FrameRadio1", "Activated", 1950, 1025, 1000, 255},
    {3, "ComboR1Poll", -1, SetupKind::EditCombo, "FrameRadio1", "", 200, 1300, 1200, 0},
    {3, "ButtonR1Details", -1, SetupKind::Button, "FrameRadio1", "Details", 1950, 1350, 900, 255},
    {3, "FrameRadio2", -1, SetupKind::Frame, "", "Radio 2", 2800, 2800, 3200, 1800},
    {3, "LabelR2Name", -1, SetupKind::Label, "FrameRadio2", "  Type                          Port", 300, 250, 2600, 255},
    {3, "ComboR2Name", -1, SetupKind::DropList, "FrameRadio2", "", 200, 500, 1800, 0},
    {3, "ComboR2Port", -1, SetupKind::DropList, "FrameRadio2", "", 2100, 500, 900, 0},
    {3, "LabelR2Poll", -1, SetupKind::Label, "FrameRadio2", "Poll Interval (ms)", 200, 1000, 1400, 255},
    {3, "CheckRadio2", -1, SetupKind::CheckBox, "FrameRadio2", "Activated", 1950, 1025, 1000, 255},
    {3, "ComboR2Poll", -1, SetupKind::EditCombo, "FrameRadio2", "", 200, 1300, 1200, 0},
    {3, "ButtonR2Details", -1, SetupKind::Button, "FrameRadio2", "Details", 1950, 1350, 900, 255},
    {3, "CheckF9", -1, SetupKind::CheckBox, "", "SO2R Switch On (F9)", 500, 3700, 2055, 255},
    {3, "LabelF9Port", -1, SetupKind::Label, "", "Port:", 500, 4100, 375, 255},
    {3, "ComboF9Port", -1, SetupKind::DropList, "", "", 880, 4050, 1455, 0},
    {3, "LabelSwapDelay", -1, SetupKind::Label, "", "", 200, 4600, 1600, 255},
    {3, "HScrollSwapDelay", -1, SetupKind::HScroll, "", "", 1900, 4580, 700, 255},
    {4, "FrameKeyMap", -1, SetupKind::Frame, "", "", 400, 800, 4300, 3000},
    {4, "CheckKey1", -1, SetupKind::CheckBox, "FrameKeyMap", "Insert Key", 500, 500, 1000, 255},
    {4, "ComboKey1", -1, SetupKind::DropList, "FrameKeyMap", "", 2000, 500, 1335, 0},
    {4, "CheckKey2", -1, SetupKind::CheckBox, "FrameKeyMap", "F9 Key", 500, 1000, 1095, 375},
    {4, "ComboKey2", -1, SetupKind::DropList, "FrameKeyMap", "", 2000, 1000, 1335, 0},
    {5, "FrameEnter", -1, SetupKind::Frame, "", "", 400, 800, 5000, 3000},
    {5, "CheckSendF1", -1, SetupKind::CheckBox, "FrameEnter", "Send F1 when callsign box is empty", 500, 450, 3000, 250},
    {5, "CheckLogandSendF5", -1, SetupKind::CheckBox, "FrameEnter", "Log QSO and send F5 automatically", 500, 950, 3000, 250},
    {5, "LabelF5F6", -1, SetupKind::Label, "FrameEnter", "Send F6, then send F5 every Nth QSO (e.g., 1=every QSO, 4=every 4th QSO):", 800, 1500, 3000, 900},
    {5, "ComboF5F6", -1, SetupKind::DropList, "FrameEnter", "", 3900, 1550, 800, 0},
    {5, "CheckLogAndSendF6", -1, SetupKind::CheckBox, "FrameEnter", "Use Apostrophe Key to Log QSO and send F6", 500, 2250, 4000, 375},
    {6, "FrameDVK", -1, SetupKind::Frame, "", "Digital Voice Keyer (DVK)", 200, 700, 2200, 2500},
    {6, "LabelDVKActivate", -1, SetupKind::Label, "FrameDVK", "Activate DVK to Send:", 80, 250, 1750, 255},
    {6, "CheckDVKCQActivate", -1, SetupKind::CheckBox, "FrameDVK", " Messages (e.g., CQ's)", 130, 500, 1900, 255},
    {6, "CheckDVKCallActivate", -1, SetupKind::CheckBox, "FrameDVK", "Callsigns", 130, 800, 1700, 255},
    {6, "CheckDVKExchActivate", -1, SetupKind::CheckBox, "FrameDVK", "Exchanges", 130, 1100, 1700, 255},
    {6, "CheckDVKMicSwitch", -1, SetupKind::CheckBox, "FrameDVK", "DVK/Mic Switch On", 80, 1600, 1900, 255},
    {6, "LabelDVKMicPort", -1, SetupKind::Label, "FrameDVK", "Port:", 80, 1900, 450, 255},
    {6, "ComboDVKMicSwitchPort", -1, SetupKind::DropList, "FrameDVK", "", 600, 1900, 1455, 0},
    {6, "FrameDVKCallExch", -1, SetupKind::Frame, "", "DVK Callsigns - Exchanges", 2500, 700, 3600, 4000},
    {6, "LabelDVKCallFolder", -1, SetupKind::Label, "FrameDVKCallExch", "Wav files in:", 200, 350, 975, 255},
    {6, "TextDVKCallFolder", -1, SetupKind::TextBox, "FrameDVKCallExch", "", 1200, 320, 1500, 255},
    {6, "cmdDVKFolder", -1, SetupKind::Button, "FrameDVKCallExch", "Select", 2800, 350, 700, 255},
    {6, "LabelDVKOverlap", -1, SetupKind::Label, "FrameDVKCallExch", "", 200, 700, 1300, 255},
    {6, "HScrollDVKOverlap", -1, SetupKind::HScroll, "FrameDVKCallExch", "", 1600, 680, 1000, 255},
    {6, "FrameDVKMode", -1, SetupKind::Frame, "FrameDVKCallExch", "Enabled Modes", 80, 1400, 1500, 1460},
    {6, "CheckDVKNormal", -1, SetupKind::CheckBox, "FrameDVKMode", "Normal", 120, 360, 1095, 195},
    {6, "CheckDVKFast", -1, SetupKind::CheckBox, "FrameDVKMode", "Fast", 120, 720, 855, 195},
    {6, "CheckDVKMixed", -1, SetupKind::CheckBox, "FrameDVKMode", "Mixed", 120, 1080, 1215, 195},
    {6, "FrameDVKMixed", -1, SetupKind::Frame, "FrameDVKCallExch", "Mixed Mode Options", 1700, 1400, 1830, 1460},
    {6, "LabelMixedMode", -1, SetupKind::Label, "FrameDVKMixed", "Send fast when:", 240, 310, 1335, 255},
    {6, "CheckPrevious", -1, SetupKind::CheckBox, "FrameDVKMixed", "Previously worked", 120, 600, 1615, 255},
    {6, "CheckCallMatch", -1, SetupKind::CheckBox, "FrameDVKMixed", "In Call Match File", 120, 840, 1575, 375},
    {6, "FrameIcomDVK", -1, SetupKind::Frame, "", " Icom DVK ", 200, 3500, 2200, 1000},
    {6, "ComboIcomDVKPort", -1, SetupKind::DropList, "FrameIcomDVK", "", 650, 350, 1455, 0},
    {6, "LabelIcomDVKPort", -1, SetupKind::Label, "FrameIcomDVK", "Port: ", 200, 370, 700, 255},
    {7, "FrameWKSidetone", -1, SetupKind::Frame, "", " Sidetone ", 400, 800, 2100, 1700},
    {7, "OptionSidetone", 0, SetupKind::Option, "FrameWKSidetone", "Off", 400, 300, 1000, 195},
    {7, "OptionSidetone", 1, SetupKind::Option, "FrameWKSidetone", "On", 400, 600, 1000, 195},
    {7, "OptionSidetone", 2, SetupKind::Option, "FrameWKSidetone", "Paddle Only", 400, 900, 1500, 195},
    {7, "ComboSidetone", -1, SetupKind::DropList, "FrameWKSidetone", "", 1100, 1200, 800, 0},
    {7, "LblSidetone", -1, SetupKind::Label, "FrameWKSidetone", "Frequency", 150, 1250, 1000, 195},
    {7, "FrameWKPotSpeed", -1, SetupKind::Frame, "", " Pot Speed ", 400, 2800, 2100, 1600},
    {7, "LblWKPotSpeedMax", -1, SetupKind::Label, "FrameWKPotSpeed", "Maximum", 150, 360, 800, 195},
    {7, "LblWKShowMax", -1, SetupKind::Label, "FrameWKPotSpeed", "", 1000, 370, 300, 255},
    {7, "ScrollWKPotSpeedMax", -1, SetupKind::HScroll, "FrameWKPotSpeed", "", 1500, 370, 450, 255},
    {7, "LblWKPotSpeedMin", -1, SetupKind::Label, "FrameWKPotSpeed", "Minimum", 150, 950, 800, 195},
    {7, "LblWKShowMin", -1, SetupKind::Label, "FrameWKPotSpeed", "", 1000, 920, 300, 255},
    {7, "ScrollWKPotSpeedMin", -1, SetupKind::HScroll, "FrameWKPotSpeed", "", 1500, 910, 450, 255},
    {7, "FrameWKConfig", -1, SetupKind::Frame, "", " Config ", 3000, 800, 3000, 3000},
    {7, "LblWKKeyMode", -1, SetupKind::Label, "FrameWKConfig", "Key Mode", 150, 300, 1000, 195},
    {7, "ComboWKKeyMode", -1, SetupKind::DropList, "FrameWKConfig", "", 1850, 300, 1000, 0},
    {7, "lblWKDashDotRatio", -1, SetupKind::Label, "FrameWKConfig", "Dash/Dot Ratio", 150, 750, 1700, 195},
    {7, "lblWKWeighting", -1, SetupKind::Label, "FrameWKConfig", "Weighting (percent)", 150, 1150, 1700, 195},
    {7, "lblWKKeyComp", -1, SetupKind::Label, "FrameWKConfig", "Add to Chars (msec)", 150, 1550, 1700, 195},
    {7, "LblWKLeadTime", -1, SetupKind::Label, "FrameWKConfig", "PTT Lead Time (msec)", 150, 2050, 1700, 195},
    {7, "LblWKTailTime", -1, SetupKind::Label, "FrameWKConfig", "PTT Tail Time (msec)", 150, 2450, 1700, 195},
    {7, "FrameWKPort", -1, SetupKind::Frame, "", "CW/ PTT Output", 3000, 4000, 3000, 800},
    {7, "OptionWKPort", 0, SetupKind::Option, "FrameWKPort", "Port 1", 360, 240, 1215, 200},
    {7, "OptionWKPort", 1, SetupKind::Option, "FrameWKPort", "Port 2", 360, 480, 1215, 200},
    {7, "lblWKShowDashDotRatio", -1, SetupKind::Label, "FrameWKConfig", "", 1850, 760, 500, 255},
    {7, "ScrollWKDashDotRatio", -1, SetupKind::HScroll, "FrameWKConfig", "", 2400, 760, 450, 255},
    {7, "lblWKShowWeighting", -1, SetupKind::Label, "FrameWKConfig", "", 1850, 1160, 500, 255},
    {7, "ScrollWKWeighting", -1, SetupKind::HScroll, "FrameWKConfig", "", 2400, 1160, 450, 255},
    {7, "lblWKShowKeyComp", -1, SetupKind::Label, "FrameWKConfig", "", 1850, 1560, 500, 255},
    {7, "ScrollWKKeyComp", -1, SetupKind::HScroll, "FrameWKConfig", "", 2400, 1560, 450, 255},
    {7, "LblWKShowLead", -1, SetupKind::Label, "FrameWKConfig", "", 1850, 2060, 500, 255},
    {7, "ScrollWKLeadTime", -1, SetupKind::HScroll, "FrameWKConfig", "", 2400, 2060, 450, 255},
    {7, "lblWKShowTail", -1, SetupKind::Label, "FrameWKConfig", "", 1850, 2460, 500, 255},
    {7, "ScrollWKTailTime", -1, SetupKind::HScroll, "FrameWKConfig", "", 2400, 2460, 450, 255},
    };
    // The table is built on the first call and lives until the program ends, so the reference
    // stays valid. Each frame's row comes before the rows that name it as parent; keep that order
    // when adding rows, so that code walking the list once meets a parent before its children.
    // Every DropList and EditCombo row has a height of 0, so the table alone does not tell how
    // tall a combo is.
    return rows;
}

// Takes out the rows called name and the rows whose parent is name, so a frame goes together with
// the controls directly inside it. It works one level deep: removing FrameInsta would take Frame8
// along but leave OldCallsBox, SelectButton and SaveButton with a parent that is gone. The frames
// removed below contain no other frames, so one call each is enough.
void Remove(std::vector<SetupControlDef>& rows, const std::string& name) {
    // Names are compared exactly, capitals included, and the index is ignored, so a shared name
    // such as OptionSCP would lose its rows 0, 1 and 2 together. The remaining rows keep their
    // order but move up in the vector, so an iterator into rows taken before the call should not
    // be used after it.
    std::erase_if(rows, [&](const SetupControlDef& d) { return d.name == name || d.parent == name; });
}

// Changes the top and leaves the rest of the row alone. The value counts from the parent's corner:
// 700 for CheckPTTByRigControl means 700 below the corner of FrameRadio, which itself lies at 900.
void MoveTop(std::vector<SetupControlDef>& rows, const std::string& name, int top) {
    // Each row with the name is set, so controls sharing a name would all land at one height. The
    // names moved below occur once each.
    for (auto& d : rows)
        if (d.name == name) d.top = top;
}

}  // namespace

// The three flags work independently and touch different groups, 6, 7 and 3, so the order of the
// three steps does not matter. With all of them false the list is seven rows shorter: three for
// FrameIcomDVK, three for FrameWKPort and one for CheckSSBPTTbyWinkey.
std::vector<SetupControlDef> SetupLayout(const BuildProfile& build) {
    // This has to be a copy, since the table is shared by all calls. Each call starts from the
    // full set of rows, and nothing done for one build carries over to the next.
    std::vector<SetupControlDef> rows = CurrentLayout();
    // Drops the frame, ComboIcomDVKPort and LabelIcomDVKPort. No other row has to move: FrameDVK
    // above it ends at 700 + 2500 = 3200, and this frame starts at 3500. Code that looks up the
    // combo by name must expect to find none in such a build.
    if (!build.HasIcomVoiceLine) Remove(rows, "FrameIcomDVK");
    // Drops the frame and both OptionWKPort rows. It sits below FrameWKConfig, which ends at 800 +
    // 3000 = 3800, so nothing needs to close up. The rows listed after it in the table belong to
    // FrameWKConfig and stay.
    if (!build.HasWinkeyOutputChoice) Remove(rows, "FrameWKPort");
    // The steps in this block belong together. Replacing the first box without removing the second
    // would make them overlap, as the new one runs from 1470 to 1725 and the SSB one starts at
    // 1570. The moves then spread the remaining controls over the freed height.
    if (!build.SplitWinkeyPTT) {
        // One "Use Winkey for CW" box where the current build has one for CW and one for SSB.
        auto at = std::find_if(rows.begin(), rows.end(), [](const auto& d) { return d.name == "CheckCWPTTbyWinkey"; });
        // Overwriting the row in its slot keeps its place in the list, after Label8 and ahead of
        // Label12. The caption stays the same but the name changes, so in such a build a search
        // for CheckCWPTTbyWinkey finds nothing. The write comes before Remove, because erasing
        // rows can invalidate the iterator. The test against end() prevents a write past the list
        // if the table's row is ever renamed.
        if (at != rows.end()) {
            *at = SetupControlDef{3, "CheckPTTbyWinkey", -1, SetupKind::CheckBox, "FrameRadio", "Use Winkey for CW",
                                  200, 1470, 1800, 255};
        }
        // This is a single box without children, so one row goes. CheckSSBPTT, the "SSB On" box,
        // stays, as only whole names match.
        Remove(rows, "CheckSSBPTTbyWinkey");
        // The two boxes above stay at 350 and end at 605. This one now runs from 700 to 955, which
        // leaves a gap of 95 instead of 45.
        MoveTop(rows, "CheckPTTByRigControl", 700);
        // The label and its combo share a line and both go down by 100, the label from 1000 to
        // 1100 and the combo from 950 to 1050. Change them together, so that the label stays 50
        // lower than the combo.
        MoveTop(rows, "Label8", 1100);
        MoveTop(rows, "ComboPTTPort", 1050);
        // The delay scrolls under this heading are not moved and start at 2150. At 1870 with a
        // height of 255 the heading ends at 2125, just above them, and it starts 145 below the end
        // of the new box.
        MoveTop(rows, "Label12", 1870);
    }
    // The caller owns this list and can change it without affecting the table. Parents still come
    // before their children, because the steps above only drop rows or alter them in place.
    return rows;
}

}  // namespace zob
