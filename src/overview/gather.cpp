#include "overview/gather.h"

#include "learners/readings.h"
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

int topic_span() {
    int span = 0;
    for (const Topic& t : topics())
        span = std::max(span, t.number);
    return span;
}

RecordDate parse_date(const QString& field) {
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{2}|[0-9]{4})/([0-9]{1,2})/([0-9]{1,2})$"));
    RecordDate d;
    d.text = field;
    const auto m = form.match(field.trimmed());
    if (m.hasMatch()) {
        const int year = m.captured(1).toInt();
        d.day = QDate(m.captured(1).size() == 2 ? 2000 + year : year, m.captured(2).toInt(),
                      m.captured(3).toInt());
    }
    return d;
}

QString date_text(const RecordDate& d) {
    return d.isDay() ? d.day.toString(QStringLiteral("yyyy/MM/dd")) : d.text;
}

namespace {
// Made when asked for, not at start-up: other files' constants may use it.
QString sharedMark() {
    return QStringLiteral("（みんなで学習）");
}
} // namespace

QString shared_row(const QString& typedName) {
    return typedName + sharedMark();
}

QString period_text(const QDate& from, const QDate& to) {
    if (!from.isValid() && !to.isValid())
        return QString();
    const QString f = QStringLiteral("yyyy/MM/dd");
    return (from.isValid() ? from.toString(f) : QString()) + QStringLiteral("〜") +
           (to.isValid() ? to.toString(f) : QString());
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
    const QString title = field.trimmed();
    for (const Topic& t : topics())
        if (t.title == title)
            return t.number;
    static const QRegularExpression numbered(QStringLiteral("^\\s*([0-9]{1,2})[.．]"));
    const auto m = numbered.match(field);
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n >= 1 && n <= topic_span())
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
    explicit Gatherer(Gathered& g) : g_(g) { addRow(kEveryone); }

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
        QSet<QString> owned;
        const QString rosterPath = d.filePath(learners::kRosterFile);
        look(rosterPath);
        // The readings of the first folder that knows a learner's.
        look(d.filePath(learners::kReadingsFile));
        const learners::LearnerInfos infos = learners::read_learner_infos(dir);
        for (auto it = infos.cbegin(); it != infos.cend(); ++it)
            if (!it.value().reading.isEmpty() && !g_.readings.contains(it.key()))
                g_.readings.insert(it.key(), it.value().reading);
        const learners::LoadedRoster roster = learners::read_roster_file(rosterPath);
        note(roster.state, rosterPath);
        for (const QString& name : roster.names) {
            if (!results::personal_file_name(name)) {
                g_.problems << Problem{Problem::UnsafeName, rosterPath, name};
                continue;
            }
            if (!owned.contains(name)) {
                owned.insert(name);
                own << name;
            }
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
            if (!owned.contains(name)) {
                owned.insert(name);
                own << name;
            }
        }

        book(d.filePath(results::kSharedResults), kEveryone);
        if (const auto shared = review::review_file_name(false, QString()))
            reviewFile(d.filePath(*shared), kEveryone);
        for (const QString& name : own) {
            addRow(name);
            book(d.filePath(*results::personal_file_name(name)), name);
            if (const auto file = review::review_file_name(true, name))
                reviewFile(d.filePath(*file), name);
        }
    }

    void finish(LearnerOrder order) {
        // A learner's books one after another: the book whose last record is
        // the latest comes last, so its last record is the learner's latest.
        // Records of one book keep the order they were made in.
        QHash<std::pair<QString, int>, RecordDate> last;
        for (qsizetype i = 0; i < g_.entries.size(); ++i)
            last.insert({g_.entries.at(i).learner, books_.at(i)}, g_.entries.at(i).date);
        QHash<QString, int> first;
        for (const QString& l : g_.learners)
            first.insert(l, static_cast<int>(first.size()));
        QList<qsizetype> index(g_.entries.size());
        for (qsizetype i = 0; i < index.size(); ++i)
            index[i] = i;
        std::stable_sort(index.begin(), index.end(), [&](qsizetype a, qsizetype b) {
            const Entry& ea = g_.entries.at(a);
            const Entry& eb = g_.entries.at(b);
            const int ra = first.value(ea.learner);
            const int rb = first.value(eb.learner);
            if (ra != rb)
                return ra < rb;
            const int ba = books_.at(a);
            const int bb = books_.at(b);
            if (ba == bb)
                return false;
            const RecordDate& la = last.value({ea.learner, ba});
            const RecordDate& lb = last.value({eb.learner, bb});
            if (date_before(la, lb))
                return true;
            if (date_before(lb, la))
                return false;
            return ba < bb;
        });
        QList<Entry> sorted;
        sorted.reserve(index.size());
        for (qsizetype i : index)
            sorted << g_.entries.at(i);
        g_.entries = sorted;
        g_.rosterOrder = g_.learners;
        order_learners(g_, order);
    }

