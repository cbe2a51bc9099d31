#include "settings/conversions.h"

#include "colour/chars.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace settings {

namespace {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal number of a text, as scanned: the unsigned digits with their "." and
// exponent, ready for std::from_chars, which reads no "+" of its own.
struct ScannedNumber {
    bool found = false;
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::string_view unsignedText; // digits, ".", fraction and exponent as they stand
    int exponent = 0;              // saturated far beyond any double's range
};

ScannedNumber scanNumber(std::string_view text) {
    ScannedNumber scanned;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && colour::isBlank(text[i])) {
        ++i;
    }
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        scanned.negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    while (i < n && isDigit(text[i])) {
        ++i;
    }
    scanned.integerDigits = text.substr(start, i - start);
    if (i < n && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < n && isDigit(text[j])) {
            ++j;
        }
        scanned.fractionDigits = text.substr(i + 1, j - i - 1);
        if (!scanned.integerDigits.empty() || !scanned.fractionDigits.empty()) {
            i = j;
        }
    }
    if (scanned.integerDigits.empty() && scanned.fractionDigits.empty()) {
        return scanned; // a lone sign or "." is no number
    }
    scanned.found = true;
    // The exponent belongs to the number only with at least one digit: "1e" and "1e+" give 1.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            int exponent = 0;
            while (j < n && isDigit(text[j])) {
                if (exponent < 1'000'000) {
                    exponent = exponent * 10 + (text[j] - '0');
                }
                ++j;
            }
            scanned.exponent = negativeExponent ? -exponent : exponent;
            i = j;
        }
    }
    scanned.unsignedText = text.substr(start, i - start);
    return scanned;
}

// For a number std::from_chars cannot hold: whether it is too large (rather than too small),
// from the place of its first significant digit.
bool beyondLargest(const ScannedNumber &scanned) {
    const auto firstInteger = scanned.integerDigits.find_first_not_of('0');
    long long magnitude = 0;
    if (firstInteger != std::string_view::npos) {
        magnitude = static_cast<long long>(scanned.integerDigits.size() - firstInteger);
    } else {
        const auto firstFraction = scanned.fractionDigits.find_first_not_of('0');
        if (firstFraction == std::string_view::npos) {
            return false; // all zeros
        }
        magnitude = -static_cast<long long>(firstFraction);
    }
    return magnitude + scanned.exponent > 0;
}

} // namespace

double textNumber(std::string_view text) {
    const ScannedNumber scanned = scanNumber(text);
    if (!scanned.found) {
        return 0.0;
    }
    double value = 0.0;
    const char *first = scanned.unsignedText.data();
    const char *last = first + scanned.unsignedText.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        value = beyondLargest(scanned) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{} || end != last) {
        value = 0.0; // the scanner and from_chars disagree; not seen, but never guess
    }
    return scanned.negative ? -value : value;
}

std::optional<std::int16_t> roundedInteger(double number) {
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    // Half to even by hand, so that the result never depends on the floating-point rounding
    // mode. number - floor is exact for every finite double.
    const double below = std::floor(number);
    const double fraction = number - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> textInteger(std::string_view text) {
    return roundedInteger(textNumber(text));
}

std::string integerText(int value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error; // an int always fits
    return std::string(buffer, end);
}

std::string numberText(double number) {
    if (!std::isfinite(number) || number == 0.0) {
        return "0";
    }
    // Fixed notation with no precision given is the shortest fixed text that reads back exactly.
    // The longest is the smallest denormal: "-0." and 323 more digits.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    if (error != std::errc{}) {
        return "0";
    }
    return std::string(buffer, end);
}

} // namespace settings
