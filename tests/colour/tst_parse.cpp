// Reading a pasted colour: the forms a style sheet writes (hex texts, rgb(), hsl(), named colours,
// one declaration), and every kind of text that names no colour, more than one, or a translucent
// one.
#include "colour/namedcolours.h"
#include "colour/parse.h"

#include "colour/rgbtest.h"

#include <QTest>

#include <set>

using colour::Rgb;

class TestParse : public QObject {
    Q_OBJECT
private slots:
    void parseColour_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<Rgb>>("colour");
        const std::optional<Rgb> none;
        const std::optional<Rgb> ed86c7 = Rgb{237, 134, 199};
        const auto rgb = [](int r, int g, int b) { return std::optional(Rgb{r, g, b}); };

        // Hex texts.
        QTest::newRow("six digits") << QByteArray("ED86C7") << ed86c7;
        QTest::newRow("six digits, lower case, #") << QByteArray("#ed86c7") << ed86c7;
        QTest::newRow("mixed case") << QByteArray("#Ed86c7") << ed86c7;
        QTest::newRow("blanks around") << QByteArray(" \t#ED86C7\r\n") << ed86c7;
        QTest::newRow("three digits with #") << QByteArray("#E8C") << rgb(238, 136, 204);
        QTest::newRow("black") << QByteArray("000000") << rgb(0, 0, 0);
        QTest::newRow("white, short") << QByteArray("#fff") << rgb(255, 255, 255);
        QTest::newRow("#RGBA, opaque") << QByteArray("#E8CF") << rgb(238, 136, 204);
        QTest::newRow("#RRGGBBAA, opaque") << QByteArray("#ed86c7ff") << ed86c7;

        QTest::newRow("empty") << QByteArray("") << none;
        QTest::newRow("blanks only") << QByteArray(" \n ") << none;
        QTest::newRow("three digits without #") << QByteArray("E8C") << none;
        QTest::newRow("eight digits without #") << QByteArray("ED86C7FF") << none;
        QTest::newRow("five digits") << QByteArray("#ED86C") << none;
        QTest::newRow("seven digits") << QByteArray("ED86C71") << none;
        QTest::newRow("not hex") << QByteArray("#GD86C7") << none;
        QTest::newRow("two #") << QByteArray("##ED86C7") << none;
        QTest::newRow("#RGBA, translucent") << QByteArray("#E8CE") << none;
        QTest::newRow("#RRGGBBAA, translucent") << QByteArray("#ED86C780") << none;
        QTest::newRow("#RRGGBBAA, alpha FE") << QByteArray("#ED86C7FE") << none;
        QTest::newRow("blank inside") << QByteArray("ED 86C7") << none;

        // rgb() and rgba(), with commas.
        QTest::newRow("rgb()") << QByteArray("rgb(237, 134, 199)") << ed86c7;
        QTest::newRow("rgb() without blanks") << QByteArray("rgb(237,134,199)") << ed86c7;
        QTest::newRow("rgb() with blanks around each")
            << QByteArray("  RGB( 237 ,\t134 , 199 ) ") << ed86c7;
        QTest::newRow("rgb() edges 0 and 255") << QByteArray("rgb(0, 255, 0)") << rgb(0, 255, 0);
        QTest::newRow("rgb() over 255, held to 255")
            << QByteArray("rgb(256, 0, 0)") << rgb(255, 0, 0);
        QTest::newRow("rgb() negative, held to 0") << QByteArray("rgb(-1, 2, 3)") << rgb(0, 2, 3);
        QTest::newRow("rgb() fractions, halves up")
            << QByteArray("rgb(1.5, 127.5, 0.49)") << rgb(2, 128, 0);
        QTest::newRow("rgb() numbers as CSS writes them")
            << QByteArray("rgb(+1e2, .5, 2.55E2)") << rgb(100, 1, 255);
        QTest::newRow("rgb() percentages")
            << QByteArray("rgb(93%, 53%, 78%)") << rgb(237, 135, 199);
        // p * 255 / 100 with halves up: 50 * 2.55 in doubles is 127.4999... and 90 * 2.55 is
        // 229.4999..., which would round down.
        QTest::newRow("rgb() 50% is 128, 90% is 230, 10% is 26")
            << QByteArray("rgb(50%, 90%, 10%)") << rgb(128, 230, 26);
        QTest::newRow("rgb() percentages held to 0..100")
            << QByteArray("rgb(150%, -5%, 100%)") << rgb(255, 0, 255);
        QTest::newRow("rgb() percentage fractions")
            << QByteArray("rgb(0.2%, 99.9%, 33.3%)") << rgb(1, 255, 85);
        QTest::newRow("rgb() alpha 1") << QByteArray("rgb(1, 2, 3, 1)") << rgb(1, 2, 3);
        QTest::newRow("rgb() alpha above 1, held to 1")
            << QByteArray("rgb(1, 2, 3, 4)") << rgb(1, 2, 3);
        QTest::newRow("rgba() alpha 1.0") << QByteArray("rgba(1, 2, 3, 1.0)") << rgb(1, 2, 3);
        QTest::newRow("rgba() alpha 100%") << QByteArray("rgba(1, 2, 3, 100%)") << rgb(1, 2, 3);
        QTest::newRow("rgba() without alpha") << QByteArray("RGBA(1,2,3)") << rgb(1, 2, 3);
        QTest::newRow("rgba() percentages, number alpha")
            << QByteArray("rgba(100%, 0%, 0%, 1)") << rgb(255, 0, 0);

