#pragma once
// The one setting the program keeps between runs, in the per-user settings
// file "morinoapri/morinoapri.ini" (section "password", key
// "seiseki_siyou", the text "True" or "False") where Qt's settings keep an
// INI file for this maker and program, so a file written by earlier versions
// reads the same. It is read and written with the data files' rules: never
// through a link, never from a pipe or a device (which would hold the start
// for good), written whole or not at all under its folder's lock, and read
// again just before the change so the rest of the file stays as it is.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace m6::settings {

// Where the settings file is, following QSettings::setPath for the INI format.
QString file_path();

// The value of `key` in `section` of the INI text, nullopt when absent.
std::optional<QString> ini_value(const QByteArray& text, const QString& section,
                                 const QString& key);
// The INI text with `key` of `section` set to `value`, every other line as
// it was.
QByteArray with_ini_value(const QByteArray& text, const QString& section, const QString& key,
                          const QString& value);

// The stored text of `key` in `section`; nullopt when none can be read (no
// file, no key, or something that is not a plain file in its place).
std::optional<QString> read_value(const QString& section, const QString& key);
// Sets the keys of `section` together, every other line as it was; false
// when they could not be stored. A value is one line of text.
bool write_values(const QString& section, const QList<QPair<QString, QString>>& values);

// The stored text of the results-book switch; nullopt when none can be read
// (no file, no key, or something that is not a plain file in its place).
std::optional<QString> read_seiseki_siyou();
// Stores the switch's text; false when it could not be stored (the file is a
// link or not a plain file, or its folder cannot be written).
bool write_seiseki_siyou(const QString& value);

} // namespace m6::settings
