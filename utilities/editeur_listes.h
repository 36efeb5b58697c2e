// The function-word list editor: the teacher opens a text, double-clicks
// the words the cloze is to blank, which gather in an alphabetical list,
// and saves the list as one of the text's three list files (".da1",
// ".da2", ".da3"). The text cannot be changed here: no key reaches the text
// or the list, which are worked with the mouse only.
#pragma once

#include "runtime/boite_texte.h"
#include "runtime/dialogue_commun.h"
#include "utilities/cadre.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>

namespace kal {

class FeuilleOutils : public FormeEnfant {
    Q_OBJECT
public:
    static constexpr const char* NOM = "feuille_outils";
    FeuilleOutils();

    QListWidget* mots = nullptr;       // the chosen words, sorted
    rt::BoiteTexte* texte = nullptr;   // the opened text
    QLabel* nbmot_label = nullptr;     // the number of words listed
    QPushButton* supp_mot = nullptr;   // Delete word
    QPushButton* enr_mot = nullptr;    // Save file
    QPushButton* Command2 = nullptr;   // Open text file
    QPushButton* Command1 = nullptr;   // End
    QLabel* Label4 = nullptr;          // the opened text's file name
    // Help labels.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    rt::DialogueCommun* dialogue1 = nullptr;
    QAction* aide = nullptr;

    int nb_mots_outils = 0;

    // Fills the text box with a text file of 100 to 1700 bytes; a longer or
    // shorter one, or one that cannot be read, leaves it empty and says so.
    void lire_texte_outils(const QString& chemin);
    // Writes the list; false (after saying so) when it could not be.
    bool ecrire_mots_outils(const QString& chemin);

    // The word a double-click on the text adds, from the text it selected:
    // trailing blanks and the punctuation after the word dropped, the part
    // before an apostrophe dropped, then made a word a list file holds
    // (mot_outil).
    static QString mot_selectionne(const QString& selection);

    // The words of the list, in its order.
    QStringList liste() const;

protected:
    void chargerForme() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ouvrir_texte();
    void ajouter_mot();
    void supprimer_mot();
    void enregistrer();
    void fermer();
    void aide_outils();
    void survol(QObject* o);
    // The keys that reach the text or the list: Tab and Shift+Tab, and the
    // keys that move the caret or the current word.
    bool toucheAdmise(const QObject* o, int touche) const;
    void montrerCompte();
    // Selects what a double-click at that point of the text selects: the
    // run of characters between blanks under the pointer with the blanks
    // after it, or the run of blanks under it.
    void selectionnerMot(const QPoint& point);
    // The same for Enter: the word the caret is in or ends.
    void selectionnerMotAuCurseur();
    // The same around character i of the line of c.
    void selectionnerMot(QTextCursor c, int i);

    // The text file opened last.
    QString m_fichierTexte;
};

} // namespace kal
