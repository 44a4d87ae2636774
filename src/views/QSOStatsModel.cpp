/*
 * Turns the running score and the log into the label texts and positions of the statistics window.
 * LayoutQSOStats gives the labels their starting captions and places, and UpdateQSOStats builds a
 * fresh set of changes from the same contest face. A Builder carries one such update: the face
 * selects the table that fills the columns, then the column places, time lines and rate lines are
 * added. RefreshQSOStats loads the window before it applies the result. Nothing here changes the
 * program state.
 */
#include "views/QSOStatsModel.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/TextRoutines.h"
#include "contests/StatsFaces.h"
#include "logfile/DateCode.h"
#include "logfile/LogCopy.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

// EndMinute moves on to the next contest day only while the day is below this number.
constexpr int kContestDayCap = 18;

// The break goes between lines only, and an empty string still takes up a line. The tables rely on
// this to keep their rows level when a column has no figure for one.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += kStatsLineBreak;
        out += lines[i];
    }
    return out;
}

std::string Num(long long n) { return std::to_string(n); }
// Only the exact text "0" is replaced, so a rate that already reads "--" passes through unchanged.
std::string ZeroAsDashes(const std::string& t) { return t == "0" ? "--" : t; }
std::string CountOrDashes(long long n) { return ZeroAsDashes(Num(n)); }
std::string Pair(const std::string& phone, const std::string& cw) { return phone + "/" + cw; }

// At least two digits: "05", "12", "125".
std::string TwoDigits(long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld", n);
    return buf;
}

// Whole hours and remaining minutes of t minutes, "hh:mm". The minutes are brought to a whole number
// before they are split, so 59.7 minutes read 01:00, never 00:60.
std::string HoursMinutes(double t, bool dropOneLeadingZero) {
    // Rounded first, then split: 125.4 becomes 125, which gives 2 hours and 5 minutes, "02:05".
    const long m = static_cast<long>(std::nearbyint(t));
    const long h = m / 60;
    std::string hh = TwoDigits(h);
    // One zero at most is removed, so "05:30" becomes "5:30" and "00:12" becomes "0:12".
    if (dropOneLeadingZero && hh.size() > 1 && hh[0] == '0') hh.erase(0, 1);
    return hh + ":" + TwoDigits(m - 60 * h);
}

// The points a QSO's record gives, in tenths where the contest keeps tenths.
long QSOPointsOf(const ProgramState& s, int n, bool tenths) {
    // Only the first character of the points field counts; a blank or other non-digit is worth 0.
    const char c = LoggedEntry(s, n).Points.View()[0];
    const int d = (c >= '0' && c <= '9') ? c - '0' : 0;
    if (!tenths) return d;
    // In tenths a recorded 3 stands for one and a half points and gives 15; other digits are
    // multiplied by ten, so 2 gives 20.
    return d == 3 ? 15 : 10L * d;
}

// Brings a sum made by QSOPointsOf back to points: 45 in tenths is 4.5.
double PointsFigure(long sum, bool tenths) { return tenths ? sum / 10.0 : static_cast<double>(sum); }

// The work of one update. It keeps references to the state and the face, so both must outlive it,
// and collects its results in out. A label that no method writes keeps the default values of the
// fresh QSOStatsUpdate.
struct Builder {
    const ProgramState& s;
    const StatsFace& face;
    QSOStatsUpdate out;

    const ScoreData& sc() const { return s.score; }
    int QSOs() const { return s.log.QSONr - 1; }
    int Q(int bm) const { return sc().QSOsPerBandMode[bm]; }
    float Min(int bm) const { return sc().OnTimeByBandMode[bm]; }
    void Text(int label, std::string text) { out.labels[static_cast<std::size_t>(label)].text = std::move(text); }
    void Place(int label, int left, bool visible) {
        auto& l = out.labels[static_cast<std::size_t>(label)];
        l.left = left;
        l.visible = visible;
    }
    // Band-modes 1 to 8 are CW and the phone ones follow 8 higher, so with the offset slot 3 reads
    // index 11.
    int PhoneOffset() const { return face.phoneOffset && s.contest.ModeAllowed[1] ? 8 : 0; }

