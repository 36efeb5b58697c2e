#pragma once
#include <QString>
#include <array>
namespace tav {
// Interface texts, entries 1..326; an entry that does not exist is a null QString.
extern std::array<QString, 327> textes_ui;
// Fills the table and tav::g.langue (entry 1, "English"). Called once at start.
void textes_anglais();
// Entry n; reading an entry that does not exist is a programming error (Q_ASSERT) and gives "".
const QString& texte(int n);
}
