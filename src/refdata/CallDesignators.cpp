/*
 * Recognises the marks that may end a call and cuts them off from the right, one part at a time,
 * until a part is not a mark. The results are views into the caller's text, so that text must
 * outlive them.
 */
#include "refdata/CallDesignators.h"

#include <algorithm>
#include <array>
#include <string>

namespace zob {

bool IsOperatingDesignator(std::string_view s) {
    // The size must match the list: a spare element would be an empty text, and "K1ABC/" would
    // then lose its slash.
    static constexpr std::array<std::string_view, 7> kDesignators = {"P", "M", "MM", "AM", "A", "QRP", "QRPP"};
    return std::find(kDesignators.begin(), kDesignators.end(), s) != kDesignators.end();
}

namespace {

// The call without the parts after its last "/"s that `drop` takes.
template <typename Drop>
std::string_view WithoutTrailingParts(std::string_view call, Drop drop) {
    for (std::size_t slash; (slash = call.rfind('/')) != std::string_view::npos;) {
        if (!drop(call.substr(slash + 1))) break;
        call = call.substr(0, slash);
    }
    return call;
}

}  // namespace

std::string_view WithoutOperatingDesignators(std::string_view call) {
    return WithoutTrailingParts(call, IsOperatingDesignator);
}

bool IsLicenceMark(std::string_view s) {
    return s == "J" || s == "N" || s == "T";
}

std::string_view WithoutDesignatorsAndMarks(std::string_view call) {
    // Testing both kinds in one pass lets them mix: "K1ABC/P/N" loses N, then P.
    return WithoutTrailingParts(call, [](std::string_view s) { return IsOperatingDesignator(s) || IsLicenceMark(s); });
}

bool IsMaritimeMobile(std::string_view call) {
    // For "K1ABC/MM/QRP" the cut-off end is "/MM/QRP"; the added "/" lets a final MM match as
    // well.
    const std::string designators = std::string(call.substr(WithoutOperatingDesignators(call).size())) + "/";
    return designators.find("/MM/") != std::string::npos;
}

}  // namespace zob
