#include "shell/paths.h"

#include "shell/datalock.h"
#include "shell/seams.h"

#include <QDir>

namespace m6::paths {

// Apart from the rest of the folders' code, which needs no window: this one
// tells the pupil through a message box.
bool report_unwritable_data_dir() {
    if (dataDirWritable())
        return false;
    // Something in the lock's place is the teacher's to move, and says where.
    if (const auto problem = lock_place_problem(dataDir())) {
        seams().message(nullptr,
                        QStringLiteral("練習はできますが、成績はのこりません。\r") + *problem +
                            QStringLiteral("\r先生に知らせてください。"),
                        QStringLiteral("ミズモ　６年"), MsgButtons::Ok, MsgIcon::Warning);
        return true;
    }
    seams().message(nullptr,
                    QStringLiteral("成績を書きこむフォルダに書きこめません。\r"
                                   "練習はできますが、成績はのこりません。\r"
                                   "先生に知らせてください。\r") +
                        QDir::toNativeSeparators(dataDir()),
                    QStringLiteral("ミズモ　６年"), MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

} // namespace m6::paths
