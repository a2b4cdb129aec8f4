// The one Enter-key rule every window applies.

#include "shell/enterkey.h"
#include "support/testmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace m6;

// Each row gives the key sent, whether the window lets a focused button take Enter, which widget
// holds the focus, what enter_rule should return and which single press should result. The
// "option" row expects the default action even with the checkable button focused, and the "window
// without focused buttons" row expects the default even with the plain button focused.
class TstEnterKey : public QObject {
    Q_OBJECT
private slots:
    void rule_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusedButtonTakes");
        QTest::addColumn<QString>("focus"); // "plain", "option", or "" for the text box
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("pressed"); // "default", "plain", or "" for nothing
        QTest::newRow("return presses the default")
            << int(Qt::Key_Return) << true << "" << true << "default";
        QTest::newRow("keypad enter alike")
            << int(Qt::Key_Enter) << true << "" << true << "default";
        QTest::newRow("focused button")
            << int(Qt::Key_Return) << true << "plain" << true << "plain";
        QTest::newRow("option button never changes")
            << int(Qt::Key_Return) << true << "option" << true << "default";
        QTest::newRow("window without focused buttons")
            << int(Qt::Key_Return) << false << "plain" << true << "default";
        QTest::newRow("other keys pass") << int(Qt::Key_Space) << true << "plain" << false << "";
    }
    void rule() {
        QFETCH(int, key);
        QFETCH(bool, focusedButtonTakes);
        QFETCH(QString, focus);
        QFETCH(bool, handled);
        QFETCH(QString, pressed);
        // Focus goes to the line edit first, so rows with an empty focus leave the text box
        // focused; the two buttons are moved apart so that neither overlaps the box.
        QWidget window;
        window.resize(200, 120);
        auto* box = new QLineEdit(&window);
        auto* plain = new QPushButton(QStringLiteral("plain"), &window);
        auto* option = new QPushButton(QStringLiteral("option"), &window);
        option->setCheckable(true);
        plain->move(0, 40);
        option->move(0, 80);
        window.show();
        // The window must be active before setFocus, or the focus requests would not reach the
        // widgets.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        if (focus == QLatin1String("plain"))
            plain->setFocus();
        else if (focus == QLatin1String("option"))
            option->setFocus();
        // Each button click appends the button's text and the default callback appends "default",
        // so one list shows which of the three fired and in what order; each row expects at most
        // one entry.
        QStringList presses;
        for (QPushButton* b : {plain, option})
            connect(b, &QPushButton::clicked, &window, [&presses, b] { presses << b->text(); });
        // enter_rule is called directly with the key code instead of through a key event; its
        // return value says whether the key was taken.
        const bool took = enter_rule(
            &window, key, focusedButtonTakes ? EnterTakes::FocusedButton : EnterTakes::DefaultOnly,
            [&presses] { presses << QStringLiteral("default"); });
        QCOMPARE(took, handled);
        QCOMPARE(presses, pressed.isEmpty() ? QStringList() : QStringList{pressed});
        // Checked in every row: the checkable button is never toggled, including when it has the
        // focus.
        QVERIFY(!option->isChecked());
    }
};

M6_TEST_MAIN(TstEnterKey)
#include "tst_enterkey.moc"
