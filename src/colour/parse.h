#pragma once
// Reading a colour that the user pastes: the forms a style sheet or code writes a colour in.

#include "colour/hex.h"

#include <optional>
#include <string>
#include <string_view>

namespace colour {

// What a pasted text names. Blanks (spaces, tabs, line breaks) around the text and around each
// part of it are ignored, so are Unicode's blanks around the text (a no-break space, say, which
// web pages put around a colour), comments, and semicolons at the end, and letters may be in
// either case:
//
//   text         = ( colour | code | declaration ) { ";" }
//   code         = "'" colour "'" | '"' colour '"' | "0x" 6 hex digits     "'#ED86C7'" "0xED86C7"
//   declaration  = property ":" colour [ "!" "important" ]        "color: #ED86C7;"
//                | "$" name ":" colour [ "!" "default" ] [ "!" "global" ]   "$brand: #ED86C7
//                !default;" | "@" name ":" colour                            "@brand: #ED86C7;"
//   property     = [ "-" ] name-start { name-char } | "--" name-char { name-char }
//                  name-start: a letter, "_" or any non-ASCII byte; name-char: those, a digit or
//                  "-"                                          "color", "--brand"
//   comment      = "/*" ... "*/" (or to the end), or "//" to the end of the line after a blank
//                  or at the start                             "#333 /* grey */"
//   colour       = six-digits | "#" hex | named | rgb | hsl | hwb | lab | lch | oklab | oklch
//                | color
//   six-digits   = 6 hex digits                                  "ED86C7"
//   hex          = 3, 4, 6 or 8 hex digits                       "#E8C" "#E8CF" "#ED86C7FF"
//   named        = one of the 148 named colours of CSS Color 4, or "transparent"
//   rgb          = ( "rgb(" | "rgba(" ) ( n "," n "," n [ "," a ]  with n all numbers or all
//                                        | c c c [ "/" a ] ) ")"   percentages
//   hsl          = ( "hsl(" | "hsla(" ) ( h "," p "," p [ "," a ] | h c c [ "/" a ] ) ")"
//   hwb          = "hwb(" h c c [ "/" a ] ")"                    "hwb(120 0% 0%)"
//   lab, oklab   = ( "lab(" | "oklab(" ) c c c [ "/" a ] ")"     "lab(50% 40 -20)"
//   lch, oklch   = ( "lch(" | "oklch(" ) c c h [ "/" a ] ")"     "oklch(63.7% 0.237 25.331)"
//   color        = "color(" space c c c [ "/" a ] ")"            "color(display-p3 1 0 0)"
//   space        = "srgb" | "srgb-linear" | "display-p3" | "a98-rgb" | "prophoto-rgb"
//                | "rec2020" | "xyz" | "xyz-d50" | "xyz-d65"
//   c            = number | percentage | "none" | calc
//   h            = number | angle | "none" | calc                an angle: number "deg", "grad",
//   a            = number | percentage | "none" | calc           "rad" or "turn"
//   n, p         = number | calc, percentage | calc
//   calc         = "calc(" sum ")"
//   sum          = product { blank ( "+" | "-" ) blank product }
//   product      = term { ( "*" | "/" ) term }
//   term         = number | percentage | angle | "(" sum ")" | calc
//   number       = [ "+" | "-" ] ( digits [ "." digits ] | "." digits )
//                  [ ( "e" | "E" ) [ "+" | "-" ] digits ]
//
// Inside a function the parts go between commas or between blanks, never both; commas only in
// rgb() and hsl(). No blank may stand between a function's name and its bracket, nor inside a
// number, and a declaration holds one property and one colour, not a rule or two declarations.
// In calc() a sum adds like to like (numbers, percentages or angles), a product multiplies by a
// number and divides by one; a result that is not a number (0 / 0) counts as 0, an infinite one
// as the end of the channel's range. At most 32 brackets nest, and a text of more than 4096
// bytes (without the blanks around it) names nothing.
//
// What the numbers mean:
//   - "none" stands for 0, in any part;
//   - an rgb() channel number is held to 0..255 and a channel percentage to 0..100 %, which is
//     p * 255 / 100; either is rounded to a whole channel value with halves up: 127.5 and 50 %
//     are 128, 90 % is 230;
//   - a hue is in degrees unless its unit says otherwise (400 grad or 1 turn make a circle, and
//     2 pi rad), and any hue is wrapped onto the circle: -30 is 330, 390 is 30; saturation,
//     lightness, whiteness and blackness are percent (a bare number between blanks is a
//     percentage), held to 0..100 %; whiteness and blackness together above 100 % make the grey
//     of W / (W + B); the colour is worked out as CSS Color 4 works it out, each channel's
//     fraction times 255 and rounded with halves up: hsl(322 74% 73%) is ED87C8;
//   - lab() and lch() take L 0..100 (100 % = 100), a and b with 100 % = 125, C with 100 % = 150;
//     oklab() and oklch() take L 0..1 (100 % = 1), a, b and C with 100 % = 0.4; color() takes
//     each channel with 100 % = 1; L is held to its range and C to 0 or more. These colours go
//     through CIE XYZ to sRGB by CSS Color 4's conversion. One whose channels all round into
//     0..255 is inside sRGB and rounded with halves up, as Chromium computes it:
//     oklch(63.7% 0.237 25.331) is FB2C36, lab(50% 40 -20) is AB5A9A, hwb(120 0% 0%) is 00FF00,
//     oklch(75.074% 0.14727 342.7303) is ED86C7. One outside is brought into sRGB by CSS Color
//     4's gamut mapping (gamutMappedToSrgb), which keeps its lightness and hue (Chromium only
//     clips): color(display-p3 1 0 0) is FF0B0C where clipping would give FF0000,
//     oklch(70% 0.3 145) is 00C300 where clipping gives 00C800;
//   - the alpha is held to 0..1 (100 % = 1): only 1 leaves the colour opaque, and a hex text's
//     fourth or last two digits must be F or FF; a translucent colour shows as no one hex text on
//     a web page, so it is refused, with what it is.
//
// Nothing names a colour in any other text: empty, more than one colour, "currentcolor", a bare
// three-digit text, a unit on a channel, var() or anything else that needs a page.
struct PastedColour {
    enum class Kind { Colour, Translucent, NotAColour };
    Kind kind = Kind::NotAColour;
    // Colour: the colour to show. Translucent: the colour without its alpha.
    Rgb colour{};
    // Colour: the text names a colour outside sRGB, shown as its gamut-mapped colour.
    bool outsideSrgb = false;
    // Translucent: the alpha, 0 up to but not including 1.
    double alpha = 1;
    // Colour and Translucent: the colour as the text writes it ("#ED86C780"), without the
    // declaration, comments or semicolons around it.
    std::string written;
};
PastedColour readPastedColour(std::string_view text);

// The one opaque colour that `text` names (inside sRGB or gamut-mapped into it), or nothing.
std::optional<Rgb> parseColour(std::string_view text);

// The one line that the program tells about a pasted text: "" for an opaque colour inside sRGB;
//   Outside sRGB: shown as the nearest sRGB colour #FF0B0C.
//   #ED86C780 has transparency (alpha 0.5); the chart takes opaque colours only.
// and notAColourMessage(text, came) for a text that names no colour.
// How a text came in, which the refusal's words follow.
enum class TextCame { Pasted, Typed };
std::string pastedColourNote(const PastedColour &pasted, std::string_view text,
                             TextCame came = TextCame::Pasted);

// What the program tells when a pasted or typed text names no colour, quoting the text (UTF-8)
// on one line, its blanks run together and cut to 40 characters:
//   Not a colour: 'notacolour'. Paste a hex code such as #ED86C7, rgb(), hsl() or a colour name.
//   Not a colour: 'nosuch'. Type a hex code such as ED86C7, rgb(), hsl() or a colour name.
// (the editor in the read-out's place shows six digits, and takes them without a #).
std::string notAColourMessage(std::string_view text, TextCame came = TextCame::Pasted);

} // namespace colour
