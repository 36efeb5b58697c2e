/*
 * Cuts a text into words and separators and into sentences, then counts and rates it. Both
 * splitters are single passes steered by an options value, and the small factory functions fix the
 * option set of each use. analyser chains the word splitter, the different-word count and the
 * readability index without touching shared state; the functions at the end put such results into
 * g and the main window. compter_phrases has to run before decouper_mots, because the readability
 * takes its sentence count from g.nb_phrases.
 */
#include "app/analyse.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/feuille1.h"
#include "app/textes_ui.h"
#include "runtime/formes.h"
#include "runtime/lettres_mots.h"
#include "runtime/nombres.h"
#include "runtime/pointeur.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tav {

namespace {

// Texts are 8-bit, so the whole set fits a table of the first 256 code
// points; everything above is a separator.
const std::array<bool, 256>& tableMots()
{
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        // The index is not checked, so lettresDeMot may only hold code points below 256.
        for (QChar c : rt::lettresDeMot())
            t[c.unicode()] = true;
        return t;
    }();
    return table;
}

// Pronouns a hyphen detaches from the verb before them ("dit-il"). The test
// is a plain search in this string, so "-" alone and any run of the list
// ("-il-nous") detach too.
const QString kPronoms = QStringLiteral("-je-tu-toi-moi-elle-il-nous-vous-ils-elles-la-là-le-les-en-ce");
const QString kPonctuationPhrase = QStringLiteral(",;.!?:¡¿");
// ¡ and ¿ are left out because they stand before a word: with them here, normaliser would put a
// blank between the mark and its word.
const QString kPonctuationBlanc = QStringLiteral(",;.!:?");

// True when the apostrophe that ends `mot` ends the word.
bool elide(const QString& mot, OptionsMots::Elision e)
{
    switch (e) {
    case OptionsMots::Elision::Aucune:
        return false;
    case OptionsMots::Elision::Francaise: {
        // mot holds what was read so far, apostrophe included. "Quelqu'" does not end here, so
        // reading goes on to "Quelqu'un"; "l'" does end, and "ami" becomes a word of its own.
        const QString m = rt::minuscules(mot);
        return m != QLatin1String("quelqu'") && m != QLatin1String("aujourd'");
    }
    case OptionsMots::Elision::AujourdhuiSeul:
        return rt::majuscules(mot) != QLatin1String("AUJOURD'");
    }
    return false;
}

// Applies the word rules to a finished word and stores it (with the tokens
// the rules split off before it).
void ranger(QStringList& jetons, QString mot, const OptionsMots& o)
{
    // The cut comes first, so the rules below see at most 25 characters and a pronoun beyond them
    // is not detached. The rest of the word is lost.
    if (o.coupe25 && mot.size() > 25)
        mot.truncate(25);

    if (o.reglesFrancaises) {
        // "D'" + blank + "abord" is one word again.
        if (mot == QLatin1String("abord") && jetons.size() >= 2
            && rt::majuscules(jetons.at(jetons.size() - 2)) == QLatin1String("D'")) {
            // The tokens "D'" and " " are taken back and "D'abord" is stored in their place. The
            // entry before the last is the earlier word only when separators are kept.
            mot.prepend(jetons.at(jetons.size() - 2));
            jetons.removeLast();
            jetons.removeLast();
        }
        // The tail from the first hyphen is what is looked up: "dit-il" gives "-il", found, hence
        // "dit", "-", "il"; "peut-être" gives "-être", not found, and stays whole. Storing word,
        // hyphen, word keeps the alternation that compter_mots_differents steps through.
        const qsizetype tiret = mot.indexOf(u'-');
        if (tiret >= 0 && kPronoms.contains(QStringView(mot).mid(tiret))) {
            jetons << mot.left(tiret) << QStringLiteral("-");
            mot = mot.mid(tiret + 1);
        }
        // "a-t-il" passes the test above, since "-t-il" is not in the list, and becomes "a", "-",
        // "t", "-", "il". The "t" counts as a word, which again keeps words and separators
        // alternating.
        const qsizetype t = mot.indexOf(QLatin1String("-t-"));
        if (t >= 0) {
            jetons << mot.left(t) << QStringLiteral("-") << QStringLiteral("t") << QStringLiteral("-");
            mot = mot.mid(t + 3);
        }
    }

    // A dialogue dash glued to a word belongs to the separator before it;
    // at the very start of the text there is none, and the word stays whole.
    if (o.tiretSurSeparateur && mot.size() > 2 && mot.startsWith(u'-') && !jetons.isEmpty()) {
        // This relies on garderSeparateurs being on too, as in texteAffiche and impression;
        // otherwise last() would be the previous word. After " ", "-oui" leaves " -" and "oui".
        jetons.last() += u'-';
        mot.remove(0, 1);
    }
    // One hyphen only: "--oui" becomes "-oui", and a lone "-" is stored as an empty word.
    if (o.tiretRetire && mot.startsWith(u'-'))
        mot.remove(0, 1);
    if (o.majuscules)
        mot = rt::majuscules(mot);
    jetons << mot;
}

} // namespace

