/*
 * Lists the wheel's zooms by stepping out, then in, until a turn changes nothing, and sorts them.
 */
#include "view/zoom.h"

#include <algorithm>

std::vector<float> Zoom::degraus()
{
    std::vector<float> d{inicial};
    for (float z = inicial; afastar(z) != z;) {
        z = afastar(z);
        d.push_back(z);
    }
    for (float z = inicial; aproximar(z) != z;) {
        z = aproximar(z);
        d.push_back(z);
    }
    std::sort(d.begin(), d.end());
    return d;
}
