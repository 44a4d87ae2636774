#include "refdata/CallDesignators.h"

#include <algorithm>
#include <array>
#include <string>

namespace zob {

bool IsOperatingDesignator(std::string_view s) {
    static constexpr std::array<std::string_view, 7> kDesignators = {"P", "M", "MM", "AM", "A", "QRP", "QRPP"};
    return std::find(kDesignators.begin(), kDesignators.end(), s) != kDesignators.end();
}

std::string_view WithoutOperatingDesignators(std::string_view call) {
    for (std::size_t slash; (slash = call.rfind('/')) != std::string_view::npos;) {
        if (!IsOperatingDesignator(call.substr(slash + 1))) break;
        call = call.substr(0, slash);
    }
    return call;
}

bool IsMaritimeMobile(std::string_view call) {
    const std::string designators = std::string(call.substr(WithoutOperatingDesignators(call).size())) + "/";
    return designators.find("/MM/") != std::string::npos;
}

}  // namespace zob
