// The recent-log list of the File menu (RecentFiles 1..4, newest first): each log stands in it once,
// whichever spelling of its path was used to open or save it.
#pragma once

#include <string>

#include "base/Types.h"

namespace zob {

// The path as the list compares it: absolute, without "." and ".." steps or doubled slashes, and
// with symbolic links resolved as far as the path exists. An empty path stays empty.
std::string NormalLogPath(const std::string& path);

// The log at `path` heads the list, under its normal path; an entry that names the same log (the
// same normal path) leaves its old place, the others keep their order, the oldest dropping out of a
// full list, and no entry is left standing twice.
void PutFirstInRecentFiles(Arr<std::string, 1, 4>& recent, const std::string& path);

}  // namespace zob