    // Rows are band, QSOs, minutes, rate and multipliers. The total column leaves the minutes and
    // rate rows blank, and a band without QSOs gets no text.
    void PerBand() {
        Text(LabelAll, Join({"All", Num(QSOs()), "", "", Num(sc().TotalMults)}));
        const int first = face.firstSlot, last = face.lastSlot;
        for (int slot = first; slot <= last; ++slot) {
            const int bm = slot + PhoneOffset();
            if (Q(bm) <= 0) continue;
            Text(BMTotal(slot), Join({s.ref.BandNames[slot], Num(Q(bm)), MinutesToHM(Min(bm)),
                                      StatsRateText(Q(bm), Min(bm)), Num(sc().MultsByBandMode[bm])}));
        }
    }

    // Each paired figure is phone first, then CW, for one band. The rows are QSOs, QSO rate, point
    // rate and multipliers, the last summed over both modes.
    void PartyBothModes() {
        // Where the contest keeps tenths, the CW points are rounded to a whole number before the
        // rate is taken from them.
        const double cwPts = face.tenthPoints ? std::nearbyint(face.cwPointsFactor * sc().CWQSOCount)
                                              : face.cwPointsFactor * sc().CWQSOCount;
        const double phPts = face.phonePointsFactor * sc().SSBQSOCount;
        const float hP = sc().OnTimePhone, hC = sc().OnTimeCW;
        Text(LabelAll, Join({"All", Pair(Num(sc().SSBQSOCount), Num(sc().CWQSOCount)),
                             Pair(StatsRateText(sc().SSBQSOCount, hP), StatsRateText(sc().CWQSOCount, hC)),
                             Pair(StatsRateText(phPts, hP), StatsRateText(cwPts, hC)), Num(sc().TotalMults)}));
        // BandModePoints is held in tenths for such a contest and must be scaled down before it
        // becomes a rate.
        const double div = face.tenthPoints ? 10.0 : 1.0;
        for (int slot = 1; slot <= 8; ++slot) {
            const int c = slot, p = slot + 8;
            // A band is left out only when both modes are empty; with 12 phone QSOs and no CW it
            // shows "12/--".
            if (Q(p) <= 0 && Q(c) <= 0) continue;
            const auto pts = [&](int bm) { return StatsRateText(sc().BandModePoints[bm] / div, Min(bm)); };
            Text(BMTotal(slot),
                 Join({s.ref.BandNames[slot], Pair(CountOrDashes(Q(p)), CountOrDashes(Q(c))),
                       Pair(StatsRateText(Q(p), Min(p)), StatsRateText(Q(c), Min(c))), Pair(pts(p), pts(c)),
                       CountOrDashes(sc().MultsByBandMode[p] + sc().MultsByBandMode[c])}));
        }
    }

    void Generic() {
        int countries = 0;
        // A country worked in both modes counts once here, and once however many bands it was
        // worked on, so this total can be lower than the sum of the band columns.
        for (int i = 1; i <= MaxCountries; ++i)
            if (sc().SSBQSOsByCountry[i] > 0 || sc().CWQSOsByCountry[i] > 0) ++countries;
        Text(LabelAll, Join({"All", Pair(Num(sc().SSBQSOCount), Num(sc().CWQSOCount)),
                             Pair(StatsRateText(sc().SSBQSOCount, sc().OnTimePhone),
                                  StatsRateText(sc().CWQSOCount, sc().OnTimeCW)),
                             Num(countries)}));
        for (int slot = 1; slot <= 11; ++slot) {
            const int c = s.ref.CWBandIndex[slot], p = s.ref.SSBBandIndex[slot];
            // The index tables may hold no band-mode for a slot; such a slot is skipped before Q
            // and Min use the index on their arrays.
            if (c < 1 || c > BandModeCount || p < 1 || p > BandModeCount) continue;
            if (Q(p) <= 0 && Q(c) <= 0) continue;
            Text(BMTotal(slot),
                 Join({s.ref.BandNames[slot], Pair(CountOrDashes(Q(p)), CountOrDashes(Q(c))),
                       Pair(StatsRateText(Q(p), Min(p)), StatsRateText(Q(c), Min(c))),
                       Pair(CountOrDashes(sc().CountriesByBandMode[p]), CountOrDashes(sc().CountriesByBandMode[c]))}));
        }
    }

