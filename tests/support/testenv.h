#pragma once
// A private world for one test program: settings, the data folder and the
// resource folder (the repository's data/), and the shared state reset.

#include <QString>
#include <QTemporaryDir>

namespace m6test {

class TestEnv {
public:
    TestEnv();
    // A fresh, empty data folder and settings location, the shared state
    // reset, the navigator emptied and every top-level window closed.
    void reset();
    QString dataDir() const { return data_.path(); }
    QString settingsDir() const { return settings_.path(); }

private:
    QTemporaryDir data_;
    QTemporaryDir settings_;
};

// Deletes every top-level widget (the screens a test left open).
void close_all_windows();

} // namespace m6test
