// Every prefix of the delivered cty.dat (its aliases and the countries' own prefixes), written in front of
// a home call and after it, with and without a way of working or a licence mark behind, against what the
// file says of it: the call is stored with no question, and the country looked up, the WPX prefix and the
// CQ WW and WPX points from the USA all name the place the prefix names. The file is read here on its own, simply, not by the program's
// reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "contests/CallRule.h"
#include "contests/Contest.h"
#include "contests/ExchangeParsers.h"
#include "refdata/CountryFile.h"
#include "refdata/CountryLookup.h"
#include "refdata/WPXPrefix.h"
#include "state/ProgramState.h"
#include "support/CallPlaceRun.h"
#include "support/DeliveredCty.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob::test {
namespace {

const std::string kCtyDat = kDeliveredCty;

struct FilePrefix {
    std::string text;
    int country;  // 1.. in the order of the file's country lines
};
struct FileCountry {
    std::string prefix;  // primary prefix, without a "*"
    std::string continent;
};

// The file as its format describes it: a line ending in ":" is a country (its fields separated by
// ":"), other lines list aliases separated by "," and ended by ";". An alias with "=" is a station's
// exact call; marks in brackets are taken off.
void ReadCtyDat(std::vector<FileCountry>& countries, std::vector<FilePrefix>& prefixes) {
    const std::string text = ReadFileBytes(kCtyDat);
    countries.assign(1, FileCountry{});
    std::string item;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        if (line.back() == ':') {
            std::vector<std::string> f;
            for (std::size_t a = 0, b; (b = line.find(':', a)) != std::string::npos; a = b + 1) {
                std::string field = line.substr(a, b - a);
                field.erase(0, field.find_first_not_of(' '));
                f.push_back(field);
            }
            std::string prefix = f.at(7);
            if (prefix[0] == '*') prefix.erase(0, 1);
            countries.push_back({prefix, f.at(3)});
            continue;
        }
        for (char ch : line) {
            if (ch != ',' && ch != ';') {
                if (ch != ' ') item += ch;
                continue;
            }
            std::string alias;
            for (std::size_t i = 0; i < item.size(); ++i) {
                if (item[i] == '(' || item[i] == '[') {
                    i = item.find(item[i] == '(' ? ')' : ']', i);
                    continue;
                }
                alias += item[i];
            }
            if (!alias.empty() && alias[0] != '=')
                prefixes.push_back({alias, static_cast<int>(countries.size()) - 1});
            item.clear();
        }
    }
    // A country's own prefix that is no alias names that country too ("VK9N", "CE0Y"); one that holds a
    // "/" ("3D2/c") is never a part of a call.
    for (std::size_t c = 1; c < countries.size(); ++c) {
        const std::string& own = countries[c].prefix;
        const bool alias = std::any_of(prefixes.begin(), prefixes.end(),
                                       [&own](const FilePrefix& p) { return p.text == own; });
        if (!alias && own.find('/') == std::string::npos) prefixes.push_back({own, static_cast<int>(c)});
    }
}

class EveryPrefixOfTheFile : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kCtyDat)) GTEST_SKIP() << "hamradio-files is not installed";
        st = MakeProgramState();
        st->log.AppDir = std::filesystem::path(kCtyDat).parent_path().string();
        FakePlatform fake;
        LoadCountryFile(*st, fake.prompt);
        ASSERT_TRUE(fake.prompt.shown.empty());
        ReadCtyDat(countries, prefixes);
        ASSERT_EQ(static_cast<int>(countries.size()) - 1, st->ref.CountryCount);
        st->contest.OwnIsW = true;
        st->radio.CurBand = 3;  // 20 m CW, a high band
    }
    // The points digit the contest's point step gives the call, its WPX prefix taken first as the
    // commit takes it.
    std::string Points(Int16 contest, const std::string& call) {
        st->contest.ContestType = contest;
        st->log.QSO60.Call = call;
        QSOWork w;
        w.split.WPXCallsign = w.split.CQWWCallsign = call;
        w.dupe = true;  // no worked prefix list to fill
        const Contest& c = ContestFor(contest);
        c.PrefixOfCall(*st, w, nullptr);
        return c.Points(*st, w);
    }
    std::unique_ptr<ProgramState> st;
    std::vector<FileCountry> countries;
    std::vector<FilePrefix> prefixes;
};

TEST_F(EveryPrefixOfTheFile, NamesItsCountryInTheLookUpTheWPXPrefixAndThePoints) {
    // Home calls of two countries, so that a reading that falls back on the home call is caught for the
    // prefixes of either; the file names none with a prefix as a station's exact call (as it names
    // W1AW/PR). A home call of four characters is as long as the prefixes of a call's form (VK9X, VK9N),
    // so that the prefix is one of two whole calls of equal length; one of three is shorter than those,
    // one of five to seven longer.
    const std::string homes[] = {"N1Q", "N1QQ", "N1QQQ", "N1QQQQ", "NA1QQQQ",
                                 "G3Q", "G3QQ", "G3QQQ", "G3QQQQ", "GW3QQQQ"};
    // After the call, M, MM and AM are ways of working (mobile, maritime, aeronautical) and N is a
    // licence mark: the home call's country.
    const std::string designators[] = {"M", "MM", "AM", "N"};
    // Behind the whole call: nothing, ways of working and a licence mark, none of which moves it.
    const std::string behind[] = {"", "/P", "/QRP", "/N"};
    int checked = 0;
    std::vector<std::string> wrong;
    for (const FilePrefix& p : prefixes) {
        const FileCountry& country = countries[static_cast<std::size_t>(p.country)];
        const std::string cqww = country.prefix == "K" ? "0" : country.continent == "NA" ? "2" : "3";
        const std::string wpx = country.prefix == "K" ? "1" : country.continent == "NA" ? "2" : "3";
        const std::string expected = ExpectedWPXPrefix(p.text);
        for (const std::string& home : homes) {
            for (const bool inFront : {true, false}) {
                if (!inFront && std::find(std::begin(designators), std::end(designators), p.text) != std::end(designators))
                    continue;
                for (const std::string& tail : behind) {
                    const std::string call = (inFront ? p.text + "/" + home : home + "/" + p.text) + tail;
                    ++checked;
                    if (const CallJudgement j = JudgeCallToStore(call, st->ref); j.standing != CallStanding::Call)
                        wrong.push_back(call + (j.standing == CallStanding::Unusual ? ": asked about" : ": refused"));
                    const Int16 found = CountryOfCall(*st, call, CountryAliases::All);
                    if (found != p.country)
                        wrong.push_back(call + ": country " +
                                        (found > 0 ? st->ref.Countries[found].Prefix.Trimmed() : "none") + ", not " +
                                        country.prefix);
                    const std::string prefix = GetWPXPrefix(st->ref, call);
                    if (prefix != expected) wrong.push_back(call + ": WPX prefix \"" + prefix + "\", not " + expected);
                    // The record holds ten characters: the points of the call as written alone, where it
                    // fits.
                    if (!tail.empty() || call.size() > 10) continue;
                    if (const std::string pts = Points(CQWW, call); pts != cqww)
                        wrong.push_back(call + ": CQ WW points " + pts + ", not " + cqww);
                    if (const std::string pts = Points(WPX, call); pts != wpx)
                        wrong.push_back(call + ": WPX points " + pts + ", not " + wpx);
                }
            }
        }
    }
    EXPECT_GT(checked, 10 * 2 * 4 * 7700);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << wrong.front();
}

}  // namespace
}  // namespace zob::test