    // A single-band table: the first two band columns serve as CW and phone, and band-modes 1 and
    // 9 supply their figures. With 100 CW and 50 phone QSOs the points are 400 and 100, and the
    // total rate uses 500 over the time of both modes.
    void TenMeter() {
        // 32 bits: four points a CW QSO pass 16 bits above 8191 CW QSOs.
        const long cwPts = 4L * sc().CWQSOCount, phPts = 2L * sc().SSBQSOCount;
        const float hC = sc().OnTimeCW, hP = sc().OnTimePhone, hT = hC + hP;
        const std::string cwRate = ZeroAsDashes(StatsRateText(sc().CWQSOCount, hC));
        const std::string cwPtsRate = ZeroAsDashes(StatsRateText(static_cast<double>(cwPts), hC));
        const std::string phRate = ZeroAsDashes(StatsRateText(sc().SSBQSOCount, hP));
        const std::string phPtsRate = ZeroAsDashes(StatsRateText(static_cast<double>(phPts), hP));
        Text(LabelAll, Join({"ALL", Num(QSOs()), StatsRateText(QSOs(), hT),
                             StatsRateText(static_cast<double>(cwPts + phPts), hT),
                             CountOrDashes(sc().TenMultsSSB + sc().TenMultsCW),
                             CountOrDashes(sc().MultsByBandMode[1] + sc().MultsByBandMode[9])}));
        Text(BMTotal(1), Join({"CW", CountOrDashes(sc().CWQSOCount), cwRate, cwPtsRate,
                               CountOrDashes(sc().TenMultsCW), CountOrDashes(sc().MultsByBandMode[1])}));
        Text(BMTotal(2), Join({"PH", CountOrDashes(sc().SSBQSOCount), phRate, phPtsRate,
                               CountOrDashes(sc().TenMultsSSB), CountOrDashes(sc().MultsByBandMode[9])}));
    }

    void Points() {
        // Zero until there is a QSO and a multiplier, which also keeps the division away from an
        // empty log.
        const float perQSO = s.log.QSONr > 1 && sc().TotalMults > 0
                                 ? static_cast<float>(static_cast<double>(sc().QSOPoints) / QSOs())
                                 : 0.0f;
        // The two blanks hold the places of the QSO rate and point rate rows, which only the band
        // columns fill, so that the multiplier rows below stay level.
        std::vector<std::string> all{"All", Num(QSOs()), Num(sc().QSOPoints), FormatRate(perQSO), "", ""};
        // With CQ zones the last row splits in two, countries then zones, in the total column and
        // the band columns alike.
        if (face.cqZones) {
            long countries = 0, zones = 0;
            for (int slot = 1; slot <= 6; ++slot) {
                countries += sc().CountriesByBandMode[slot + PhoneOffset()];
                zones += sc().ZonesByBandMode[slot + PhoneOffset()];
            }
            all.push_back(Num(countries));
            all.push_back(Num(zones));
        } else {
            all.push_back(Num(sc().TotalMults));
        }
        Text(LabelAll, Join(all));
        for (int slot = 1; slot <= 6; ++slot) {
            const int bm = slot + PhoneOffset();
            if (Q(bm) <= 0) continue;
            std::vector<std::string> col{s.ref.BandNames[slot], Num(Q(bm)), Num(sc().PointsPerBandMode[bm]),
                                         FormatRate(sc().AvgPointsPerBandMode[bm]), StatsRateText(Q(bm), Min(bm)),
                                         StatsRateText(sc().BandModePoints[bm], Min(bm))};
            if (face.cqZones) {
                col.push_back(Num(sc().CountriesByBandMode[bm]));
                col.push_back(Num(sc().ZonesByBandMode[bm]));
            } else {
                col.push_back(Num(sc().MultsByBandMode[bm]));
            }
            Text(BMTotal(slot), Join(col));
        }
    }