        // rgb() with blanks, the alpha after "/".
        QTest::newRow("rgb() blanks") << QByteArray("rgb(237 134 199)") << ed86c7;
        QTest::newRow("rgb() blanks, tabs and line breaks")
            << QByteArray("rgb(\t237\n134  199 )") << ed86c7;
        QTest::newRow("rgb() blanks, percentages")
            << QByteArray("rgb(93% 53% 78%)") << rgb(237, 135, 199);
        QTest::newRow("rgb() blanks, numbers and percentages mixed")
            << QByteArray("rgb(255 50% 0)") << rgb(255, 128, 0);
        QTest::newRow("rgb() blanks, / 1") << QByteArray("rgb(1 2 3 / 1)") << rgb(1, 2, 3);
        QTest::newRow("rgb() blanks, /100% without blanks")
            << QByteArray("rgb(1 2 3/100%)") << rgb(1, 2, 3);
        QTest::newRow("rgba() blanks, / 150%") << QByteArray("rgba(1 2 3 / 150%)") << rgb(1, 2, 3);

        QTest::newRow("rgb() two channels") << QByteArray("rgb(1, 2)") << none;
        QTest::newRow("rgb() five parts") << QByteArray("rgb(1, 2, 3, 1, 1)") << none;
        QTest::newRow("rgb() empty channel") << QByteArray("rgb(1, , 3)") << none;
        QTest::newRow("rgb() empty alpha") << QByteArray("rgb(1, 2, 3, )") << none;
        QTest::newRow("rgb() unclosed") << QByteArray("rgb(1, 2, 3") << none;
        QTest::newRow("rgb() blank before the bracket") << QByteArray("rgb (1, 2, 3)") << none;
        QTest::newRow("rgb() empty") << QByteArray("rgb()") << none;
        QTest::newRow("rgb() in brackets twice") << QByteArray("rgb((1, 2, 3))") << none;
        QTest::newRow("rgb() numbers and percentages mixed with commas")
            << QByteArray("rgb(255, 50%, 0)") << none;
        QTest::newRow("rgb() commas and blanks mixed") << QByteArray("rgb(1, 2 3)") << none;
        QTest::newRow("rgb() blanks with a comma alpha") << QByteArray("rgb(1 2 3, 1)") << none;
        QTest::newRow("rgb() commas with a / alpha") << QByteArray("rgb(1, 2, 3 / 1)") << none;
        QTest::newRow("rgb() blanks, four without /") << QByteArray("rgb(1 2 3 1)") << none;
        QTest::newRow("rgb() blanks, two /") << QByteArray("rgb(1 2 3 / 1 / 1)") << none;
        QTest::newRow("rgb() blanks, nothing after /") << QByteArray("rgb(1 2 3 /)") << none;
        QTest::newRow("rgb() alpha below 1") << QByteArray("rgba(1, 2, 3, 0.5)") << none;
        QTest::newRow("rgb() alpha a hair below 1") << QByteArray("rgb(1 2 3 / 0.999)") << none;
        QTest::newRow("rgb() alpha 0") << QByteArray("rgba(1, 2, 3, 0)") << none;
        QTest::newRow("rgb() alpha 99.9%") << QByteArray("rgb(1 2 3 / 99.9%)") << none;
        QTest::newRow("rgb() none as a channel is 0")
            << QByteArray("rgb(none 2 3)") << rgb(0, 2, 3);
        QTest::newRow("rgb() none as the alpha is 0: translucent")
            << QByteArray("rgb(1 2 3 / none)") << none;
        QTest::newRow("rgb() none with commas") << QByteArray("rgb(none, 2, 3)") << none;
        QTest::newRow("rgb() a unit on a channel") << QByteArray("rgb(1deg, 2, 3)") << none;
        QTest::newRow("rgb() number ending in a point") << QByteArray("rgb(1., 2, 3)") << none;
        QTest::newRow("rgb() two signs") << QByteArray("rgb(+-1, 2, 3)") << none;
        QTest::newRow("rgb() blank inside a number") << QByteArray("rgb(1 0, 2, 3)") << none;
        QTest::newRow("rgb() hex inside") << QByteArray("rgb(#ED86C7)") << none;
        QTest::newRow("rgb() number beyond a double") << QByteArray("rgb(1e999, 2, 3)") << none;
        QTest::newRow("rgb() sign after a number starts the next")
            << QByteArray("rgb(1+2 3)") << rgb(1, 2, 3);

