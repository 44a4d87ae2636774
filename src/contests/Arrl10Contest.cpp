#include "contests/ContestClasses.h"
#include "base/TextRoutines.h"
#include "contests/ContestPieces.h"
#include "contests/PostPieces.h"
#include <cfenv>
#include <cmath>
#include "contests/RebuildTables.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

using namespace contest_pieces;
using namespace edit_form;

namespace {

bool InTenMults(const ProgramState& st, const std::string& mult) {
    for (int r = 1; r <= 65; ++r)
        if (st.ref.TenMults(r, 0) == mult) return true;
    return false;
}

// The country of a stored entry's call, looked up as the commit looked it up.
Int16 CountryOfStoredCall(ProgramState& st, const LogEntry26& e) {
    return CountryOfCall(st, e.Call.RTrimmed(), RunningContest(st).CountryAliasesUsed());
}

class Arrl10Contest : public Contest {
  public:
    const char* VoiceExchangeFile() const override { return "Exch_ARRL10.wav"; }
    Arrl10Contest() : Contest(ARRL10) {}
    bool BlanklessExchange() const override { return true; }
    bool RefusesDigitsAfterCall() const override { return true; }
    // A station outside W/VE sends a serial number: its state or country prefix in place of one would be
    // logged as serial 0 (the log keeps only the country's prefix for it).
    std::string RefusedAtEnter(ProgramState& st, const std::string& call) const override {
        if (st.entry.RcvTenNr != 0) return "";
        const Int16 c = CountryOfCall(st, call, CountryAliasesUsed());
        if (c == 0 || SendsStateOrProvince(st.ref, c)) return "";
        return call + " is outside W/VE: such a station sends a serial number, not " + st.entry.RcvTenMult +
               ".  Type the number it sent.";
    }
    CallFieldHint CallHint(const ProgramState&) const override { return CallFieldHint::CountryModes; }
    MatchWording Wording() const override { return MatchWording::Mode; }
    // The countries of the USA and Canada count as states and provinces, not as countries.
    std::optional<CountryModes> CountryModesOf(const ProgramState& st, Int16 c) const override {
        const ReferenceTables& r = st.ref;
        CountryModes m;
        m.blank = c == r.CountryIndexK || c == r.CountryIndexKH6 || c == r.CountryIndexVE || c == r.CountryIndexKL ||
                  c < 1 || c > MaxCountries;
        if (m.blank) return m;
        m.cw = st.score.CountriesWorked(c, 1) > 0;
        m.phone = st.score.CountriesWorked(c, 9) > 0;
        return m;
    }
    std::optional<Prefill> PrefillFromLog(const ProgramState& st, const LogEntry60& q) const override {
        const std::string mult = q.Mult.Trimmed();
        if (!InTenMults(st, mult)) return std::nullopt;
        return Filled(Blank(mult));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState& st, const std::string& info) const override {
        const std::string rest = InstaMatchRest(info);
        if (!InstaMatchTag(info, "TE") || !InTenMults(st, rest)) return std::nullopt;
        return Filled(Blank(Lower(rest)));
    }
    bool RepaintAfter(BandChange why, const ProgramState& st, LogViewSeams& v) const override {
        if (why != BandChange::ModeToggle) return false;
        v.Show10mMults(st.radio.CurBand == 9 ? 2 : 1);
        return true;
    }
    bool ShowMapAfterRadioSelection(LogViewSeams& v, Int16 bm) const override {
        v.Show10mMults(bm == 9 ? 2 : 1);
        return true;
    }
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvTenNr; }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        if (!IsCWForPoints(st.log.QSO60.BandModeIndex)) return "2";
        const std::string call = TrimmedCall(st);
        const std::string tail = call.size() >= 2 ? call.substr(call.size() - 2) : call;
        return tail == "/T" || tail == "/N" ? "8" : "4";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const ReferenceTables& ref = st.ref;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        s.NewMultFlag = false;
        s.NewMultIndex = 0;
        const Int16 c = CountryOfNewCall(st);
        st.log.QSO60.Mult = CountryPrefixText(st, c);
        if (SendsStateOrProvince(ref, c)) {
            const std::string& t = st.entry.RcvTenMult;
            st.log.QSO60.Mult = t;
            if (const Int16 i = FindRow(st.ref.TenMults, t, 0, 0); i > 0 && !w.dupe) {
                const int column = bm == 1 ? 1 : 2;
                if (st.ref.TenMults(i, column) == "N") {
                    ++(column == 1 ? s.TenMultsCW : s.TenMultsSSB);
                    ++s.TotalMults;
                }
                st.ref.TenMults(i, column) = "Y";
                // Set whether new or not: the window rewrites the cell of the state just worked.
                SetNewMult(s, i);
            }
        } else if (c > 0 && !w.dupe) {
            if (s.CountriesWorked(c, bm) == 0) {
                ++s.MultsByBandMode[bm];
                ++s.TotalMults;
            }
            ++s.CountriesWorked(c, bm);
        }
        w.displayCountry = c;
    }
    bool CommonMultCount() const override { return false; }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyByPoints(s, pts, bm, 2, {4, 8}); }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.entry.RcvTenMult;
    }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        if (i < 1 || i > 65) return std::nullopt;
        return MapCell(st.ref.TenMapX[i], st.ref.TenMapY[i], "$" + st.ref.TenMults(i, 0) + " ");
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        st.score.NewMultFlag = false;
        // The call's country tells a US/VE entry from a DX entry, as in the commit: a DX prefix may
        // read as a state's name ("OH", "PA", "CT").
        if (!SendsStateOrProvince(st.ref, CountryOfStoredCall(st, e))) {
            RebuildCountry(st, countries.Find(e.Mult.Trimmed()), bm < 9 ? 1 : 9);
            return;
        }
        const std::string name = e.Mult.Str().substr(0, 2);
        for (int r = 1; r <= 65; ++r) {
            if (st.ref.TenMults(r, 0) != name) continue;
            const int column = bm == 1 ? 1 : 2;
            if (st.ref.TenMults(r, column) == "N") AddHeld(column == 1 ? st.score.TenMultsCW : st.score.TenMultsSSB, 1);
            st.ref.TenMults(r, column) = "Y";
            return;
        }
    }
    // Unlike the commit, the average per band-mode too.
    void RebuildTally(ProgramState& st, int pts, Int16 bm) const override {
        CountModeByPoints(st.score, pts, 2, {4, 8});
        TallyWithAverage(st.score, pts, bm);
    }
    Int16 RebuildTotalMults(const ProgramState& st) const override {
        Int16 total = 0;
        AddHeld(total, static_cast<long long>(st.score.TenMultsCW) + st.score.TenMultsSSB +
                           st.score.MultsByBandMode[1] + st.score.MultsByBandMode[9]);
        return total;
    }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Multiplier", .boxes = {{&SettingsData::ExchangeARRLMult}}};
    }
    const char* PostName() const override { return "ARRL 10m"; }
    bool PostShowsModeText() const override { return false; }
    PostModeFlags PostModes() const override { return PostModeFlags::Both; }
    PostCategoryDefaults PostCategories() const override { return {.bandItem = "10M", .modeItem = "MIXED"}; }
    std::string PostLabelExchange(const SettingsData& set, bool) const override {
        return "59(9) " + set.ExchangeARRLMult;
    }
    bool PostExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeARRLMult.empty(); }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16 bmi, int) const override {
        ReferenceTables& ref = c.s.ref;
        ScoreData& sc = c.s.score;
        // The call's country tells a US/VE station from a DX station, as in the commit.
        if (SendsStateOrProvince(ref, CountryOfStoredCall(c.s, e))) {
            const std::string key = e.Mult.Str().substr(0, 2);
            for (int r = 1; r <= 65; ++r) {
                if (ref.TenMults(r, 0) != key) continue;
                const bool cw = bmi == 1;
                if (MarkNeeded(ref.TenMults(r, cw ? 1 : 2))) {
                    c.s.score.NewMultFlag = true;
                    c.p.NewMultCount = 1;
                    AddHeld(cw ? sc.TenMultsCW : sc.TenMultsSSB, 1);
                }
                return;
            }
            return;
        }
        // A DX station: its country once per mode (column and MultsPerBand element 1 CW, 2 phone). A country
        // whose prefix the country file marks with "*" counts here, as the commit and the load count it.
        const Int16 country = c.countries.Find(e.Mult.Trimmed());
        if (country < 1 || country > MaxCountries) return;
        const int column = bmi < 9 ? 1 : 2;
        if (sc.CountriesWorked(country, column) == 0) PassNewMult(c, column);
        AddHeld(sc.CountriesWorked(country, column), 1);
    }
    bool PassBandTallies() const override { return false; }
    bool PassCountsModes() const override { return true; }
    void PassPointClass(PostContestState& p, int pts) const override {
        if (pts == 2) {
            ++p.PostPhoneQSOCount;
            p.PhonePointTotal += 2;
        } else if (pts == 4 || pts == 8) {
            ++p.PostCWQSOCount;
            p.CWPointTotal += pts;
        }
    }
    void PassHourTable(PostContestState& p, int, int hour, int pts) const override {
        AddHeld(p.QSOsPerBandHour(pts == 2 ? 2 : 1, hour), 1);
    }
    Int16 PassTotalMults(const ProgramState& s, const PostContestState& p) const override {
        Int16 n = 0;
        AddHeld(n, static_cast<long long>(s.score.TenMultsCW) + s.score.TenMultsSSB + p.MultsPerBand[1] +
                       p.MultsPerBand[2]);
        return n;
    }

    void ListingReset(ProgramState& st) const override {
        for (int r = 1; r <= 65; ++r) st.ref.TenMults(r, 1) = st.ref.TenMults(r, 2) = "N";
    }
    std::string ListingLine(ListingQSO& q) const override {
        const std::string rst = q.cw ? "599 " : "59  ";
        const std::string& own = q.s.settings.ExchangeARRLMult;
        const std::string sent = rst + std::string(own.size() < 6 ? 6 - own.size() : 0, ' ');
        const std::string rcvd = rst + R5(q.e.HisNr == 0 ? q.e.Mult.Trimmed() : std::to_string(q.e.HisNr));
        q.M.clear();
        q.N.clear();
        return q.Prefix() + q.e.Call.Str() + " " + sent + " " + own + "  " + rcvd + q.M + " " + q.Tail();
    }

    // --- The QSO edit dialog ---
    // A one-band contest: its QSOs are on 10 m.
    std::vector<std::string> EditBands() const override { return {"10"}; }
    bool EditsMode() const override { return true; }
    // A station outside W/VE sends a number in place of the state: checked by OK only.
    bool EditChecksNumber() const override { return false; }
    void EditLayout(EditForm& f, const ProgramState&, const LogEntry60& e) const override {
        if (e.HisNr != 0) {
            f.Label2.caption = "Callsign           My #       His #                       Points";
            Hide(f.Text8);
        } else {
            LayoutStateProv(f);
        }
    }
    void EditFill(EditForm& f, const ProgramState&, const LogEntry60& e) const override {
        if (e.HisNr == 0) f.Text8.caption = e.Mult.Str();
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        return JoinedBoxes({f.Text8.enabled ? &f.Text8 : &f.Text7});
    }
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState& s, RecordForm,
                                         LogEntry60& rec) const override {
        const std::string m = TrimBlanks(f.Text8.caption);
        if (f.Text8.enabled) {
            // A state or province; a station outside W/VE that sent one counts its country instead, and
            // one of no known country nothing.
            if (!m.empty() && FirstRow(65, [&](int i) { return s.ref.TenMults(i, 0) == m; }) == 0 &&
                CountryByPrefix(s.ref).Find(m) == 0)
                return EditRefusal{"Not a legal multiplier for a US/VE/Hawaii/Alaska station.  Mults must match "
                                   "one of those displayed in Multiplier window.",
                                   kIllegalMult, "Text8"};
            rec.Mult = m;
        } else if (!InRange(f.Text7.caption, 1, 9999)) {
            return EditRefusal{"Number must be between 1 and 9999.", kInvalidEntry, "Text7"};
        }
        return std::nullopt;
    }

  public:
    // --- The multiplier windows, the log browser ---
    MultLoadForm MultLoad(const ContestData&) const override { return MultLoadForm::TenMeterMap; }
    // A QSO with a serial (a station outside W/VE) shows its number and no multiplier; a state or
    // province is shown where no number was received.
    std::string BrowserReceived(const ProgramState& s, const LogEntry26& q) const override {
        return q.HisNr == 0 ? "" : Contest::BrowserReceived(s, q);
    }
    std::string BrowserExchange(const ProgramState&, const LogEntry26& q, const std::string& received) const override {
        return received.empty() || TrimBlanks(received) == "0" ? q.Mult.Str() : "";
    }
};

// The generic log: countries counted per mode for the labels, no score.

}  // namespace

const Contest& Arrl10ContestRules() {
    static const Arrl10Contest contest;
    return contest;
}

}  // namespace zob
