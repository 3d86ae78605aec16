// Text layout helpers of the processor.
#include "listproc/text_format.h"

#include <algorithm>
#include <cstdio>

namespace listproc {

// Formats values as text: a number is printed to seven digits and then loses the zero before its
// point, so 0.05 gives .05, and a field is cut first, then padded.
std::string ShortestNumber(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    std::string text = buffer;
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    if (text == "-0") text = "0";
    return text;
}

std::string FitField(std::string_view text, int width) {
    // Cast to size_t, a negative width would become huge.
    if (width <= 0) return {};
    std::string field(text.substr(0, static_cast<size_t>(width)));
    field.resize(static_cast<size_t>(width), ' ');
    return field;
}

}  // namespace listproc