        // hsl() and hsla().
        QTest::newRow("hsl() blanks") << QByteArray("hsl(322 74% 73%)") << rgb(237, 135, 200);
        QTest::newRow("hsl() commas") << QByteArray("hsl(322, 74%, 73%)") << rgb(237, 135, 200);
        QTest::newRow("hsl() one decimal each") << QByteArray("hsl(322.1, 74.1%, 72.7%)") << ed86c7;
        QTest::newRow("hsl() red") << QByteArray("hsl(0, 100%, 50%)") << rgb(255, 0, 0);
        QTest::newRow("hsl() -120 wraps to blue")
            << QByteArray("hsl(-120, 100%, 50%)") << rgb(0, 0, 255);
        QTest::newRow("hsl() -30 wraps to 330, half up")
            << QByteArray("hsl(-30, 100%, 50%)") << rgb(255, 0, 128);
        QTest::newRow("hsl() 390 wraps to 30, half up")
            << QByteArray("hsl(390, 100%, 50%)") << rgb(255, 128, 0);
        QTest::newRow("hsl() 360 is 0") << QByteArray("hsl(360 100% 50%)") << rgb(255, 0, 0);
        QTest::newRow("hsl() many turns back: 359.5")
            << QByteArray("hsl(-7200.5, 100%, 50%)") << rgb(255, 0, 2);
        QTest::newRow("hsl() deg") << QByteArray("hsl(120deg 100% 50%)") << rgb(0, 255, 0);
        QTest::newRow("hsl() DEG") << QByteArray("HSL(120DEG, 100%, 25%)") << rgb(0, 128, 0);
        QTest::newRow("hsl() turn") << QByteArray("hsl(0.5turn 100% 50%)") << rgb(0, 255, 255);
        QTest::newRow("hsl() grad") << QByteArray("hsl(200grad, 100%, 50%)") << rgb(0, 255, 255);
        QTest::newRow("hsl() rad") << QByteArray("hsl(3.14159265rad 100% 50%)") << rgb(0, 255, 255);
        // 0.4 + 0.3 and 0.4 - 0.3 are 0.7 and 0.1, 178.5 and 25.5 on the channel's scale;
        // doubles hold them a hair below the halves, which still round up.
        QTest::newRow("hsl() halves a hair low in doubles")
            << QByteArray("hsl(0, 75%, 40%)") << rgb(179, 26, 26);
        QTest::newRow("hsl() grey: no saturation")
            << QByteArray("hsl(200, 0%, 50%)") << rgb(128, 128, 128);
        QTest::newRow("hsl() grey 90% is 230")
            << QByteArray("hsl(0, 0%, 90%)") << rgb(230, 230, 230);
        QTest::newRow("hsl() saturation and lightness held to 0..100%")
            << QByteArray("hsl(0, 150%, -10%)") << rgb(0, 0, 0);
        QTest::newRow("hsl() lightness above 100% is white")
            << QByteArray("hsl(0, 100%, 120%)") << rgb(255, 255, 255);
        QTest::newRow("hsla() alpha 1") << QByteArray("hsla(120, 100%, 50%, 1)") << rgb(0, 255, 0);
        QTest::newRow("hsl() / 100%") << QByteArray("hsl(120 100% 50% / 100%)") << rgb(0, 255, 0);

        QTest::newRow("hsl() alpha below 1") << QByteArray("hsla(120, 100%, 50%, 0.5)") << none;
        QTest::newRow("hsl() / 50%") << QByteArray("hsl(120 100% 50% / 50%)") << none;
        QTest::newRow("hsl() none as the hue is 0")
            << QByteArray("hsl(none 100% 50%)") << rgb(255, 0, 0);
        QTest::newRow("hsl() bare numbers between blanks")
            << QByteArray("hsl(120 50 50)") << rgb(64, 191, 64);
        QTest::newRow("hsl() saturation without % between commas")
            << QByteArray("hsl(120, 100, 50)") << none;
        QTest::newRow("hsl() hue as a percentage") << QByteArray("hsl(50%, 100%, 50%)") << none;
        QTest::newRow("hsl() hue in an unknown unit") << QByteArray("hsl(1px, 100%, 50%)") << none;
        QTest::newRow("hsl() commas and blanks mixed") << QByteArray("hsl(120 100%, 50%)") << none;
        QTest::newRow("hsl() two parts") << QByteArray("hsl(120, 100%)") << none;
        QTest::newRow("hsl() with rgb's numbers") << QByteArray("hsl(237, 134, 199)") << none;

