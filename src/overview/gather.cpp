#include "overview/gather.h"

#include "learners/roster.h"
#include "results/kekkafile.h"
#include "review/reviewfile.h"
#include "shell/topics.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace m6::overview {

RecordDate parse_date(const QString& field) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{2})$"));
    RecordDate d;
    d.text = field;
    const auto m = form.match(field);
    if (m.hasMatch())
        d.day = QDate(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d;
}

bool date_before(const RecordDate& a, const RecordDate& b) {
    if (a.isDay() && b.isDay())
        return a.day < b.day;
    return a.isDay() && !b.isDay();
}

std::optional<int> parse_score(const QString& field) {
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]{1,3})\\s*点?\\s*$"));
    const auto m = form.match(field);
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(1).toInt();
    if (n > 100)
        return std::nullopt;
    return n;
}

int topic_number(const QString& field) {
    const QStringList& titles = topic_titles();
    const qsizetype exact = titles.indexOf(field.trimmed());
    if (exact >= 0)
        return static_cast<int>(exact) + 1;
    static const QRegularExpression numbered(QStringLiteral("^\\s*([0-9]{1,2})[.．]"));
    const auto m = numbered.match(field);
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n >= 1 && n <= kTopics)
            return n;
    }
    return 0;
}

QString problem_text(const Problem& p, bool english) {
    const QString path = QDir::toNativeSeparators(p.path);
    QString ja;
    QString en;
    switch (p.kind) {
    case Problem::FolderMissing:
        ja = QStringLiteral("フォルダがありません: %1").arg(path);
        en = QStringLiteral("no such folder: %1").arg(path);
        break;
    case Problem::FolderUnreadable:
        ja = QStringLiteral("フォルダを読めません: %1").arg(path);
        en = QStringLiteral("cannot read the folder: %1").arg(path);
        break;
    case Problem::FileUnreadable:
        ja = QStringLiteral("ファイルを読めません: %1").arg(path);
        en = QStringLiteral("cannot read the file: %1").arg(path);
        break;
    case Problem::FileDamaged:
        ja = QStringLiteral("ファイルがこわれています（読めたところだけを使います）: %1").arg(path);
        en = QStringLiteral("damaged file, only what could be read is used: %1").arg(path);
        break;
    case Problem::UnsafeName:
        ja = QStringLiteral("学習者の名前がファイル名に使えないので読みません: 「%1」 %2")
                 .arg(p.name, path);
        en = QStringLiteral("learner's name cannot be a file name, not read: \"%1\" %2")
                 .arg(p.name, path);
        break;
    }
    return english ? ja + QStringLiteral(" / ") + en : ja;
}

namespace {

const QString kPrefix = QStringLiteral("s6");
const QString kSuffix = QStringLiteral(".dat");

// "s6", something, then the suffix: a results file (".dat") or a review file.
bool isDataFileName(const QString& fileName, const QString& suffix = kSuffix) {
    return fileName.size() > kPrefix.size() + suffix.size() - 1 && fileName.startsWith(kPrefix) &&
           fileName.endsWith(suffix);
}

class Gatherer {
public:
    explicit Gatherer(Gathered& g) : g_(g) { g_.learners << kEveryone; }

