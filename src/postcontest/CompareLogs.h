// The comparison of two CQ WW Cabrillo logs as a model: the window "Compare CQWW Logs" reads a base
// log into the countries and zones it worked per band, then lists every QSO of a second log on the
// chosen band whose zone or country the base log lacks there. The Qt window shows this model.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "platform/EventWait.h"
#include "platform/Prompt.h"
#include "state/ProgramState.h"

namespace zob {

class CompareLogs {
  public:
    // `wait`, when given, lets window events through while a log is read; `writer` replaces the
    // file writer of the comparison file (tests).
    CompareLogs(ProgramState& s, Prompt& prompt, EventWait* wait = nullptr, FileWriter* writer = nullptr);

    void Form_Load();
    void cmdReadLog1_Click();
    void cmdSelectLog2_Click();
    void cmdCompare_Click();

    // --- What the window shows ---
    static constexpr const char* Caption = "Compare CQWW Logs";
    std::vector<std::string> bandItems;  // "10" .. "160"
    int bandIndex = 3;                   // "40"
    std::string Label2;
    bool controlsEnabled = true;
    // Called when Label2 or the controls change while a log is read, before events are let through.
    std::function<void()> refresh;

    std::string BaseLogPath = "NOFILE";
    std::string ComparisonLogPath = "NOFILE";
    // The lines of the last comparison, as written.
    std::vector<std::string> lines;
    // The file the last comparison wrote; empty when none.
    std::string writtenFile;

    static constexpr int MaxLines = 300;

  private:
    bool ChooseLog(bool base);
    bool ReadBase();
    // The QSO lines of a log up to its END- line, each with a call handed to `take` (false stops);
    // lines without a call, over-long or holding NUL bytes are counted in `passedOver`.
    IoResult ReadQSOs(const std::string& path, const char* what, long long& passedOver,
                      const std::function<bool(const CabrilloQSORecord&)>& take);
    void PassedOver(const std::string& path, long long n);
    static char* Cell(std::vector<char>& table, int index, int band, int rows);
    static bool Worked(std::vector<char>& table, int index, int band, int rows);
    void Busy(bool busy);
    void Progress(const char* what, long long count);

    ProgramState& s_;
    Prompt& prompt_;
    EventWait* wait_;
    FileWriter* writer_;
    // "Y" marks per country 0..CountryCount and band 1..6, and per zone 0..40 and band 1..6.
    std::vector<char> baseCountry_, baseZone_;
};

// One QSO line of a CQ WW Cabrillo log as the comparison reads it: the first 11 tokens, the zone
// "00" unless the two characters kept of token 11 are 1..40, the country of the call (0 when it names none of 1..CountryCount).
// False for a line without a call token.
bool ReadCompareQSO(ProgramState& s, std::string_view work, CabrilloQSORecord& q);
// The zone of a line as read: 1..40, or 0 for "00".
int CompareZone(const CabrilloQSORecord& q);

}  // namespace zob
