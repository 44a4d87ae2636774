/*
 * Builds a contest entry as text: header lines, one line of columns per collected QSO, then the
 * end line. The running contest's CabrilloRow steers it: it decides whether the location and mode
 * lines appear, how wide the call columns are and what the exchange columns hold. CabrilloBytes
 * only reads the program state and computes no score, so score, categories and log modes must be
 * settled before PostCabrilloFile hands it to WriteQSOFile.
 */
#include "postcontest/CabrilloFile.h"

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "logfile/QSOFrequency.h"

namespace zob {

namespace {

// The frequency column: the band's default, or the logged kHz of a 60-byte record when asked for (the
// default again for a frequency outside the QSO's band). A logged value of six or more digits does not
// fit the column and gives the default too.
std::string FrequencyColumn(const PostQSO& q, bool exact, bool sixtyByte) {
    // Padding on the right first puts a logged "7012" at the left of the column, as "7012 "; the
    // last PadLeft then finds five characters and changes nothing. It matters only for a default
    // shorter than five.
    std::string f = BandDefaultFrequency(q.slot);
    if (exact && sixtyByte) {
        const WrittenFreq w = WrittenFrequency(q.e.Freq.View(), q.slot);
        if (w.kind == WrittenFreq::Kind::OnBand && w.kHz.size() <= 5) f = PadRight(w.kHz, 5);
    }
    return PadLeft(f.substr(0, 5), 5);
}

// Splits the one class chosen in the dialog into its separate header lines. A class that matches
// no row writes none of them.
void CategoryLines(std::string& out, const std::string& cls) {
    struct Row {
        const char* cls;
        const char* op;
        const char* assisted;
        const char* tx;
    };
    // A null in the assisted column leaves that line out, as for the three MULTI classes.
    static constexpr Row kRows[] = {
        {"SINGLE-OP", "SINGLE-OP", "NON-ASSISTED", "ONE"},  {"SINGLE-OP-ASSISTED", "SINGLE-OP", "ASSISTED", "ONE"},
        {"MULTI-ONE", "MULTI-OP", nullptr, "ONE"},          {"MULTI-TWO", "MULTI-OP", nullptr, "TWO"},
        {"MULTI-MULTI", "MULTI-OP", nullptr, "UNLIMITED"}};
    for (const Row& r : kRows) {
        if (cls != r.cls) continue;
        out += std::string("CATEGORY-OPERATOR: ") + r.op + "\r\n";
        if (r.assisted) out += std::string("CATEGORY-ASSISTED: ") + r.assisted + "\r\n";
        out += std::string("CATEGORY-TRANSMITTER: ") + r.tx + "\r\n";
        return;
    }
}

}  // namespace

const UserProfileRecord& CurrentProfile(const ProgramState& s) {
    // The profiles are counted from 1, and the range is checked before the number is used as an
    // index.
    const Int16 n = s.win.CurrentUserProfile;
    return s.settings.UserProfile[n >= 1 && n <= UserProfileCount ? n : 1];
}

std::string CabrilloBytes(const ProgramState& s, const PostContestState& p, const PostQSOList& list) {
    const CabrilloRow& row = RunningContest(s).Cabrillo();
    const UserProfileRecord& u = CurrentProfile(s);
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\r\n"; };
    line("START-OF-LOG: 3.0");
    // A call typed in lower case into an older profile is written as calls are.
    const std::string callsign = UpperCase(u.Callsign.Trimmed());
    line("CALLSIGN: " + callsign);
    if (row.location) line("LOCATION: " + u.Location.Trimmed());
    CategoryLines(out, p.CategoryClass.Trimmed());
    const std::string overlay = p.CategoryOverlay.Trimmed();
    // "[NONE]" is the choice of no overlay and, like an empty text, gives no line.
    if (!overlay.empty() && overlay != "[NONE]") line("CATEGORY-OVERLAY: " + overlay);
    line("CATEGORY-POWER: " + p.CategoryPower.Trimmed());
    line("CATEGORY-BAND: " + p.CategoryBand.Trimmed());
    if (row.categoryMode) line("CATEGORY-MODE: " + p.CategoryMode.Trimmed());
    line("CATEGORY-STATION: " + p.CategoryStation.Trimmed());
    line("CLAIMED-SCORE: " + std::to_string(s.score.Score));
    line("CLUB: " + u.Club.Trimmed());
    // The mode word follows the name directly, so a blank between them has to be part of row.name.
    // A log holding both modes gets "CW".
    line(std::string("CONTEST: ") + row.name + (row.modeWord ? (p.LogHasCW ? "CW" : "SSB") : ""));
    line("CREATED-BY: " + p.Stamp.CabrilloCreatedBy);
    line("NAME: " + u.Name.Trimmed());
    line("ADDRESS: " + u.Address.Trimmed());
    line("ADDRESS: " + u.City.Trimmed());
    line("ADDRESS: " + u.Country.Trimmed());
    line("EMAIL: " + u.Email.Trimmed());
    const std::string operators = UpperCase(u.Operators.Trimmed());  // calls, written as the own call is
    line(operators.empty() ? std::string("OPERATORS:") : "OPERATORS: " + operators);
    for (int i = 0; i < 3; ++i) line("SOAPBOX:");

    const std::size_t callWidth = row.wideCalls ? 13 : 10;
    // The own call is cut to 10 characters even where the column is 13 wide: a call of 12 loses
    // its last two, and three blanks fill the rest.
    const std::string ownCall = PadRight(PadRight(Left(callsign, 10), 10), callWidth);
    const bool generic = RunningContest(s).PostGeneralFiles();
    for (const PostQSO& q : list.qsos) {
        // The report follows each QSO's own mode or one mode for the whole log, as the contest's
        // row says. With the second, a phone QSO in a log that has CW gets the CW report.
        std::string rst = RSTField(row.rstOfQSOMode ? q.cw : p.LogHasCW);
        // Only a contest with general files heeds the ShowRST choice; the row's functions then
        // receive an empty report.
        if (generic && !p.ShowRST) rst.clear();
        const CabrilloQSO c{s, p, q.e, rst};
        line("QSO: " + FrequencyColumn(q, p.ShowExactFrequency == 1, s.log.NewFormat) + " " + (q.cw ? "CW" : "PH") +
             " " + DateText(q.date, true) + " " + ZeroPadded(q.e.QSOTime, 4) + " " + ownCall + " " + row.sent(c) +
             " " + PadRight(q.e.Call.Str(), callWidth) + " " + row.received(c));
    }
    line("END-OF-LOG:");
    return out;
}

void PostCabrilloFile(PostRun& run) {
    WriteQSOFile(run, ".LOG", "Cabrillo File",
                 [&run](const PostQSOList& list) { return CabrilloBytes(run.s, run.p, list); });
}

}  // namespace zob
