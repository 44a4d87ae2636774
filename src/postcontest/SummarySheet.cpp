/*
 * Lays out the summary sheets from tallies that are already in ProgramState and PostContestState.
 * PostSummary first has ComputeSheetPoints fill in the average, then lets the running contest's
 * ContestSheetRow choose the title, the mode line, the exchange and one of three score tables.
 * PostSummaryGeneric writes band and group tables of its own and shares the category, station and
 * closing lines. Tallies per band-mode keep CW at 1 to 8 and phone 8 higher, and the table code
 * relies on that spacing.
 */
#include "postcontest/SummarySheet.h"

#include <cmath>
#include <cstdlib>

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "contests/RebuildTables.h"
#include "logfile/LogCopy.h"
#include "postcontest/SheetText.h"

namespace zob {

namespace {

const std::string kDashes67(67, '-');

// The nearest whole number, halves to the even one.
long long RoundEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

std::string Count(long long n) { return std::to_string(n); }

// The profile whose station data the sheet prints. A current number outside 1..UserProfileCount
// falls back to profile 1, so the array is not read beyond its range.
const UserProfileRecord& Profile(const ProgramState& s) {
    const int i = s.win.CurrentUserProfile;
    return s.settings.UserProfile[i >= 1 && i <= UserProfileCount ? i : 1];
}

// The class text must match a row exactly; a class that is not in the table leaves out the
// operator, assisted and transmitter lines. The operator label is a parameter because the contest
// sheet and the generic sheet word it differently.
void CategoryLines(SheetText& out, const PostContestState& p, const char* operatorLabel) {
    struct Row {
        const char* cls;
        const char* op;
        const char* assisted;  // nullptr: no line
        const char* transmitter;
    };
    static constexpr Row kRows[] = {{"SINGLE-OP", "SINGLE-OP", "NON-ASSISTED", "ONE"},
                                    {"SINGLE-OP-ASSISTED", "SINGLE-OP", "ASSISTED", "ONE"},
                                    {"MULTI-ONE", "MULTI-OP", nullptr, "ONE"},
                                    {"MULTI-TWO", "MULTI-OP", nullptr, "TWO"},
                                    {"MULTI-MULTI", "MULTI-OP", nullptr, "UNLIMITED"}};
    const std::string cls = p.CategoryClass.Trimmed();
    for (const Row& r : kRows) {
        if (cls != r.cls) continue;
        out.Line(std::string(operatorLabel) + r.op);
        if (r.assisted) out.Line(std::string("    Category-Assisted : ") + r.assisted);
        out.Line(std::string(" Category-Transmitter : ") + r.transmitter);
    }
    const std::string overlay = p.CategoryOverlay.Trimmed();
    // An empty overlay and "[NONE]" both mean that there is no line to print.
    if (!overlay.empty() && overlay != "[NONE]") out.Line(" Category-Overlay: " + overlay);
}

void StationLines(SheetText& out, const UserProfileRecord& u) {
    out.Line("                 Name : " + u.Name.Trimmed());
    out.Line("              Address : " + u.Address.Trimmed());
    out.Line("       City/State/Zip : " + u.City.Trimmed());
    out.Line("              Country : " + u.Country.Trimmed());
    out.Line();
    out.Line("            Club/Team : " + u.Club.Trimmed());
    out.Line();
}

void ClosingLines(SheetText& out, const UserProfileRecord& u) {
    out.Line("Rig : " + u.Rig.Trimmed());
    out.Line("Antennas : " + u.Ant.Trimmed());
    out.Line();
    out.Line("Soapbox : ");
    out.Line();
    out.Line("I have observed all competition rules as well as all regulations");
    out.Line("established for amateur radio in my country.  My report is ");
    out.Line("correct and true to the best of my knowledge.  I agree to be");
    out.Line("bound by the decisions of the  Awards Committee.");
    out.Line();
    out.Line("Date:" + std::string(16, '_') + "  Signature:" + std::string(30, '_'));
}

// The QSOs of one band-mode less its zero-point ones, as the valid columns show them. `bm` is a
// band-mode and not a band, so callers add 8 for phone.
int Valid(const ProgramState& s, const PostContestState& p, int bm) {
    return s.score.QSOsPerBandMode[bm] - p.ZeroPointQSOs[bm];
}

// One row per band from row.firstBand to row.lastBand, for contests whose log is shown in a single
// mode.
void StandardTable(SheetText& out, const ProgramState& s, const PostContestState& p, const ContestSheetRow& row) {
    const ScoreData& sc = s.score;
    // Selects the mode for the valid count: band 3 reads index 3 when the log has CW and index 11
    // when it has none. The other tallies in the loop are read by the band number alone.
    const int offset = p.LogHasCW ? 0 : 8;
    // The second header is used only when ARRLDXSideWVE is unset and the row has one; a null
    // headerDXSide keeps the common header.
    const char* header = !p.ARRLDXSideWVE && row.headerDXSide ? row.headerDXSide : row.header;
    out.Line(header).Line(kDashes67).Line();
    // These three are added up here, over the bands shown. The QSO, point and multiplier totals
    // and the average come ready from `p`.
    long long valid = 0, countries = 0, zones = 0;
    for (int i = row.firstBand; i <= row.lastBand; ++i) {
        const int v = Valid(s, p, offset + i);
        valid += v;
        countries += sc.CountriesByBandMode[i];
        zones += sc.ZonesByBandMode[i];
        out.At(5, s.ref.BandNamesShort[i])
            .At(14, PadLeft(CountCell(sc.PostQSOsPerBandMode[i]), 4))
            .At(25, PadLeft(CountCell(v), 4))
            .At(36, PadLeft(CountCell(sc.PointsPerBandMode[i]), 5))
            .At(45, AverageCell(sc.AvgPointsPerBandMode[i]));
        // With zone columns, countries and zones stand apart; without them one multiplier count
        // per band takes their place.
        if (row.zoneColumns)
            out.At(55, PadLeft(CountCell(sc.CountriesByBandMode[i]), 3))
                .At(62, PadLeft(CountCell(sc.ZonesByBandMode[i]), 3));
        else
            out.At(55, PadLeft(CountCell(p.MultsPerBand[i]), 3));
        out.End();
    }
    out.Line().Line(kDashes67);
    out.Put("   Totals")
        .At(14, PadLeft(p.TotalQSOsText, 4))
        .At(25, PadLeft(Count(valid), 4))
        .At(36, PadLeft(p.TotalPointsText, 5))
        .At(45, AverageCell(p.AvgPointsPerQSO));
    // Column 54 with four places ends where column 55 with three places ends, so the single
    // multiplier total lines up with the counts above it and has room for a fourth digit.
    if (row.zoneColumns)
        out.At(55, PadLeft(Count(countries), 3)).At(62, PadLeft(Count(zones), 3));
    else
        out.At(54, PadLeft(p.TotalMultsText, 4));
    out.End();
}

// The CW/SSB table counts the points the score counts: the tally of each band-mode's QSOs, in points
// and halves where the contest keeps tenths.
void CWSSBTable(SheetText& out, const ProgramState& s, const PostContestState& p, const ContestSheetRow& row) {
    // Zero becomes dashes in either unit. Otherwise 215 prints as "21.5" when the row keeps tenths
    // and as "215" when it does not.
    auto pointsText = [&](long long v) {
        return v == 0 ? std::string("--") : row.pointsInTenths ? TenthsText(v) : Count(v);
    };
    auto qsoCell = [&](int bm) { return PadLeft(CountCell(Valid(s, p, bm)), 4); };
    auto pointCell = [&](int bm) { return PadLeft(pointsText(p.PointsPerBmi[bm]), 4); };
    out.Line(kDashes67).Line(std::string(20, ' ') + "QSOs             Points").Line(row.header).Line(kDashes67).Line();
    long long valid = 0;
    for (int i = 1; i <= 8; ++i) {
        valid += Valid(s, p, i) + Valid(s, p, i + 8);
        // The phone half of a pair loses its padding so that it follows the slash directly: 12 CW
        // and 5 phone QSOs print as "  12/5".
        out.At(5, s.ref.BandNamesShort[i])
            .At(14, qsoCell(i) + "/" + TrimLeadingBlanks(qsoCell(i + 8)))
            .At(26, CountCell(Valid(s, p, i) + Valid(s, p, i + 8)))
            .At(32, pointCell(i) + "/" + TrimLeadingBlanks(pointCell(i + 8)))
            .At(43, PadLeft(pointsText(static_cast<long long>(p.PointsPerBmi[i]) + p.PointsPerBmi[i + 8]), 4))
            .At(51, PadLeft(CountCell(p.MultsPerBand[i]), 4))
            .End();
    }
    out.Line(kDashes67);
    // The mode sums run over the same tally as the cells, still in tenths where the contest keeps
    // them; pointsText converts them only when they are printed.
    long long cwPoints = 0, phonePoints = 0;
    for (int bm = 1; bm <= 8; ++bm) {
        cwPoints += p.PointsPerBmi[bm];
        phonePoints += p.PointsPerBmi[bm + 8];
    }
    // With tenths, QSOPoints goes through the same conversion as the cells, so 1234 shows as
    // "123.4"; the other contests use the prepared text.
    const std::string total = row.pointsInTenths ? TenthsText(s.score.QSOPoints) : p.TotalPointsText;
    out.Put("   Totals")
        .At(13, PadLeft(CountCell(p.PostCWQSOCount), 5) + "/" + CountCell(p.PostPhoneQSOCount))
        .At(24, PadLeft(Count(valid), 5))
        .At(31, PadLeft(pointsText(cwPoints), 5) + "/" + pointsText(phonePoints))
        .At(42, PadLeft(total, 5))
        .At(51, PadLeft(p.TotalMultsText, 4))
        .End();
    out.Line(kDashes67);
}

// A row for each mode and a row for their sum, without any split by band. MultsPerBand is read
// differently here than in the other tables: index 1 goes with the CW row and index 2 with the SSB
// row.
void TenTable(SheetText& out, const ProgramState& s, const PostContestState& p, const ContestSheetRow& row) {
    const ScoreData& sc = s.score;
    // The last column is worked out here as the sum of the two multiplier counts before it: 48 and
    // 60 show 108.
    auto cells = [&out](long long q, long long pts, long long wve, long long dx) {
        out.At(10, ShowFormat(Count(q)))
            .At(17, ShowFormat(Count(pts)))
            .At(27, ShowFormat(Count(wve)))
            .At(38, ShowFormat(Count(dx)))
            .At(50, ShowFormat(Count(wve + dx)))
            .End();
    };
    out.Line(kDashes67).Line(row.header).Line(kDashes67);
    out.At(5, "CW");
    cells(p.PostCWQSOCount, p.CWPointTotal, sc.TenMultsCW, p.MultsPerBand[1]);
    out.At(4, "SSB");
    cells(p.PostPhoneQSOCount, p.PhonePointTotal, sc.TenMultsSSB, p.MultsPerBand[2]);
    out.Line(kDashes67);
    out.At(3, "Totals");
    // The counts are widened before they are added, so each sum is made in long long, whatever
    // type the tallies have.
    cells(static_cast<long long>(p.PostCWQSOCount) + p.PostPhoneQSOCount,
          static_cast<long long>(p.CWPointTotal) + p.PhonePointTotal,
          static_cast<long long>(sc.TenMultsCW) + sc.TenMultsSSB,
          static_cast<long long>(p.MultsPerBand[1]) + p.MultsPerBand[2]);
}

// Any session value other than 1200 and 2000 reads as 0000Z.
std::string SessionText(Int16 session) {
    return session == 1200 ? "1200Z" : session == 2000 ? "2000Z" : "0000Z";
}

}  // namespace

void ComputeSheetPoints(ProgramState& s, PostContestState& p) {
    // Without counted QSOs there is nothing to divide by, and the average keeps the value it had.
    if (p.CountedQSOs > 0)
        p.AvgPointsPerQSO = static_cast<Single>(s.score.QSOPoints) / static_cast<Single>(p.CountedQSOs);
    const ContestSheetRow& row = RunningContest(s).Sheets();
    // Only the CW/SSB table has points per band-mode to prepare; for the other tables
    // BandModePoints stays untouched.
    if (row.table != SummaryTable::CWSSB) return;
    for (int bm = 1; bm <= 16; ++bm) {
        // Tenths become whole points with halves going to the even number: 215 is 21.5 and gives
        // 22, while 205 is 20.5 and gives 20.
        const double points = row.pointsInTenths ? p.PointsPerBmi[bm] / 10.0 : p.PointsPerBmi[bm];
        const long long v = RoundEven(points);
        // Starting from 0 for each band-mode makes the result a replacement, so a second call for
        // the other sheet does not double the points.
        Int16 held = 0;
        AddHeld(held, v);
        s.score.BandModePoints[bm] = held;
    }
}

std::string ContestDateText(const ProgramState& s, const PostContestState& p) {
    const bool record60 = s.log.NewFormat;
    // Records run from 1 to QSONr - 1; a QSONr of 1 is an empty log and gives an empty date. The
    // search stops at the first code that yields a date.
    for (int k = 1; k < s.log.QSONr; ++k) {
        const std::string t = SheetDateText(LoggedEntry(s, k).QSODate, record60, p.Stamp.DateCodeDecade);
        if (!t.empty()) return t;
    }
    return "";
}

std::string SummaryScoreText(Int32 score) {
    // Widened before the sign is dropped, because the lowest Int32 has no positive counterpart in
    // 32 bits.
    std::string d = std::to_string(std::llabs(static_cast<long long>(score)));
    const std::size_t n = d.size();
    // `n` is the length before any comma, and the right-hand comma goes in first so that it does
    // not shift the place of the other: 1234567 becomes 1234,567 and then 1,234,567.
    if (n >= 4) d.insert(n - 3, ",");
    if (n >= 7) d.insert(n - 6, ",");
    return (score < 0 ? "-" : "") + d;
}

std::string PostSummary(ProgramState& s, PostContestState& p) {
    // Must come before the tables are written, since StandardTable prints the average that this
    // call sets.
    ComputeSheetPoints(s, p);
    const ContestSheetRow& row = RunningContest(s).Sheets();
    const UserProfileRecord& u = Profile(s);
    const Int16 session = s.contest.CWOSession;
    SheetText out;
    out.EmptyLines(6);
    out.Line(std::string(20, ' ') + row.title + (row.titleBySession ? SessionText(session) : "") + " Summary Sheet");
    out.EmptyLines(2);
    out.Line("         Contest Date : " + ContestDateText(s, p) +
             (row.titleBySession ? "  " + SessionText(session) : ""));
    out.Line();
    out.Line("        Callsign Used : " + UpperCase(u.Callsign.Trimmed()));
    out.Line("             Operator : " + UpperCase(u.Operators.Trimmed()));
    out.Line();
    CategoryLines(out, p, "    Category-Operator : ");
    // The row decides whether the mode is the one chosen as category or follows from the log,
    // where LogHasCW alone picks CW or SSB.
    out.Line("        Category-Mode : " +
             (row.modeFromCategory ? p.CategoryMode.Trimmed() : std::string(p.LogHasCW ? "CW" : "SSB")));
    out.Line("       Category-Power : " + p.CategoryPower.Trimmed());
    out.Line("        Category-Band : " + p.CategoryBand.Trimmed());
    out.Line("     Default Exchange : " + row.exchange(s.settings, p.LogHasCW));
    out.Line();
    StationLines(out, u);
    // A table kind other than these two gets the standard layout, so a new kind needs its own case
    // here.
    switch (row.table) {
        case SummaryTable::CWSSB: CWSSBTable(out, s, p, row); break;
        case SummaryTable::Ten: TenTable(out, s, p, row); break;
        default: StandardTable(out, s, p, row); break;
    }
    out.Line();
    if (row.zoneColumns) {
        long long mults = 0;
        // Both kinds of multiplier over indexes 1 to 6 in one figure: 80 countries and 30 zones on
        // a single band give 110.
        for (int i = 1; i <= 6; ++i) mults += s.score.CountriesByBandMode[i] + s.score.ZonesByBandMode[i];
        out.Line("Total Multiplier:  " + Count(mults));
    }
    out.Line("Final Score =  " + SummaryScoreText(s.score.Score));
    out.Line("Operating Time =  " + OperatingTimeText(s.score.OnTimeMinutes));
    out.Line();
    ClosingLines(out, u);
    return out.Take();
}

// Reads the tallies without changing them. ComputeSheetPoints is not needed here, because this
// sheet prints neither the average nor the points per band-mode.
std::string PostSummaryGeneric(const ProgramState& s, const PostContestState& p) {
    const ScoreData& sc = s.score;
    const UserProfileRecord& u = Profile(s);
    const bool cwt = p.IsCWTContest;
    SheetText out;
    out.EmptyLines(6);
    out.Line(std::string(20, ' ') + (cwt ? "CWT Contest" : "Generic Log") + " Summary Sheet");
    out.EmptyLines(2);
    out.Line("                 Date : " + ContestDateText(s, p));
    out.Line();
    out.Line("        Callsign Used : " + UpperCase(u.Callsign.Trimmed()));
    out.Line("             Operator : " + UpperCase(u.Operators.Trimmed()));
    out.Line();
    CategoryLines(out, p, "             Category : ");
    out.Line("       Category-Power : " + p.CategoryPower.Trimmed());
    out.Line("        Category-Band : " + p.CategoryBand.Trimmed());
    out.Line("                 Mode : " + p.CategoryMode.Trimmed());
    out.Line("     Default Exchange : 59(9) " + s.settings.ExchangeGeneric);
    out.Line();
    StationLines(out, u);

    // The band table: CW band-modes 1..8 and 21..23, phone 9..19.
    auto cwOf = [](int slot) { return slot <= 8 ? slot : slot + 12; };
    // A slot is one band in both modes. Slot 9 reads CW at 21 and phone at 17: CW cannot go on at
    // 9, where phone begins.
    auto phoneOf = [](int slot) { return slot + 8; };
    struct Sums {
        long long qsos = 0, valid = 0;
        double minutes = 0;
    } cw, ph;
    // Writes the cells from column 12 on and leaves the line open, so that a CWT multiplier can
    // still follow. The rate is taken from all QSOs, the zero-point ones included, and not from
    // the valid count.
    auto line = [&](long long q, long long v, long long countries, double minutes) {
        out.At(12, ShowFormat(Count(q)))
            .At(21, ShowFormat(Count(v)))
            .At(31, ShowFormat(Count(countries)))
            .At(45, MinutesToHM(static_cast<float>(minutes)))
            .At(56, RateText(static_cast<double>(q), minutes));
    };
    const std::string dashes71(71, '-');
    out.Line(dashes71);
    out.Line(cwt ? "Band-Mode    QSOs  Valid QSOs  Countries   Hours   QSOs/Hour  CWT Mults"
                 : "Band-Mode    QSOs  Valid QSOs  Countries   Hours   QSOs/Hour");
    out.Line(dashes71).Line();
    for (int slot = 1; slot <= 11; ++slot) {
        const int c = cwOf(slot), ph_ = phoneOf(slot);
        cw.qsos += sc.QSOsPerBandMode[c];
        cw.valid += Valid(s, p, c);
        cw.minutes += sc.OnTimeByBandMode[c];
        ph.qsos += sc.QSOsPerBandMode[ph_];
        ph.valid += Valid(s, p, ph_);
        ph.minutes += sc.OnTimeByBandMode[ph_];
        // A band is left out only when both modes are empty, so one worked on CW alone still gets
        // its SSB row. The sums are taken before this test, which keeps any minutes of a skipped
        // band in the totals.
        if (sc.QSOsPerBandMode[c] == 0 && sc.QSOsPerBandMode[ph_] == 0) continue;
        out.At(1, s.ref.BandNames[slot] + " CW");
        line(sc.QSOsPerBandMode[c], Valid(s, p, c), sc.CountriesByBandMode[c], sc.OnTimeByBandMode[c]);
        // The multiplier count is kept per band, so it stands once, on the CW row, and for slots 1
        // to 8 only.
        if (cwt && slot <= 8) out.At(63, ShowFormat(Count(p.MultsPerBand[slot])));
        out.End();
        out.At(4, "SSB");
        line(sc.QSOsPerBandMode[ph_], Valid(s, p, ph_), sc.CountriesByBandMode[ph_], sc.OnTimeByBandMode[ph_]);
        out.End();
        out.Line();
    }
    // Countries are counted anew from the tallies per country, because adding up the band rows
    // would count a country once for each band. The combined figure is no sum either: 50 on CW and
    // 40 on phone with 30 in common make 60. Each comparison adds 1 or 0.
    long long cwCountries = 0, phCountries = 0, allCountries = 0;
    for (int c = 1; c <= MaxCountries; ++c) {
        cwCountries += sc.CWQSOsByCountry[c] > 0;
        phCountries += sc.SSBQSOsByCountry[c] > 0;
        allCountries += sc.CWQSOsByCountry[c] > 0 || sc.SSBQSOsByCountry[c] > 0;
    }
    out.At(1, "ALL CW");
    line(cw.qsos, cw.valid, cwCountries, cw.minutes);
    out.End();
    out.At(4, "SSB");
    line(ph.qsos, ph.valid, phCountries, ph.minutes);
    out.End();
    out.Line();
    out.At(1, "TOTALS");
    line(cw.qsos + ph.qsos, cw.valid + ph.valid, allCountries, cw.minutes + ph.minutes);
    if (cwt) out.At(63, ShowFormat(Count(sc.TotalMults)));
    out.End();
    // The pass's claim, as the Cabrillo states it.
    if (cwt) out.Line().Line("CWT Score = " + ShowFormat(Count(sc.Score)));

    // The group table.
    out.EmptyLines(2);
    out.Line("QSOs  10    15    20    40    80   160    12    17    30   Total");
    // Refers to the tally in `p` instead of copying it, so a Group must not outlive `p`.
    struct Group {
        const char* code;
        const Arr<Int16, 1, 24>& t;
    };
    const Group groups[] = {{"US", p.UsQSOs}, {"VE", p.VeQSOs}, {"NA", p.NaQSOs}, {"AF", p.AfQSOs}, {"JA", p.JaQSOs},
                            {"AS", p.AsQSOs}, {"EU", p.EuQSOs}, {"OC", p.OcQSOs}, {"SA", p.SaQSOs}};
    const int qsos = p.CountedQSOs;  // a VOID record is no QSO
    for (const Group& g : groups) {
        long long total = 0;
        // The total takes in every index from 1 to 23. QSOs at 7, 8, 15, 16 and 20 have no column
        // in this table but are still counted here.
        for (int bm = 1; bm <= 23; ++bm) total += g.t[bm];
        out.At(1, g.code);
        // Adds CW at j and phone at j + 8. NumberAt puts the sign blank at column 6 * j, so the
        // digits start one column further right.
        for (int j = 1; j <= 6; ++j) out.NumberAt(6 * j, g.t[j] + g.t[j + 8]);
        // The last three bands keep phone at 17 to 19 and CW at 21 to 23; their columns 42, 48 and
        // 54 continue the spacing of six.
        for (int j = 0; j < 3; ++j) out.NumberAt(42 + 6 * j, g.t[17 + j] + g.t[21 + j]);
        out.NumberAt(60, total);
        // A log without QSOs has no share to show: 0.00.
        const float share = qsos > 0 ? static_cast<float>(total) / static_cast<float>(qsos) * 100.0f : 0.0f;
        out.At(66, " (" + FormatRate(share) + "%)").End();
    }
    out.Line();
    ClosingLines(out, u);
    return out.Take();
}

}  // namespace zob
