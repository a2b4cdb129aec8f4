#pragma once
// Qt's own texts (the standard buttons, the file and print dialogs) in
// Japanese, as every text of the program is, whatever the system's locale.

namespace m6 {

// Loads Qt's Japanese catalogue of its base module into the running
// application; false when it is not installed (the dialogs then keep Qt's
// English). Only that one catalogue: it is all the program's dialogs use,
// and the others would only slow the start.
bool install_qt_translations();

} // namespace m6