        // Named colours.
        QTest::newRow("name") << QByteArray("hotpink") << rgb(255, 105, 180);
        QTest::newRow("name in mixed case") << QByteArray(" HotPink\n") << rgb(255, 105, 180);
        QTest::newRow("name: first in the list") << QByteArray("aliceblue") << rgb(240, 248, 255);
        QTest::newRow("name: last in the list") << QByteArray("yellowgreen") << rgb(154, 205, 50);
        QTest::newRow("name: the longest")
            << QByteArray("LIGHTGOLDENRODYELLOW") << rgb(250, 250, 210);
        QTest::newRow("name: rebeccapurple") << QByteArray("rebeccapurple") << rgb(102, 51, 153);
        QTest::newRow("name: gray") << QByteArray("gray") << rgb(128, 128, 128);
        QTest::newRow("name: grey") << QByteArray("grey") << rgb(128, 128, 128);
        QTest::newRow("name: darkslategrey") << QByteArray("darkslategrey") << rgb(47, 79, 79);
        QTest::newRow("name: six letters") << QByteArray("maroon") << rgb(128, 0, 0);
        QTest::newRow("name: red") << QByteArray("red") << rgb(255, 0, 0);

        QTest::newRow("transparent") << QByteArray("transparent") << none;
        QTest::newRow("currentcolor") << QByteArray("currentColor") << none;
        QTest::newRow("none") << QByteArray("none") << none;
        QTest::newRow("not a name") << QByteArray("hello") << none;
        QTest::newRow("a name and more") << QByteArray("lightgoldenrodyellows") << none;
        QTest::newRow("a name in two words") << QByteArray("hot pink") << none;
        QTest::newRow("a name with a number") << QByteArray("grey50") << none;

        // One declaration from a style sheet.
        QTest::newRow("declaration") << QByteArray("color: #ED86C7;") << ed86c7;
        QTest::newRow("custom property, no ;")
            << QByteArray("--brand: hotpink") << rgb(255, 105, 180);
        QTest::newRow("declaration with !important")
            << QByteArray("background-color: rgb(1, 2, 3) !important;") << rgb(1, 2, 3);
        QTest::newRow("declaration, no blanks")
            << QByteArray("color:red!important") << rgb(255, 0, 0);
        QTest::newRow("declaration, blanks everywhere")
            << QByteArray("  COLOR : hsl(0 100% 50%) ! IMPORTANT ;\n") << rgb(255, 0, 0);
        QTest::newRow("declaration, vendor prefix")
            << QByteArray("-webkit-tap-highlight-color: #fff") << rgb(255, 255, 255);
        QTest::newRow("declaration, six digits") << QByteArray("--c1: ED86C7;") << ed86c7;

        QTest::newRow("declaration of two colours") << QByteArray("color: #fff #000;") << none;
        QTest::newRow("two declarations") << QByteArray("color: red; background: blue;") << none;
        QTest::newRow("declaration without a value") << QByteArray("color: ;") << none;
        QTest::newRow("declaration without a property") << QByteArray(": red") << none;
        QTest::newRow("declaration without a colon") << QByteArray("color red") << none;
        QTest::newRow("property starting with a digit") << QByteArray("1color: red") << none;
        QTest::newRow("property --") << QByteArray("--: red") << none;
        QTest::newRow("important without !") << QByteArray("color: red important") << none;
        QTest::newRow("!important twice") << QByteArray("color: red !important !important") << none;
        QTest::newRow("a style rule") << QByteArray("a { color: #ED86C7; }") << none;
        QTest::newRow("declaration in a declaration") << QByteArray("a: color: red") << none;
        QTest::newRow("declaration, translucent") << QByteArray("color: rgb(1 2 3 / 50%)") << none;
        QTest::newRow("declaration, transparent") << QByteArray("color: transparent;") << none;

        // More than one colour, and texts that no one means as a colour.
        QTest::newRow("two colours") << QByteArray("#ED86C7 #000000") << none;
        QTest::newRow("two colours on two lines") << QByteArray("ED86C7\nED86C7") << none;
        QTest::newRow("two functions") << QByteArray("rgb(1, 2, 3) rgb(1, 2, 3)") << none;
        QTest::newRow("a colour and a name") << QByteArray("red #ED86C7") << none;
        QTest::newRow("five megabytes") << QByteArray(5 * 1024 * 1024, 'A') << none;
        QTest::newRow("five megabytes in rgb()")
            << "rgb(" + QByteArray(5 * 1024 * 1024, '1') + ", 2, 3)" << none;
        QTest::newRow("a NUL inside") << QByteArray("ED86\0C7", 7) << none;
        QTest::newRow("a NUL inside rgb()") << QByteArray("rgb(1, 2,\0 3)", 13) << none;

