// The folders of src/ depend on each other as a tree: read from the
// #include lines of every source, no folder reaches one that reaches back,
// the shell reaches none, and the drawing in docs/architecture.md says what
// each folder reaches.

#include "support/testmain.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

using Graph = QHash<QString, QSet<QString>>;

// Folder -> the other folders its sources include.
Graph read_graph(const QString& src) {
    Graph g;
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z_]+)/"));
    for (const QString& folder : QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        g[folder];
        QDirIterator it(src + QLatin1Char('/') + folder,
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            while (!f.atEnd()) {
                const auto m = include.match(QString::fromUtf8(f.readLine()));
                if (m.hasMatch() && m.captured(1) != folder)
                    g[folder].insert(m.captured(1));
            }
        }
    }
    return g;
}

// A cycle, as its folders in order with the first one again at the end;
// empty when there is none.
QStringList cycle(const Graph& g) {
    QHash<QString, int> state; // 1 on the way, 2 done
    QStringList path;
    std::function<bool(const QString&)> visit = [&](const QString& u) {
        state[u] = 1;
        path << u;
        for (const QString& v : g.value(u)) {
            if (state.value(v) == 1) {
                // Only the cycle itself, from the folder met again.
                path = path.mid(path.indexOf(v)) << v;
                return true;
            }
            if (state.value(v) == 0 && visit(v))
                return true;
        }
        path.removeLast();
        state[u] = 2;
        return false;
    };
    for (auto it = g.begin(); it != g.end(); ++it)
        if (state.value(it.key()) == 0 && visit(it.key()))
            return path;
    return {};
}

// The drawing: "a, b ─► c, d" lines of the first fenced block after
// "## Subsystems"; a folder without an arrow reaches nothing.
Graph read_drawing(const QString& doc) {
    QFile f(doc);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype at = text.indexOf(QStringLiteral("## Subsystems"));
    const qsizetype open = text.indexOf(QStringLiteral("```"), at);
    const qsizetype close = text.indexOf(QStringLiteral("```"), open + 3);
    Graph g;
    static const QRegularExpression arrow(QStringLiteral("─*►"));
    static const QRegularExpression words(QStringLiteral("[a-z_]+"));
    for (const QString& line : text.mid(open + 3, close - open - 3).split(QLatin1Char('\n'))) {
        const QStringList sides = line.split(arrow);
        QSet<QString> to;
        if (sides.size() == 2)
            for (auto m = words.globalMatch(sides.at(1)); m.hasNext();)
                to.insert(m.next().captured(0));
        const QString left = sides.at(0).section(QLatin1Char('('), 0, 0);
        for (auto m = words.globalMatch(left); m.hasNext();)
            g[m.next().captured(0)] = to;
    }
    return g;
}

} // namespace

class TstFolderTree : public QObject {
    Q_OBJECT
    Graph graph = read_graph(QStringLiteral(M6_SOURCE_DIR "/src"));

private slots:
    void noCycle() {
        QVERIFY(graph.size() > 3);
        const QStringList c = cycle(graph);
        QVERIFY2(c.isEmpty(), qPrintable(c.join(QStringLiteral(" -> "))));
    }

    // The finder itself sees a cycle where there is one.
    void cycleIsSeen() {
        Graph g{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
        // Whichever folder the search starts from (a hash's order varies).
        const QStringList c = cycle(g);
        QCOMPARE(c.size(), 4);
        QCOMPARE(c.first(), c.last());
        QCOMPARE(QSet<QString>(c.begin(), c.end()), (QSet<QString>{"a", "b", "c"}));
        g["c"].clear();
        QVERIFY(cycle(g).isEmpty());
    }

    void shellKnowsNoOtherFolder() {
        QVERIFY(graph.contains(QStringLiteral("shell")));
        QCOMPARE(graph.value(QStringLiteral("shell")), QSet<QString>());
    }

    void drawingIsTrue_data() {
        QTest::addColumn<QString>("folder");
        for (auto it = graph.cbegin(); it != graph.cend(); ++it)
            if (it.key() != QLatin1String("app")) // drawn as "every folder below"
                QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void drawingIsTrue() {
        QFETCH(QString, folder);
        const Graph drawn = read_drawing(QStringLiteral(M6_SOURCE_DIR "/docs/architecture.md"));
        QVERIFY2(drawn.contains(folder), "the folder is not in the drawing");
        // Every folder stands on the shell; the drawing leaves that out.
        QSet<QString> actual = graph.value(folder);
        actual.remove(QStringLiteral("shell"));
        QSet<QString> said = drawn.value(folder);
        said.remove(QStringLiteral("shell"));
        QCOMPARE(actual, said);
    }
};

M6_TEST_GUILESS_MAIN(TstFolderTree)
#include "tst_folder_tree.moc"
