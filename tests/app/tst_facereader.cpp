// A font face read by the program's reader is the face FreeType maps for
// itself: the same glyphs, pixel for pixel, the same tables, the same files
// refused; and the file is never mapped and never left open.
#include "app/facereader.h"

#include "support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <dirent.h>

namespace {

// The fonts the program's screens use, found where Debian installs them.
QString font_file(const QString& name) {
    // Walks every folder below /usr/share/fonts and returns the first file whose name matches; the
    // name is used as a name filter, so a pattern would match too. It returns an empty string when
    // nothing matches, which the caller reports as the font not being installed.
    QDirIterator it(QStringLiteral("/usr/share/fonts"), {name}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// Counts the entries of /proc/self/fd, skipping "." and "..". The count includes the descriptor
// that opendir itself holds, but that one is there on every call, so only the difference between
// two counts says anything.
int open_files() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (const dirent* e = ::readdir(d))
            n += e->d_name[0] != '.';
        ::closedir(d);
    }
    return n;
}

// True when the path's bytes appear anywhere in the process's memory map listing. A listing that
// cannot be opened counts as not mapped. This is a substring test, so a longer path that contains
// this one would also count.
bool mapped(const QString& path) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(path));
}

// Everything a rendered glyph shows, compared in one go by the defaulted ==.
struct Glyph {
    FT_UInt index = 0;
    FT_Pos advance = 0;
    int left = 0, top = 0;
    unsigned rows = 0, width = 0;
    QByteArray pixels;
    bool operator==(const Glyph&) const = default;
};

// When the glyph fails to load, only the index is filled in, so two faces that both fail still
// compare equal when their indexes agree.
Glyph render(FT_Face face, char32_t c) {
    Glyph g;
    g.index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) != 0)
        return g;
    const FT_GlyphSlot s = face->glyph;
    g.advance = s->advance.x;
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    g.rows = s->bitmap.rows;
    g.width = s->bitmap.width;
    // Copies `width` bytes from each row and drops the padding that `pitch` may add after a row.
    // Two bitmaps that differ only in padding therefore compare equal (FreeType's default
    // rendering is one byte a pixel).
    for (unsigned r = 0; r < s->bitmap.rows; ++r)
        g.pixels.append(reinterpret_cast<const char*>(s->bitmap.buffer + r * s->bitmap.pitch),
                        int(s->bitmap.width));
    return g;
}

// Calls FreeType twice: the first call has no buffer and only reports the table's length, and the
// second fills a buffer of that size. A table the face lacks gives an empty array, so a table
// missing from both faces compares equal.
QByteArray table(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0)
        return {};
    QByteArray bytes(int(length), '\0');
    FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length);
    return bytes;
}

} // namespace

// One FreeType library serves every test. initTestCase makes it and cleanupTestCase frees it, and
// both faces of a test open from it.
class TstFacereader : public QObject {
    Q_OBJECT
    FT_Library library_ = nullptr;

private slots:
    void initTestCase() { QCOMPARE(FT_Init_FreeType(&library_), 0); }
    void cleanupTestCase() { FT_Done_FreeType(library_); }