        // As code writes a colour, and with the blanks of Unicode around it.
        QTest::newRow("0x") << QByteArray("0xED86C7") << ed86c7;
        QTest::newRow("0X, lower case") << QByteArray(" 0Xed86c7 ") << ed86c7;
        QTest::newRow("0x with #") << QByteArray("0x#ED86C7") << none;
        QTest::newRow("0x with three digits") << QByteArray("0xE8C") << none;
        QTest::newRow("0x with eight digits") << QByteArray("0xFFED86C7") << none;
        QTest::newRow("single quotes") << QByteArray("'#ED86C7'") << ed86c7;
        QTest::newRow("double quotes, blanks inside") << QByteArray("\" #ED86C7 \"") << ed86c7;
        QTest::newRow("a name in quotes")
            << QByteArray("\"hotpink\"") << std::optional(Rgb{255, 105, 180});
        QTest::newRow("rgb() in quotes")
            << QByteArray("'rgb(1, 2, 3)'") << std::optional(Rgb{1, 2, 3});
        QTest::newRow("quotes that do not match") << QByteArray("'#ED86C7\"") << none;
        QTest::newRow("one quote") << QByteArray("'#ED86C7") << none;
        QTest::newRow("quotes twice") << QByteArray("''#ED86C7''") << none;
        QTest::newRow("two quoted colours") << QByteArray("'red' 'blue'") << none;
        QTest::newRow("a declaration in quotes") << QByteArray("'color: red'") << none;
        QTest::newRow("no-break spaces around") << QByteArray("\xC2\xA0#ED86C7\xC2\xA0") << ed86c7;
        QTest::newRow("thin, ideographic spaces and a byte order mark")
            << QByteArray("\xEF\xBB\xBF\xE2\x80\x89 #ED86C7\xE3\x80\x80") << ed86c7;
        QTest::newRow("narrow no-break space around quotes")
            << QByteArray("\xE2\x80\xAF'#ED86C7'\xE2\x80\xAF") << ed86c7;
        QTest::newRow("a no-break space inside") << QByteArray("#ED86\xC2\xA0"
                                                               "C7")
                                                 << none;
        QTest::newRow("a cut no-break space") << QByteArray("#ED86C7\xC2") << none;

        // hwb(), between blanks only.
        QTest::newRow("hwb() pure green") << QByteArray("hwb(120 0% 0%)") << rgb(0, 255, 0);
        QTest::newRow("hwb() whiteness lifts, blackness darkens")
            << QByteArray("HWB(0deg 20% 40% / 1)") << rgb(153, 51, 51);
        QTest::newRow("hwb() W + B above 100% is the grey W / (W + B)")
            << QByteArray("hwb(200 60% 60%)") << rgb(128, 128, 128);
        QTest::newRow("hwb() bare numbers, none") << QByteArray("hwb(none 0 100)") << rgb(0, 0, 0);
        QTest::newRow("hwb() with commas") << QByteArray("hwb(120, 0%, 0%)") << none;

        // lab(), lch(), oklab(), oklch(): inside sRGB, as Chromium computes them.
        QTest::newRow("oklch() Tailwind's red-500")
            << QByteArray("oklch(63.7% 0.237 25.331)") << rgb(251, 44, 54);
        QTest::newRow("oklch() ED86C7 by CSS Color 4's figures")
            << QByteArray("oklch(75.074% 0.14727 342.7303)") << ed86c7;
        QTest::newRow("oklch() L as a number, C as a percentage")
            << QByteArray("oklch(0.75074 36.8175% 342.7303deg)") << ed86c7;
        QTest::newRow("oklab() ED86C7") << QByteArray("oklab(0.75074 0.14063 -0.04372)") << ed86c7;
        QTest::newRow("lab()") << QByteArray("lab(50% 40 -20)") << rgb(171, 90, 154);
        QTest::newRow("lab() a and b as percentages")
            << QByteArray("lab(50 32% -16%)") << rgb(171, 90, 154);
        QTest::newRow("lch() the same colour")
            << QByteArray("lch(50 44.72136 333.43495)") << rgb(171, 90, 154);
        QTest::newRow("lab() L above 100 is white")
            << QByteArray("lab(120 0 0)") << rgb(255, 255, 255);
        QTest::newRow("oklch() none everywhere is black")
            << QByteArray("oklch(none none none)") << rgb(0, 0, 0);
        QTest::newRow("oklch() negative chroma is a grey")
            << QByteArray("oklch(100% -0.1 30)") << rgb(255, 255, 255);
        QTest::newRow("lab() with commas") << QByteArray("lab(50, 40, -20)") << none;
        QTest::newRow("oklch() hue as a percentage") << QByteArray("oklch(50% 0.1 10%)") << none;
        QTest::newRow("lab() beyond what doubles hold on the way")
            << QByteArray("lab(50 1e300 0)") << none;

