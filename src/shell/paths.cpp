#include "shell/paths.h"

#include "shell/coreseams.h"
#include "shell/datalock.h"
#include "shell/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace m6::paths {

const char* const sharedResultsFile = "s6seiseki.dat";
const char* const rosterFile = "s6siyou.dat";

namespace {
QString resourceDir_;
QString dataDir_;
bool dataWritable_ = true;

bool isWritableDir(const QString& dir) {
    const QFileInfo fi(dir);
    return fi.isDir() && fi.isWritable();
}

QString findResourceDir() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    // The build tree and a portable copy keep the folder beside the program;
    // an installed program keeps it under share/.
    const QString candidates[] = {exeDir + QStringLiteral("/data"),
                                  exeDir + QStringLiteral("/../share/mizumo6")};
    for (const QString& c : candidates)
        if (QFileInfo(c).isDir())
            return QDir(c).absolutePath();
    return QDir(exeDir + QStringLiteral("/data")).absolutePath();
}
} // namespace

bool create_initial_files(const QString& dir) {
    bool ok = true;
    for (const char* name : {sharedResultsFile, rosterFile}) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(name));
        // Made only where nothing is: another program on the same folder may
        // have made it, and stored a result in it, a moment ago. A link is
        // left for the screens to refuse.
        // The roster's count line is written as the chooser writes it.
        const QByteArray first = qstrcmp(name, rosterFile) == 0 ? QByteArrayLiteral(" 0 \r\n")
                                                                : QByteArrayLiteral("0\r\n");
        switch (create_whole_file(path, first)) {
        case WholeFileError::None:
        case WholeFileError::Exists:
        case WholeFileError::NotRegular:
            break;
        case WholeFileError::CannotWrite:
            ok = false;
            break;
        }
    }
    return ok;
}

QString locate_data_dir(const QString& dataDirOption) {
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!dataDirOption.isEmpty())
        return QDir(dataDirOption).absolutePath();
    // A portable copy carries its results beside the program.
    if (QFileInfo::exists(QDir(exeDir).filePath(QString::fromLatin1(sharedResultsFile))) &&
        isWritableDir(exeDir))
        return QDir(exeDir).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool init(const QString& dataDirOption) {
    resourceDir_ = findResourceDir();
    dataDir_ = locate_data_dir(dataDirOption);
    QDir().mkpath(dataDir_);
    dataWritable_ = isWritableDir(dataDir_) && create_initial_files(dataDir_);
    // Nothing can be stored while something else has the lock's name.
    if (dataWritable_ && lock_place_problem(dataDir_))
        dataWritable_ = false;
    return dataWritable_;
}

void tidy_data_dir() {
    if (!dataWritable_)
        return;
    // Writes cut off by a kill or a power cut leave their temporary files;
    // while this program holds the lock no write is under way. Only when the
    // lock is free now: the program never waits for another program's save,
    // and the files go at the next start.
    const DataLock lock(dataDir_, 0);
    if (lock.held())
        remove_stale_temp_files(dataDir_, core_seams().now());
}

QString where_text(const QString& dataDirOption) {
    const QString resources = findResourceDir();
    const QString data = locate_data_dir(dataDirOption);
    auto state = [](const QString& dir) {
        const QFileInfo fi(dir);
        if (fi.isSymLink() && !fi.exists())
            return QStringLiteral("  (どこにもつながらないリンクです / a link to nothing)");
        if (fi.exists() && !fi.isDir())
            return fi.isFile() ? QStringLiteral("  (フォルダではなく、ふつうのファイルです / a "
                                                "plain file, not a folder)")
                               : QStringLiteral("  (フォルダではありません / not a folder)");
        if (!fi.isDir())
            return QStringLiteral("  (まだありません / does not exist yet)");
        if (!isWritableDir(dir))
            return QStringLiteral("  (書きこめません / not writable)");
        if (const auto problem = lock_place_problem(dir))
            return QStringLiteral("\n  ") + QString(*problem).replace(u'\r', u'\n');
        return QString();
    };
    return QStringLiteral("resources: ") + QDir::toNativeSeparators(resources) +
           (QFileInfo(resources).isDir() ? QString()
                                         : QStringLiteral("  (ありません / does not exist)")) +
           QStringLiteral("\ndata: ") + QDir::toNativeSeparators(data) + state(data) +
           QStringLiteral("\n");
}

QString resourceDir() {
    // Console commands run without init(), which would create the data files.
    if (resourceDir_.isEmpty())
        resourceDir_ = findResourceDir();
    return resourceDir_;
}
QString dataDir() {
    return dataDir_;
}
QString resource(const QString& name) {
    return QDir(resourceDir()).filePath(name);
}
QString data(const QString& name) {
    return QDir(dataDir_).filePath(name);
}
bool dataDirWritable() {
    return dataWritable_;
}

void setResourceDir(const QString& dir) {
    resourceDir_ = dir;
}
void setDataDir(const QString& dir) {
    dataDir_ = dir;
    dataWritable_ = isWritableDir(dir);
}

} // namespace m6::paths