    // The columns of the active bands, 700 twips apart from 1800 in slot order.
    void PlaceColumns() {
        // One step before the first column, because the step is added ahead of placing. With only
        // slots 1 and 3 enabled they land at 1800 and 2500; a disabled band is hidden and takes no
        // room.
        int pos = 1100;
        for (int slot = 1; slot <= 11; ++slot) {
            if (s.contest.BandEnabled[slot]) {
                pos += 700;
                Place(BMTotal(slot), pos, true);
            } else {
                out.labels[static_cast<std::size_t>(BMTotal(slot))].visible = false;
            }
        }
        // Must follow the loop, which hides this label when slot 2 is disabled. The phone column
        // then stands one step right of the last enabled band.
        if (face.table == StatsTable::TenMeter) Place(BMTotal(2), pos + 700, true);
    }

    void TimeLines() {
        auto& onBand = out.labels[OnBandTimeLabel];
        onBand.text = face.onBandPrefix + HoursMinutes(sc().OnBandMinutes, false);
        onBand.left = face.onBandLeft;
        if (face.extra == StatsExtraLines::SSBCW)
            Text(Label1, "SSB/CW: " + HoursMinutes(sc().OnTimePhone, true) + "/" + HoursMinutes(sc().OnTimeCW, true));
        if (face.extra == StatsExtraLines::WPXRegions) {
            const std::string region = s.contest.OwnIsW    ? "USA: "
                                       : s.contest.OwnIsVE ? "CAN: "
                                                           : "   " + s.contest.OwnContinent + ": ";
            Text(Label2, region + Num(sc().SameContinentQSOs));
            // The remainder of the log, so this line and the one above add up to all QSOs: 300
            // with 120 on the own continent leaves 180.
            Text(Label3, "DX: " + Num(QSOs() - sc().SameContinentQSOs));
        }
    }

    // The minute the rate windows end at: the present minute when the clock is asked and the last QSO
    // is less than the off-time threshold ago, else the last QSO's minute.
    int EndMinute(bool UseNow, Clock& clock) const {
        // The index is held at 0 or above, so a next-QSO number of 0 cannot read before the array.
        const int last = sc().QSOMinutes[s.log.QSONr - 1 < 0 ? 0 : s.log.QSONr - 1];
        if (!UseNow) return last;
        const UtcMoment utc = UtcFromClock(clock.Now(), s.settings.IsGMTFlag, s.settings.TimeCorrection);
        const int minuteOfDay = utc.hour * 60 + utc.minute;
        int present = minuteOfDay;
        if (QSOs() >= 1) {
            int day = s.contest.ContestDay;
            // A clock date that differs from the last QSO's date counts as one day later. With
            // contest day 1, a last QSO at 23:55 (minute 1435) and the clock at 00:05, the present
            // is 1440 + 5 = 1445, ten minutes on.
            if (utc.dateCode != LoggedEntry(s, s.log.QSONr - 1).QSODate && day < kContestDayCap) ++day;
            present = (day - 1) * 1440 + minuteOfDay;
        }
        // A gap equal to the threshold already counts as off time and returns the last QSO's
        // minute.
        return present - last < s.contest.OffTimeThreshold ? present : last;
    }

    // Both ends are included; a first number above the last gives 0.
    long PointsSum(int first, int last) const {
        long sum = 0;
        for (int n = first; n <= last; ++n) sum += QSOPointsOf(s, n, face.tenthPoints);
        return sum;
    }

    // The caller supplies points already scaled to the wanted figure. WholeNumberText leaves a
    // zero blank, so nothing follows the slash then.
    std::string WithPoints(const std::string& head, const std::string& qsos, double points) const {
        return face.pointsInRates ? head + qsos + "/" + WholeNumberText(points) : head + qsos;
    }

