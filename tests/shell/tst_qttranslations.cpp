// Qt's own dialogs in Japanese, whatever language the machine is set to:
// the standard buttons read in Japanese once the program's start-up has
// loaded Qt's translations, and in Qt's English before.

#include "shell/qttranslations.h"
#include "support/testmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

class TstQtTranslations : public QObject {
    Q_OBJECT

    static QString buttonText(QDialogButtonBox::StandardButton which) {
        QDialogButtonBox box(which);
        return box.button(which)->text();
    }

private slots:
    void standardButtonsInJapanese_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << "Cancel"
                                << QStringLiteral("キャンセル");
        QTest::newRow("save") << int(QDialogButtonBox::Save) << "Save" << QStringLiteral("保存");
        QTest::newRow("open") << int(QDialogButtonBox::Open) << "Open" << QStringLiteral("開く");
        QTest::newRow("close") << int(QDialogButtonBox::Close) << "Close"
                               << QStringLiteral("閉じる");
        QTest::newRow("yes") << int(QDialogButtonBox::Yes) << "Yes" << QStringLiteral("はい");
        QTest::newRow("no") << int(QDialogButtonBox::No) << "No" << QStringLiteral("いいえ");
    }
    void standardButtonsInJapanese() {
        QFETCH(int, button);
        QFETCH(QString, english);
        QFETCH(QString, japanese);
        const auto which = static_cast<QDialogButtonBox::StandardButton>(button);
        // The machine speaks English (main() below): Qt alone stays English.
        // (With or without the "&" of a shortcut, as the platform's theme
        // gives it.)
        QCOMPARE(buttonText(which).remove(QLatin1Char('&')), english);
        QVERIFY(m6::install_qt_translations());
        const QString text = buttonText(which);
        QVERIFY2(text.contains(japanese), qPrintable(text));
        // The same in a message box, as the file and print dialogs use them.
        QMessageBox mb;
        mb.setStandardButtons(QMessageBox::StandardButton(button));
        if (QAbstractButton* b = mb.button(QMessageBox::StandardButton(button)))
            QVERIFY2(b->text().contains(japanese), qPrintable(b->text()));
        // Back to Qt's own English for the next row.
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

static int tst_qttranslations_main(int argc, char** argv) {
    // A machine set to English.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANGUAGE", "en");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TstQtTranslations t;
    return QTest::qExec(&t, argc, argv);
}
M6_TEST_OWN_MAIN(tst_qttranslations_main)
#include "tst_qttranslations.moc"
