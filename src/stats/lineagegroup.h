#ifndef ZENTOKA_LINEAGEGROUP_H
#define ZENTOKA_LINEAGEGROUP_H

#include <cstdint>

// The members of one lineage in a population sample: how many, and their head colours summed.
// The sums are unsigned and wrap like the counts; a component read from a file as it stood
// (negative, or above 255) goes in converted to unsigned.
struct LineageGroup {
    std::uint32_t lineage = 0;
    std::uint32_t count = 0;
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;

    // The members' average head colour, each an integer division of the sum by the count.
    std::uint32_t mediaRed() const { return count ? red / count : 0; }
    std::uint32_t mediaGreen() const { return count ? green / count : 0; }
    std::uint32_t mediaBlue() const { return count ? blue / count : 0; }
};

#endif
