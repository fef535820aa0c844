/*
 * Builds the 20 fonts of a FontContainer from one table of design sizes and weights, scaled by the
 * global scaleFactor each time fill() runs. Instance() keeps one table for the process;
 * Instance(family) keeps a second one that starts as a copy of the first.
 */
#include "kit/fontcontainer.h"

#include "kit/globals.h"

namespace {
struct FontDesign
{
    int size;
    int weight;
};

// Design point sizes at scale 1.0 and weights on Qt's 0-99 scale.
constexpr FontDesign kDesign[FontContainer::FONT_COUNT] = {
    {9, 0},   {12, 0},  {8, 0},   {8, 0},   {9, 0},   {8, 50},  {8, 75},
    {11, 12}, {18, 12}, {17, 50}, {17, 50}, {13, 50}, {6, 50},  {13, 50},
    {8, 50},  {10, 50}, {12, 75}, {10, 50}, {10, 50}, {14, 50},
};

int scaledPointSize(int design)
{
    // Single precision and truncation, so S(350) at scale 1.3 is 454.
    return static_cast<int>(static_cast<float>(design) * scaleFactor);
}
} // namespace

FontContainer::FontContainer()
{
    fill();
}

FontContainer *FontContainer::Instance()
{
    static FontContainer instance;
    instance.fill();
    return &instance;
}

FontContainer *FontContainer::Instance(QString family)
{
    // Copied from the main table on the first call only; each call then sets the family and
    // refills, which resets every font's family, size, weight and style.
    static FontContainer second = *Instance();
    second.family = family;
    second.fill();
    return &second;
}

void FontContainer::setupFont(QFont &font, QString family, int size, int weight, bool italic)
{
    font.setFamily(family);
    // Scaled sizes below 1 are raised to 1: design 6 at scale 0.1 truncates to 0.
    font.setPointSize(qMax(1, scaledPointSize(size)));
    font.setWeight(weight);
    font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
}

void FontContainer::fill()
{
    for (int k = 0; k < FONT_COUNT; ++k)
        setupFont(fonts[k], family, kDesign[k].size, kDesign[k].weight, false);
    fonts[3].setStretch(98);
    fonts[4].setLetterSpacing(QFont::PercentageSpacing, 100);
    fonts[1].setLetterSpacing(QFont::PercentageSpacing, 110);
    fonts[6].setLetterSpacing(QFont::PercentageSpacing, 110);
}
