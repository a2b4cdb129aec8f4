#pragma once
// The two folders of the program, resolved once at start-up so nothing
// relies on the current directory:
//  - the resource folder: problem sets, sounds and pictures;
//  - the data folder: the results files and the learner roster.

#include <QString>

namespace m6::paths {

// Resolves both folders. `dataDirOption` is the --data-dir value ("" when
// not given). Makes the data folder and its first files when missing.
// Returns false when the data folder cannot be written; the program then
// goes on, and only storing results fails.
bool init(const QString& dataDirOption);

// Removes the temporary files of writes that were cut off, when the data
// folder's lock is free now. Taking the lock syncs its file to the disk, so
// the program does this once its first window is up, not before.
void tidy_data_dir();
// The data folder init() would use, found without making or writing
// anything (for tools that only read).
QString locate_data_dir(const QString& dataDirOption);

// Where both folders are (or would be) and whether they exist, for --where:
// a question, so nothing is made.
QString where_text(const QString& dataDirOption);

QString resourceDir();
QString dataDir();
// A file of the resource folder or the data folder, by its bare name
// ("seikai.wav", "pictures/hyosi.svg", "s6seiseki.dat").
QString resource(const QString& name);
QString data(const QString& name);

bool dataDirWritable();

// For tests and for init().
void setResourceDir(const QString& dir);
void setDataDir(const QString& dir);

// The files that a data folder starts with: each the count 0.
extern const char* const sharedResultsFile; // "s6seiseki.dat"
extern const char* const rosterFile;        // "s6siyou.dat"

// Tells the pupil once, in Japanese, that results cannot be stored, when
// the data folder cannot be written. Returns whether it told.
bool report_unwritable_data_dir();

// Creates the initial data files that are missing in `dir`. False when a
// file could not be written.
bool create_initial_files(const QString& dir);

} // namespace m6::paths