bool est_car_mot(QChar c)
{
    // The range test must stay first: it keeps the index inside the 256 entries.
    return c.unicode() < 256 && tableMots()[c.unicode()];
}

bool est_minuscule_jonction(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 97 && u <= 122) || (u >= 224 && u <= 254);
}

QString debut_texte_de(const QString& texte)
{
    // Testing for an empty text first also guards at(0).
    return texte.isEmpty() || est_car_mot(texte.at(0)) ? QStringLiteral("mot") : QStringLiteral("sep");
}

OptionsMots OptionsMots::texteAffiche(const QString& langue)
{
    OptionsMots o;
    o.garderSeparateurs = true;
    // The language changes the elision and nothing else here: "don't" stays whole in English and
    // is cut into "don'", " ", "t" in another language.
    o.elision = langue == QLatin1String("English") ? Elision::Aucune : Elision::Francaise;
    o.coupe25 = true;
    o.reglesFrancaises = true;
    o.tiretSurSeparateur = true;
    return o;
}

OptionsMots OptionsMots::phraseMelangee()
{
    OptionsMots o;
    o.ponctuationSeule = true;
    return o;
}

OptionsMots OptionsMots::mots()
{
    return OptionsMots{};
}

OptionsMots OptionsMots::motsMajuscules()
{
    OptionsMots o;
    o.majuscules = true;
    o.tiretRetire = true;
    return o;
}

// The French rules stay off, so "dit-il" is one word here where texteAffiche makes three tokens of
// it.
OptionsMots OptionsMots::impression()
{
    OptionsMots o;
    o.garderSeparateurs = true;
    o.elision = Elision::AujourdhuiSeul;
    o.coupe25 = true;
    o.tiretSurSeparateur = true;
    return o;
}

QStringList decouper(const QString& texte, const OptionsMots& o)
{
    QStringList jetons;
    const qsizetype n = texte.size();
    qsizetype i = 0;
    // An elided word ("l'") is followed by a blank that is not in the text.
    bool blancApresElision = false;

    // The second condition gives one more pass when the text ends in an elided word, so that its
    // blank is still stored. i may then equal n, which is why the flag is tested before
    // texte.at(i) below.
    while (i < n || blancApresElision) {
        if (!blancApresElision && est_car_mot(texte.at(i))) {
            QString mot;
            while (i < n && est_car_mot(texte.at(i))) {
                mot += texte.at(i++);
                if (mot.back() == u'\'' && elide(mot, o.elision)) {
                    blancApresElision = true;
                    break;
                }
            }
            ranger(jetons, mot, o);
            continue;
        }

        QString sep;
        if (blancApresElision) {
            sep = QStringLiteral(" ");
            blancApresElision = false;
        }
        // Real separators after an elided word join the added blank in one token: "l' ami" gives
        // "l'", two blanks, "ami".
        while (i < n && !est_car_mot(texte.at(i))) {
            const QChar c = texte.at(i++);
            // Marks go straight into jetons, so "..." gives three items, while blanks and line
            // ends are dropped and sep stays empty.
            if (o.ponctuationSeule) {
                if (kPonctuationPhrase.contains(c))
                    jetons << QString(c);
            } else if (c == u'\t') {
                sep += QLatin1String("    ");
            } else if (c != u'\r') {
                sep += c;
            }
        }
        if (o.garderSeparateurs && !sep.isEmpty())
            jetons << sep;
    }
    return jetons;
}

OptionsPhrases OptionsPhrases::comptage()
{
    return OptionsPhrases{};
}

OptionsPhrases OptionsPhrases::phrasesIncompletes()
{
    OptionsPhrases o;
    o.premiereAvecBlanc = true;
    o.derniereGardee = true;
    return o;
}

