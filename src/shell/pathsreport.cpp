#include "shell/paths.h"

#include "shell/seams.h"

#include <QDir>

namespace m6::paths {

// Apart from the rest of the folders' code, which needs no window: this one
// tells the pupil through a message box.
bool report_unwritable_data_dir() {
    if (dataDirWritable())
        return false;
    seams().message(nullptr,
                    QStringLiteral("成績を書きこむフォルダに書きこめません。\r"
                                   "練習はできますが、成績はのこりません。\r"
                                   "先生に知らせてください。\r") +
                        QDir::toNativeSeparators(dataDir()),
                    QStringLiteral("ミズモ　６年"), MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

} // namespace m6::paths
