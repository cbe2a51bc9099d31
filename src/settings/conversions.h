#pragma once
// The text forms of the remembered entries: how a stored text is read as a number or an
// integer, and how numbers and integers are written. Standard C++ only and independent of the
// user's locale: the decimal separator is always ".".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

// The text's number: the value of the longest leading part of the text that reads as a decimal
// number; the rest of the text is ignored.
//   - Leading blanks are skipped: space, tab, line feed, carriage return, vertical tab and form
//     feed (ASCII white space). No blank may stand inside the number or after its sign.
//   - Then an optional "+" or "-", digits with an optional "." and fraction digits (at least one
//     digit on either side of the "."), and an optional exponent: "e" or "E", an optional sign
//     and at least one digit. An "e" without digits is not part of the number ("1e" gives 1).
//   - No hex, no "inf" or "nan", no thousands or locale separators: "0x1A" gives 0, "1,5" gives 1.
//   - A text with no leading number, the empty text included, gives 0.
// The digits read are converted exactly (correctly rounded to the nearest double); a number too
// large for a double gives plus or minus infinity ("1e999"), one too small gives zero.
double textNumber(std::string_view text);

// A number rounded to the nearest integer, a half going to the even neighbour (2.5 gives 2,
// 3.5 gives 4, -2.5 gives -2), as a 16-bit signed integer. Nothing when the rounded value lies
// outside -32768..32767 or the number is not finite. This is also how ChannelChoice is handed on.
std::optional<std::int16_t> roundedInteger(double number);

// The text's integer: roundedInteger(textNumber(text)).
std::optional<std::int16_t> textInteger(std::string_view text);

// An integer's text: its decimal digits, no leading zeros, "-" before a negative value.
std::string integerText(int value);

// A number's text: the shortest decimal text that textNumber reads back as the same number. The
// separator is always ".", whatever the user's locale: reading takes only ".", so a comma would
// turn a stored 2.5 into 2 at the next start. The text has "-" for a negative value, "." before a
// fraction only where there is one, and never an exponent (1335 gives "1335", 667.5 gives "667.5",
// 1e21 gives "1" and 21 zeros). Negative zero gives "0"; a number that is not finite has no decimal
// text and gives "0" too.
std::string numberText(double number);

} // namespace settings