    // Each line is written only when its figure can be computed; otherwise its text in the update
    // stays unset. QSONr is the number of the next QSO, so the log runs from 1 to nr - 1.
    void RateLines(bool UseNow, Clock& clock) {
        const int nr = s.log.QSONr;
        const int end = EndMinute(UseNow, clock);
        // Last 10.
        if (nr > 11) {
            // The ten QSOs are nr - 10 to nr - 1. With nr 21 they are 11 to 20, and a span of 5
            // minutes gives 600 / 5 = 120 an hour. A span of zero is skipped, as it would divide
            // by zero.
            const int span = end - sc().QSOMinutes[nr - 10];
            if (span > 0) {
                const double pts = PointsFigure(PointsSum(nr - 10, nr - 1), face.tenthPoints) * 60.0 / span;
                Text(Last10Label, WithPoints("Last 10: ", WholeNumberText(600.0 / span), pts));
            }
        }
        // Overall.
        if (sc().OnTimeMinutes > 0) {
            const double on = sc().OnTimeMinutes;
            // Cut, not rounded, before WholeNumberText sees it: 100 QSOs in 70 minutes is 85.7 an
            // hour and shows 85.
            const double qRate = std::trunc(QSOs() / on * 60.0);
            const double points = face.tenthPoints ? sc().QSOPoints / 10.0 : static_cast<double>(sc().QSOPoints);
            Text(OverallLabel, WithPoints("Overall: ", WholeNumberText(qRate), std::trunc(points / on * 60.0)));
        }
        Text(OnTimeLabel, "     Total: " + HoursMinutes(sc().OnTimeMinutes, false));
        // Last hour.
        if (nr <= 1) return;
        const int start = end - 60;
        // When the hour would begin before the first QSO, no last-hour figure is written. This
        // test also guarantees that the search below has a QSO at or before the start.
        if (start < sc().QSOMinutes[1]) return;
        // Binary search for the first QSO of the hour; it needs QSOMinutes in rising order. For
        // minutes 10, 20, 50, 90 and an end of 90 the start is 30: the bounds cross at low 3 and
        // high 2, middle is 2, so first is 3 and the count is 5 - 3 = 2.
        int low = 1, high = nr - 1, first = 0;
        while (true) {
            const int middle = (low + high) / 2;
            if (high < low) {
                first = middle + 1;
                break;
            }
            if (sc().QSOMinutes[middle] == start) {
                first = middle;
                break;
            }
            if (start >= sc().QSOMinutes[middle])
                low = middle + 1;
            else
                high = middle - 1;
        }
        const std::string count = Num(nr - first);
        // The window is exactly an hour long, so the plain count and point sum are already hourly
        // rates.
        Text(LastHrLabel, face.pointsInRates
                              ? "Last Hr: " + count + "/" +
                                    WholeNumberText(PointsFigure(PointsSum(first, nr - 1), face.tenthPoints))
                              : "Last Hr: " + count);
    }
};

}  // namespace

// The name table leaves out the eleven band columns, whose names are built from their number.
// Labels after them are therefore shifted: the one right after BMTotal11 reads entry 2,
// "RatesLabel". A number from StatsLabelCount on gives an empty name.
std::string StatsLabelName(int label) {
    static const char* const kNames[] = {"Modelabel",   "LabelAll",     "RatesLabel", "LastHrLabel",
                                         "Last10Label", "OverallLabel", "TimeLabel",  "OnBandTimeLabel",
                                         "OnTimeLabel", "Label1",       "Label2",     "Label3",
                                         "Label4"};
    if (label >= BMTotal1 && label <= BMTotal11) return "BMTotal" + std::to_string(label - BMTotal1 + 1);
    if (label < BMTotal1) return kNames[label];
    if (label > BMTotal11 && label < StatsLabelCount) return kNames[label - BMTotal11 + 1];
    return "";
}

std::string StatsRateText(double count, float minutes) {
    // h > 0.01 hours, asked in minutes so that 0.6 minutes is exactly the limit.
    if (!(minutes > 0.6f)) return "--";
    // The fraction is dropped: 50 QSOs in 35 minutes is 85.7 and shows "85".
    const double rate = std::trunc(count * 60.0 / static_cast<double>(minutes));
    std::string t = Num(static_cast<long long>(rate));
    // The text is held to three characters, so a rate of 1000 or more reads "999".
    return t.size() > 3 ? "999" : t;
}

std::string WholeNumberText(double value) {
    const double r = std::nearbyint(value);
    // A value that rounds to zero, such as 0.4, gives an empty text. Infinity and NaN must be
    // caught here because converting them to an integer is undefined.
    if (r == 0.0 || !std::isfinite(r)) return "";
    return Num(static_cast<long long>(r));
}

