#pragma once
// How well a text colour stands out from what is around it, by the relative
// luminance of the web's accessibility guidelines. Text below the large-text
// level of 3:1 gets a dark outline.

#include <QColor>

namespace m6 {

// Relative luminance, 0 (black) to 1 (white).
double relative_luminance(const QColor& c);

// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double contrast_ratio(const QColor& a, const QColor& b);

inline constexpr double kLeastContrast = 3.0;

// The outline drawn round text that is too faint on its background.
inline QColor outline_colour() {
    return QColor(0, 0, 0);
}

} // namespace m6
