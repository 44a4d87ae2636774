// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file in the
// target's folder, are flushed, and the temporary file is renamed over the target.
#pragma once

#include <string>
#include <string_view>

#include "core/FileError.h"

namespace zob {

// The target keeps its permission bits when it exists. On a failure before the rename the target is as
// it was and the temporary file is gone; a failure to flush the folder after the rename is reported too,
// though the target then already holds the new bytes.
IoResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// The whole content of a file.
IoResult ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace zob
