// How a text is cleaned, cut into words and separators, counted and rated,
// and how its sentences are found. Every window that needs words or
// sentences goes through the two splitters below with its own options, so
// the rules of a word and of a sentence live in one place only.
#pragma once

#include <QString>
#include <QStringList>

namespace tav {

// One of the 122 characters a word is made of: digits, A-Z, a-z, the
// Latin-1 letters from U+00C0 to U+00FF except Ø, Þ, å, ø, × and ÷, the
// apostrophe and the hyphen. The test is on the code point: Windows-1252
// bytes 0x80-0x9F decode above U+00FF and are separators.
bool est_car_mot(QChar c);

// A lower-case start that joins a piece to the previous sentence: codes
// 97-122 or 224-254.
bool est_minuscule_jonction(QChar c);

// "mot" when the text begins with a word character (or is empty), else "sep".
QString debut_texte_de(const QString& texte);

struct OptionsMots {
    // Where an apostrophe ends a word (kept in it, a blank separator follows).
    enum class Elision {
        Aucune,          // an apostrophe is an ordinary word character
        Francaise,       // except in "quelqu'" and "aujourd'" (lower case)
        AujourdhuiSeul,  // except in "AUJOURD'" (upper case)
    };

    bool garderSeparateurs = false;  // words and separators alternately
    bool majuscules = false;         // words upper-cased
    Elision elision = Elision::Aucune;
    bool coupe25 = false;            // a word longer than 25 keeps its first 25
    bool reglesFrancaises = false;   // "D'" + "abord", pronoun hyphen, "-t-"
    bool tiretSurSeparateur = false; // "-xy..." gives its hyphen to the separator before
    bool tiretRetire = false;        // a leading hyphen is dropped
    bool ponctuationSeule = false;   // separators: only ",;.!?:¡¿", one item per character

    // The shown text (main window list of tokens); elision unless English.
    static OptionsMots texteAffiche(const QString& langue);
    // The mixed-sentence window: words and punctuation marks.
    static OptionsMots phraseMelangee();
    // Plain words, separators dropped (reconstruction, incomplete sentences,
    // discrimination, intruders, spaces).
    static OptionsMots mots();
    // Upper-case words without a leading hyphen (sorting, memory).
    static OptionsMots motsMajuscules();
    // The printed mixed text: words and separators of one sentence.
    static OptionsMots impression();
};

// The tokens of a text. Carriage returns never reach a token; a tab in a
// kept separator becomes four blanks. A word may be empty (a lone hyphen
// between blanks gives "", "-", "").
QStringList decouper(const QString& texte, const OptionsMots& o);

struct OptionsPhrases {
    // What a carriage return does.
    enum class FinDeLigne {
        Abandonnee,     // dropped, ends nothing
        TermineEtReste, // ends the sentence and stays at its end
        TermineEnBlanc, // ends the sentence, written as a blank
    };

    QString terminateurs = QStringLiteral(".?!;");
    // A piece starting in lower case is joined to the previous sentence when
    // that one was ended by one of these (a carriage return counts when it
    // terminates).
    QString jonctions = QStringLiteral(".?!");
    FinDeLigne finDeLigne = FinDeLigne::Abandonnee;
    // The empty string before the text counts as a sentence end: a first
    // piece starting in lower case is stored after one blank.
    bool premiereAvecBlanc = false;
    // The text's last character stays with the last sentence whatever it is
    // (a final line feed or carriage return included).
    bool derniereGardee = false;

    // Counting the sentences of the shown text.
    static OptionsPhrases comptage();
    // The incomplete-sentence window: the counting rule, with the two
    // options above.
    static OptionsPhrases phrasesIncompletes();
    // The mixed-up text window: a line end ends a sentence as a blank and a
    // sentence ended so is never joined to; ";" joins; the two options above.
    static OptionsPhrases texteMelange();
    // Mixed-sentence and spaces windows: a line end ends a sentence and stays.
    static OptionsPhrases lignesGardees();
    // Printed mixed text: a line end ends a sentence and becomes a blank.
    static OptionsPhrases lignesEnBlanc();
};

// The sentences of a text, leading blanks removed; a joined piece is added to
// the previous entry after one blank (a joined first piece is the first
// entry). `comptees` receives the number of sentences that began an entry of
// their own, which is what the windows count.
QStringList decouper_phrases(const QString& texte, const OptionsPhrases& o, int* comptees = nullptr);

// The number of sentences of the shown text (a joined first piece is not
// counted); 0 when the text has none of ".?!;".
int compter_phrases_texte(const QString& texte);

// Runs of blanks become one blank; one blank after ",;.!:?" unless another
// of them, a blank or the end of the text follows.
QString normaliser(const QString& texte);

// Readability from the letter count, words and sentences: Flesch reading
// ease with 2.8 letters per syllable. 0 when there are no words or no
// sentences; kept within -32768..32767.
int indice_lisibilite(int lettres, int nb_mots, int nb_phrases);

// The different words of a token list (words and separators alternately,
// the first a word when debut is "mot"), case not counted.
int compter_mots_differents(const QStringList& jetons, const QString& debut);

struct Analyse {
    QStringList jetons;
    QString debut;              // "mot" or "sep"
    int nb_elements = 0;
    int nb_mots = 0;            // Int((nb_elements - 1) / 2)
    int nb_mots_differents = 0; // compared in lower case
    int lettres = 0;            // word characters of the whole text
    int lisibilite = 0;
};

Analyse analyser(const QString& texte, int nb_phrases, const QString& langue);

// --- On the shared state and the main window ---

// Puts the cleaned text into the main window's text box (when it is loaded).
// Leaves the hourglass on: decouper_mots, which runs next, takes it off.
void normaliser_espaces(const QString& texte);

// Sets nb_phrases; tells the user when the text has no punctuation or no
// sentence that could be counted.
void compter_phrases(const QString& texte);

// Refills the main window's token list and sets nb_elements, debut_texte,
// nb_mots, nb_mots_differents and lisibilite. Runs after compter_phrases.
void decouper_mots(const QString& texte);

// The items of the mixed-sentence window: words and punctuation marks in
// order in `listmot`, the words alone in `listmottriee`, sorted without
// regard to case (an equal word goes after those already there). Sets
// nb_mots_liste to the number of items in `listmot`.
void mots_phrase_melangee(const QString& phrase, QStringList& listmot, QStringList& listmottriee);

} // namespace tav
