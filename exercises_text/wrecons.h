// Text reconstruction: the pupil reads the current text for a time set by
// its length, then every word of more than three letters is masked with
// underscores in place and he rebuilds the text by typing the masked words,
// in any order. A word found shows again wherever it is masked. Alone, the
// end folds a mark into slot 2 and the text's readability; two pupils can
// also play in turn, one word found one point, nothing recorded.
#pragma once

#include "exercises_text/clavier_accents.h"
#include "exercises_text/exercice.h"
#include "runtime/boite_texte.h"
#include "runtime/formes.h"
#include "runtime/minuterie.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <array>

namespace rt {
class BoutonImage;
}

namespace tav {

// The text with the word's letters at 1-based position p turned into "_",
// at most 34 of them (a longer word keeps its tail).
QString masquer_mot(const QString& texte, qsizetype p, qsizetype longueur);

// The hidden-word list after every occurrence of " word " is taken out;
// the search goes on at the place of each removal, so adjacent occurrences
// go too.
QString retirer_mot(const QString& liste, const QString& mot);

// The masked copy with `mot` written back at each of its occurrences in the
// text where the place is a whole masked word: no "_" just before or just
// after it in the masked copy, and no word character (a hyphen passes) just
// after it in the text.
QString reveler_mot(const QString& masque, const QString& texte, const QString& mot);

// The words of a blank-separated list, in order.
QStringList mots_de_liste(const QString& liste);

class Wrecons : public FenetreExercice, public rt::Chargeable, public ClavierAccents {
    Q_OBJECT
public:
    static constexpr const char* NOM = "Wrecons";
    // Masked letters written for one word at most.
    static constexpr int kMasqueMax = 34;

    Wrecons();
    // The window's load (the two-player questions come first).
    void charger() override;

    rt::BoiteTexte* Texte = nullptr;     // the text, then its masked copy; never editable
    QLineEdit* reponse = nullptr;       // the answer box
    QLabel* quest = nullptr;            // "Your answer", or the player on turn
    QPushButton* joker = nullptr;
    QPushButton* commencer = nullptr;   // Begin
    QPushButton* fin = nullptr;         // End
    QLabel* tessais = nullptr;          // "number of tries:"
    QLabel* nessais = nullptr;
    QLabel* Etiq_score = nullptr;       // "correct answers:"
    QLabel* score = nullptr;
    QLabel* Label4 = nullptr;           // player 1's name and points
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;           // player 2's name and points
    QLabel* Label3 = nullptr;
    QLabel* just = nullptr;             // the last answer found a word
    QLabel* faux = nullptr;             // the last answer missed
    QFrame* SSPanel1 = nullptr;         // the accent-key row (none in English)
    rt::BoutonImage* imp = nullptr;     // the print picture
    rt::Minuterie* Minuterie1 = nullptr; // the reading countdown

    // The joker nouns offered beside the right words (a hidden list:
    // reading past its end gives "").
    QStringList listemot;
    QString motListe(int i) const { return listemot.value(i); }

    QString texte_masque;
    QString mots_caches;      // " w1 w2 ... ", " " once all are found
    qint16 nb_mots_caches = 0;
    qint16 nb_essais = 0;
    qint16 nb_justes = 0;
    qint16 etat_aide = 0;     // 0: popup at the next miss; 1: joker message
    qint16 joker_utilise = 0;
    QString joueur1;
    QString joueur2;
    qint16 points_joueur1 = 0;
    qint16 points_joueur2 = 0;
    std::array<QString, 11> mots_proposes;
    qint32 debut_lecture = 0;
    qint32 duree_lecture = 0;

    // Seconds of the reading countdown: words plus words per sentence.
    static double temps_lecture();

public slots:
    void Minuterie1_Timer();
    void commencer_Click();
    void verifier_reponse(const QString& reponse);
    void proposer_mots();
    void joker_Click();
    void changer_joueur();
    void Fin_Click();
    void imp_Click();
    void decouper_mots_joker(const QString& texte);
    void clavier_Click(int indice) override;
    void Texte_MouseDown(Qt::MouseButton bouton);

protected:
    bool apercuTouche(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montrerVerdict(bool juste);
    void montrerImprimante(bool montrer);
    // The text's width without the print picture beside it (twips).
    double m_largeurTexte = -1;
    void demanderJoueurs();
    QString motAuHasard();

    // The control a key was sent to, for the preview.
    QPointer<QWidget> m_cibleTouche;
};

} // namespace tav