    void folder(const QString& dir) {
        const QFileInfo fi(dir);
        if (!fi.exists()) {
            g_.problems << Problem{Problem::FolderMissing, dir, {}};
            return;
        }
        QDir d(dir);
        // Listing is the test of reading: a folder without the right to
        // read it lists nothing, not even "." and "..".
        if (!fi.isDir() || !fi.isReadable() ||
            d.entryList(QDir::AllEntries | QDir::Hidden).isEmpty()) {
            g_.problems << Problem{Problem::FolderUnreadable, dir, {}};
            return;
        }
        const QString canonical = fi.canonicalFilePath();
        if (seenFolders_.contains(canonical))
            return;
        seenFolders_.insert(canonical);
        g_.folders << dir;

        QStringList own; // learners whose own book this folder should hold
        const QString rosterPath = d.filePath(learners::kRosterFile);
        look(rosterPath);
        const learners::LoadedRoster roster = learners::read_roster_file(rosterPath);
        note(roster.state, rosterPath);
        for (const QString& name : roster.names) {
            if (!results::personal_file_name(name)) {
                g_.problems << Problem{Problem::UnsafeName, rosterPath, name};
                continue;
            }
            if (!own.contains(name))
                own << name;
        }
        // Own books without a roster line (a roster replaced by hand, books
        // copied from another computer): their learners count as well.
        const QStringList files =
            d.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
        for (const QString& file : files) {
            if (!isDataFileName(file) || file == learners::kRosterFile ||
                file == results::kSharedResults)
                continue;
            const QString name =
                file.mid(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
            look(d.filePath(file));
            if (results::personal_file_name(name) != file) {
                g_.problems << Problem{Problem::UnsafeName, d.filePath(file), name};
                continue;
            }
            if (!own.contains(name))
                own << name;
        }

        book(d.filePath(results::kSharedResults), kEveryone);
        if (const auto shared = review::review_file_name(false, QString()))
            reviewFile(d.filePath(*shared), kEveryone);
        for (const QString& name : own) {
            if (!g_.learners.contains(name))
                g_.learners << name;
            book(d.filePath(*results::personal_file_name(name)), name);
            if (const auto file = review::review_file_name(true, name))
                reviewFile(d.filePath(*file), name);
        }
    }

    void finish() {
        // Rows in order, each learner's records by date; records of one day
        // (or dates kept as text) stay in the order they were read.
        QHash<QString, int> row;
        for (int i = 0; i < g_.learners.size(); ++i)
            row.insert(g_.learners.at(i), i);
        std::stable_sort(g_.entries.begin(), g_.entries.end(), [&](const Entry& a, const Entry& b) {
            const int ra = row.value(a.learner);
            const int rb = row.value(b.learner);
            if (ra != rb)
                return ra < rb;
            return date_before(a.date, b.date);
        });
    }

private:
    void look(const QString& path) { g_.inputs << QFileInfo(path).absoluteFilePath(); }

    void note(results::FileState state, const QString& path) {
        if (state == results::FileState::Damaged)
            g_.problems << Problem{Problem::FileDamaged, path, {}};
        else if (state == results::FileState::Unreadable)
            g_.problems << Problem{Problem::FileUnreadable, path, {}};
    }

    // A book not there is no problem: a learner who has not finished a
    // drill yet, or a folder copied without the shared book.
    void book(const QString& path, const QString& learner) {
        look(path);
        const results::LoadedKekka loaded = results::read_kekka_file(path);
        note(loaded.state, path);
        for (const results::Record& r : loaded.records) {
            Entry e;
            e.learner = learner;
            e.date = parse_date(r.at(1));
            e.topicTitle = r.at(3);
            e.topic = topic_number(r.at(3));
            e.score = parse_score(r.at(4));
            e.source = path;
            g_.entries << e;
        }
    }

    void reviewFile(const QString& path, const QString& learner) {
        look(path);
        // Not there: nothing missed yet. What a damaged file holds still counts.
        const review::Loaded loaded = review::read_review_file(path);
        note(loaded.state, path);
        MethodCounts& counts = g_.mistakes[learner];
        for (const review::Item& item : loaded.items)
            if (!item.method.isEmpty())
                ++counts[item.method];
    }

    Gathered& g_;
    QSet<QString> seenFolders_;
};

} // namespace

Gathered gather(const QStringList& folders) {
    Gathered g;
    Gatherer gatherer(g);
    for (const QString& f : folders)
        gatherer.folder(f);
    gatherer.finish();
    return g;
}

bool is_data_path(const Gathered& g, const QString& path) {
    const QFileInfo out(path);
    const QString abs = out.absoluteFilePath();
    const QString canonical = out.canonicalFilePath();
    for (const QString& in : g.inputs) {
        if (in == abs)
            return true;
        if (!canonical.isEmpty() && QFileInfo(in).canonicalFilePath() == canonical)
            return true;
    }
    if (!isDataFileName(out.fileName()) && !isDataFileName(out.fileName(), review::kFileSuffix))
        return false;
    const QString dir = QFileInfo(out.absolutePath()).canonicalFilePath();
    for (const QString& f : g.folders)
        if (QFileInfo(f).canonicalFilePath() == dir)
            return true;
    return false;
}

} // namespace m6::overview