private:
    void addRow(const QString& row) {
        if (rows_.contains(row))
            return;
        rows_.insert(row);
        g_.learners << row;
    }

    void look(const QString& path) { g_.inputs << QFileInfo(path).absoluteFilePath(); }

    void note(results::FileState state, const QString& path) {
        if (state == results::FileState::Damaged)
            g_.problems << Problem{Problem::FileDamaged, path, {}};
        else if (state == results::FileState::Unreadable)
            g_.problems << Problem{Problem::FileUnreadable, path, {}};
    }

    // A book not there is no problem: a learner who has not finished a
    // drill yet, or a folder copied without the shared book.
    // In the shared book each record carries the name the pupil typed: one
    // row a name, and the records without one in kEveryone's row.
    void book(const QString& path, const QString& learner) {
        look(path);
        const results::LoadedKekka loaded = results::read_kekka_file(path);
        note(loaded.state, path);
        const int id = bookCount_++;
        const bool shared = learner == kEveryone;
        for (const results::Record& r : loaded.records) {
            Entry e;
            e.name = r.at(0);
            e.shared = shared;
            e.learner = learner;
            if (shared && !e.name.trimmed().isEmpty()) {
                e.learner = shared_row(e.name.trimmed());
                addRow(e.learner);
            }
            books_ << id;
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
        g_.kept[learner] += static_cast<int>(loaded.items.size());
        for (const review::Item& item : loaded.items)
            if (!item.method.isEmpty())
                ++counts[item.method];
    }

    Gathered& g_;
    QSet<QString> seenFolders_;
    QSet<QString> rows_;
    QList<int> books_; // the book of each entry, by entry
    int bookCount_ = 0;
};

// The name a row is sorted by: a shared book's pupil by the name typed.
QString sortName(const QString& row) {
    const QString mark = sharedMark();
    return row.endsWith(mark) && row.size() > mark.size() ? row.left(row.size() - mark.size())
                                                          : row;
}

} // namespace

Gathered gather(const QStringList& folders, LearnerOrder order) {
    Gathered g;
    Gatherer gatherer(g);
    for (const QString& f : folders)
        gatherer.folder(f);
    gatherer.finish(order);
    return g;
}

void order_learners(Gathered& g, LearnerOrder order) {
    QStringList rows;
    if (order == LearnerOrder::Roster) {
        rows = g.rosterOrder;
    } else {
        // Sorted by name; a name may stand for two rows (a learner's own
        // book and the shared book), taken back in their given order.
        QStringList names;
        QHash<QString, QStringList> rowsOf;
        learners::LearnerInfos infos;
        for (const QString& row : g.rosterOrder) {
            if (row == kEveryone)
                continue;
            const QString name = sortName(row);
            if (!rowsOf.contains(name)) {
                names << name;
                if (g.readings.contains(name))
                    infos.insert(name, learners::LearnerInfo{g.readings.value(name), {}});
            }
            rowsOf[name] << row;
        }
        rows << kEveryone;
        for (const QString& name : learners::sorted_gojuon(names, infos))
            rows << rowsOf.value(name);
    }
    g.learners = rows;
    QHash<QString, int> at;
    for (int i = 0; i < rows.size(); ++i)
        at.insert(rows.at(i), i);
    std::stable_sort(g.entries.begin(), g.entries.end(), [&](const Entry& a, const Entry& b) {
        return at.value(a.learner) < at.value(b.learner);
    });
}

Gathered within(const Gathered& g, const QDate& from, const QDate& to) {
    Gathered out = g;
    out.from = from;
    out.to = to;
    if (!from.isValid() && !to.isValid())
        return out;
    out.entries.clear();
    for (const Entry& e : g.entries) {
        if (!e.date.isDay())
            continue;
        if ((from.isValid() && e.date.day < from) || (to.isValid() && e.date.day > to))
            continue;
        out.entries << e;
    }
    return out;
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
