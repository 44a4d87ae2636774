#include "entry/ExchangePrefill.h"

#include "logfile/ContestCodes.h"
#include "logfile/LogCopy.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "entry/CallHints.h"
#include "refdata/InstaMatch.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

std::string Lower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// A multiplier stored as a row number of its table stands for that row's text; `skip` is a value
// that is never a row (Sprint's 11).
template <typename Table>
std::string Resolved(const Table& t, int column, int rows, const std::string& text, bool* wasRow = nullptr,
                     int skip = 0) {
    const double v = NumericValue(text);
    const bool row = v >= 1 && v <= rows && static_cast<int>(ToInt16(v)) != skip;
    if (wasRow) *wasRow = row;
    return row ? t(ToInt16(v), column) : text;
}

bool InTenMults(const ProgramState& st, const std::string& mult) {
    for (int r = 1; r <= 65; ++r)
        if (st.ref.TenMults(r, 0) == mult) return true;
    return false;
}

void SetExchange(EntryBoxContext& c, const std::string& text) {
    c.view.SetFieldText(EntryField::Exchange, text);
}

// A blank and the text: the field's way of leaving room for the number the operator types first.
std::string Blank(std::string text) {
    text.insert(0, 1, ' ');
    return text;
}

// The needed-on line in LabelNeededOn; shown only when the multiplier has a row.
void NeededOnLine(EntryBoxContext& c, const std::string& captionMult, const std::string* row, bool show) {
    c.form.LabelNeededOn.caption = NeededOnText(c.st, captionMult, row);
    if (show) c.form.LabelNeededOn.visible = true;
}

const std::string* ARRLRow(const ProgramState& st, const std::string& mult) {
    const int r = ARRLMultRow(st, mult);
    return r ? &st.ref.ARRLMults(r, 0) : nullptr;
}

}  // namespace

void FillExchangeFromLog(EntryBoxContext& c) {
    ProgramState& st = c.st;
    const Int16 n = st.entry.PrevQSOIndex;
    if (n < 1 || n > MaxQSOs || n >= st.log.QSONr) return;
    const LogEntry60 q = LoggedQSO(st, n);
    const std::string mult = q.Mult.Trimmed();
    const std::string name = q.Name.Trimmed();
    const std::string hisNr = std::to_string(q.HisNr);
    const ReferenceTables& ref = st.ref;
    switch (st.contest.ContestType) {
        case ARRLDX:
            if (st.contest.ARRLSideWVE) {
                SetExchange(c, Blank(hisNr));
            } else {
                SetExchange(c, Blank(mult));
                const std::string* row = ARRLRow(st, mult);
                NeededOnLine(c, " " + mult, row, row != nullptr);
            }
            break;
        case CQWW:
        case AllAsian:
            SetExchange(c, Blank(hisNr));
            break;
        case ZOB:
            SetExchange(c, Blank(Resolved(ref.ZOBMults, 1, 58, mult)));
            break;
        case PAQP:
            SetExchange(c, Blank(Resolved(ref.PAQPMults, 1, 67, mult)));
            break;
        case NEQP:
            SetExchange(c, Blank(Resolved(ref.NEQPMults, 1, 67, mult)));
            break;
        case ARRL10:
            if (InTenMults(st, mult)) SetExchange(c, Blank(mult));
            break;
        case Sprint:
            SetExchange(c, Blank(name + " " + Resolved(ref.SprintMults, 1, 72, mult, nullptr, 11)));
            break;
        case NAQP: {
            bool wasRow = false;
            const std::string m = Resolved(ref.NAQPMults, 0, 72, mult, &wasRow);
            SetExchange(c, name + " " + m);
            // A multiplier stored as text gets no line: there is no row to say where it is needed.
            if (wasRow) NeededOnLine(c, m, &ref.NAQPMults(ToInt16(NumericValue(mult)), 0), true);
            break;
        }
        case GenericLog:
            SetExchange(c, Blank(TrimBlanks(name + mult)));
            break;
        case CWOpen:
            SetExchange(c, Blank(name));
            break;
        default:  // Sweepstakes, WPX
            break;
    }
}

void FillExchangeFromInstaMatch(EntryBoxContext& c) {
    ProgramState& st = c.st;
    const ReferenceTables& ref = st.ref;
    const std::string call = TrimBlanks(st.calls.CurCall);
    Int16 at = 0;
    FindOrInsertInstaMatchCall(st.ref, call, 1, at, "");
    if (at < 1 || at > ref.InstaMatchCount || TrimBlanks(ref.InstaMatchCalls(at, 1)) != call) return;
    const std::string info = TrimBlanks(ref.InstaMatchCalls(at, 2));
    const std::string tag = info.substr(0, 2);
    const std::string rest = info.size() > 2 ? info.substr(2) : std::string();
    // The multiplier in the last two characters, the name between the tag and them.
    const std::string last2 = info.size() >= 2 ? info.substr(info.size() - 2) : info;
    const std::string middle = info.size() > 4 ? info.substr(2, info.size() - 4) : std::string();

    switch (st.contest.ContestType) {
        case ARRLDX:
            if (tag != "AR") return;
            SetExchange(c, Blank(Lower(rest)));
            if (!st.contest.ARRLSideWVE) {
                const std::string* row = ARRLRow(st, rest);
                NeededOnLine(c, rest, row, row != nullptr);
            }
            break;
        case ZOB: {
            const ContestCodeRow* home = FindContestCodeRow(ZOB);
            if (!home || tag != std::string(home->Code).substr(0, 2)) return;
            SetExchange(c, Blank(Lower(Resolved(ref.ZOBMults, 1, 58, rest))));
            break;
        }
        case PAQP:
            if (tag != "PA") return;
            SetExchange(c, Blank(Lower(Resolved(ref.PAQPMults, 1, 67, rest))));
            break;
        case NEQP:
            if (tag != "NE") return;
            SetExchange(c, Blank(Lower(Resolved(ref.NEQPMults, 1, 67, rest))));
            break;
        case ARRL10:
            if (tag != "TE" || !InTenMults(st, rest)) return;
            SetExchange(c, Blank(Lower(rest)));
            break;
        case CQWW:
            if (tag != "WW") return;
            SetExchange(c, Blank(rest));
            break;
        case AllAsian:
            if (tag != "AA") return;
            SetExchange(c, Blank(rest));
            break;
        case GenericLog:
            if (tag != "GE") return;
            SetExchange(c, Blank(Lower(rest)));
            break;
        case Sprint:
            if (tag != "SP") return;
            SetExchange(
                c, "  " + Lower(middle) + " " + Lower(Resolved(ref.SprintMults, 1, 72, last2, nullptr, 11)));
            break;
        case NAQP: {
            if (tag != "NA") return;
            bool wasRow = false;
            const std::string m = Resolved(ref.NAQPMults, 0, 72, last2, &wasRow);
            SetExchange(c, Lower(middle) + " " + Lower(m));
            NeededOnLine(c, m, wasRow ? &ref.NAQPMults(ToInt16(NumericValue(last2)), 0) : nullptr, true);
            break;
        }
        case Sweepstakes: {
            if (tag != "SS" || info.size() < 5) return;
            std::string section = last2;
            for (int r = 1; r <= 83; ++r)
                if (ref.SSShortForms[r] == last2) section = ref.SSMults(r, 1);
            SetExchange(c, Blank(Lower(info.substr(2, 1)) + " " + info.substr(3, 2) + " " + Lower(section)));
            break;
        }
        case CWOpen:
            SetExchange(c, "  " + Lower(rest));
            break;
        default:  // WPX
            break;
    }
}

}  // namespace zob
