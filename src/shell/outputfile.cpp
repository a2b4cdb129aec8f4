#include "shell/outputfile.h"

#include "shell/paths.h"
#include "shell/wholefile.h"

#include <QDir>
#include <QFileInfo>

namespace m6 {

namespace {

// The folder as the file system has it (links resolved), or as written when
// it is not there.
QString realFolder(const QString& dir) {
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(dir).absoluteFilePath()) : canonical;
}

// The folder a new file at `path` would be in, resolved as realFolder().
QString folderOf(const QString& path) {
    return realFolder(QFileInfo(path).absolutePath());
}

bool inside(const QString& folder, const QString& dir) {
    return folder == dir || folder.startsWith(dir.endsWith(u'/') ? dir : dir + u'/');
}

bool ofKind(const QString& path, OutputKind kind) {
    const QByteArray head = read_regular_file(path, 8, true).bytes;
    if (head.isEmpty())
        return true; // an empty file holds nothing to lose
    return kind == OutputKind::Pdf ? head.startsWith("%PDF-") : head.startsWith("\xEF\xBB\xBF");
}

} // namespace

std::optional<OutputRefusal> output_refusal(const QString& path, OutputKind kind,
                                            const QStringList& dataDirs) {
    const QString shown = QDir::toNativeSeparators(path);
    QStringList data = dataDirs;
    data << (paths::dataDir().isEmpty() ? paths::locate_data_dir(QString()) : paths::dataDir());
    const QString folder = folderOf(path);
    for (const QString& d : data) {
        if (d.isEmpty())
            continue;
        const QString dir = realFolder(d);
        if (inside(folder, dir))
            return OutputRefusal{
                QStringLiteral("「%1」は成績のフォルダ（%2）の中なので、書きこみません。"
                               "成績のフォルダの外に、ほかの名前で書き出してください。")
                    .arg(shown, QDir::toNativeSeparators(dir)),
                QStringLiteral("%1: will not write over anything inside the data folder %2. "
                               "Choose a place outside it.")
                    .arg(shown, QDir::toNativeSeparators(dir))};
    }
    const QString resources = realFolder(paths::resourceDir());
    if (inside(folder, resources))
        return OutputRefusal{
            QStringLiteral("「%1」は問題・音・絵のフォルダ（%2）の中なので、書きこみません。"
                           "ほかの場所をえらんでください。")
                .arg(shown, QDir::toNativeSeparators(resources)),
            QStringLiteral("%1 is inside the folder of the problem sets, sounds and pictures "
                           "(%2); nothing is written there.")
                .arg(shown, QDir::toNativeSeparators(resources))};
    const QFileInfo target(path);
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return OutputRefusal{
            QStringLiteral("「%1」はふつうのファイルではないので、書きこみません。").arg(shown),
            QStringLiteral("%1 is not a plain file; nothing was written.").arg(shown)};
    if (target.exists() && !ofKind(path, kind)) {
        const QString what =
            kind == OutputKind::Pdf ? QStringLiteral("PDF") : QStringLiteral("CSV");
        return OutputRefusal{
            QStringLiteral("「%1」はこのプログラムが書き出した%2ではない（問題のファイルなど"
                           "かもしれない）ので、上書きしません。ほかの名前にしてください。")
                .arg(shown, what),
            QStringLiteral("%1 is not a %2 this program wrote (it may be a problem set or a "
                           "data file); it is not written over. Choose another name.")
                .arg(shown, what)};
    }
    return std::nullopt;
}

} // namespace m6
