#include "results/loadreport.h"

#include <QFileInfo>

namespace m6::results {

std::optional<QString> load_report(FileState state, const QString& damagedCopy,
                                   const FileWords& words) {
    const QString cr = QStringLiteral("\r");
    switch (state) {
    case FileState::Ok:
    case FileState::Missing:
        return std::nullopt;
    case FileState::Damaged:
        if (damagedCopy.isEmpty())
            return words.file + QStringLiteral("がこわれています。") + cr + words.shown + cr +
                   words.guarded + cr + kTellTeacher;
        return words.file + QStringLiteral("がこわれていました。") + cr + words.shown + cr +
               kTellTeacher +
               QStringLiteral("\r（もとのファイルは「%1」にのこしました）")
                   .arg(QFileInfo(damagedCopy).fileName());
    case FileState::Unreadable:
        break;
    }
    return words.file + QStringLiteral("を読むことができません。") + cr + words.guarded + cr +
           kTellTeacher;
}

} // namespace m6::results
