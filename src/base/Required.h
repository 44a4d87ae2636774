// Hooks an object cannot work without are given when it is built: an empty one is a wiring fault of
// the program, reported at once rather than found later as a feature that silently does nothing.
#pragma once

#include <stdexcept>
#include <string>

namespace zob {

template <class Hook>
Hook Required(Hook hook, const char* what) {
    if (!hook) throw std::invalid_argument(std::string(what) + ": not given");
    return hook;
}

}  // namespace zob
