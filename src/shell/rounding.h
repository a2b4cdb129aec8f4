#pragma once
// Rounding to the program's whole numbers, for the layout and for the rules
// that read a pupil's answer alike.

#include <QtGlobal>

namespace m6 {

// Converts to a signed 16-bit integer, a half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4). Values beyond the range are held at its ends.
qint16 cint16(double value);

} // namespace m6