OptionsPhrases OptionsPhrases::texteMelange()
{
    OptionsPhrases o;
    o.jonctions = QStringLiteral(".?!;");
    o.finDeLigne = FinDeLigne::TermineEnBlanc;
    o.premiereAvecBlanc = true;
    o.derniereGardee = true;
    return o;
}

OptionsPhrases OptionsPhrases::lignesGardees()
{
    OptionsPhrases o;
    o.jonctions = QStringLiteral(".?!;\r");
    o.finDeLigne = FinDeLigne::TermineEtReste;
    return o;
}

OptionsPhrases OptionsPhrases::lignesEnBlanc()
{
    OptionsPhrases o;
    o.jonctions = QStringLiteral(".?!;\r");
    o.finDeLigne = FinDeLigne::TermineEnBlanc;
    return o;
}

// Characters gather in morceau up to a terminator or the last character of the text. "Bonjour...
// il part." stores "Bonjour.", drops the two further dots as empty pieces, then joins "il part."
// to it: one entry, "Bonjour. il part.", and a count of 1.
QStringList decouper_phrases(const QString& texte, const OptionsPhrases& o, int* comptees)
{
    QStringList phrases;
    int nb = 0;
    QString morceau;
    // The character that ended the last stored sentence: the joining test is
    // on it, so a line end still joins when it was written as a blank.
    QChar finPrecedente;
    bool precedente = false;
    const bool crTermine = o.finDeLigne != OptionsPhrases::FinDeLigne::Abandonnee;

    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        const bool cr = c == u'\r';
        const bool terminateur = o.terminateurs.contains(c) || (cr && crTermine);
        // The last character closes a piece even when it is no stop, so a text without a final
        // stop still yields its last sentence.
        const bool derniere = i == n - 1;
        const bool abandonne = c == u'\n' || (cr && !crTermine);

        if (!terminateur && !derniere) {
            if (!abandonne)
                morceau += c;
            continue;
        }

        // morceau does not hold the current character yet: "Ok." passes with two, "A." is dropped
        // along with its stop.
        if (morceau.size() >= 2) {
            QString phrase = morceau;
            if (cr && o.finDeLigne == OptionsPhrases::FinDeLigne::TermineEnBlanc)
                phrase += u' ';
            else if (!abandonne || (derniere && o.derniereGardee))
                phrase += c;
            qsizetype debut = 0;
            while (debut < phrase.size() && phrase.at(debut) == u' ')
                ++debut;
            phrase.remove(0, debut);
            // A piece made of blanks alone is empty by now; the test also protects at(0).
            if (!phrase.isEmpty()) {
                // A lower-case first piece counts as joined although nothing precedes it. It is
                // stored as an entry but not counted, so the count can be one below the number of
                // entries.
                const bool jointe = est_minuscule_jonction(phrase.at(0))
                                    && (!precedente || o.jonctions.contains(finPrecedente));
                if (jointe && precedente)
                    phrases.last() += u' ' + phrase;
                else if (jointe && o.premiereAvecBlanc)
                    phrases << u' ' + phrase;
                else
                    phrases << phrase;
                if (!jointe)
                    ++nb;
                precedente = true;
                finPrecedente = c;
            }
        }
        // Pieces too short to store are cleared as well, so they never run into the next sentence.
        morceau.clear();
    }
    if (comptees)
        *comptees = nb;
    return phrases;
}

namespace {
bool ponctuee(const QString& texte)
{
    for (QChar c : QStringLiteral(".?!;"))
        if (texte.contains(c))
            return true;
    return false;
}
} // namespace

int compter_phrases_texte(const QString& texte)
{
    // Without any stop the whole text is no sentence at all.
    if (!ponctuee(texte))
        return 0;
    // The test above is needed because the splitter alone would count "Il dort" as one sentence,
    // closed by its last character.
    int nb = 0;
    decouper_phrases(texte, OptionsPhrases::comptage(), &nb);
    return nb;
}

QString normaliser(const QString& texte)
{
    QString r;
    r.reserve(texte.size() + texte.size() / 4);
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        // The look back is into texte, not r, so a blank added below is not mistaken for one of
        // the text. "Oui,non...  ah" becomes "Oui, non... ah".
        if (c == u' ' && i > 0 && texte.at(i - 1) == u' ')
            continue;
        r += c;
        if (kPonctuationBlanc.contains(c) && i + 1 < n) {
            const QChar suivant = texte.at(i + 1);
            if (suivant != u' ' && !kPonctuationBlanc.contains(suivant))
                r += u' ';
        }
    }
    return r;
}