        // color().
        QTest::newRow("color(srgb)") << QByteArray("color(srgb 1 0.5 0)") << rgb(255, 128, 0);
        QTest::newRow("color(srgb) percentages, none")
            << QByteArray("COLOR(SRGB 100% 50% none / 100%)") << rgb(255, 128, 0);
        QTest::newRow("color(srgb-linear)")
            << QByteArray("color(srgb-linear 1 0.21586 0)") << rgb(255, 128, 0);
        QTest::newRow("color(xyz-d65) D65's white")
            << QByteArray("color(xyz-d65 0.95046 1 1.08906)") << rgb(255, 255, 255);
        QTest::newRow("color(xyz) is D65 too")
            << QByteArray("color(xyz 0.95046 1 1.08906)") << rgb(255, 255, 255);
        QTest::newRow("color(xyz-d50) D50's white")
            << QByteArray("color(xyz-d50 0.96422 1 0.82521)") << rgb(255, 255, 255);
        QTest::newRow("color(display-p3) white")
            << QByteArray("color(display-p3 1 1 1)") << rgb(255, 255, 255);
        QTest::newRow("color(a98-rgb) white")
            << QByteArray("color(a98-rgb 1 1 1)") << rgb(255, 255, 255);
        QTest::newRow("color(prophoto-rgb) white")
            << QByteArray("color(prophoto-rgb 1 1 1)") << rgb(255, 255, 255);
        QTest::newRow("color(rec2020) white")
            << QByteArray("color(rec2020 1 1 1)") << rgb(255, 255, 255);
        QTest::newRow("color(display-p3) grey")
            << QByteArray("color(display-p3 0.5 0.5 0.5)") << rgb(128, 128, 128);
        QTest::newRow("color() an unknown space") << QByteArray("color(p3 1 0 0)") << none;
        QTest::newRow("color() no space") << QByteArray("color(1 0 0)") << none;
        QTest::newRow("color() two channels") << QByteArray("color(srgb 1 0)") << none;
        QTest::newRow("color() with commas") << QByteArray("color(srgb, 1, 0, 0)") << none;

        // Outside sRGB: CSS Color 4's gamut mapping, not clipping (FF0000 and 00C800).
        QTest::newRow("color(display-p3) red, gamut-mapped")
            << QByteArray("color(display-p3 1 0 0)") << rgb(255, 11, 12);
        QTest::newRow("oklch() green, gamut-mapped")
            << QByteArray("oklch(70% 0.3 145)") << rgb(0, 195, 0);
        QTest::newRow("color(srgb) above 1, gamut-mapped at its own lightness")
            << QByteArray("color(srgb 1.2 0 0)") << rgb(255, 105, 86);
        QTest::newRow("oklch() L 100% with chroma is white")
            << QByteArray("oklch(100% 0.3 145)") << rgb(255, 255, 255);

        // calc().
        QTest::newRow("calc() sum") << QByteArray("rgb(calc(100 + 100) 0 0)") << rgb(200, 0, 0);
        QTest::newRow("calc() products, brackets, nested calc()")
            << QByteArray("rgb(calc((1 + 2) * 3) calc(50% * 2) calc(calc(10) / 4))")
            << rgb(9, 255, 3);
        QTest::newRow("calc() angles")
            << QByteArray("hsl(calc(0.5turn - 60deg) 100% 50%)") << rgb(0, 255, 0);
        QTest::newRow("calc() in the comma form")
            << QByteArray("rgb(calc(1), 2, 3)") << rgb(1, 2, 3);
        QTest::newRow("calc() 0 / 0 is 0, 1 / 0 the end of the range")
            << QByteArray("rgb(calc(0 / 0) calc(1 / 0) calc(-1 / 0))") << rgb(0, 255, 0);
        QTest::newRow("calc() 32 brackets deep")
            << "rgb(calc(" + QByteArray(31, '(') + "1" + QByteArray(31, ')') + ") 0 0)"
            << rgb(1, 0, 0);
        QTest::newRow("calc() 33 brackets deep")
            << "rgb(calc(" + QByteArray(32, '(') + "1" + QByteArray(32, ')') + ") 0 0)" << none;
        QTest::newRow("calc() + without blanks") << QByteArray("rgb(calc(1+2) 0 0)") << none;
        QTest::newRow("calc() number plus percentage")
            << QByteArray("rgb(calc(50% + 10) 0 0)") << none;
        QTest::newRow("calc() percentage times percentage")
            << QByteArray("rgb(calc(50% * 2%) 0 0)") << none;
        QTest::newRow("calc() divided by a percentage")
            << QByteArray("rgb(calc(50 / 2%) 0 0)") << none;
        QTest::newRow("calc() an angle for a channel") << QByteArray("rgb(calc(1deg) 0 0)") << none;
        QTest::newRow("calc() unclosed") << QByteArray("rgb(calc(1 0 0)") << none;
        QTest::newRow("calc() empty") << QByteArray("rgb(calc() 0 0)") << none;
        QTest::newRow("var()") << QByteArray("rgb(var(--x) 0 0)") << none;
        QTest::newRow("a relative colour") << QByteArray("rgb(from red r g b)") << none;
        QTest::newRow("env()") << QByteArray("env(safe-area-inset-top)") << none;

