#pragma once
// Reading a colour that the user pastes: the forms a style sheet writes a colour in.

#include "colour/hex.h"

#include <optional>
#include <string>
#include <string_view>

namespace colour {

// The one colour that `text` names, or nothing. Blanks (spaces, tabs, line breaks) around the
// text and around each part of it are ignored, so are Unicode's blanks around the text (a
// no-break space, say, which web pages put around a colour), and letters may be in either case:
//
//   text         = colour | code | declaration
//   code         = "'" colour "'" | '"' colour '"' | "0x" 6 hex digits     "'#ED86C7'" "0xED86C7"
//   declaration  = property ":" colour [ "!" "important" ] [ ";" ]
//   property     = [ "-" ] name-start { name-char } | "--" name-char { name-char }
//                  name-start: a letter, "_" or any non-ASCII byte; name-char: those, a digit or
//                  "-"                                          "color", "--brand"
//   colour       = six-digits | "#" hex | named | rgb | hsl
//   six-digits   = 6 hex digits                                  "ED86C7"
//   hex          = 3, 4, 6 or 8 hex digits                       "#E8C" "#E8CF" "#ED86C7FF"
//   named        = one of the 148 named colours of CSS Color 4   "hotpink", "RebeccaPurple"
//   rgb          = ( "rgb(" | "rgba(" ) ( channel "," channel "," channel [ "," alpha ]
//                                       | channel channel channel [ "/" alpha ] ) ")"
//   channel      = number | percentage
//   hsl          = ( "hsl(" | "hsla(" ) ( hue "," percentage "," percentage [ "," alpha ]
//                                       | hue percentage percentage [ "/" alpha ] ) ")"
//   hue          = number [ "deg" | "rad" | "grad" | "turn" ]
//   alpha        = number | percentage
//   percentage   = number "%"
//   number       = [ "+" | "-" ] ( digits [ "." digits ] | "." digits )
//                  [ ( "e" | "E" ) [ "+" | "-" ] digits ]
//
// Inside a function the parts go between commas or between blanks, never both. With commas the
// three channels are all numbers or all percentages, as style sheets have always written them;
// between blanks each may be either, as CSS Color 4 allows there: rgb(255 50% 0) is FF8000.
// No blank may stand between a function's name and its bracket, nor inside a number, and a
// declaration holds one property and one colour, not a rule or two declarations.
//
// What the numbers mean:
//   - a channel number is held to 0..255 and a channel percentage to 0..100 %, which is
//     p * 255 / 100; either is rounded to a whole channel value with halves up: 127.5 and 50 %
//     are 128, 90 % is 230;
//   - a hue is in degrees unless its unit says otherwise (400 grad or 1 turn make a circle, and
//     2 pi rad), and any hue is wrapped onto the circle: -30 is 330, 390 is 30; saturation and
//     lightness are held to 0..100 %; the colour is worked out as CSS Color 4 works it out, each
//     channel's fraction times 255 and rounded with halves up: hsl(322 74% 73%) is ED87C8;
//   - the alpha, and a hex text's fourth or last two digits, must make the colour fully opaque
//     (1, 100 %, F or FF; a greater number is held to 1): a translucent colour shows as no one
//     hex text on a web page, so it is refused as any text naming no colour is.
//
// Nothing for any other text: empty, more than one colour, "transparent", "currentcolor", the
// keyword "none" in place of a number, a bare three-digit text, a unit on a channel.
std::optional<Rgb> parseColour(std::string_view text);

// What the program tells when a pasted or typed text names no colour, quoting the text (UTF-8)
// on one line, its blanks run together and cut to 40 characters:
//   Not a colour: 'notacolour'. Paste a hex code such as #ED86C7, rgb(), hsl() or a colour name.
std::string notAColourMessage(std::string_view text);

} // namespace colour
