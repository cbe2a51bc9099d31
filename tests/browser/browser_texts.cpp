// Writes the texts that the Chromium check sets as colours, as a script for its page: for each
// copy form, pairs of the text the program copies and the colour it copies it from (0xRRGGBB).
// The colours are every one whose whole-number hsl() text reads back through doubles but lands
// within a millionth of a tie (a half, which a browser may round either way), for the hsl() form,
// and a fixed random sample of 100,000 colours for every form. The counts go to the standard error.
#include "colour/hex.h"
#include "colour/hsl.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace colour;

namespace {

// Whether the hsl() text in whole numbers of this colour lands within a millionth of a tie in
// some channel although a reader in doubles reads it as the colour: the texts that a copy could
// write were the tie not ruled out (#008099's hsl(190, 100%, 30%), whose green is 127.5).
bool wholeHslNearATie(Rgb colour) {
    const Hsl hsl = hslOf(colour);
    const Hsl whole{double(std::lround(hsl.hue) % 360), double(std::lround(hsl.saturation)),
                    double(std::lround(hsl.lightness))};
    return rgbFromHsl(whole) == colour &&
           !exactRgbFromHsl(long(whole.hue), long(whole.saturation), long(whole.lightness), 1);
}

void writeForm(const char *name, std::string (*form)(Rgb), const std::vector<Rgb> &colours) {
    std::printf("data[\"%s\"] = [\n", name);
    for (const Rgb c : colours) {
        std::printf("[\"%s\",%d],\n", form(c).c_str(), c.red << 16 | c.green << 8 | c.blue);
    }
    std::printf("];\n");
}

} // namespace

int main() {
    std::vector<Rgb> ties;
    for (int n = 0; n <= 0xFFFFFF; ++n) {
        const Rgb c{n >> 16, (n >> 8) & 0xFF, n & 0xFF};
        if (wholeHslNearATie(c)) {
            ties.push_back(c);
        }
    }
    std::mt19937 random(26);
    std::uniform_int_distribution<int> number(0, 0xFFFFFF);
    std::vector<Rgb> sample;
    for (int i = 0; i < 100000; ++i) {
        const int n = number(random);
        sample.push_back({n >> 16, (n >> 8) & 0xFF, n & 0xFF});
    }
    std::vector<Rgb> hslColours = ties;
    hslColours.insert(hslColours.end(), sample.begin(), sample.end());
    std::printf("const data = {};\n");
    writeForm("hex", styleHexText, sample);
    writeForm("rgb", styleRgbText, sample);
    writeForm("hsl", styleHslText, hslColours);
    writeForm("oklch", styleOklchText, sample);
    std::fprintf(stderr, "%zu colours whose whole-number hsl() lands near a tie, %zu sampled\n",
                 ties.size(), sample.size());
    return 0;
}
