// A group file (.tav) of any bytes, through the store and what uses its
// records: every record read is written back byte for byte, the names
// listed are those of the records, a pupil is found by his name, the means,
// the export and the folding of a new result take any values, and the
// rewrite, the removal and the reset change exactly what they should.
#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "exercises_text/exercice.h"
#include "pupils/export.h"
#include "pupils/magasin.h"
#include "runtime/cp1252.h"

using namespace tav;
using namespace tav::magasin;

namespace {

const QString kGroupe = QStringLiteral("cm1.tav");
constexpr int kNom = 20;

QByteArray enregistrement(const QByteArray& contenu, qsizetype i) { return contenu.mid(i * kLongueurFiche, kLongueurFiche); }
bool avecEleve(const QByteArray& enr) { return enr.at(0) != '\0'; }

QByteArray fichier() { return fuzz::lire(kGroupe); }

// The pupil's results after one more exercise with that mark, folded the
// way every exercise folds them.
FicheEleve apresExercice(const FicheEleve& fiche, int note)
{
    g.fiche_eleve = fiche;
    g.nb_exercices = nombreExercices(fiche);
    cumuler_vitesse(static_cast<double>(fiche.efficacite) * 100.0, note);
    for (int k = 1; k <= 15; ++k)
        cumuler_note(k, note);
    ajouter_exercice();
    FUZZ_VERIFIER(g.fiche_eleve.vitesse <= 30000);
    return g.fiche_eleve;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray octets = fuzz::octets(donnees, taille);
    fuzz::seul(kGroupe, octets);
    QByteArray contenu = fuzz::enregistrements(octets, kLongueurFiche);
    const qint64 n = contenu.size() / kLongueurFiche;

    FichierGroupe groupe(fuzz::dossier(), kGroupe);
    int nombre = -1;
    FUZZ_VERIFIER(groupe.compter(nombre).ok());
    FUZZ_EGAUX(qint64(nombre), n);

    QList<FicheEleve> fiches;
    FUZZ_VERIFIER(groupe.fiches(fiches).ok());
    FUZZ_EGAUX(qint64(fiches.size()), n);
    QStringList attendus;
    qsizetype premier = -1;
    for (qsizetype i = 0; i < fiches.size(); ++i) {
        FUZZ_EGAUX(encoderFiche(fiches.at(i)), enregistrement(contenu, i));
        if (!sans_eleve(fiches.at(i))) {
            attendus << fiches.at(i).nom;
            if (premier < 0)
                premier = i;
        }
    }
    QStringList noms;
    FUZZ_VERIFIER(groupe.noms(noms).ok());
    FUZZ_EGAUX(noms, attendus);

    const Moyennes m = calculerMoyennes(fiches);
    FUZZ_EGAUX(qint64(m.nombre), n);
    for (int k = 1; k <= 14 && n > 0; ++k)
        FUZZ_VERIFIER(m.effectifs[k] >= 1);
    FUZZ_VERIFIER(contenu_export(fiches).endsWith("\r\n"));
    FUZZ_EGAUX(fichier(), octets);

    if (premier < 0)
        return 0;
    const FicheEleve eleve = fiches.at(premier);
    const QByteArray cle = enregistrement(contenu, premier).left(kNom);

    FicheEleve trouvee;
    bool trouve = false;
    FUZZ_VERIFIER(groupe.lire(eleve.nom, trouvee, trouve).ok() && trouve);
    FUZZ_EGAUX(encoderFiche(trouvee), enregistrement(contenu, premier));

    bool ajoute = true;
    FUZZ_VERIFIER(groupe.ajouterSiAbsent(eleve, ajoute).ok());
    FUZZ_VERIFIER(!ajoute);
    FUZZ_EGAUX(fichier(), octets);

    // The new results go over his record, and nowhere else.
    const FicheEleve nouvelle = apresExercice(eleve, static_cast<qint8>(octets.at(0)));
    FUZZ_VERIFIER(groupe.reecrire(nouvelle, trouve).ok() && trouve);
    QByteArray attendu = octets;
    const qsizetype finFiche = (premier + 1) * kLongueurFiche;
    if (attendu.size() < finFiche)
        attendu.append(QByteArray(finFiche - attendu.size(), '\0'));
    attendu.replace(premier * kLongueurFiche, kLongueurFiche, encoderFiche(nouvelle));
    FUZZ_EGAUX(fichier(), attendu);
    attendu.append(QByteArray(qMax<qsizetype>(0, n * kLongueurFiche - attendu.size()), '\0'));
    contenu = attendu.left(n * kLongueurFiche);

    // Removal keeps the other pupils in their order.
    int supprimes = 0;
    FUZZ_VERIFIER(groupe.supprimer(eleve.nom, supprimes).ok());
    QByteArray reste;
    int memeNom = 0;
    for (qint64 i = 0; i < n; ++i) {
        const QByteArray enr = enregistrement(contenu, i);
        if (enr.startsWith(cle))
            ++memeNom;
        else if (avecEleve(enr))
            reste += enr;
    }
    FUZZ_EGAUX(supprimes, memeNom);
    FUZZ_EGAUX(fichier(), reste);

    // The reset keeps the names and nothing else.
    int gardes = -1;
    FUZZ_VERIFIER(groupe.reinitialiser(gardes).ok());
    QByteArray vides;
    for (qsizetype i = 0; i * kLongueurFiche < reste.size(); ++i) {
        FicheEleve f;
        f.nom = rt::decoder1252(enregistrement(reste, i).left(kNom));
        vides += encoderFiche(f);
    }
    FUZZ_EGAUX(qsizetype(gardes), reste.size() / kLongueurFiche);
    FUZZ_EGAUX(fichier(), vides);
    return 0;
}