    // Each row gives a font file, the characters to draw from it, and the pixel size to draw them
    // at.
    void sameFaceAsFreeType_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::newRow("gothic, proportional") << "BIZUDPGothic-Regular.ttf"
                                              << "第1問　けいさんノート×÷＝" << 28;
        QTest::newRow("gothic, bold") << "BIZUDGothic-Bold.ttf"
                                      << "もどる終わる　ヒント" << 14;
        QTest::newRow("mincho, large") << "ipamp.ttf"
                                       << "分数のかけ算 3/4 ０１２" << 96;
        QTest::newRow("latin") << "DejaVuSans.ttf"
                               << "0123456789(f.1)→" << 20;
    }
    void sameFaceAsFreeType() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        const QString path = font_file(file);
        QVERIFY2(!path.isEmpty(), qPrintable(file + " is not installed"));
        const QByteArray name = QFile::encodeName(path);
        // Counted before either face opens, so the last check shows that both faces gave their
        // files back.
        const int filesBefore = open_files();

        FT_Face own = nullptr;
        FT_Face read = nullptr;
        // The reader's face opens first, and the map is checked before FreeType opens the same
        // file. Once FreeType's own face has mapped the file, `mapped` could no longer tell the
        // two apart.
        QCOMPARE(m6::open_face_by_reading(library_, name.constData(), 0, &read), 0);
        QVERIFY(!mapped(path));
        QCOMPARE(open_files(), filesBefore + 1); // kept open for the face's reads
        QCOMPARE(FT_New_Face(library_, name.constData(), 0, &own), 0);
        QVERIFY(mapped(path)); // as FreeType does for itself

        QCOMPARE(read->num_faces, own->num_faces);
        QCOMPARE(read->num_glyphs, own->num_glyphs);
        QCOMPARE(read->units_per_EM, own->units_per_EM);
        QCOMPARE(QByteArray(read->family_name), QByteArray(own->family_name));
        QCOMPARE(QByteArray(read->style_name), QByteArray(own->style_name));
        // The reader's face may carry the external-stream flag. The mask removes it, and every
        // other flag must equal FreeType's own.
        QCOMPARE(read->face_flags & ~FT_FACE_FLAG_EXTERNAL_STREAM, own->face_flags);
        for (const FT_ULong tag : {TTAG_cmap, TTAG_GSUB, TTAG_OS2, TTAG_name}) {
            const QByteArray mine = table(read, tag);
            QCOMPARE(mine, table(own, tag));
        }

        // Both faces get the same size before any glyph is drawn, because `render` uses whatever
        // size the face has.
        QCOMPARE(FT_Set_Pixel_Sizes(own, 0, FT_UInt(pixels)), 0);
        QCOMPARE(FT_Set_Pixel_Sizes(read, 0, FT_UInt(pixels)), 0);
        for (const char32_t c : text.toUcs4()) {
            const Glyph expected = render(own, c);
            // Keeps the comparison from passing on nothing: every character must exist in the font
            // and draw pixels. The ideographic space and the ASCII space are let through because
            // they draw no pixels.
            QVERIFY2((expected.index != 0 && !expected.pixels.isEmpty()) || c == U'　' || c == U' ',
                     qPrintable(QString::fromUcs4(&c, 1)));
            QVERIFY2(render(read, c) == expected, qPrintable(QString::fromUcs4(&c, 1)));
        }

        // FreeType's face is freed first, so the check after it shows that its mapping is gone.
        // The descriptor count then shows that freeing the reader's face closes its file.
        FT_Done_Face(own);
        QVERIFY(!mapped(path));
        FT_Done_Face(read);
        QCOMPARE(open_files(), filesBefore);
    }

    // Whatever FreeType would refuse, the reader refuses, and leaves no file
    // open.
    void sameErrorsAsFreeType_data() {
        // A row names what to put at the path and the face index to ask for. Index -1 asks
        // FreeType only for the number of faces in the file.
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("index");
        QTest::newRow("no such file") << "missing" << 0;
        QTest::newRow("a folder") << "folder" << 0;
        QTest::newRow("an empty file") << "empty" << 0;
        QTest::newRow("not a font") << "text" << 0;
        QTest::newRow("a font cut short") << "cut" << 0;
        QTest::newRow("no such face in it") << "font" << 3;
        QTest::newRow("asking how many faces") << "font" << -1;
    }
    void sameErrorsAsFreeType() {
        QFETCH(QString, what);
        QFETCH(int, index);
        // The temporary folder and whatever the test writes in it are removed when the function
        // returns.
        QTemporaryDir dir;
        // For "missing" nothing is created, so the path names a file that does not exist.
        QString path = dir.filePath(what);
        const QString font = font_file(QStringLiteral("ipamp.ttf"));
        QVERIFY(!font.isEmpty());
        if (what == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (what == "empty" || what == "text" || what == "cut") {
            // `f` and `whole` live only inside this block, so both files are closed again before
            // the descriptors are counted.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (what == "text")
                f.write("this is not a font\n");
            if (what == "cut") {
                QFile whole(font);
                QVERIFY(whole.open(QIODevice::ReadOnly));
                f.write(whole.read(4096)); // the table directory, no tables
            }
        } else if (what == "font") {
            // The installed font itself is used, and only the face index differs between its rows.
            path = font;
        }
        const QByteArray name = QFile::encodeName(path);
        const int filesBefore = open_files();

        FT_Face own = nullptr;
        FT_Face read = nullptr;
        // FreeType's own result for the same path and index is what the reader must agree with.
        const FT_Error expected = FT_New_Face(library_, name.constData(), index, &own);
        const FT_Error error = m6::open_face_by_reading(library_, name.constData(), index, &read);
        // Callers look only at whether it failed: FreeType's drivers can name
        // a different reason for a file read than for one mapped.
        QCOMPARE(error != 0, expected != 0);
        // On failure neither function may hand out a face.
        QCOMPARE(read == nullptr, own == nullptr);
        // Only the -1 row and a valid index can succeed. Both faces must then report the same
        // number of faces, and both are freed before the descriptor count.
        if (own != nullptr) {
            QCOMPARE(read->num_faces, own->num_faces);
            FT_Done_Face(read);
            FT_Done_Face(own);
        }
        QCOMPARE(open_files(), filesBefore);
    }
};

M6_TEST_GUILESS_MAIN(TstFacereader)
#include "tst_facereader.moc"
