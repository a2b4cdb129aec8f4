#pragma once
// The folders a teacher added to the class overview, remembered in the
// settings store for the next time. The program's own data folder is never
// among them: it is always read.

#include <QStringList>

namespace m6::overview {

QStringList remembered_folders();
// False when the settings store could not be written.
bool remember_folders(const QStringList& folders);

} // namespace m6::overview
