#include "shell/cli.h"
#include "shell/cp932.h"
#include "shell/fonts.h"
#include "shell/navigator.h"
#include "shell/pass.h"
#include "shell/paths.h"
#include "shell/picture.h"
#include "shell/screens.h"
#include "shell/seams.h"
#include "shell/sound.h"
#include "shell/style.h"
#include "shell/topics.h"
#include "shell/wholefile.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/testseams.h"
#include "support/testtopics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// The style sheet the coloured buttons were drawn with.
QString sheet_look(const QColor& face) {
    const bool dark = 0.299 * face.red() + 0.587 * face.green() + 0.114 * face.blue() < 80;
    return QStringLiteral("QPushButton{background-color:%1;color:%2;padding:0px;"
                          "border:2px outset rgb(160,160,160);}"
                          "QPushButton:focus{border:2px solid rgb(0,0,255);}"
                          "QPushButton:pressed,QPushButton:checked{border:3px inset "
                          "rgb(96,96,96);padding-top:3px;padding-left:3px;}"
                          "QPushButton:checked:focus{border-color:rgb(0,0,255);}"
                          "QPushButton:disabled{color:rgb(128,128,128);}")
        .arg(face.name(), dark ? QStringLiteral("white") : QStringLiteral("black"));
}

} // namespace

class TstShellCore : public QObject {
    Q_OBJECT
    m6test::TestEnv env;

private slots:
    // The options name the menu's topics, which the subsystems add.
    void initTestCase() { m6::test::register_every_topic(); }
    void init() { env.reset(); }

    void settingMissingReadsFalse() {
        PASS::seiseki_siyou = true;
        PASS::read_settei();
        QCOMPARE(PASS::seiseki_siyou, false);
    }

    void settingSurvivesRestart() {
        PASS::seiseki_siyou = true;
        PASS::save_settei();
        PASS::reset(); // a new run
        QCOMPARE(PASS::seiseki_siyou, false);
        PASS::read_settei();
        QCOMPARE(PASS::seiseki_siyou, true);
        QSettings raw(QSettings::IniFormat, QSettings::UserScope, "morinoapri", "morinoapri");
        QCOMPARE(raw.value("password/seiseki_siyou").toString(), QStringLiteral("True"));
        PASS::seiseki_siyou = false;
        PASS::save_settei();
        PASS::read_settei();
        QCOMPARE(PASS::seiseki_siyou, false);
        raw.sync(); // the file was written by the program, not through this object
        QCOMPARE(raw.value("password/seiseki_siyou").toString(), QStringLiteral("False"));
    }