        // As code and style sheets carry a colour.
        QTest::newRow("a value and ;") << QByteArray("#333;") << rgb(51, 51, 51);
        QTest::newRow("rgb() and ;") << QByteArray("rgb(237,134,199);") << ed86c7;
        QTest::newRow("declaration with two ;") << QByteArray("color: red;;") << rgb(255, 0, 0);
        QTest::newRow("declaration and a comment")
            << QByteArray("color: #000000; /* Black */") << rgb(0, 0, 0);
        QTest::newRow("a value and a comment") << QByteArray("#333 /* grey */") << rgb(51, 51, 51);
        QTest::newRow("a comment inside a function")
            << QByteArray("rgb(1 /* red */ 2 3)") << rgb(1, 2, 3);
        QTest::newRow("an open comment runs to the end")
            << QByteArray("#333 /* grey") << rgb(51, 51, 51);
        QTest::newRow("a line comment") << QByteArray("$a: #fff; // white") << rgb(255, 255, 255);
        QTest::newRow("SCSS variable") << QByteArray("$chart-1: #ED86C7;") << ed86c7;
        QTest::newRow("SCSS variable !default !global")
            << QByteArray("$brand: #ED86C7 !default !global;") << ed86c7;
        QTest::newRow("Less variable") << QByteArray("@brand: #ED86C7;") << ed86c7;
        QTest::newRow("a comment between digits") << QByteArray("#33/**/3") << none;
        QTest::newRow("only a comment") << QByteArray("/* #333 */") << none;
        QTest::newRow("two values around a comment")
            << QByteArray("rgb(1 2 3) /* or */ rgb(4 5 6)") << none;
        QTest::newRow("SCSS variable !important") << QByteArray("$a: #fff !important") << none;
        QTest::newRow("Less variable !default") << QByteArray("@a: #fff !default") << none;
        QTest::newRow("SCSS !default twice") << QByteArray("$a: #fff !default !default") << none;
        QTest::newRow("property !default") << QByteArray("color: #fff !default") << none;
        QTest::newRow("a variable without a name") << QByteArray("$: #fff") << none;

