#pragma once
// The tests of one folder share one program: one link and one moc step
// instead of one a test. Each test keeps its own name and its own process;
// CTest runs it as `program tst_name [QTest options]`. The three macros make
// the same application QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN
// do; a test that makes its application itself registers its own main.

#include <QTest>

namespace m6test {

using TestMain = int (*)(int argc, char** argv);

// Files `run` under the name of the source file it is in (its base name:
// "tst_session" for tst_session.cpp).
bool add_test_main(const char* sourceFile, TestMain run);

} // namespace m6test

#define M6_TEST_RUNNER(TestObject, ...)                                                            \
    static int m6_main_##TestObject(int argc, char** argv) {                                       \
        QTest::Internal::callInitMain<TestObject>();                                               \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] static const bool m6_added_##TestObject =                                     \
        ::m6test::add_test_main(__FILE__, &m6_main_##TestObject);

#define M6_TEST_MAIN(TestObject) M6_TEST_RUNNER(TestObject, QTEST_MAIN_SETUP())
#define M6_TEST_GUILESS_MAIN(TestObject)                                                           \
    M6_TEST_RUNNER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define M6_TEST_APPLESS_MAIN(TestObject) M6_TEST_RUNNER(TestObject)

// For a test with a main of its own (named after the test, so that the
// programs' other tests do not clash with it).
#define M6_TEST_OWN_MAIN(function)                                                                 \
    [[maybe_unused]] static const bool m6_added_##function =                                       \
        ::m6test::add_test_main(__FILE__, &function);
