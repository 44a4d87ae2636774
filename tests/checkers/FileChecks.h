// Readers of the two exchange formats the post-contest run writes, written from the formats' own rules
// (Cabrillo 3.0, ADIF 3) and sharing no code with the program's writers: a sponsor's robot and another
// logger see the files this way. Each answers the problems it finds, one line each; none means the file
// is well formed.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zob::check {

struct CabrilloLog {
    std::map<std::string, std::vector<std::string>> tags;  // header tag -> values in order
    std::vector<std::vector<std::string>> qsos;             // the tokens after "QSO:", per line
    std::vector<std::string> problems;
};

// Reads a Cabrillo 3.0 log: START-OF-LOG first, END-OF-LOG last, known tags, category values from
// their lists, and per QSO line the token count of the contest named by CONTEST, frequency, mode,
// date and time.
CabrilloLog ReadCabrillo(const std::string& text);

// The token of the worked call (1 = the frequency) in the QSO lines of a contest, 0 when the sent
// exchange is the operator's own (the generic log).
int WorkedCallToken(const std::string& contest);

struct AdifRecord {
    std::map<std::string, std::string> fields;  // lower-case name -> value
};

struct AdifFile {
    std::string headerText;  // before <eoh>
    std::vector<AdifRecord> records;
    std::vector<std::string> problems;
};

// Reads an ADIF 3 file: <name:n> followed by exactly n bytes, <eoh>, <eor>; per record a valid
// QSO_DATE and TIME_ON, BAND and MODE from ADIF's enumerations, a CALL.
AdifFile ReadAdif(const std::string& text);

}  // namespace zob::check
