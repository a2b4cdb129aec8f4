#pragma once
// The shared state through which the screens hand over to each other, the
// one persisted setting, and start-up. No screen passes arguments to another:
// everything a screen needs from the one before is read here.

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace PASS {

// In declaration order; every one starts at 0, false or "".
inline qint16 syurui = 0;          // problem-set kind of a fraction drill (topics.h)
inline bool kaisi = false;         // a drill started from the menu is to be stored
inline qint16 seikaisu = 0;        // counted right answers in the current drill
inline bool seiseki_siyou = false; // the results book is in use
inline QString naiyou;             // title of the chosen topic, as listed
inline qint16 kaisu = 0;           // records in the loaded results book
inline QString namae;              // current learner; "" is everyone together
inline bool oto = false;           // sound cues are on
inline qint16 tani = 0;            // area-unit pair of the explorer, 1..9
inline qint16 bangou = 0;          // topic index in the menu (topics.h)
inline bool kojin = false;         // a personal results file is in use

// Shows the topic menu. The folders, fonts and settings are set up by main()
// before this, since they depend on the command line.
void start_main();

// Reads `seiseki_siyou` from the settings store; anything but the text of
// true reads as false.
void read_settei();
// False when the settings store could not be written: the switch then holds
// for this run only.
bool save_settei();

// Other values of the same settings store, by "group/key" ("xapi/endpoint"):
// the text kept there, "" when there is none.
QString read_setting(const QString& key);
// Writes the values together; false when the store could not be written.
bool save_settings(const QList<QPair<QString, QString>>& values);

// Puts every shared variable back to its first value (a new run, or a test).
void reset();

} // namespace PASS
