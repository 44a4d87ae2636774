/*
 * Builds the one-line summary of the QSO held in QSO60 and shows it. The contest's rules choose
 * how the exchange, his number and the points appear, and each column helper turns one such choice
 * into text. Some exchange layouts read received fields from the entry state, so the line has to
 * be built while those still belong to this QSO.
 */
#include "entry/LastQSOLine.h"

#include "contests/EntryContestRules.h"
#include "base/ExchangeText.h"

namespace zob {

namespace {

struct BandAndMode {
    std::string band;
    std::string mode;
};

// CW uses band-modes 1..8 for slots 1..8 and 21..23 for slots 9..11; everything else is taken as
// SSB with slot bm - 8. So 22 gives CW in slot 10, and 15 gives SSB in slot 7.
BandAndMode BandAndModeOf(const ReferenceTables& ref, int bm) {
    BandAndMode r;
    int slot = 0;
    if (bm >= 1 && bm <= 8) {
        // The trailing blank makes this as wide as "SSB", which keeps the columns after it in
        // place.
        r.mode = "CW ";
        slot = bm;
    } else if (bm >= 21 && bm <= 23) {
        r.mode = "CW ";
        slot = bm - 12;
    } else {
        r.mode = "SSB";
        slot = bm - 8;
    }
    // A band-mode that names no band (a damaged record) shows a blank band column.
    r.band = slot >= 1 && slot <= BandSlotCount ? ref.BandNamesShort[slot] : "   ";
    return r;
}

std::string ExchangeColumn(const ProgramState& st, LastExchangeColumn kind, const std::string& exchange,
                           Int16 sectionIndex) {
    const EntryState& form = st.entry;
    switch (kind) {
        case LastExchangeColumn::AsIs:
            return exchange;
        case LastExchangeColumn::PadTo5:
            return PadRight(exchange, 5);
        case LastExchangeColumn::PadTo15:
            return PadRight(exchange, 15);
        case LastExchangeColumn::SprintNameThenPadTo5:
            return form.RcvSprintName + " " + PadRight(exchange, 5);
        case LastExchangeColumn::NAQPNameThenPadTo5:
            return form.RcvNAQPName + " " + PadRight(exchange, 5);
        case LastExchangeColumn::SSPrecCheckSection: {
            // Without a valid row the section stays empty, and SSMults is not read outside its
            // rows.
            const bool known = sectionIndex >= 1 && sectionIndex <= st.ref.SSRowCount;
            return form.RcvSSPrec + " " + form.RcvSSCheck + " " +
                   (known ? st.ref.SSMults(sectionIndex, 1) : "");
        }
        case LastExchangeColumn::CWOName:
            return " " + form.RcvCWOName + " ";
    }
    // Reached only by a value outside the enumeration, which is shown like AsIs.
    return exchange;
}

std::string HisNumberColumn(LastHisNumber kind, Int16 hisNr) {
    const std::string shown = PadLeft(std::to_string(hisNr), 4);
    switch (kind) {
        case LastHisNumber::Shown:
            return shown;
        case LastHisNumber::TwoBlanksWhenZero:
            // The blanks replace the whole four-character number, so a zero makes this column
            // narrower than a shown number.
            return hisNr == 0 ? "  " : shown;
        case LastHisNumber::ThreeBlanks:
            return "   ";
        case LastHisNumber::ThreeBlanksWhenZero:
            return hisNr == 0 ? "   " : shown;
        case LastHisNumber::Omitted:
            return "";
    }
    return shown;
}

std::string PointsColumn(LastPoints kind, const std::string& points) {
    switch (kind) {
        case LastPoints::Shown:
            return points;
        case LastPoints::ThreeAsOneAndAHalf:
            // Points are compared as text, so only exactly "3" becomes "1.5".
            return points == "3" ? "1.5" : points;
        case LastPoints::Omitted:
            return "";
    }
    return points;
}

}  // namespace

std::string BuildLastQSOLine(const ProgramState& st, const std::string& Exchange, Int16 SectionIndex) {
    const LogEntry60& q = st.log.QSO60;
    const EntryContestRules& rules = EntryRulesFor(st.contest.ContestType);
    const BandAndMode bandMode = BandAndModeOf(st.ref, q.BandModeIndex);
    return bandMode.band + " " + bandMode.mode + " " + ZeroPadded(q.QSOTime, 4) + " " + q.Call.Str() + " " +
           PadLeft(std::to_string(q.MyNr), 4) + " " + HisNumberColumn(rules.lastHisNumber, q.HisNr) + " " +
           ExchangeColumn(st, rules.lastExchange, Exchange, SectionIndex) + " " +
           PointsColumn(rules.lastPoints, q.Points.Str()) + NumberText(st.radio.LogRadio);
}

void ShowLastQSOLine(EntryContext& ctx, const std::string& Exchange, Int16 SectionIndex) {
    std::string line = BuildLastQSOLine(ctx.st, Exchange, SectionIndex);
    ctx.view.PrintLastQSOLine(line);
    ctx.st.calls.PrevQSOText = line;
}

}  // namespace zob
