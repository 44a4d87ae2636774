// The one way every post-contest writer makes a file: `OutputBaseName` and the writer's extension, the
// whole file built in memory and written atomically. An output that would replace the input log is
// refused; a failure is kept with its file and reason, and the run goes on with the other files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"

namespace zob {

// The path without its file name's own extension (the last "." after the last "/"); a name without an
// extension is kept whole.
std::string OutputBaseNameOf(const std::string& path);

// True when the two paths name one file: the same text, or the same device and inode.
bool SameFile(const std::string& a, const std::string& b);

class OutputFile {
  public:
    // `inputs` are the files the run reads (the log); no output may replace one of them.
    explicit OutputFile(std::vector<std::string> inputs, FileWriter* writer = nullptr)
        : inputs_(std::move(inputs)), writer_(writer) {}

    // Writes `bytes` to `path`. False, with the failure kept, when refused or not written.
    bool Write(const std::string& path, std::string_view bytes);

    // Records a file its writer did not make, with the reason.
    void Refuse(const std::string& path, const std::string& reason) { failures_.push_back(path + ": " + reason); }

    // "file: reason" of every file not written, in order.
    const std::vector<std::string>& Failures() const { return failures_; }
    const std::vector<std::string>& Written() const { return written_; }

  private:
    std::vector<std::string> inputs_;
    FileWriter* writer_;
    std::vector<std::string> failures_;
    std::vector<std::string> written_;
};

}  // namespace zob
