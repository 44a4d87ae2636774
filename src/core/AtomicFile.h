// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file in the
// target's folder, are flushed, and the temporary file is renamed over the target.
#pragma once

#include <string>
#include <string_view>

#include "core/FileError.h"

namespace zob {

// The target keeps its permission bits when it exists. On failure the target is as it was and the
// temporary file is gone.
IoResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// The whole content of a file.
IoResult ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace zob
