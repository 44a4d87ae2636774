// zob-filecheck [--qsos N] [--score S] FILE...: reads each Cabrillo log (a file that starts with
// START-OF-LOG) or ADIF file the way a sponsor's robot or another logger would and prints what is
// wrong with it. --qsos: the QSO lines or records the file must hold; --score: the CLAIMED-SCORE.
// Exit status 0 when every file is well formed, 1 otherwise, 2 on a usage error or an unreadable file.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "checkers/FileChecks.h"

int main(int argc, char** argv) {
    long qsos = -1;
    std::string score;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--qsos" || a == "--score") && i + 1 < argc) {
            if (a == "--qsos") qsos = std::stol(argv[++i]);
            else score = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "usage: zob-filecheck [--qsos N] [--score S] FILE...\n";
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::cerr << "usage: zob-filecheck [--qsos N] [--score S] FILE...\n";
        return 2;
    }
    int status = 0;
    for (const std::string& name : files) {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            std::cerr << name << ": cannot be read\n";
            return 2;
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::string> problems;
        long count = 0;
        if (text.rfind("START-OF-LOG", 0) == 0) {
            const auto log = zob::check::ReadCabrillo(text);
            problems = log.problems;
            count = static_cast<long>(log.qsos.size());
            const auto s = log.tags.find("CLAIMED-SCORE");
            if (!score.empty() && (s == log.tags.end() || s->second.front() != score))
                problems.push_back("CLAIMED-SCORE is not " + score);
        } else {
            const auto adif = zob::check::ReadAdif(text);
            problems = adif.problems;
            count = static_cast<long>(adif.records.size());
        }
        if (qsos >= 0 && count != qsos)
            problems.push_back(std::to_string(count) + " QSOs, not " + std::to_string(qsos));
        for (const std::string& p : problems) std::cout << name << ": " << p << "\n";
        if (problems.empty()) std::cout << name << ": OK, " << count << " QSOs\n";
        else status = 1;
    }
    return status;
}
