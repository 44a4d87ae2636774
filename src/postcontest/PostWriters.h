// The files of the post-contest run, behind one interface so that the dialog's run order is the same
// whether a writer exists yet or not, and so that tests can record the order.
#pragma once

#include <string>

#include "platform/Prompt.h"
#include "postcontest/OutputFile.h"
#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

enum class PostWriterKind {
    Cabrillo,           // .LOG
    Summary,            // .SUM
    RateSheet,          // .BRK with the multiplier breakdown
    Listing,            // .ASC
    Dupes,              // band sheets, .DUP, .PFX
    SummaryGeneric,     // .SUM of the generic log
    Adif,               // .adi
    CabrilloReader,     // another station's Cabrillo log into the tallies
    CabrilloRateSheet,  // its .BRK
};

const char* PostWriterName(PostWriterKind k);

// What a writer reads and where it writes.
struct PostRun {
    ProgramState& s;
    PostContestState& p;
    OutputFile& out;
    Prompt& prompt;
    bool omitW = false;   // ADIF: leave out W/K stations
    bool omitJA = false;  // ADIF: leave out JA stations
};

// One writer of the table: the file it makes from the run.
using PostWriterFn = void (*)(PostRun&);

class PostWriters {
  public:
    virtual ~PostWriters() = default;
    virtual void Run(PostWriterKind k, PostRun& run) = 0;
};

// The writers of this build: a table from kind to writer.
PostWriters& DefaultPostWriters();

}  // namespace zob