QSOStatsLayout LayoutQSOStats(const ProgramState& s) {
    QSOStatsLayout layout;
    const StatsFace* face = FindStatsFace(s.contest.ContestType);
    // A contest type without a face still gets a complete layout, borrowed from ARRLDX, while
    // UpdateQSOStats returns an empty update for it.
    if (!face) face = FindStatsFace(ARRLDX);
    const int R = face->RatesTop;
    layout.RatesTop = R;
    auto& L = layout.labels;

    L[Modelabel] = {face->rowCaptions, 30, 30, true, false, 0, 0, true};
    L[LabelAll] = {"All", face->labelAllLeft, 30, true, false, 300, 255, true};
    for (int slot = 1; slot <= 11; ++slot) {
        StatsLabelLayout& col = L[BMTotal(slot)];
        col.centred = true;
        col.top = 30;
        // Slots outside the face's range get their alignment and top but are not made visible.
        if (slot < face->firstSlot || slot > face->lastSlot) continue;
        col.visible = true;
        col.left = face->firstLeft + (slot - face->firstSlot) * face->step;
        col.caption = s.ref.BandNames[slot];
        // Dashes stand in for the figures under the band name until an update writes the column.
        for (int i = 0; i < face->placeholderLines; ++i) col.caption += std::string(kStatsLineBreak) + "--";
    }

    const bool party = face->partyRateBlock;
    // The rate block hangs from RatesTop: the header row at 730 below it, then lines at 960, 1160
    // and 1360. The party variant moves the time column to the right.
    L[RatesLabel] = {face->ratesHeader, 120, R + 730, true, true, 1575, 195};
    L[LastHrLabel] = {"Last Hr:", 120, R + 960, true};
    L[Last10Label] = {"Last 10:", 100, R + 1160, true};
    L[OverallLabel] = {"Overall:", 130, R + 1360, true};
    L[TimeLabel] = {"Time", party ? 2590 : 2170, R + 730, true, true, 735, 255};
    L[OnBandTimeLabel] = {"On Band:", party ? 2140 : 1700, R + 960, true};
    L[OnTimeLabel] = {"On Time:", party ? 2160 : 1730, R + 1160, true};

    // The extra labels start hidden, and the two cases below replace those the face needs. Label1
    // serves both, in the fourth row for SSB/CW and as a heading in the top row for the regions.
    L[Label1] = {"", 0, R + 760, false};
    L[Label2] = {"", 0, R + 960, false};
    L[Label3] = {"", 0, R + 1160, false};
    L[Label4] = {"", 0, R + 1360, false};
    if (face->extra == StatsExtraLines::SSBCW) L[Label1] = {"SSB/CW:", face->ssbcwLeft, R + 1360, true};
    if (face->extra == StatsExtraLines::WPXRegions) {
        L[Label1] = {"QSOs with", 3700, R + 760, true, true};
        const std::string region = s.contest.OwnIsW    ? "USA:"
                                   : s.contest.OwnIsVE ? "CAN:"
                                                       : " " + s.contest.OwnContinent + ":";
        L[Label2] = {region, 3785, R + 960, true};
        L[Label3] = {"DX:", 3900, R + 1160, true};
    }
    return layout;
}

QSOStatsUpdate UpdateQSOStats(const ProgramState& s, bool UseNow, Clock& clock) {
    const StatsFace* face = FindStatsFace(s.contest.ContestType);
    if (!face) return {};
    Builder b{s, *face, {}};
    // The table methods write only column texts, and the three calls after the switch write other
    // fields or labels, so none overwrites another's result.
    switch (face->table) {
        case StatsTable::PerBand: b.PerBand(); break;
        case StatsTable::PartyBothModes: b.PartyBothModes(); break;
        case StatsTable::Generic: b.Generic(); break;
        case StatsTable::TenMeter: b.TenMeter(); break;
        case StatsTable::Points: b.Points(); break;
    }
    b.PlaceColumns();
    b.TimeLines();
    b.RateLines(UseNow, clock);
    // A member of a local object is not moved implicitly on return; without the move the whole
    // label set would be copied.
    return std::move(b.out);
}

void RefreshQSOStats(const ProgramState& s, bool UseNow, Clock& clock, QSOStatsSurface& window) {
    // The window has to exist with its layout before the changes are applied to its labels.
    window.EnsureLoaded();
    window.Apply(UpdateQSOStats(s, UseNow, clock));
}

}  // namespace zob