        // What a paste may hold from anywhere.
        QTest::newRow("a thousand digits")
            << "rgb(0." + QByteArray(1000, '9') + " 0 0)" << rgb(1, 0, 0);
        QTest::newRow("a million brackets") << "rgb(calc(" + QByteArray(1000000, '(') << none;
        QTest::newRow("a hue of 1e300deg") << QByteArray("hsl(1e300deg 100% 0%)") << rgb(0, 0, 0);
        QTest::newRow("calc(0/0) alone") << QByteArray("calc(0/0)") << none;
    }
    void parseColour() {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<Rgb>, colour);
        QCOMPARE(colour::parseColour(std::string_view(text.constData(), std::size_t(text.size()))),
                 colour);
    }

    // Every name of the list, as the list writes it and in upper case; the list is the whole of
    // CSS Color 4's, each name once.
    void everyNamedColourReads() {
        const auto names = colour::namedColours();
        QCOMPARE(names.size(), std::size_t(148));
        std::set<std::string_view> seen;
        for (const colour::NamedColour &named : names) {
            QVERIFY2(seen.insert(named.name).second, named.name.data());
            const Rgb expected{int(named.hex >> 16), int((named.hex >> 8) & 0xFF),
                               int(named.hex & 0xFF)};
            QCOMPARE(colour::parseColour(named.name), std::optional(expected));
            const QByteArray upper =
                QByteArray(named.name.data(), qsizetype(named.name.size())).toUpper();
            QCOMPARE(colour::parseColour(upper.toStdString()), std::optional(expected));
        }
    }

    // What the program tells beside the colour: nothing inside sRGB, the mapped colour outside
    // it, what a translucent colour is, and the refusal of a text that names none.
    void pastedColourNote_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("note");
        const int colour = int(colour::PastedColour::Kind::Colour);
        const int translucent = int(colour::PastedColour::Kind::Translucent);
        const int notAColour = int(colour::PastedColour::Kind::NotAColour);
        QTest::newRow("inside sRGB") << QByteArray("oklch(63.7% 0.237 25.331)") << colour << "";
        QTest::newRow("outside sRGB") << QByteArray("color(display-p3 1 0 0)") << colour
                                      << "Outside sRGB: shown as the nearest sRGB colour #FF0B0C.";
        QTest::newRow("eight digits")
            << QByteArray("#ED86C780") << translucent
            << "#ED86C780 has transparency (alpha 0.5); the chart takes opaque colours only.";
        QTest::newRow("alpha FE is not 1")
            << QByteArray("color: #ED86C7FE; /* almost */") << translucent
            << "#ED86C7FE has transparency (alpha 0.996); the chart takes opaque colours only.";
        QTest::newRow("rgb() / 50%, the value alone quoted")
            << QByteArray("$a: rgb(237 134 199 / 50%);") << translucent
            << "rgb(237 134 199 / 50%) has transparency (alpha 0.5); the chart takes opaque "
               "colours only.";
        QTest::newRow("four digits") << QByteArray("#E8C0") << translucent
                                     << "#E8C0 has transparency (alpha 0); the chart takes "
                                        "opaque colours only.";
        QTest::newRow("transparent") << QByteArray("transparent") << translucent
                                     << "transparent has transparency (alpha 0); the chart "
                                        "takes opaque colours only.";
        QTest::newRow("a hue of 1e300deg is a colour")
            << QByteArray("hsl(1e300deg 100% 50%)") << colour << "";
        QTest::newRow("not a colour")
            << QByteArray("oklch(1 2)") << notAColour
            << "Not a colour: 'oklch(1 2)'. Paste a hex code such as #ED86C7, rgb(), hsl() or a "
               "colour name.";
    }
    void pastedColourNote() {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        QFETCH(QString, note);
        const std::string_view view(text.constData(), std::size_t(text.size()));
        const colour::PastedColour pasted = colour::readPastedColour(view);
        QCOMPARE(int(pasted.kind), kind);
        QCOMPARE(QString::fromStdString(colour::pastedColourNote(pasted, view)), note);
    }

    // The nearest name by ΔEOK: each name is nearest itself, and three worked colours.
    void nearestNamedColour() {
        for (const colour::NamedColour &named : colour::namedColours()) {
            const Rgb rgb{int(named.hex >> 16), int((named.hex >> 8) & 0xFF),
                          int(named.hex & 0xFF)};
            const colour::NearestName nearest = colour::nearestNamedColour(rgb);
            QVERIFY2(nearest.exact, named.name.data());
            QCOMPARE(colour::namedColour(nearest.name), std::optional(rgb)); // aqua for cyan
        }
        QCOMPARE(QString::fromStdString(colour::nearestNameText(Rgb{237, 134, 199})),
                 QString::fromUtf8("\u2248 violet")); // 0.0603 away; hotpink 0.0612
        QCOMPARE(QString::fromStdString(colour::nearestNameText(Rgb{255, 105, 180})),
                 QString("= hotpink"));
        QCOMPARE(QString::fromStdString(colour::nearestNameText(Rgb{255, 0, 1})),
                 QString::fromUtf8("\u2248 red"));
    }

    // The refusal quotes what was pasted on one line, cut to 40 characters.
    void notAColourMessage_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("a word") << QByteArray("notacolour") << "notacolour";
        QTest::newRow("empty") << QByteArray("") << "";
        QTest::newRow("blanks run together, none around")
            << QByteArray("  two\n\t lines \xC2\xA0") << "two lines";
        QTest::newRow("40 characters, whole") << QByteArray(40, 'x') << QString(40, 'x');
        QTest::newRow("41 characters, cut")
            << QByteArray(41, 'x') << QString(40, 'x') + QChar(0x2026);
        QTest::newRow("cut between characters, not bytes")
            << QString(45, QChar(0xE9)).toUtf8() << QString(40, QChar(0xE9)) + QChar(0x2026);
    }
    void notAColourMessage() {
        QFETCH(QByteArray, text);
        QFETCH(QString, quoted);
        const std::string_view view(text.constData(), std::size_t(text.size()));
        QCOMPARE(QString::fromStdString(colour::notAColourMessage(view)),
                 "Not a colour: '" + quoted +
                     "'. Paste a hex code such as #ED86C7, rgb(), hsl() or a colour name.");
        // Typed into the editor, which shows and takes six digits without a #.
        QCOMPARE(QString::fromStdString(colour::notAColourMessage(view, colour::TextCame::Typed)),
                 "Not a colour: '" + quoted +
                     "'. Type a hex code such as ED86C7, rgb(), hsl() or a colour name.");
    }
};

QTEST_GUILESS_MAIN(TestParse)
#include "tst_parse.moc"
