// Paper sizes. The territory table is the list of countries whose locales ask for Letter paper;
// asking the C library instead would need the locale to be generated on the machine, and a user
// whose locale is only named in the environment still wants their own paper.
#include "worksheets/paper.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace worksheets {
namespace {

constexpr Paper kA4 = {595.276, 841.890};  // 210 x 297 mm
constexpr Paper kLetter = {612.0, 792.0};  // 8.5 x 11 in

constexpr std::array<std::string_view, 14> kLetterTerritories = {
    "US", "CA", "MX", "PH", "CL", "CO", "CR", "GT", "NI", "PA", "PR", "SV", "VE", "DO"};

}  // namespace

Paper PaperDimensions(PaperSize size) {
    return size == PaperSize::Letter ? kLetter : kA4;
}

PaperSize PaperForLocale(std::string_view locale_name) {
    // language[_TERRITORY][.codeset][@modifier]
    const size_t underscore = locale_name.find('_');
    if (underscore == std::string_view::npos) return PaperSize::A4;
    std::string_view territory = locale_name.substr(underscore + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
    const bool letter = std::find(kLetterTerritories.begin(), kLetterTerritories.end(),
                                  territory) != kLetterTerritories.end();
    return letter ? PaperSize::Letter : PaperSize::A4;
}

PaperSize PaperFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return PaperForLocale(value);
    }
    return PaperSize::A4;
}

}  // namespace worksheets
