// The painters of the multiplier windows: ViewMult's country and zone lines, its maps, county grids
// and worked-prefix pages, the county list of MVCTY, the zones-and-countries window and the US/VE
// grid. They read the program state and write the windows' models; the entry box, the commit, the
// band keys and the load call them. No painter takes the keyboard from the entry box.
#pragma once

#include <string>

#include "base/Types.h"
#include "entry/StationActions.h"
#include "refdata/WorkedPrefixes.h"
#include "views/PaintedWindow.h"

namespace zob {

struct ProgramState;
class MainWindowView;

// The call-area maps that the load draws (the home contest in the state, Sprint, Sweepstakes).
enum class CallAreaMap { Home, Sprint, SS };
// The county grids that the load draws for a station outside the party's area.
enum class CountyGrid { Home, PAQP, NEQP };

class MultViews : public PrefixScrollRange {
  public:
    MultViews(ProgramState& st, ViewMultModel& viewMult, PaintedWindow& mvcty, ZnCtyModel& viewZnCty,
              PaintedWindow& usve, MainWindowView* logForm = nullptr);

    ViewMultModel& ViewMult() { return viewMult_; }
    PaintedWindow& MVCTY() { return mvcty_; }
    ZnCtyModel& ViewZnCty() { return znCty_; }
    PaintedWindow& ViewARRLUSVEMults() { return usve_; }

    // Country and zone lines.
    void ClearMultWindow();
    void ShowMultHeader();
    // Paints the country line, the name line and (not in ARRL DX) the zone line; returns the zone
    // the call gave (zoneOut), else zoneIn.
    Int16 ShowCountryRow(const std::string& call, Int16 country, Int16 zoneIn);
    void ShowCountryStatus(Int16 country);

    // Maps of a band-mode or (10 m) a mode: 1 CW, other values phone.
    void ShowNAQPMap(Int16 bandMode);
    void ShowARRLMults(Int16 bandMode);
    void Show10mMults(Int16 mode);
    // The maps and grids that only a load draws in full, and the county list in MVCTY.
    void DrawCallAreaMap(CallAreaMap map);
    void DrawCountyGrid(CountyGrid grid);
    void DrawCountyList();

    // The worked-prefix page from list entry `start` on; nothing when it starts with the prefix on
    // screen.
    void ShowPrefixPage(Int16 start);
    // The callers' request: the scroll bar is moved to the index first (its change handler is
    // quiet), then the page is shown.
    void ScrollToPrefixPage(Int16 index);
    void ViewMult_VScroll1_Change();
    void SetPrefixScrollMax(int maximum) override;

    // A new multiplier's cell over what the load drew, in a colour number (MapColorWorked).
    void WriteMultCell(const MultCell& cell, Int16 colour);

    // Zones-and-countries window: the band header; the zones or the chosen continent's countries,
    // red where still needed on the chosen radio's band-mode. `tab` receives the chosen tab.
    void ZnCtyHeader();
    void ShowZnCty(std::string& tab);
    // US/VE window: the band header; the 63 US/VE multipliers grouped by call area.
    void ARRLUSVEHeader();
    void ShowARRLUSVEMults();

  private:
    struct MapSpec;
    void PaintBandMap(const MapSpec& spec, int flagColumn, const std::string& caption);
    void PrintBandColumns(TextCanvas& c, int first, int last, int (*count)(const ProgramState&, int, int),
                          int row);
    std::string HeadingText(Int16 country);
    bool CountryOk(Int16 country) const;
    void GiveFocusBack();

    ProgramState& st_;
    ViewMultModel& viewMult_;
    PaintedWindow& mvcty_;
    ZnCtyModel& znCty_;
    PaintedWindow& usve_;
    MainWindowView* logForm_;
};

// The multiplier members of the entry box's and the commit's view seams, painted by MultViews; the log
// browser's and the partial-check window's members are a subclass's.
class MultLogViews : public LogViewSeams {
  public:
    explicit MultLogViews(MultViews& mult) : mult_(mult) {}
    PrefixScrollRange* PrefixScroll() override { return &mult_; }
    void ClearMultWindow() override { mult_.ClearMultWindow(); }
    void ShowMultHeader() override { mult_.ShowMultHeader(); }
    Int16 ShowCountryRow(const std::string& text, Int16 country, Int16 zone, Int16) override {
        return mult_.ShowCountryRow(text, country, zone);
    }
    void ShowCountryStatus(Int16 country) override { mult_.ShowCountryStatus(country); }
    void ZnCtyHeader() override { mult_.ZnCtyHeader(); }
    void ShowZnCty(const std::string& text) override {
        std::string tab = text;
        mult_.ShowZnCty(tab);
    }
    void Show10mMults(Int16 mode) override { mult_.Show10mMults(mode); }
    void WriteMultCell(const MultCell& cell, Int16 colour) override { mult_.WriteMultCell(cell, colour); }
    void ShowARRLUSVEMults() override { mult_.ShowARRLUSVEMults(); }
    void ShowPrefixPage(Int16 index) override { mult_.ScrollToPrefixPage(index); }
    void ShowNAQPMap(Int16 bandMode) override { mult_.ShowNAQPMap(bandMode); }
    void ShowARRLMults(Int16 bandMode) override { mult_.ShowARRLMults(bandMode); }

  protected:
    MultViews& mult_;
};

}  // namespace zob
