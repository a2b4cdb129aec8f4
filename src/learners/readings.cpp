#include "learners/readings.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace m6::learners {

namespace {
// A class list of a whole school stays far below this.
constexpr qint64 kMaxInfoBytes = 4 * 1024 * 1024;
} // namespace

LearnerInfos parse_learner_infos(const QString& text) {
    LearnerInfos infos;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.value(0).isEmpty())
            continue;
        infos.insert(f.value(0), LearnerInfo{f.value(1), f.value(2), f.value(3)});
    }
    return infos;
}

QByteArray format_learner_infos(const LearnerInfos& infos) {
    // Sorted by name, so the same table always makes the same file.
    QStringList names = infos.keys();
    std::sort(names.begin(), names.end());
    QByteArray out;
    for (const QString& name : names) {
        const LearnerInfo& i = infos.value(name);
        QString line = name + QLatin1Char('\t') + i.reading + QLatin1Char('\t') + i.sourcedId;
        // A line without a class is written as before.
        if (!i.classId.isEmpty())
            line += QLatin1Char('\t') + i.classId;
        out += (line + QLatin1Char('\n')).toUtf8();
    }
    return out;
}

LearnerInfos read_learner_infos(const QString& dataDir) {
    const ReadBytes read = read_regular_file(QDir(dataDir).filePath(kReadingsFile), kMaxInfoBytes);
    if (read.status != ReadStatus::Ok)
        return {};
    return parse_learner_infos(QString::fromUtf8(read.bytes));
}

WholeFileError write_learner_infos(const QString& dataDir, const LearnerInfos& infos) {
    return write_whole_file(QDir(dataDir).filePath(kReadingsFile), format_learner_infos(infos));
}

QStringList sorted_gojuon(const QStringList& names, const LearnerInfos& infos) {
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setNumericMode(true);
    auto key = [&](const QString& name) {
        const QString reading = infos.value(name).reading;
        return reading.isEmpty() ? name : reading;
    };
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
        return collator.compare(key(a), key(b)) < 0;
    });
    return sorted;
}

} // namespace m6::learners