    void settingOddValues_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("value");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("number") << "-1" << false;
        QTest::newRow("garbage") << "yes please" << false;
        QTest::newRow("empty") << "" << false;
    }
    void settingOddValues() {
        QFETCH(QString, stored);
        QFETCH(bool, value);
        {
            QSettings raw(QSettings::IniFormat, QSettings::UserScope, "morinoapri", "morinoapri");
            raw.setValue("password/seiseki_siyou", stored);
        }
        PASS::read_settei();
        QCOMPARE(PASS::seiseki_siyou, value);
    }

    // The switch is stored with the data files' rules: a link at the
    // settings file is never written through nor made to point at a new
    // file, and a pipe there holds neither the start nor a change.
    void settingNeverThroughALinkOrAPipe_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("link to a file elsewhere") << "link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("pipe") << "fifo";
    }
    void settingNeverThroughALinkOrAPipe() {
        QFETCH(QString, what);
        const QString file = env.settingsDir() + "/morinoapri/morinoapri.ini";
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QTemporaryDir outside;
        const QString target = outside.filePath("elsewhere.ini");
        const QByteArray kept("[password]\nseiseki_siyou=False\n");
        if (what == "link") {
            QFile t(target);
            QVERIFY(t.open(QIODevice::WriteOnly) && t.write(kept) == kept.size());
        }
        if (what == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        else
            QVERIFY(QFile::link(target, file));
        // In a second process, so a wait on the pipe fails the test.
        const pid_t child = ::fork();
        if (child == 0) {
            PASS::seiseki_siyou = true;
            PASS::read_settei();
            const bool read = PASS::seiseki_siyou;
            PASS::seiseki_siyou = true;
            ::_exit(read ? 3 : PASS::save_settei() ? 4 : 0);
        }
        int status = -1;
        for (int waited = 0; waited < 10000 && ::waitpid(child, &status, WNOHANG) != child;
             waited += 20)
            QTest::qWait(20);
        if (!WIFEXITED(status)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            QFAIL("the settings file held the program");
        }
        QCOMPARE(WEXITSTATUS(status), 0);
        QFile t(target);
        if (what == "link") {
            QVERIFY(t.open(QIODevice::ReadOnly));
            QCOMPARE(t.readAll(), kept);
        } else {
            QVERIFY(!t.exists());
        }
    }

    void initialDataFiles() {
        QVERIFY(m6::paths::create_initial_files(env.dataDir()));
        // The roster's count line as the learner chooser writes it.
        const std::pair<const char*, QByteArray> files[] = {{"s6seiseki.dat", "0\r\n"},
                                                            {"s6siyou.dat", " 0 \r\n"}};
        for (const auto& [name, bytes] : files) {
            QFile f(QDir(env.dataDir()).filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bytes);
        }
        // Existing files are never replaced.
        QFile f(QDir(env.dataDir()).filePath("s6siyou.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1\r\nabc\r\n");
        f.close();
        QVERIFY(m6::paths::create_initial_files(env.dataDir()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("1\r\nabc\r\n"));
    }

    void dataDirOption() {
        const QString dir = env.dataDir() + "/given/deeper";
        QVERIFY(m6::paths::init(dir));
        QCOMPARE(m6::paths::dataDir(), QDir(dir).absolutePath());
        QVERIFY(QFile::exists(dir + "/s6seiseki.dat"));
        QVERIFY(m6::paths::dataDirWritable());
    }

    void unwritableDataDirToldOnce() {
        m6test::ScopedSeams s;
        // A file where the folder should be cannot be written, even by root.
        const QString blocker = env.dataDir() + "/blocker";
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!m6::paths::init(blocker + "/data"));
        QVERIFY(!m6::paths::dataDirWritable());
        QVERIFY(m6::paths::report_unwritable_data_dir());
        QCOMPARE(s->messages.size(), 1);
        QVERIFY(s->messages.first().text.startsWith(
            QStringLiteral("成績を書きこむフォルダに書きこめません。\r")));
        QVERIFY(s->messages.first().text.contains(blocker));
        // A writable folder tells nothing.
        QVERIFY(m6::paths::init(env.dataDir() + "/ok"));
        QVERIFY(!m6::paths::report_unwritable_data_dir());
        QCOMPARE(s->messages.size(), 1);
    }

    void designFacesAreJapanese_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("family");
        QTest::newRow("gothic") << m6::kGothic << "BIZ UDGothic";
        QTest::newRow("p gothic") << m6::kPGothic << "BIZ UDPGothic";
        QTest::newRow("mincho") << m6::kMincho << "IPAMincho";
        QTest::newRow("p mincho") << m6::kPMincho << "IPAPMincho";
    }
    void designFacesAreJapanese() {
        QFETCH(QString, face);
        QFETCH(QString, family);
        const QFont f = m6::design_font(face, 13.5, true);
        QCOMPARE(f.pointSizeF(), 13.5);
        QVERIFY(f.bold());
        // The face is really there: no fallback to another family.
        QCOMPARE(QFontInfo(f).family(), family);
        QVERIFY(QFontMetrics(f).inFont(QChar(u'分')));
        QVERIFY(QFontMetrics(f).inFont(QChar(u'ぶ')));
        // A design name alone finds the same face through the substitution.
        QCOMPARE(QFontInfo(QFont(face)).family(), family);
    }

    // A character the UD faces lack (here one of Latin Extended-B) is drawn
    // by another installed face, found when it is first needed, never left
    // as an empty box.
    void aCharacterTheFaceLacksIsStillDrawn_data() {
        QTest::addColumn<QString>("face");
        QTest::newRow("gothic") << m6::kGothic;
        QTest::newRow("p gothic") << m6::kPGothic;
    }
    void aCharacterTheFaceLacksIsStillDrawn() {
        QFETCH(QString, face);
        const QFont f = m6::design_font(face, 14);
        const QChar lacking(0x0180);
        QVERIFY(!QRawFont::fromFont(f).supportsCharacter(lacking));
        QTextLayout layout(QStringLiteral("分") + lacking, f);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList drawnBy;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName()));
            drawnBy << run.rawFont().familyName();
        }
        QCOMPARE(drawnBy.size(), 2);
        QVERIFY(drawnBy.contains(m6::font_family(face)));
    }

    void missingPictureDrawsNothing() {
        m6::Picture pic(QStringLiteral("pictures/none.svg"));
        pic.resize(40, 40);
        QImage img(40, 40, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        pic.render(&img);
        QVERIFY(m6::render_picture(QStringLiteral("pictures/none.svg"), {40, 40}).isNull());
        // The real title picture renders at the size asked.
        const QPixmap title = m6::render_picture(QStringLiteral("pictures/hyosi.svg"), {50, 60});
        QCOMPARE(title.size(), QSize(50, 60));
    }

    // A window gets the program's icon once the event loop runs, drawn at
    // the sizes window systems ask for, each as the drawing itself.
    void programIconComesSoon() {
        QWidget w;
        m6::set_program_icon_soon(&w);
        QTRY_VERIFY(!w.windowIcon().isNull());
        const QList<QSize> sizes = w.windowIcon().availableSizes();
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
        for (const QSize& size : sizes) {
            const QImage drawn = m6::render_picture(QStringLiteral("pictures/mizumo6.svg"), size)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(w.windowIcon().pixmap(size).toImage().convertToFormat(
                         QImage::Format_ARGB32_Premultiplied),
                     drawn);
        }
    }

    // The program's style draws a menu bar's overflow arrows itself (the
    // platform's style would read them from picture files): two chevrons in
    // the text colour, pointing right, or down for a vertical bar, at any size.
    // The coloured buttons keep the look they had when a style sheet drew
    // them, pixel for pixel and at the same size, in every state.
    void colourButtonsLookAsBefore_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("points");
        const QList<QPair<const char*, QColor>> faces{{"green", QColor(0, 255, 0)},
                                                      {"white", QColor(255, 255, 255)},
                                                      {"magenta", QColor(255, 0, 255)},
                                                      {"navy", QColor(0, 0, 128)}};
        for (const auto& [name, face] : faces)
            for (const char* state :
                 {"plain", "focus", "pressed", "checked", "checked focus", "disabled", "default"})
                QTest::addRow("%s, %s", name, state)
                    << face << QString::fromLatin1(state) << QSize(150, 50) << 20.0;
        QTest::newRow("small, plain") << QColor(0, 255, 255) << "plain" << QSize(61, 23) << 9.5;
        QTest::newRow("small, checked") << QColor(0, 255, 255) << "checked" << QSize(61, 23) << 9.5;
        QTest::newRow("odd, focus") << QColor(255, 255, 0) << "focus" << QSize(97, 41) << 13.0;
    }
    void colourButtonsLookAsBefore() {
        QFETCH(QColor, face);
        QFETCH(QString, state);
        QFETCH(QSize, size);
        QFETCH(double, points);
        m6::install_program_style();
        const auto make = [&](bool sheet) {
            auto* b = new QPushButton(QStringLiteral("がくしゅう"));
            b->setFont(m6::design_font(m6::kGothic, points, true));
            if (sheet) {
                QPalette pal = b->palette();
                pal.setColor(QPalette::Button, face);
                b->setPalette(pal);
                b->setStyleSheet(sheet_look(face));
            } else {
                m6::colour_button(b, face);
            }
            b->setCheckable(state.startsWith(QLatin1String("checked")));
            b->setChecked(state.startsWith(QLatin1String("checked")));
            b->setEnabled(state != QLatin1String("disabled"));
            b->setDefault(state == QLatin1String("default"));
            b->resize(size);
            return b;
        };
        QWidget window;
        window.resize(400, 200);
        QPushButton* before = make(true);
        QPushButton* now = make(false);
        before->setParent(&window);
        now->setParent(&window);
        now->move(0, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const bool focus = state.endsWith(QLatin1String("focus"));
        const auto grab = [](QPushButton* b) {
            return b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Elsewhere the focus rests on the window.
        window.setFocusPolicy(Qt::StrongFocus);
        const auto give = [&](QPushButton* b) {
            if (focus)
                b->setFocus(Qt::TabFocusReason);
            else
                window.setFocus(Qt::TabFocusReason);
        };
        // Pressed is held down by the mouse, as a pupil holds it.
        const bool pressed = state == QLatin1String("pressed");
        const auto look = [&](QPushButton* b) {
            if (pressed)
                QTest::mousePress(b, Qt::LeftButton);
            const QImage image = grab(b);
            if (pressed)
                QTest::mouseRelease(b, Qt::LeftButton);
            return image;
        };
        give(before);
        QTRY_COMPARE(before->hasFocus(), focus);
        const QImage was = look(before);
        give(now);
        QTRY_COMPARE(now->hasFocus(), focus);
        const QImage is = look(now);
        // The state really was shown: the left edge, halfway down, is blue
        // with the focus, dark when sunk (held or chosen), light when raised.
        const QColor left = was.pixelColor(1, was.height() / 2);
        if (focus)
            QCOMPARE(left, QColor(0, 0, 255));
        else if (pressed || state == QLatin1String("checked"))
            QCOMPARE(left, QColor(96, 96, 96));
        else
            QCOMPARE(left, QColor(240, 240, 240));
        QCOMPARE(is.size(), was.size());
        int differ = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < was.height(); ++y)
            for (int x = 0; x < was.width(); ++x)
                if (was.pixel(x, y) != is.pixel(x, y)) {
                    if (differ++ == 0)
                        first = QPoint(x, y);
                }
        if (differ != 0) {
            was.save(QDir::temp().filePath(QStringLiteral("m6-button-was.png")));
            is.save(QDir::temp().filePath(QStringLiteral("m6-button-is.png")));
        }
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2, %3")
                                             .arg(differ)
                                             .arg(first.x())
                                             .arg(first.y())));
        QCOMPARE(now->sizeHint(), before->sizeHint());
        QCOMPARE(now->minimumSizeHint(), before->minimumSizeHint());
    }

    void overflowArrowsAreDrawn_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("side");
        QTest::newRow("right, 16") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16;
        QTest::newRow("right, 32") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 32;
        QTest::newRow("down, 16") << int(QStyle::SP_ToolBarVerticalExtensionButton) << 16;
    }
    void overflowArrowsAreDrawn() {
        QFETCH(int, which);
        QFETCH(int, side);
        m6::install_program_style();
        const QIcon icon =
            QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(which));
        QVERIFY(!icon.isNull());
        const QImage img = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(side, side));
        // Along a line through the upper arms: two marks, none at the edges,
        // in the text colour.
        const QColor text = QApplication::palette().color(QPalette::ButtonText);
        const bool down = which == QStyle::SP_ToolBarVerticalExtensionButton;
        const int line = side * 5 / 16;
        QList<bool> ink;
        int darkest = 255;
        for (int a = 0; a < side; ++a) {
            // Down is right turned a quarter clockwise: the upper arms are
            // then on the right, crossed by a column.
            const QColor c = down ? img.pixelColor(side - 1 - line, a) : img.pixelColor(a, line);
            ink << (c.alpha() > 128);
            if (c.alpha() > 128)
                darkest = std::min(darkest, qGray(c.rgb()));
        }
        QVERIFY(!ink.first() && !ink.last());
        int marks = 0;
        for (int a = 1; a < side; ++a)
            marks += ink[a] && !ink[a - 1];
        QCOMPARE(marks, 2);
        QVERIFY(std::abs(darkest - qGray(text.rgb())) < 40);
        // A menu bar made with the style carries the arrow on its overflow button.
        QMenuBar bar;
        bool found = false;
        for (const QToolButton* b : bar.findChildren<QToolButton*>())
            found = found || !b->icon().isNull();
        QVERIFY(found);
    }

    void realMessageShowsLines() {
        // The real seam: lines joined by a carriage return are shown as lines,
        // and Yes/No answers come back.
        m6::Seams real;
        QString seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            seen = box->text();
            box->button(QMessageBox::No)->click();
        });
        const auto r = real.message(nullptr, QStringLiteral("一行目\r二行目"), QStringLiteral("題"),
                                    m6::MsgButtons::YesNo);
        QCOMPARE(r, m6::MsgResult::No);
        QCOMPARE(seen, QStringLiteral("一行目\n二行目"));
    }

    void randomBelowAndSeed() {
        m6::Seams a, b;
        a.setSeed(42);
        b.setSeed(42);
        for (int i = 0; i < 100; ++i) {
            const double x = a.rnd();
            QCOMPARE(x, b.rnd());
            QVERIFY(x >= 0.0 && x < 1.0);
        }
        a.randomize(); // ignored under a fixed seed
        b.randomize();
        QCOMPARE(a.rnd(), b.rnd());
        m6test::ScopedSeams s;
        s->draws << 0.0 << 0.999999 << 0.5;
        QCOMPARE(m6::random_below(63), 0);
        QCOMPARE(m6::random_below(63), 62);
        QCOMPARE(m6::random_below(10), 5);
    }

    // Under one seed the problems' draws do not depend on how many other
    // draws (praise after right answers) came between them.
    void problemsHaveTheirOwnStream() {
        m6::Seams a, b;
        a.setSeed(7);
        b.setSeed(7);
        for (int i = 0; i < 20; ++i) {
            for (int k = 0; k < i % 3; ++k)
                a.rnd();
            a.randomizeProblems(); // ignored under a fixed seed
            QCOMPARE(a.problemRnd(), b.problemRnd());
        }
        m6::Seams c;
        c.setSeed(8);
        QVERIFY(c.problemRnd() != b.problemRnd());
    }

    void cp932RoundTrip() {
        const QString text = QStringLiteral("森野　空,\"６年\" abc");
        const auto bytes = m6::cp932::encode(text);
        QVERIFY(bytes);
        QCOMPARE(bytes->left(2), QByteArray("\x90\x58")); // 森
        QCOMPARE(m6::cp932::decode(*bytes), std::optional<QString>(text));
        QVERIFY(!m6::cp932::can_encode(QStringLiteral("😀")));
        QVERIFY(!m6::cp932::decode(QByteArray("\x81")).has_value()); // cut in half
        QVERIFY(!m6::cp932::decode(QByteArray("\xA0\xFD")).has_value());
    }

    void linesWrittenAtomically() {
        const QString path = env.dataDir() + "/x.dat";
        QVERIFY(m6::cp932::write_lines(path, {"2", "たろう"}));
        auto r = m6::cp932::read_lines(path);
        QCOMPARE(r.status, m6::cp932::ReadStatus::Ok);
        QCOMPARE(r.lines, QStringList({"2", "たろう"}));
        // A line that code page 932 cannot hold writes nothing.
        QVERIFY(!m6::cp932::write_lines(path, {"1", "😀"}));
        r = m6::cp932::read_lines(path);
        QCOMPARE(r.lines, QStringList({"2", "たろう"}));
        QCOMPARE(m6::cp932::read_lines(env.dataDir() + "/none.dat").status,
                 m6::cp932::ReadStatus::Missing);
    }

    // A file size limit stands in for a full disk: the write must fail as a
    // whole and leave the old content, never a cut or empty file.
    void wholeFileFailsWhole() {
        const QString path = env.dataDir() + "/book.dat";
        const QByteArray old(3000, 'a');
        QCOMPARE(m6::write_whole_file(path, old), m6::WholeFileError::None);
        QCOMPARE(QFileInfo(path).permissions() & QFile::ReadOwner, QFile::ReadOwner);

        struct rlimit saved {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 1000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto result = m6::write_whole_file(path, QByteArray(5000, 'b'));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(result, m6::WholeFileError::CannotWrite);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
        QCOMPARE(QDir(env.dataDir()).entryList({"book.dat.*"}, QDir::Files), QStringList());
    }

    void wholeFileNeverFollowsALink() {
        QTemporaryDir outside;
        const QString target = outside.filePath("target.txt");
        {
            QFile t(target);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("keep");
        }
        const QString link = env.dataDir() + "/s6seiseki.dat";
        QFile::remove(link);
        QVERIFY(QFile::link(target, link));
        QVERIFY(m6::is_link_or_special(link));
        QCOMPARE(m6::write_whole_file(link, "new"), m6::WholeFileError::NotRegular);
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("keep"));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(m6::is_link_or_special(env.dataDir())); // a folder is not a data file
        QVERIFY(!m6::is_link_or_special(env.dataDir() + "/absent.dat"));
    }

    void cli_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::newRow("nothing") << QStringList() << true;
        QTest::newRow("topic 1") << QStringList{"--topic", "1"} << true;
        QTest::newRow("topic 16") << QStringList{"--topic", "16"} << true;
        QTest::newRow("topic 0") << QStringList{"--topic", "0"} << false;
        QTest::newRow("topic 17") << QStringList{"--topic", "17"} << false;
        QTest::newRow("topic word") << QStringList{"--topic", "one"} << false;
        QTest::newRow("topic missing") << QStringList{"--topic"} << false;
        QTest::newRow("seed") << QStringList{"--seed", "42"} << true;
        QTest::newRow("seed negative") << QStringList{"--seed", "-1"} << false;
        QTest::newRow("data dir") << QStringList{"--data-dir", "/tmp/x"} << true;
        QTest::newRow("unknown") << QStringList{"--bogus"} << false;
        QTest::newRow("platform") << QStringList{"-platform", "offscreen"} << true;
    }
    void cli() {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        const auto r = m6::cli::parse(args);
        QCOMPARE(r.options.has_value(), ok);
        QCOMPARE(r.error.isEmpty(), ok);
    }
    void cliValues() {
        const auto r = m6::cli::parse({"--topic", "12", "--seed", "7", "--data-dir", "d"});
        QVERIFY(r.options);
        QCOMPARE(*r.options->topic, 12);
        QCOMPARE(*r.options->seed, quint64(7));
        QCOMPARE(r.options->dataDir, QStringLiteral("d"));
        QVERIFY(m6::cli::version_text().contains("Ver 2.21"));
    }
    // The program's own options may stand before or after a command and are
    // taken out of its arguments; a command that reads several folders keeps
    // the "--data-dir" options after it.
    void cliCommandArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("commandArgs");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<qint64>("seed"); // -1: none
        QTest::newRow("options after")
            << QStringList{"--demo", "12", "--count", "5", "--data-dir", "X"}
            << QStringList{"12", "--count", "5"} << "X" << qint64(-1);
        QTest::newRow("options before")
            << QStringList{"--data-dir", "X", "--seed", "3", "--demo", "12"} << QStringList{"12"}
            << "X" << qint64(3);
        QTest::newRow("between the arguments")
            << QStringList{"--demo", "a", "--seed", "4", "b", "-platform", "offscreen", "c"}
            << QStringList{"a", "b", "c"} << "" << qint64(4);
        QTest::newRow("the command's own options")
            << QStringList{"--demo", "--count", "2", "--demo"}
            << QStringList{"--count", "2", "--demo"} << "" << qint64(-1);
        // Every folder counts, wherever it stands, those before the command first.
        QTest::newRow("folders of a command that reads several")
            << QStringList{"--data-dir", "G", "--folders",  "--data-dir", "A",
                           "--seed",     "2", "--data-dir", "B"}
            << QStringList{"--data-dir", "G", "--data-dir", "A", "--data-dir", "B"} << "G"
            << qint64(2);
        QTest::newRow("folders before a command that reads several")
            << QStringList{"--data-dir", "G", "--data-dir", "H", "--folders", "--data-dir", "A"}
            << QStringList{"--data-dir", "G", "--data-dir", "H", "--data-dir", "A"} << "H"
            << qint64(-1);
        QTest::newRow("a folder before a command that reads one")
            << QStringList{"--data-dir", "G", "--demo", "x"} << QStringList{"x"} << "G"
            << qint64(-1);
    }
    void cliCommandArguments() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, commandArgs);
        QFETCH(QString, dataDir);
        QFETCH(qint64, seed);
        auto none = [](const QStringList&, QTextStream&, QTextStream&) { return 0; };
        m6::cli::add_command({"--demo", "--demo X", "demo", none});
        m6::cli::Command folders{"--folders", "--folders", "folders", none};
        folders.takesDataDirs = true;
        m6::cli::add_command(folders);
        const auto r = m6::cli::parse(args);
        QVERIFY2(r.options, qPrintable(r.error));
        QVERIFY(r.options->command != nullptr);
        QCOMPARE(r.options->commandArgs, commandArgs);
        QCOMPARE(r.options->dataDir, dataDir);
        QCOMPARE(r.options->seed.has_value(), seed >= 0);
        if (seed >= 0)
            QCOMPARE(*r.options->seed, quint64(seed));
        QVERIFY(m6::cli::help_text().contains("--demo X"));
    }
    void cliBadOptionAfterACommand() {
        m6::cli::add_command({"--demo", "--demo X", "demo",
                              [](const QStringList&, QTextStream&, QTextStream&) { return 0; }});
        const auto r = m6::cli::parse({"--demo", "--topic", "99"});
        QVERIFY(!r.options);
        QVERIFY(r.error.contains("--topic"));
    }

    void soundOnlyWhileOn() {
        m6test::ScopedSeams s;
        PASS::oto = false;
        m6::play_oto("seikai.wav");
        QVERIFY(s->sounds.isEmpty());
        PASS::oto = true;
        m6::play_oto("seikai.wav");
        m6::play_oto("matigai.wav");
        QCOMPARE(s->sounds, QStringList({"seikai.wav", "matigai.wav"}));
        QCOMPARE(s->beeps, 0);
    }
    void missingSoundBeeps() {
        m6test::ScopedSeams s;
        m6::paths::setResourceDir(env.dataDir()); // no sounds here
        PASS::oto = true;
        m6::play_oto("matigai.wav");
        QCOMPARE(s->beeps, 1);
    }
    void realSoundNeverBlocks() {
        // The real cue machinery with no audio device, as on a build machine:
        // it must return and not end the program.
        PASS::oto = true;
        m6::play_oto("seikai.wav");
        m6::play_oto("matigai.wav");
        QTest::qWait(50);
        m6::paths::setResourceDir(env.dataDir());
        m6::play_oto("matigai.wav");
    }

    // The real pause returns at once and goes on from the event loop; one
    // whose context is gone by then never goes on.
    void realPauseIsAContinuation() {
        m6::Seams real;
        auto* kept = new QObject(this);
        auto* gone = new QObject(this);
        bool keptRan = false, goneRan = false;
        real.pause(10, gone, [&] { goneRan = true; });
        real.pause(20, kept, [&] { keptRan = true; });
        QVERIFY(!keptRan);
        delete gone;
        QTRY_VERIFY(keptRan);
        QVERIFY(!goneRan);
        delete kept;
    }

    // The menu's rows are what the subsystems add: in the order of their
    // numbers whatever the order of adding, one row a number, and the menu
    // row and the number convert both ways.
    void topicRegistry() {
        const auto numbers = [] {
            QList<int> n;
            for (const m6::Topic& t : m6::topics())
                n << t.number;
            return n;
        };
        const int before = m6::topic_count();
        m6::add_topic({93, "93.c", "c", "screen c"});
        m6::add_topic({91, "91.a", "a", "screen a"});
        m6::add_topic({92, "92.b", "b", "screen b"});
        m6::add_topic({92, "92.B", "B", "screen B"}); // replaces 92
        QCOMPARE(m6::topic_count(), before + 3);
        QCOMPARE(numbers().mid(before), (QList<int>{91, 92, 93}));
        QCOMPARE(m6::topic_numbered(92)->title, QStringLiteral("92.B"));
        QCOMPARE(m6::topic_titles().mid(before), (QStringList{"91.a", "92.B", "93.c"}));
        QCOMPARE(m6::topic_short_titles().mid(before), (QStringList{"a", "B", "c"}));
        QCOMPARE(m6::row_of_topic(93), before + 2);
        QCOMPARE(m6::topic_in_row(before + 1), 92);
        QCOMPARE(m6::topic_title(91), QStringLiteral("91.a"));
        QCOMPARE(m6::topic_title(94), QStringLiteral("94")); // no such topic: its number
        QCOMPARE(m6::row_of_topic(94), -1);
        QCOMPARE(m6::topic_in_row(-1), 0);
        QCOMPARE(m6::topic_in_row(before + 3), 0);
        QVERIFY(m6::topic_numbered(0) == nullptr);
        for (int n : {91, 92, 93})
            m6::remove_topic(n);
        QCOMPARE(m6::topic_count(), before);
        QVERIFY(m6::topic_numbered(92) == nullptr);
    }

    // Starting a topic shows the screen its row names, then tells the
    // screen's subsystem (the fraction drills set the kind they read later).
    void startTopicTellsItsSubsystemAfterShowing() {
        m6test::ScopedSeams s;
        const int before = m6::topic_count();
        m6::add_topic({81, "81.x", "x", "drill"});
        m6::add_topic({82, "82.y", "y", "plain"});
        m6::add_topic({83, "83.z", "z", "nowhere"});
        qint16 seenWhileShown = -1;
        QList<int> started;
        m6::Navigator& nav = m6::Navigator::instance();
        nav.add("drill", [&] {
            seenWhileShown = PASS::syurui;
            return new QWidget;
        });
        nav.add("plain", [] { return new QWidget; });
        nav.whenTopicStarts("drill", [&](int topic) {
            started << topic;
            PASS::syurui = static_cast<qint16>(topic - 66);
        });
        PASS::syurui = 5;
        PASS::bangou = static_cast<qint16>(m6::row_of_topic(81));
        QCOMPARE(m6::current_topic(), 81);
        QWidget* w = m6::start_topic();
        QVERIFY(w != nullptr);
        QCOMPARE(seenWhileShown, qint16(5));
        QCOMPARE(PASS::syurui, qint16(15));
        QCOMPARE(started, QList<int>{81});
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        PASS::bangou = static_cast<qint16>(m6::row_of_topic(82));
        QVERIFY(m6::start_topic() != nullptr);
        QCOMPARE(PASS::syurui, qint16(15)); // not the drill's: left alone
        QCOMPARE(started, QList<int>{81});
        PASS::bangou = static_cast<qint16>(m6::row_of_topic(83)); // no screen of that name
        QVERIFY(m6::start_topic() == nullptr);
        // Handed over to a topic: its row is chosen and it is started.
        QVERIFY(m6::hand_over_to_topic(81) != nullptr);
        QCOMPARE(PASS::bangou, static_cast<qint16>(m6::row_of_topic(81)));
        QCOMPARE(started, (QList<int>{81, 81}));
        for (int n : {81, 82, 83})
            m6::remove_topic(n);
        QCOMPARE(m6::topic_count(), before);
        for (QWidget* top : QApplication::topLevelWidgets())
            top->close();
    }
};

M6_TEST_MAIN(TstShellCore)
#include "tst_shellcore.moc"
