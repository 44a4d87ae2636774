// A QSO party whose multipliers are rows of one table, once per contest: the shared half of the
// Pennsylvania and New England QSO parties.
#pragma once

#include "contests/ContestPieces.h"
#include "contests/PostPieces.h"

namespace zob::contest_pieces {

class TablePartyContest : public Contest {
  public:
    using Contest::Contest;
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        auto& table = Table(st.ref);
        s.NewMultFlag = false;
        if (const Int16 i = FindRow(table, st.entry.RcvQPMult, 1, AliasColumns()); i > 0) {
            w.displayText = table(i, 1);
            st.log.QSO60.Mult = RowMultText(i);
            if (!w.dupe && MarkWorked(table(i, 4))) SetNewMult(s, i);
        }
    }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }

  protected:
    using PartyTable = Arr2<std::string, 1, 67, 1, 4>;
    // The contest's table among the reference tables.
    virtual PartyTable ReferenceTables::*TableOf() const = 0;
    PartyTable& Table(ReferenceTables& ref) const { return ref.*TableOf(); }
    const PartyTable& Table(const ReferenceTables& ref) const { return ref.*TableOf(); }
    virtual int AliasColumns() const = 0;

  public:
    // The row number stored in Mult.
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        auto& table = Table(st.ref);
        st.score.NewMultFlag = false;
        const int v = ToInt16(NumericValue(e.Mult.RTrimmed()));
        if (v >= 1 && v <= 67 && MarkWorked(table(v, 4))) st.score.NewMultFlag = true;
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }

    // --- The post-contest dialog and pass ---
    bool PostShowsModeText() const override { return false; }
    PostModeFlags PostModes() const override { return PostModeFlags::Both; }
    PostCategoryDefaults PostCategories() const override { return {.mode = true, .modeItem = "MIXED"}; }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string mult = c.s.log.NewFormat ? e.Mult.RTrimmed() : e.Mult.Trimmed();
        const int n = WholeValue(mult);
        if (n < 1 || n > 67) return;
        if (MarkNeeded(Table(c.s.ref)(n, 4))) PassNewMult(c, band);
    }
    bool PassBandTallies() const override { return false; }
    Int16 PassTotalMults(const ProgramState& s, const PostContestState&) const override {
        return RowsWorked(Table(s.ref), 4);
    }

    void ListingReset(ProgramState& st) const override {
        auto& table = Table(st.ref);
        for (int r = 1; r <= 67; ++r) table(r, 4) = "N";
    }
    std::string ListingLine(ListingQSO& q) const override {
        auto& table = Table(q.s.ref);
        const int n = ToInt16(NumericValue(q.e.Mult.RTrimmed()));
        // A field that names no row shows itself, as the home contest's does.
        std::string m = q.e.Mult.Str();
        if (n >= 1 && n <= 67) {
            if (table(n, 4) == "N") {
                table(n, 4) = "Y";
                q.NewMult();
            }
            m = table(n, 1);
        }
        q.M = ListingMultWidth() == 6 ? L6(m) : L5(m);
        return q.Prefix() + q.e.Call.Str() + " " + ListingSent(q) + " " + ListingOwnExchange(q.s.settings) + "  " +
               ListingReceived(q) + "   " + q.M + " " + q.Tail();
    }

  protected:
    virtual int ListingMultWidth() const { return 5; }
    virtual std::string ListingOwnExchange(const SettingsData& set) const = 0;
    virtual std::string ListingSent(const ListingQSO& q) const { return ListNr(q.e.MyNr); }
    virtual std::string ListingReceived(const ListingQSO& q) const { return ListNr(q.e.HisNr); }

  public:

  public:
    // --- The log browser ---
    // A row number of the table shows as its county.
    std::string BrowserExchange(const ProgramState& s, const LogEntry26& q, const std::string&) const override {
        const std::string m = q.Mult.Str();
        const long n = LeadingNumber(m);
        if (n >= 1 && n <= 67) return Table(s.ref)(static_cast<int>(n), 1) + "  ";
        return m;
    }
};

// Pennsylvania QSO Party: points in halves, counted in tenths.

}  // namespace zob::contest_pieces
