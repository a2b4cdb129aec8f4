#pragma once
// The names under which screens are known to the navigator. A screen asks for
// the next one by name, so no screen includes another's header.

#include <QString>

namespace m6::screens {
inline const QString frmhyosi = QStringLiteral("frmhyosi");       // topic menu
inline const QString frmbunsu = QStringLiteral("frmbunsu");       // fraction drill
inline const QString frmbunsu2 = QStringLiteral("frmbunsu2");     // three-term fraction drill
inline const QString frmhi = QStringLiteral("frmhi");             // ratio drill
inline const QString frmmetoru = QStringLiteral("frmmetoru");     // metric drill
inline const QString frmhajime = QStringLiteral("frmhajime");     // area-unit chooser
inline const QString frmmm_cm = QStringLiteral("frmmm_cm");       // area visualiser, small units
inline const QString frmcm_m = QStringLiteral("frmcm_m");         // area visualiser, middle units
inline const QString frmm_km = QStringLiteral("frmm_km");         // area visualiser, large units
inline const QString frmtokuten = QStringLiteral("frmtokuten");   // score screen
inline const QString frmkekka = QStringLiteral("frmkekka");       // results book
inline const QString frmsiyousya = QStringLiteral("frmsiyousya"); // learner chooser
inline const QString frmsitagaki = QStringLiteral("frmsitagaki"); // calculation notebook window
inline const QString frmpurinto = QStringLiteral("frmpurinto");   // worksheet maker
inline const QString frmyousu = QStringLiteral("frmyousu");       // class overview
inline const QString frmmiru = QStringLiteral("frmmiru");         // the kept missed problems
// Not a screen: a command started from the menu (Navigator::run).
inline const QString fukusyu = QStringLiteral("fukusyu"); // review of missed problems
} // namespace m6::screens
