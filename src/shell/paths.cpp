#include "shell/paths.h"

#include "shell/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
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
        if (QFileInfo::exists(path))
            continue;
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write("0\r\n") != 3 || !f.commit())
            ok = false;
    }
    return ok;
}

bool report_unwritable_data_dir() {
    if (dataWritable_)
        return false;
    seams().message(nullptr,
                    QStringLiteral("成績を書きこむフォルダに書きこめません。\r"
                                   "練習はできますが、成績はのこりません。\r"
                                   "先生に知らせてください。\r") +
                        QDir::toNativeSeparators(dataDir_),
                    QStringLiteral("ミズモ　６年"), MsgButtons::Ok, MsgIcon::Warning);
    return true;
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
    return dataWritable_;
}

QString resourceDir() {
    return resourceDir_;
}
QString dataDir() {
    return dataDir_;
}
QString resource(const QString& name) {
    return QDir(resourceDir_).filePath(name);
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
