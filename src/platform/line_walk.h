// The pixels of a straight line, one at a time, from its first end to its
// last: the one walk every line drawn on the screen takes.
#pragma once
#include <algorithm>
#include <cstdlib>

namespace tarvik::platform {

// Far beyond the frame a line is walked only as far as it matters.
inline constexpr int LINE_FAR = 1 << 15;

// Calls each(x, y, k) for the k-th pixel of the line.
template <typename Plot>
void walk_line(int x1, int y1, int x2, int y2, Plot&& each) {
    x1 = std::clamp(x1, -LINE_FAR, LINE_FAR);
    y1 = std::clamp(y1, -LINE_FAR, LINE_FAR);
    x2 = std::clamp(x2, -LINE_FAR, LINE_FAR);
    y2 = std::clamp(y2, -LINE_FAR, LINE_FAR);
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (int k = 0;; ++k) {
        each(x1, y1, k);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

}  // namespace tarvik::platform