int indice_lisibilite(int lettres, int nb_mots, int nb_phrases)
{
    // Protects both divisions. The test is <= because analyser passes -1 words for an empty text.
    if (nb_mots <= 0 || nb_phrases <= 0)
        return 0;
    // With 250 letters, 50 words and 5 sentences, a is 178 (178.57 rounded down) and l is 206.84 -
    // 151.3 - 10.2 = 45.34, so the result is 45.
    const double a = std::floor(100.0 * (lettres / 2.8) / nb_mots);
    const double l = std::floor(206.84 - 0.85 * a - 1.02 * nb_mots / nb_phrases);
    return int(std::clamp(l, -32768.0, 32767.0));
}

int compter_mots_differents(const QStringList& jetons, const QString& debut)
{
    // Keys "/word/" in one growing string, searched as text.
    int n = 0;
    QString vus;
    for (qsizetype k = debut == QLatin1String("mot") ? 0 : 1; k < jetons.size(); k += 2) {
        // The slashes make the search match whole words: "/son/" is not found in "/maison/".
        const QString cle = u'/' + rt::minuscules(jetons.at(k)) + u'/';
        if (!vus.contains(cle)) {
            ++n;
            vus += cle;
        }
    }
    return n;
}

Analyse analyser(const QString& texte, int nb_phrases, const QString& langue)
{
    Analyse a;
    a.jetons = decouper(texte, OptionsMots::texteAffiche(langue));
    a.debut = debut_texte_de(texte);
    a.nb_elements = int(a.jetons.size());
    a.nb_mots = int(std::floor((a.nb_elements - 1) / 2.0));

    a.nb_mots_differents = compter_mots_differents(a.jetons, a.debut);

    // The whole text is counted, not the tokens, so letters lost to the cut at 25 still weigh in
    // the readability.
    for (QChar c : texte)
        if (est_car_mot(c))
            ++a.lettres;
    a.lisibilite = indice_lisibilite(a.lettres, a.nb_mots, nb_phrases);
    return a;
}

void normaliser_espaces(const QString& texte)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    if (Feuille1* f = rt::existante<Feuille1>())
        f->Texte1->setTexte(normaliser(texte));
}

void compter_phrases(const QString& texte)
{
    g.nb_phrases = compter_phrases_texte(texte);
    if (g.nb_phrases > 0)
        return;
    // The caller's hourglass would stay over the box the user must answer.
    rt::setPointeurEcran(rt::Pointeur::Defaut);
    // A count of 0 has two causes, told apart here: stops are present but no sentence was counted,
    // as in "oui.", or there is no stop at all. The parameter hides the function texte, hence the
    // tav:: prefix.
    message(ponctuee(texte) ? tav::texte(254) : tav::texte(253), ImageMessage::Danger);
}

void decouper_mots(const QString& texte)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    const Analyse a = analyser(texte, g.nb_phrases, g.langue);
    if (Feuille1* f = rt::existante<Feuille1>()) {
        f->listemot->clear();
        f->listemot->addItems(a.jetons);
    }
    // These are set even when the main window is not loaded.
    g.nb_elements = a.nb_elements;
    g.debut_texte = a.debut;
    g.nb_mots = a.nb_mots;
    g.nb_mots_differents = a.nb_mots_differents;
    g.lisibilite = a.lisibilite;
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

void mots_phrase_melangee(const QString& phrase, QStringList& listmot, QStringList& listmottriee)
{
    rt::setPointeurEcran(rt::Pointeur::Sablier);
    listmot.clear();
    listmottriee.clear();
    g.nb_mots_liste = 0;
    for (const QString& item : decouper(phrase, OptionsMots::phraseMelangee())) {
        listmot << item;
        ++g.nb_mots_liste;
        // at(0) needs a non-empty item, which holds because phraseMelangee turns on none of the
        // rules that can leave an empty word.
        if (!est_car_mot(item.at(0)))
            continue;
        // After every word that is not greater: equal words keep their order.
        qsizetype k = 0;
        while (k < listmottriee.size()
               && QString::compare(item, listmottriee.at(k), Qt::CaseInsensitive) >= 0)
            ++k;
        listmottriee.insert(k, item);
    }
    rt::setPointeurEcran(rt::Pointeur::Defaut);
}

} // namespace tav
