/*
 * Builds the dupe banner's text from the earlier QSO's record and passes it to the view.
 * DupeLabelShow relies on the DupeIndex an earlier dupe check left behind, so that check has to
 * come first. The running contest's rules decide whether his number stands beside mine.
 */
#include "entry/DupeBanner.h"

#include "logfile/DateDecode.h"
#include "logfile/LogCopy.h"
#include "base/ExchangeText.h"

namespace zob {

namespace {

std::string TwoDigits(int v) {
    return ZeroPadded(v, 2);
}

std::string DateText(Int16 code) {
    auto d = DecodeDateCode(code);
    // A damaged date code still shows a banner, with the date marked unknown.
    if (!d) return "--/--/--";
    return TwoDigits(d->month) + "/" + TwoDigits(d->day) + "/" + TwoDigits(d->year % 100);
}

}  // namespace

std::string DupeBannerText(const LogEntry26& earlier, BannerNumbers numbers) {
    std::string text = "DUPE - " + DateText(earlier.QSODate) + "  " + ZeroPadded(earlier.QSOTime, 4) + "Z  ";
    if (numbers == BannerNumbers::HisAndMine)
        text += "His #" + PadRight(std::to_string(earlier.HisNr), 4) + "  ";
    return text + "My #" + PadRight(std::to_string(earlier.MyNr), 4);
}

void DupeLabelShow(EntryContext& ctx) {
    const Int16 index = ctx.st.calls.DupeIndex;
    // QSONr is one past the last logged QSO: with QSONr 5, index 4 is shown and index 5 is not.
    if (index < 1 || index > MaxQSOs || index >= ctx.st.log.QSONr) return;
    ctx.st.log.QSO60 = LoggedQSO(ctx.st, index);
    ctx.view.ShowDupeBanner(
        DupeBannerText(ctx.st.log.QSO60, EntryRulesFor(ctx.st.contest.ContestType).banner));
}

}  // namespace zob
