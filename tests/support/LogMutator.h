// Damaged logs of every contest and record form from a fixed seed: random QSOs, then bytes changed,
// cut off, appended or set to extreme integers. Every reader of logs is run over them.
#pragma once

#include <random>
#include <string>

namespace zob::test {

class LogMutator {
  public:
    explicit LogMutator(unsigned seed) : rng_(seed) {}
    // The bytes of the next damaged log.
    std::string Next();

  private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    std::mt19937 rng_;
};

}  // namespace zob::test
