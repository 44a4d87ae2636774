/*
 * Lays out the multiplier window for the contest of the log just loaded. PaintAfterLoad first
 * measures the character cell into the window state, because the prefix scroll bar is placed in
 * units of it. One switch on the contest's load form then picks what is painted, and some forms
 * also show a companion window and tick its menu item in the main window's model. The county list
 * is decided apart from that switch.
 */
#include "app/MultLoadStage.h"

#include "contests/Contest.h"
#include "contests/MultWindowRules.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"
#include "views/MultViews.h"

namespace zob {

namespace {

// WPX: the prefix scroll bar sized by the character cell, its range the worked prefixes; its
// change handler stays quiet while the value is set.
void SetUpPrefixScroll(ProgramState& s, ViewMultModel& m) {
    const Single w = s.win.CharWidth, h = s.win.CharHeight;
    m.SetScrollVisible(true);
    // The casts drop fractions: a cell of 9 by 20 gives 234, 10, 22 (from 22.5) and 100.
    m.SetScrollPlace(static_cast<int>(26 * w), static_cast<int>(h / 2), static_cast<int>(2.5 * w),
                     static_cast<int>(5 * h));
    m.SetScrollRange(1, s.calls.WPXPrefixCount, 5, 30);
    s.win.PrefixScrollEnabled = false;
    m.SetScrollValue(1);
}

// Hides the scroll bar that SetUpPrefixScroll shows, so it does not stay over the country lines
// after a prefix contest.
void CountryLines(MultViews& v, const char* caption) {
    v.ViewMult().SetCaption(caption);
    v.ViewMult().SetScrollVisible(false);
    v.ShowMultHeader();
}

}  // namespace

void MultLoadStage::PaintAfterLoad(ProgramState& s, LogWindows& w) {
    ViewMultModel& m = views_.ViewMult();
    LogFormModel& form = w.LogForm.Model();
    // The character cell, and a fresh window has no prefix page on screen.
    m.Canvas().SetFixedFont();
    // Measured after the font is set, since the size depends on it; one letter is enough in a
    // fixed font.
    s.win.CharWidth = static_cast<Single>(m.Canvas().TextWidth("A"));
    s.win.CharHeight = static_cast<Single>(m.Canvas().TextHeight());
    s.win.LastShownPrefix.clear();

    // The contest.
    const Contest* contest = ContestWithWindows(s.contest);
    Int16 band = s.radio.CurBand;
    switch (MultLoadFormOf(s.contest)) {
        case MultLoadForm::CountryLines:
            // Without a contest, or with a height of zero or less, the window keeps the height it
            // has.
            if (contest && contest->CountryWindowHeight() > 0) m.SetHeight(contest->CountryWindowHeight());
            CountryLines(views_, "Countries");
            break;
        case MultLoadForm::ARRLMap:
            m.SetHeight(2700);
            views_.ShowARRLMults(band);
            w.ViewARRLUSVEMults.Show();
            form.mnuViewARRLUSVEMults.checked = true;
            views_.ShowARRLUSVEMults();
            break;
        case MultLoadForm::HomeCountyGrid:
            views_.DrawCountyGrid(CountyGrid::Home);
            break;
        case MultLoadForm::HomeCallAreaMap:
            views_.DrawCallAreaMap(CallAreaMap::Home);
            break;
        case MultLoadForm::CountriesAndZones: {
            CountryLines(views_, "Countries and Zones");
            w.ViewZnCty.Show();
            form.mnuViewZnCty.checked = true;
            views_.ZnCtyHeader();
            std::string tab = "1";
            views_.ShowZnCty(tab);
            break;
        }
        case MultLoadForm::SprintMap:
            views_.DrawCallAreaMap(CallAreaMap::Sprint);
            break;
        case MultLoadForm::NAQPMap:
            views_.ShowNAQPMap(band);
            break;
        case MultLoadForm::TenMeterMap:
            // Band 8 passes 1, band 9 passes 2.
            views_.Show10mMults(band < 9 ? 1 : 2);
            break;
        case MultLoadForm::SSMap:
            views_.DrawCallAreaMap(CallAreaMap::SS);
            break;
        case MultLoadForm::PrefixPages:
            SetUpPrefixScroll(s, m);
            m.SetCaption("Prefix Check");
            // The first page matches the scroll value 1 set just before.
            views_.ShowPrefixPage(1);
            break;
        case MultLoadForm::Hidden:
            m.Hide();
            // The menu item is disabled along with the hidden window; no other case here enables
            // it again.
            form.mnuViewMults.enabled = false;
            break;
        case MultLoadForm::PAQPCountyGrid:
            views_.DrawCountyGrid(CountyGrid::PAQP);
            break;
        case MultLoadForm::NEQPCountyGrid:
            views_.DrawCountyGrid(CountyGrid::NEQP);
            break;
        case MultLoadForm::Untouched:
            break;
    }
    // Runs after the switch, so the list can come on top of whichever form was painted.
    if (contest && contest->FillsCountyList()) views_.DrawCountyList();

    // The statistics window, not shown.
    w.QSOStats.Load();
}

}  // namespace zob
