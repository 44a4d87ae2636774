/*
 * Lays out the hourly rate sheet as text: a row per contest hour, a totals line, rates and a
 * breakdown of QSOs by multiplier. PostBrkFile takes the column layout from the contest's sheet
 * row through GroupOf, prints from the tallies in PostContestState and ScoreData, and appends what
 * PostMultBreakdown returns. PostBrkFileCabrillo prints a simpler sheet for a log read from
 * Cabrillo, with one fixed layout. Both add the hourly counts into BandTotals as they print, so
 * the tallies must be filled and those totals zero beforehand. Each returns the bytes and leaves
 * the writing to its caller.
 */
#include "postcontest/RateSheet.h"

#include <cmath>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "contests/RebuildTables.h"
#include "contests/SSSections.h"
#include "logfile/LogCopy.h"
#include "postcontest/SheetText.h"
#include "postcontest/SummarySheet.h"

namespace zob {

namespace {

// The column tables, 1-based: heading (H) and data (D), of groups A, W, T and of group P.
constexpr int kH[16] = {0, 1, 8, 14, 20, 26, 33, 38, 43, 50, 59, 66, 73, 78, 0, 0};
constexpr int kHP[16] = {0, 1, 8, 14, 20, 26, 33, 38, 43, 47, 51, 57, 63, 68, 74, 80};
constexpr int kD[16] = {0, 1, 7, 13, 19, 25, 32, 38, 43, 50, 58, 67, 72, 78, 0, 0};
constexpr int kDP[16] = {0, 1, 7, 13, 19, 25, 32, 38, 42, 46, 51, 57, 62, 68, 74, 80};

struct Group {
    RateGroup g;
    const int* H;
    const int* D;
    int bands;  // band columns
    int dashes;
};

// Picks the layout of a group; W and A share the columns and the six bands and differ in the
// length of the dashed line, and any group not named gets the layout of A.
Group GroupOf(RateGroup g) {
    switch (g) {
        case RateGroup::W: return {g, kH, kD, 6, 82};
        case RateGroup::P: return {g, kHP, kDP, 8, 85};
        case RateGroup::T: return {g, kH, kD, 2, 54};
        default: return {g, kH, kD, 6, 71};
    }
}

// Pads one-digit hours to two places, so 7 gives " 7" and 12 stays "12".
std::string Label(int hour) { return hour >= 0 && hour < 10 ? " " + std::to_string(hour) : std::to_string(hour); }

// A rate as the rate sheet prints it: "--" for none and for zero.
std::string Rate(double count, double minutes) {
    const std::string t = RateText(count, minutes);
    return t == "0" ? "--" : t;
}

const char* const kBandHeads[7] = {"", "10", "15", "20", "40", "80", "160"};

// Column 1 holds the hour, which puts band b in column b + 1; group P goes on with 6m and 2m in
// columns 8 and 9, where A and W already have the overall counts.
void Heading(SheetText& out, const Group& g) {
    const int* H = g.H;
    if (g.g == RateGroup::T) {
        out.At(H[1], "Hour").At(H[2] - 1, "10 CW").At(H[3] - 1, "10 PH");
        out.At(H[6], "All").At(H[7], "Cum.").At(H[8], "Mults").At(H[9], "Off>10");
    } else {
        out.At(H[1], "Hour");
        for (int b = 1; b <= 6; ++b) out.At(H[b + 1], kBandHeads[b]);
        if (g.g == RateGroup::A) out.At(H[8], "All").At(H[9], "Cum.").At(H[10], "Mults").At(H[11], "Off>10");
        if (g.g == RateGroup::W)
            out.At(H[8], "All").At(H[9], "Cum.").At(H[10], "Pts").At(H[11], "Pts/Q").At(H[12], "Pfxs").At(H[13], "Off>10");
        if (g.g == RateGroup::P)
            out.At(H[8], "6m").At(H[9], "2m").At(H[10], "All").At(H[11], "Cum.").At(H[12], "Pts").At(H[13], "Pts/Q")
                .At(H[14], "Mults").At(H[15], "Off>10");
    }
    out.End();
}

// The three lines of rates per band: "Hrs", "Q/H" and "P/H" of bands 1..6 and the overall values.
struct RateLines {
    std::string hrs[7], qh[7], ph[7];
    std::string allHrs, allQh, allPh;
};

void PrintRateLines(SheetText& out, const int* D, const RateLines& r, bool withPoints) {
    out.Put("Hrs");
    // The offsets make the right edges meet: with band 1 at column 7, five characters from column
    // 5, four from 6 and the three of an hourly cell from 7 all end at column 9.
    for (int b = 1; b <= 6; ++b) out.At(D[b + 1] - 2, PadLeft(r.hrs[b], 5));
    out.At(47, PadLeft(r.allHrs, 5)).End();
    out.Put("Q/H");
    for (int b = 1; b <= 6; ++b) out.At(D[b + 1] - 1, PadLeft(r.qh[b], 4));
    out.At(48, PadLeft(r.allQh, 4)).End();
    // A caller that passes false may leave ph unfilled, as the Cabrillo sheet does.
    if (!withPoints) return;
    out.Put("P/H");
    for (int b = 1; b <= 6; ++b) out.At(D[b + 1] - 1, PadLeft(r.ph[b], 4));
    out.At(48, PadLeft(r.allPh, 4)).End();
}

// Rates of band-modes first..first+5 and the overall values of the mode's band-modes (1..8 or 9..16).
RateLines ModeRates(const ProgramState& s, int first, bool pointsFromTotals, Int32 modePoints) {
    const ScoreData& sc = s.score;
    RateLines r;
    // Six bands get a column, while the sums below run over eight band-modes, so the overall
    // values can exceed the columns shown.
    for (int b = 1; b <= 6; ++b) {
        const int m = first + b - 1;
        const double minutes = sc.OnTimeByBandMode[m];
        r.hrs[b] = MinutesToHM(sc.OnTimeByBandMode[m]);
        r.qh[b] = Rate(sc.QSOsPerBandMode[m], minutes);
        r.ph[b] = Rate(sc.BandModePoints[m], minutes);
    }
    double minutes = 0, qsos = 0, points = 0;
    for (int m = first; m < first + 8; ++m) {
        minutes += sc.OnTimeByBandMode[m];
        qsos += sc.QSOsPerBandMode[m];
        points += sc.BandModePoints[m];
    }
    // Replaces the sum for the overall rate only; the per-band points rates stay as worked out
    // above.
    if (pointsFromTotals) points = modePoints;
    r.allHrs = MinutesToHM(static_cast<float>(minutes));
    r.allQh = Rate(qsos, minutes);
    r.allPh = Rate(points, minutes);
    return r;
}

}  // namespace

std::string PostBrkFile(ProgramState& s, PostContestState& p) {
    ComputeSheetPoints(s, p);
    const ScoreData& sc = s.score;
    const ContestSheetRow& row = RunningContest(s).Sheets();
    const Group g = GroupOf(row.group);
    const int* D = g.D;
    const bool tenths = row.pointsInTenths;
    const bool partyGroup = g.g == RateGroup::P;
    SheetText out;

    out.Line(std::string(15, ' ') + "QSO TOTALS BY BAND PER HOUR");
    if (row.phoneCWTitle) out.At(21, "(Phone/CW QSO's)").End();
    out.Line();
    Heading(out, g);

    long long cum = 0;
    for (int r = 1; r <= row.rateRows; ++r) {
        out.At(1, Label(RateHourLabel(row, r, s.contest.CWOSession)));
        long long all = 0;
        for (int b = 1; b <= g.bands; ++b) {
            const int q = p.QSOsPerBandHour(b, r);
            // The second table is read for rows 1 to 30 only; a later row takes 0 from it.
            const int second = r <= 30 ? p.SecondQSOsPerBandHour(b, r) : 0;
            // Added to, not set: the Tot line prints these sums, so a second call without
            // ClearTallies in between would double them.
            p.BandTotals[b] += q;
            if (r <= 30) p.SecondBandTotals[b] += second;
            if (partyGroup) {
                all += q + second;
                // With 12 and 3 the cell reads 12/3 and the hour's total grows by 15; in other
                // groups the second count stays out of the total.
                const std::string cell = std::to_string(q) + "/" + std::to_string(second);
                out.At(D[b + 1], cell == "0/0" ? " --" : cell);
            } else {
                all += q;
                out.At(D[b + 1], PadLeft(CountCell(q), 3));
            }
        }
        cum += all;
        const int off = p.OffMinutesPerHour[r];
        const std::string offCell = PadLeft(off != 0 && off <= 60 ? std::to_string(off) : "--", 4);
        const long long pts = p.PointsPerHour[r];
        const std::string ptsCell = PadLeft(pts == 0 ? "--"
                                            : tenths ? TenthsText(pts)
                                                     : std::to_string(pts),
                                            4);
        // In a contest counted in tenths the tally 45 means 4.5 points; over 3 QSOs that prints
        // 1.50 per QSO.
        const double ptsValue = tenths ? pts / 10.0 : static_cast<double>(pts);
        // An hour without QSOs must not divide by zero; its 0.00, like any rate that rounds to
        // 0.00, becomes a dash.
        std::string perQ = all == 0 ? "0.00" : FormatRate(static_cast<float>(ptsValue / static_cast<double>(all)));
        if (perQ == "0.00") perQ = " --";
        const std::string multCell = PadLeft(CountCell(p.MultsPerHour[r]), 4);
        // The band columns are done; what follows depends on the group, and the column numbers
        // must match those used in Heading.
        switch (g.g) {
            case RateGroup::W:
                out.At(D[8], PadLeft(CountCell(all), 3)).At(D[9], PadLeft(CountCell(cum), 4)).At(D[10], ptsCell)
                    .At(D[11], perQ).At(D[12], multCell).At(D[13], offCell);
                break;
            case RateGroup::P:
                out.At(D[10], PadLeft(CountCell(all), 3)).At(D[11], PadLeft(CountCell(cum), 4)).At(D[12], ptsCell)
                    .At(D[13], perQ).At(D[14], multCell).At(D[15], offCell);
                break;
            case RateGroup::T:
                out.At(D[6], PadLeft(CountCell(all), 3)).At(D[7], PadLeft(CountCell(cum), 4)).At(D[8], multCell)
                    .At(D[9], offCell);
                break;
            default:
                out.At(D[8], PadLeft(CountCell(all), 3)).At(D[9], PadLeft(CountCell(cum), 4)).At(D[10], multCell)
                    .At(D[11], offCell);
                break;
        }
        out.End();
    }
    out.Line(std::string(static_cast<std::size_t>(g.dashes), '-'));

    // Totals.
    std::string cells[9];
    // All eight are built, but only group P prints 7 and 8; its trailing slash pairs each total
    // with the second one on the next line.
    for (int b = 1; b <= 8; ++b) cells[b] = CountCell(p.BandTotals[b]) + (partyGroup ? "/" : "");
    long long offTotal = 0;
    for (int r = 1; r <= row.rateRows; ++r) offTotal += p.OffMinutesPerHour[r];
    const std::string off = MinutesToHM(static_cast<float>(offTotal));
    out.At(1, "Tot");
    for (int b = 1; b <= (g.g == RateGroup::T ? 2 : 6); ++b) out.At(D[b + 1] - 1, PadLeft(cells[b], 4));
    switch (g.g) {
        case RateGroup::W:
            out.At(D[10], PadLeft(p.TotalPointsText, 5)).At(D[11], FormatRate(p.AvgPointsPerQSO))
                .At(D[12], PadLeft(p.TotalMultsText, 4)).At(D[13], PadLeft(off, 5));
            break;
        case RateGroup::P: {
            // The total text counts tenths here and is shown in whole points: 1234 gives 123, and
            // 1225 gives 122, as nearbyint takes a half to the even number in the default rounding
            // mode.
            const std::string points =
                tenths ? std::to_string(static_cast<long long>(std::nearbyint(NumericValue(p.TotalPointsText) / 10.0)))
                       : p.TotalPointsText;
            out.At(D[8], cells[7]).At(D[9], cells[8]).At(D[11], PadLeft(p.TotalQSOsText, 4))
                .At(D[12], PadLeft(points, 4)).At(D[13], FormatRate(tenths ? p.AvgPointsPerQSO / 10.0f : p.AvgPointsPerQSO))
                .At(D[14], PadLeft(p.TotalMultsText, 4)).At(D[15], PadLeft(off, 5));
            // The second table's totals: column 6 lies left of the line's end, so they form the next line.
            for (int b = 1; b <= 8; ++b) out.At(D[b + 1] - 1, PadLeft(CountCell(p.SecondBandTotals[b]), 4));
            break;
        }
        case RateGroup::T:
            out.At(D[7], PadLeft(p.TotalQSOsText, 4)).At(D[8], PadLeft(p.TotalMultsText, 4)).At(D[9], PadLeft(off, 5));
            break;
        default:
            out.At(D[9], PadLeft(p.TotalQSOsText, 4)).At(D[10], PadLeft(p.TotalMultsText, 4)).At(D[11], PadLeft(off, 5));
            break;
    }
    out.End();

    // Rates.
    if (g.g == RateGroup::A || g.g == RateGroup::W) {
        RateLines r;
        double minutes = 0;
        for (int b = 1; b <= 6; ++b) {
            // On-time is kept per band-mode but the counts below per band, so the log's mode picks
            // the entry: band 3 is 3 with CW and 11 otherwise.
            const int bm = p.LogHasCW ? b : b + 8;
            const double m = sc.OnTimeByBandMode[bm];
            minutes += m;
            r.hrs[b] = MinutesToHM(sc.OnTimeByBandMode[bm]);
            r.qh[b] = Rate(sc.PostQSOsPerBandMode[b], m);
            r.ph[b] = Rate(sc.PointsPerBandMode[b], m);
        }
        r.allHrs = MinutesToHM(static_cast<float>(minutes));
        r.allQh = Rate(p.CountedQSOs, minutes);  // a VOID record is no QSO
        r.allPh = Rate(sc.QSOPoints, minutes);
        out.Put(std::string(15, ' ') + "RATES PER BAND").At(47, "OVERALL").End();
        PrintRateLines(out, D, r, true);
    } else if (g.g == RateGroup::P) {
        out.Line();
        out.Put(std::string(15, ' ') + "PHONE RATES PER BAND").At(45, "PHONE OVERALL").End();
        PrintRateLines(out, D, ModeRates(s, 9, false, 0), true);
        out.Line();
        out.Put(std::string(15, ' ') + "CW RATES PER BAND").At(45, "CW OVERALL").End();
        PrintRateLines(out, D, ModeRates(s, 1, false, 0), true);
    } else if (g.g == RateGroup::T) {
        // Only the overall values of the two sets are printed here, with the points taken from
        // CWPointTotal and PhonePointTotal instead of BandModePoints.
        const RateLines cw = ModeRates(s, 1, true, p.CWPointTotal);
        const RateLines ph = ModeRates(s, 9, true, p.PhonePointTotal);
        // Band-modes 1 and 9 are the CW and phone sides of the first band; the overall rates
        // divide by the minutes of both, so 90 and 30 minutes with 240 QSOs give 120 an hour.
        const double tenMinutes = static_cast<double>(sc.OnTimeByBandMode[1]) + sc.OnTimeByBandMode[9];
        out.Line(std::string(17, ' ') + "RATES");
        out.At(5, "   CW    PH").At(D[8] - 6, "Overall").End();
        out.Put("Hrs").At(5, PadLeft(cw.allHrs, 5)).At(11, PadLeft(ph.allHrs, 5))
            .At(D[7], MinutesToHM(static_cast<float>(tenMinutes))).End();
        out.Put("Q/H").At(6, PadLeft(cw.allQh, 4)).At(12, PadLeft(ph.allQh, 4))
            .At(D[7], PadLeft(Rate(p.CountedQSOs, tenMinutes), 4)).End();
        out.Put("P/H").At(6, PadLeft(cw.allPh, 4)).At(12, PadLeft(ph.allPh, 4))
            .At(D[7], PadLeft(Rate(sc.QSOPoints, tenMinutes), 4)).End();
    }
    std::string bytes = out.Take();
    bytes += PostMultBreakdown(s, p);
    return bytes;
}

std::string PostMultBreakdown(ProgramState& s, PostContestState& p) {
    // ClearTallies does not touch this table, so it is emptied here and each call counts the log
    // afresh.
    p.QSOsPerMult.Fill(0);
    const ContestSheetRow& row = RunningContest(s).Sheets();
    const ReferenceTables& ref = s.ref;
    const int qsos = s.log.QSONr - 1;
    SheetText out;
    auto heading = [&out] { out.EmptyLines(2).Line(std::string(15, ' ') + "QSOs per Multiplier").Line(); };
    // A two-letter name gets an extra blank, so its count lines up with that of a three-letter
    // name.
    auto colon = [](const std::string& name) { return name.size() == 2 ? ":  " : ": "; };
    switch (row.appendix) {
        case RateAppendix::Multipliers: {
            long long other = 0;
            const bool inState = s.contest.InState;
            for (int k = 1; k <= qsos; ++k) {
                const std::string field = LoggedEntry(s, k).Mult.Trimmed();
                const int v = ToInt16(NumericValue(field));
                // A number from 1 to 58 is the row itself; anything else can only be matched by
                // name, and just when InState is set, otherwise the QSO is in no row and not in
                // Other.
                if (v >= 1 && v <= 58) {
                    AddHeld(p.QSOsPerMult[v], 1);
                    continue;
                }
                if (!inState) continue;
                bool county = false;
                // Stops at the first matching county; each match goes to row 5, whichever county
                // it is, and no match goes to Other.
                for (int i = 1; i <= 58 && !county; ++i) county = ref.ZOBCounties(i, 1) == field;
                if (county)
                    AddHeld(p.QSOsPerMult[5], 1);
                else
                    ++other;
            }
            heading();
            for (int m = 1; m <= 58; ++m) {
                const std::string& name = ref.ZOBMults(m, 1);
                // The size test keeps the unsigned subtraction from wrapping for names longer than
                // six letters. A name of 2 letters gets 4 more blanks and one of 5 gets 1, so the
                // counts start in the same column.
                const std::string sep = inState ? colon(name) : ":  " + std::string(name.size() < 6 ? 6 - name.size() : 0, ' ');
                out.Line(name + sep + NumberText(p.QSOsPerMult[m]));
            }
            if (inState) out.Line("Other: " + NumberText(other));
            break;
        }
        case RateAppendix::Sections: {
            for (int k = 1; k <= qsos; ++k) {
                // The short form is taken from the fourth and fifth characters of the stored
                // field; row 0 means not found, and such a QSO is left out.
                const int r = SSRowOfShortForm(ref, LoggedEntry(s, k).Mult.Str().substr(3, 2));
                if (r) AddHeld(p.QSOsPerMult[r], 1);
            }
            heading();
            for (int r = 1; r <= ref.SSRowCount; ++r) out.Line(ref.SSMults(r, 1) + colon(ref.SSMults(r, 1)) + NumberText(p.QSOsPerMult[r]));
            break;
        }
        case RateAppendix::Continents: {
            out.EmptyLines(2);
            out.Line("QSOs  10    15    20    40    80   160   Total");
            struct Class {
                const char* code;
                const Arr<Int16, 1, 24>& t;
            };
            const Class classes[] = {{"US", p.UsQSOs}, {"VE", p.VeQSOs}, {"NA", p.NaQSOs}, {"AF", p.AfQSOs},
                                     {"JA", p.JaQSOs}, {"AS", p.AsQSOs}, {"EU", p.EuQSOs}, {"OC", p.OcQSOs},
                                     {"SA", p.SaQSOs}};
            for (const Class& c : classes) {
                long long total = 0;
                out.At(1, c.code);
                for (int b = 1; b <= 6; ++b) {
                    total += c.t[b];
                    out.NumberAt(6 * b, c.t[b]);
                }
                out.NumberAt(42, total);
                // A log without QSOs has no share to show: 0.00.
                const int counted = p.CountedQSOs;  // a VOID record is no QSO
                // With 30 of 120 counted QSOs the share is 25.00.
                const float share =
                    counted > 0 ? static_cast<float>(total) / static_cast<float>(counted) * 100.0f : 0.0f;
                out.At(48, " (" + FormatRate(share) + "%)").End();
            }
            break;
        }
        case RateAppendix::None: break;
    }
    return out.Take();
}

std::string PostBrkFileCabrillo(ProgramState& s, PostContestState& p) {
    const ScoreData& sc = s.score;
    const int* H = kH;
    const int* D = kD;
    SheetText out;
    out.Line(std::string(15, ' ') + "QSO TOTALS BY BAND PER HOUR");
    out.Line();
    out.Line("File: " + s.log.LogFilePath);
    // The first flag set wins; with none set the contest line is left out.
    const char* contest = p.CabrilloIsCQWW ? "  CQWW - " : p.CabrilloIsWPX ? "  WPX - " : p.CabrilloIsARRLDX ? "  ARRL DX - " : nullptr;
    if (contest) out.Line("Contest:  " + p.CabrilloYear + contest + p.CabrilloModeText);
    out.Line();
    out.At(H[1], "Hour");
    for (int b = 1; b <= 6; ++b) out.At(H[b + 1], kBandHeads[b]);
    out.At(H[8], "All").At(H[9], "Cum.").At(H[10], "Off>10").End();
    long long cum = 0, offTotal = 0;
    for (int r = 1; r <= PostHourCount; ++r) {
        // Rows 1 to 24 are labelled 0 to 23 and row 25 starts again at 0, so row 30 is hour 5 of
        // the second day.
        out.At(1, Label(r <= 24 ? r - 1 : r - 25));
        long long all = 0;
        for (int b = 1; b <= 6; ++b) {
            const int q = p.QSOsPerBandHour(b, r);
            all += q;
            // As in PostBrkFile these sums must start from zero; the second table's are built too,
            // although this sheet does not print them.
            p.BandTotals[b] += q;
            if (r <= 30) p.SecondBandTotals[b] += p.SecondQSOsPerBandHour(b, r);
            out.At(D[b + 1], PadLeft(CountCell(q), 3));
        }
        cum += all;
        offTotal += p.OffMinutesPerHour[r];
        out.At(D[8], PadLeft(CountCell(all), 3)).At(D[9], PadLeft(CountCell(cum), 5))
            .At(D[10], PadLeft(CountCell(p.OffMinutesPerHour[r]), 4)).End();
    }
    out.Line(std::string(71, '-'));
    out.At(1, "Tot");
    for (int b = 1; b <= 6; ++b) out.At(D[b + 1] - 1, PadLeft(CountCell(p.BandTotals[b]), 4));
    const std::string off = MinutesToHM(static_cast<float>(offTotal));
    out.At(D[9], PadLeft(p.TotalQSOsText, 5)).At(D[10], off == "--" ? PadLeft(off, 4) : PadLeft(off, 5)).End();
    RateLines r;
    double minutes = 0;
    for (int b = 1; b <= 6; ++b) {
        const double m = sc.OnTimeByBandMode[b];
        minutes += m;
        r.hrs[b] = MinutesToHM(sc.OnTimeByBandMode[b]);
        r.qh[b] = Rate(sc.PostQSOsPerBandMode[b], m);
    }
    r.allHrs = MinutesToHM(static_cast<float>(minutes));
    // The count comes from the total text that the Tot line prints, so both agree.
    r.allQh = Rate(NumericValue(p.TotalQSOsText), minutes);
    out.Put(std::string(15, ' ') + "RATES PER BAND").At(47, "OVERALL").End();
    PrintRateLines(out, D, r, false);
    return out.Take();
}

}  // namespace zob
